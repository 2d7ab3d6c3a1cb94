/*
 * Shows an event script as a list box driven by keys and mouse. TScriptEditModel holds the lines,
 * the current line and the selection, and the converter built in SetScript turns each line into
 * the text cached in items_. The model reports edits through OnLinesChanged, which re-renders only
 * the lines involved, while cursor moves go through Moved to keep the current line in view. Each
 * command, from keys, menu or mouse, runs on the model, a command picker dialog supplying inserted
 * or edited lines, and ends in Finish.
 */
#include "editor/ScriptList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>
#include <algorithm>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "editor/EvCmdList.h"
#include "editor/EvCmdList2.h"
#include "widgets/ZylBase.h"

namespace {

// Period of the auto-scroll timer, run while the left button is held.
constexpr int kAutoScrollMs = 50;

QAction *AddItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key) {
  QAction *a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(key);
  return a;
}

// Battle scripts get TFormEvCmdList2, every other host TFormEvCmdList, both through the
// TFormEvCmdPicker interface.
std::unique_ptr<TFormEvCmdPicker> MakePicker(TEvHost host, const TEvCmdContext &ctx,
                                             QWidget *owner) {
  if (host == TEvHost::Battle)
    return std::make_unique<TFormEvCmdList2>(ctx, owner);
  return std::make_unique<TFormEvCmdList>(ctx, owner);
}

} // namespace

TScriptListBox::TScriptListBox(QWidget *parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("ScriptListBox"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFont(ZylFont());
  viewport()->setFont(ZylFont());
  // The vertical bar counts lines (see TopIndex); there is no horizontal scrolling.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAttribute(Qt::WA_InputMethodEnabled, false);

  timer_ = new QTimer(this);
  timer_->setInterval(kAutoScrollMs);
  // Each tick reads the cursor itself, since while dragging outside the list the pointer may hold
  // still.
  connect(timer_, &QTimer::timeout, this,
          [this] { AutoScrollTick(viewport()->mapFromGlobal(QCursor::pos())); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Menu_EventCommand_Insert = AddItem(PopupMenu1, "Menu_EventCommand_Insert",
                                     QStringLiteral("挿入(&I)..."), QKeySequence(Qt::Key_Return));
  Menu_EventCommand_Edit = AddItem(PopupMenu1, "Menu_EventCommand_Edit",
                                   QStringLiteral("編集(&E)..."), QKeySequence(Qt::Key_Space));
  PopupMenu1->addSeparator();
  Menu_EventCommand_Cut =
      AddItem(PopupMenu1, "Menu_EventCommand_Cut", QStringLiteral("切り取り(&T)"),
              QKeySequence(QStringLiteral("Ctrl+X")));
  Menu_EventCommand_Copy =
      AddItem(PopupMenu1, "Menu_EventCommand_Copy", QStringLiteral("コピー(&C)"),
              QKeySequence(QStringLiteral("Ctrl+C")));
  Menu_EventCommand_Paste =
      AddItem(PopupMenu1, "Menu_EventCommand_Paste", QStringLiteral("貼り付け(&P)"),
              QKeySequence(QStringLiteral("Ctrl+V")));
  Menu_EventCommand_Delete = AddItem(PopupMenu1, "Menu_EventCommand_Delete",
                                     QStringLiteral("削除(&D)"), QKeySequence(Qt::Key_Delete));
  Menu_EventCommand_SelectAll =
      AddItem(PopupMenu1, "Menu_EventCommand_SelectAll", QStringLiteral("全選択(&A)"),
              QKeySequence(QStringLiteral("Ctrl+A")));
  // Insert is also what Return and a double click run.
  PopupMenu1->setDefaultAction(Menu_EventCommand_Insert);
  // The shortcuts live in keyPressEvent, where the rules are evaluated at
  // the key press; in the menu they only show.
  for (QAction *a : PopupMenu1->actions())
    a->setShortcutContext(Qt::WidgetShortcut);
  connect(Menu_EventCommand_Insert, &QAction::triggered, this, [this] { InsertCommand(); });
  connect(Menu_EventCommand_Edit, &QAction::triggered, this, [this] { EditCommand(); });
  connect(Menu_EventCommand_Cut, &QAction::triggered, this, [this] { CutCommand(); });
  connect(Menu_EventCommand_Copy, &QAction::triggered, this, [this] { CopyCommand(); });
  connect(Menu_EventCommand_Paste, &QAction::triggered, this, [this] { PasteCommand(); });
  connect(Menu_EventCommand_Delete, &QAction::triggered, this, [this] { DeleteCommand(); });
  connect(Menu_EventCommand_SelectAll, &QAction::triggered, this, [this] { SelectAllCommand(); });

  // Every model edit comes back here; the destructor clears this before the members go.
  model_.OnLinesChanged = [this](const TScriptLinesChange &change) { LinesChanged(change); };
  // An empty script after ResetToEndLine and a default context, so converter_ exists before any
  // paint or command.
  TZylEventScriptList empty;
  empty.ResetToEndLine();
  SetScript(empty, {});
}

TScriptListBox::~TScriptListBox() {
  model_.OnLinesChanged = nullptr;
}

// Each call replaces the context and builds a new converter for the given database; a missing one
// is replaced by an empty database made once and reused.
void TScriptListBox::SetScript(const TZylEventScriptList &script,
                               const TScriptListContext &context) {
  context_ = context;
  const TZylDataBase *db = context.DataBase;
  if (!db) {
    if (!emptyDataBase_)
      emptyDataBase_ = std::make_unique<TZylDataBase>();
    db = emptyDataBase_.get();
  }
  converter_ = std::make_unique<TEventScriptConverter>(*db);
  converter_->EventId = context.EventId;
  converter_->EventItem = context.EventItem;
  converter_->MapTree = context.MapTree;
  converter_->Map = context.Map;
  converter_->Troop = context.Troop;
  model_.SetHost(context.Host);
  model_.SetScript(script);
  // A new script starts at its first line, then Moved brings the current line into view.
  SetTopIndex(0);
  Moved();
}

QString TScriptListBox::RenderText(int i) const {
  return FromSjis(converter_->RenderLine(*model_.Script().Line(i)));
}

void TScriptListBox::RenderAll() {
  items_.clear();
  for (int i = 0; i < model_.Count(); ++i)
    items_ << RenderText(i);
  UpdateScrollBar();
  viewport()->update();
}

void TScriptListBox::LinesChanged(const TScriptLinesChange &change) {
  // The removal is cut at the list's end: Position 3 and Removed 5 on 6 items removes 3. The new
  // texts are rendered from the model's lines at their new positions.
  items_.remove(change.Position,
                std::min<qsizetype>(change.Removed, items_.size() - change.Position));
  QStringList texts;
  for (int k = 0; k < change.Inserted; ++k)
    texts << RenderText(change.Position + k);
  for (int k = 0; k < texts.size(); ++k)
    items_.insert(change.Position + k, texts[k]);
  UpdateScrollBar();
  viewport()->update();
}

int TScriptListBox::LineHeight() const {
  // At least 1, since row counts and pointer positions are divided by it.
  return std::max(QFontMetrics(viewport()->font()).height(), 1);
}

int TScriptListBox::VisibleRows() const {
  // At least 1, so a viewport shorter than a line still pages by one.
  return std::max(viewport()->height() / LineHeight(), 1);
}

int TScriptListBox::TopIndex() const {
  // The scroll bar's value is the index of the top line.
  return verticalScrollBar()->value();
}

void TScriptListBox::SetTopIndex(int index) {
  verticalScrollBar()->setValue(std::clamp(index, 0, verticalScrollBar()->maximum()));
}

void TScriptListBox::UpdateScrollBar() {
  const int rows = VisibleRows();
  // 30 items in 12 rows give the range 0..18; when all fit, the range is 0 and the bar is
  // disabled.
  const int max = std::max(static_cast<int>(items_.size()) - rows, 0);
  verticalScrollBar()->setRange(0, max);
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setEnabled(max > 0);
}

void TScriptListBox::EnsureVisible() {
  const int i = model_.ItemIndex();
  const int rows = VisibleRows();
  if (i < TopIndex())
    SetTopIndex(i);
  else if (i >= TopIndex() + rows)
    SetTopIndex(i - rows + 1);
}

void TScriptListBox::Moved() {
  EnsureVisible();
  viewport()->update();
}

void TScriptListBox::SetItemIndex(int index) {
  model_.SetItemIndex(index);
  Moved();
}

int TScriptListBox::LineAt(const QPoint &pos) const {
  // Floor division for points above the list: y -1 is the row above the top one. The clamp puts
  // any point above or below on the first or last line, and an empty model on 0.
  const int line =
      TopIndex() + (pos.y() < 0 ? -1 - (-pos.y() - 1) / LineHeight() : pos.y() / LineHeight());
  return std::clamp(line, 0, std::max(model_.Count() - 1, 0));
}

TScriptEditEnabling TScriptListBox::Enabling() const {
  const TEvHost host = context_.Host;
  // Paste needs script lines on the clipboard; commands are filtered by the host and by
  // EvCmdAvailable.
  return model_.Enabling(ZylClipboard().HasFormat(cfScriptLines), [host](int32_t code) {
    return EvCommandAllowed(host, code) && EvCmdAvailable(code);
  });
}

void TScriptListBox::UpdateEnabling() {
  const TScriptEditEnabling e = Enabling();
  Menu_EventCommand_Insert->setEnabled(e.Insert);
  Menu_EventCommand_Edit->setEnabled(e.Edit);
  Menu_EventCommand_Cut->setEnabled(e.Cut);
  Menu_EventCommand_Copy->setEnabled(e.Copy);
  Menu_EventCommand_Paste->setEnabled(e.Paste);
  Menu_EventCommand_Delete->setEnabled(e.Delete);
  Menu_EventCommand_SelectAll->setEnabled(e.SelectAll);
}

// When a dialog changed the database every line is re-rendered first, as the texts are built from
// it; then the view, the menu state and Changed follow.
void TScriptListBox::Finish(bool changed, bool databaseChanged) {
  if (databaseChanged) {
    RenderAll();
    emit DatabaseChanged();
  }
  Moved();
  UpdateEnabling();
  if (changed)
    emit Changed();
}

bool TScriptListBox::InsertCommand() {
  bool dbChanged = false;
  // The model calls this with the lines to fill; the picker lives only for the call. The database
  // flag is kept even when the dialog is cancelled, so a database edit made there still
  // re-renders.
  const bool done = model_.Insert([&](TZylEventScriptList &lines) {
    TEvCmdContext ctx{&lines,           context_.EventId, context_.EventItem,
                      context_.MapTree, context_.Map,     context_.Troop};
    auto picker = MakePicker(context_.Host, ctx, this);
    const bool ok = picker->Insert();
    dbChanged = picker->DatabaseChanged();
    return ok;
  });
  Finish(done, dbChanged);
  return done;
}

bool TScriptListBox::EditCommand() {
  bool dbChanged = false;
  const TEvHost host = context_.Host;
  const bool done = model_.Edit(
      [&](TZylEventScriptList &lines) {
        TEvCmdContext ctx{&lines,           context_.EventId, context_.EventItem,
                          context_.MapTree, context_.Map,     context_.Troop};
        auto picker = MakePicker(host, ctx, this);
        const bool ok = picker->Edit();
        dbChanged = picker->DatabaseChanged();
        return ok;
      },
      [host](int32_t code) { return EvCommandAllowed(host, code) && EvCmdAvailable(code); });
  Finish(done, dbChanged);
  return done;
}

bool TScriptListBox::CopyCommand() {
  const bool done = model_.Copy(ZylClipboard());
  // Copy leaves the script as it is but still refreshes the menu, where paste may now be enabled.
  Finish(false, false);
  return done;
}

bool TScriptListBox::CutCommand() {
  const bool done = model_.Cut(ZylClipboard());
  Finish(done, false);
  return done;
}

bool TScriptListBox::PasteCommand() {
  const bool done = model_.Paste(ZylClipboard());
  Finish(done, false);
  return done;
}

bool TScriptListBox::DeleteCommand() {
  const bool done = model_.Delete();
  Finish(done, false);
  return done;
}

void TScriptListBox::SelectAllCommand() {
  // Checked here, as Ctrl+A calls this without the menu's enabled state.
  if (Enabling().SelectAll)
    model_.SelectAll();
  Finish(false, false);
}

void TScriptListBox::OpenMenu(const QPoint &viewportPos) {
  // The clipboard may have changed since the last command, so the enabled state is refreshed
  // first.
  UpdateEnabling();
  PopupMenu1->popup(viewport()->mapToGlobal(viewportPos));
}

void TScriptListBox::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  p.setFont(viewport()->font());
  const QPalette &pal = palette();
  // Selection and focus frame are drawn only while focused, which is why focus changes repaint.
  const bool focused = hasFocus();
  const int lh = LineHeight();
  const int w = viewport()->width();
  const int top = TopIndex();
  p.fillRect(viewport()->rect(), pal.color(QPalette::Base));
  // Rows run from TopIndex to the viewport's bottom, the last one possibly cut.
  for (int row = 0; row * lh < viewport()->height(); ++row) {
    const int i = top + row;
    if (i >= items_.size())
      break;
    const QRect r(0, row * lh, w, lh);
    const bool selected = focused && model_.IsSelected(i);
    p.fillRect(r, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               items_[i]);
    if (focused && i == model_.ItemIndex()) {
      QStyleOptionFocusRect opt;
      opt.initFrom(this);
      opt.rect = r;
      opt.backgroundColor = pal.color(selected ? QPalette::Highlight : QPalette::Base);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
  }
}

void TScriptListBox::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBar();
}

void TScriptListBox::scrollContentsBy(int, int) {
  // Only repaints: paintEvent reads the top line from the bar's value.
  viewport()->update();
}

void TScriptListBox::keyPressEvent(QKeyEvent *event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  using M = TScriptEditModel::TMove;
  // Moves are ignored while a left drag holds the mouse, Shift being passed to the model; Left and
  // Right act as Up and Down.
  auto move = [&](M m) {
    if (!captured_) {
      model_.Move(m, VisibleRows(), shift);
      Moved();
    }
  };
  switch (event->key()) {
  case Qt::Key_Up:
  case Qt::Key_Left:
    move(M::Up);
    break;
  case Qt::Key_Down:
  case Qt::Key_Right:
    move(M::Down);
    break;
  case Qt::Key_Home:
    move(M::Home);
    break;
  case Qt::Key_End:
    move(M::End);
    break;
  case Qt::Key_PageUp:
    move(M::PageUp);
    break;
  case Qt::Key_PageDown:
    move(M::PageDown);
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    InsertCommand();
    break;
  case Qt::Key_Space:
    EditCommand();
    break;
  case Qt::Key_Delete:
    DeleteCommand();
    break;
  case Qt::Key_Menu:
    OpenMenu(QPoint(0, 0));
    break;
  case Qt::Key_X:
  case Qt::Key_C:
  case Qt::Key_V:
  case Qt::Key_A:
    // Without Ctrl these letters are ignored, so they go on to the parent.
    if (!ctrl) {
      event->ignore();
      return;
    }
    if (event->key() == Qt::Key_X)
      CutCommand();
    else if (event->key() == Qt::Key_C)
      CopyCommand();
    else if (event->key() == Qt::Key_V)
      PasteCommand();
    else
      SelectAllCommand();
    break;
  default:
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TScriptListBox::mousePressEvent(QMouseEvent *event) {
  const bool left = event->button() == Qt::LeftButton;
  const bool right = event->button() == Qt::RightButton;
  if (!left && !right)
    return;
  setFocus(Qt::MouseFocusReason);
  const int line = LineAt(event->position().toPoint());
  // A right press on a selected line keeps the selection for the menu; any other press moves the
  // current line, with Shift passed to the model.
  if (left || !model_.IsSelected(line)) {
    model_.SetItemIndex(line, event->modifiers() & Qt::ShiftModifier);
    Moved();
  }
  // A left press captures the mouse for dragging and starts auto-scroll.
  if (left) {
    captured_ = true;
    timer_->start();
  }
}

void TScriptListBox::mouseMoveEvent(QMouseEvent *event) {
  if (!captured_)
    return;
  const int line = LineAt(event->position().toPoint());
  // Only while the left button is held, and only when the line under the pointer changes.
  if (line != model_.ItemIndex()) {
    model_.SetItemIndex(line, event->modifiers() & Qt::ShiftModifier);
    Moved();
  }
}

void TScriptListBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    captured_ = false;
    timer_->stop();
  } else if (event->button() == Qt::RightButton &&
             viewport()->rect().contains(event->position().toPoint())) {
    OpenMenu(event->position().toPoint());
  }
}

void TScriptListBox::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return;
  // The drag ends before the insert dialog opens.
  captured_ = false;
  timer_->stop();
  InsertCommand();
}

void TScriptListBox::AutoScrollTick(const QPoint &pos) {
  const int lh = LineHeight();
  const int h = viewport()->height();
  // The timer carries no event, so Shift is read from the keyboard state.
  const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  if (pos.y() < 0) {
    // Above the list: one line a tick, two when more than a line height beyond, the current line
    // following the top row; below, the bottom row or last line. Inside the list mouseMoveEvent
    // does the work.
    SetTopIndex(TopIndex() - (pos.y() < -lh ? 2 : 1));
    model_.SetItemIndex(TopIndex(), shift);
  } else if (pos.y() >= h) {
    SetTopIndex(TopIndex() + (pos.y() >= h + lh ? 2 : 1));
    model_.SetItemIndex(std::min(TopIndex() + VisibleRows() - 1, model_.Count() - 1), shift);
  } else {
    return;
  }
  viewport()->update();
}

void TScriptListBox::wheelEvent(QWheelEvent *event) {
  // Unfocused, the wheel goes to the parent.
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  wheelRest_ += event->angleDelta().y();
  // A notch of 120 scrolls one line; fine wheels add up: three turns of 40 make one.
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  SetTopIndex(TopIndex() - notches);
  event->accept();
}

void TScriptListBox::focusInEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void TScriptListBox::focusOutEvent(QFocusEvent *event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void TScriptListBox::contextMenuEvent(QContextMenuEvent *event) {
  // The mouse's menu opens on the right button's release.
  if (event->reason() == QContextMenuEvent::Keyboard)
    OpenMenu(QPoint(0, 0));
  // Accepted either way, so the event does not go on to the parent.
  event->accept();
}
