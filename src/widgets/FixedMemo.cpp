/*
 * Limits a non-wrapping plain text edit to its visible size. Key presses, committed input-method
 * text and pastes each compare the text before and after against MaxLines and MaxLineWidth through
 * Allowed. Key presses and input-method text are undone by Guarded when refused, and
 * insertFromMimeData tries the paste on a copy first. paintEvent then draws guide columns over the
 * text.
 */
#include "widgets/FixedMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

TFixedMemo::TFixedMemo(QWidget *parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTabChangesFocus(true);
  // The viewport is repainted on each cursor or text change so that the guide marks follow the
  // text.
  connect(this, &QPlainTextEdit::cursorPositionChanged, viewport(), qOverload<>(&QWidget::update));
  connect(this, &QPlainTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
}

int TFixedMemo::MaxLines() const {
  // For example, a box 100 pixels high with 15-pixel lines holds 6 lines; both max calls keep the
  // result at 1 or more.
  return std::max(1, (height() - 6) / std::max(1, fontMetrics().height()));
}

int TFixedMemo::MaxLineWidth() const {
  const int margin = static_cast<int>(document()->documentMargin());
  // The frame on both sides, both document margins and one more pixel are taken off the width.
  return std::max(1, width() - 2 * frameWidth() - 2 * margin - 1);
}

void TFixedMemo::SetGuides(std::vector<std::pair<int, QColor>> guides) {
  guides_ = std::move(guides);
  viewport()->update();
}

QStringList TFixedMemo::Lines() const {
  // Text that ends in a line break gives a trailing empty line.
  return toPlainText().split(QLatin1Char('\n'));
}

void TFixedMemo::SetLines(const QStringList &lines) {
  setPlainText(lines.join(QLatin1Char('\n')));
}

TFixedMemo::Measure TFixedMemo::Measured(const QString &text) const {
  Measure m;
  const QStringList lines = text.split(QLatin1Char('\n'));
  m.lines = static_cast<int>(lines.size());
  for (const QString &line : lines)
    m.width = std::max(m.width, fontMetrics().horizontalAdvance(line));
  return m;
}

bool TFixedMemo::Fits(const QString &text) const {
  const Measure m = Measured(text);
  return m.lines <= MaxLines() && m.width <= MaxLineWidth();
}

bool TFixedMemo::Allowed(const QString &before, const QString &after) const {
  if (Fits(after))
    return true;
  // Past the limits, an edit is still allowed if it makes neither the line count nor the width
  // larger than both the old text's value and the limit.
  const Measure b = Measured(before), a = Measured(after);
  return a.lines <= std::max(b.lines, MaxLines()) && a.width <= std::max(b.width, MaxLineWidth());
}

// The text and selection are recorded, the edit is run, and the result is judged. A refused edit
// is reverted with signals blocked, and then a single textChanged is emitted.
template <class F> void TFixedMemo::Guarded(F &&edit) {
  const QString before = toPlainText();
  const int position = textCursor().position();
  const int anchor = textCursor().anchor();
  edit();
  const QString after = toPlainText();
  if (after == before || Allowed(before, after))
    return;
  // Refused: back to the text and selection as they were.
  const QSignalBlocker block(this);
  setPlainText(before);
  QTextCursor c = textCursor();
  c.setPosition(anchor);
  c.setPosition(position, QTextCursor::KeepAnchor);
  setTextCursor(c);
  blockSignals(false);
  emit textChanged();
}

void TFixedMemo::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & Qt::ControlModifier)) {
    emit CtrlEnterPressed();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    // Escape is ignored so that it goes on to the parent, such as a dialog's cancel.
    event->ignore();
    return;
  }
  Guarded([&] { QPlainTextEdit::keyPressEvent(event); });
}

void TFixedMemo::inputMethodEvent(QInputMethodEvent *event) {
  // Composition text without a commit passes unchecked; only committed text is judged.
  if (event->commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  Guarded([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void TFixedMemo::insertFromMimeData(const QMimeData *source) {
  if (!source || !source->hasText())
    return;
  QString text = source->text();
  // Windows and old Mac line breaks both become \n before measuring.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Try the paste whole; a trailing line break that would not fit is
  // dropped; otherwise the paste is refused whole.
  QTextCursor c = textCursor();
  const QString before = toPlainText();
  // Builds the text as it would be with the piece in place of the current selection.
  auto result = [&](const QString &piece) {
    QString r = before;
    const int start = c.selectionStart(), end = c.selectionEnd();
    return r.replace(start, end - start, piece);
  };
  if (!Allowed(before, result(text))) {
    if (!text.endsWith(QLatin1Char('\n')))
      return;
    text.chop(1);
    if (!Allowed(before, result(text)))
      return;
  }
  // Insertion goes through the cursor so the paste replaces the selection as a normal edit.
  c.insertText(text);
  setTextCursor(c);
}

void TFixedMemo::paintEvent(QPaintEvent *event) {
  QPlainTextEdit::paintEvent(event);
  if (guides_.empty())
    return;
  QPainter p(viewport());
  // Guide x is measured from the box's left edge, and the viewport's x offset turns it into
  // viewport coordinates.
  const int shift = viewport()->x();
  const QColor face = palette().color(QPalette::Button);
  // Where text starts within the viewport: the document margin minus the horizontal scroll
  // position.
  const int offset =
      static_cast<int>(document()->documentMargin()) - horizontalScrollBar()->value();
  for (const auto &[x0, own] : guides_) {
    const int x = x0 - shift;
    // Background first, then the rows whose text crosses the mark.
    p.fillRect(x, 0, 1, viewport()->height(), face);
    for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
      const QRectF r = blockBoundingGeometry(b).translated(contentOffset());
      if (r.top() > viewport()->height())
        break;
      if (offset + fontMetrics().horizontalAdvance(b.text()) > x)
        p.fillRect(QRectF(x, r.top(), 1, r.height()), own);
    }
  }
}
