/*
 * Builds the text dialog shared by the message (10110) and comment (12410) commands. A fixed-size
 * memo is loaded from the model's lines and, on every text change, written back to the model
 * through ToSjis.
 */
#include "editor/EvCmd10110.h"

#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmd12410.h"
#include "widgets/FixedMemo.h"

TFormEvCmd10110::TFormEvCmd10110(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmd10110(10110, context, parent) {}

TFormEvCmd10110::TFormEvCmd10110(int32_t code, TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(code, context, parent) {
  Memo = new TFixedMemo(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  // Four lines of text, the guides where a face and the window's edge cut it.
  const int lineHeight = Memo->fontMetrics().height();
  // The height is a 6-pixel margin plus four and a half lines; with 16-pixel lines that gives 6 +
  // 64 + 8 = 78.
  Memo->setFixedSize(320, 6 + 4 * lineHeight + lineHeight / 2);
  Memo->SetGuides({{230, palette().color(QPalette::Mid)}, {302, palette().color(QPalette::Dark)}});
  body_->addWidget(Memo);
  auto &model = static_cast<TEvTextModel &>(Model());
  QStringList lines;
  for (const std::string &line : model.Lines())
    lines << FromSjis(line);
  {
    // Signals are blocked while loading so that the stored text isn't written back into the model
    // before any edit.
    const QSignalBlocker block(Memo);
    Memo->SetLines(lines);
  }
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
    std::vector<std::string> lines;
    for (const QString &line : Memo->Lines())
      lines.push_back(ToSjis(line));
    static_cast<TEvTextModel &>(Model()).SetLines(std::move(lines));
  });
  // Ctrl+Enter confirms the dialog as the OK button would.
  connect(Memo, &TFixedMemo::CtrlEnterPressed, this, [this] { ButtonOk->click(); });
  Finish();
  Memo->setFocus();
}

TFormEvCmd12410::TFormEvCmd12410(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmd10110(12410, context, parent) {}
