#include "widgets/OverEdit.h"

#include <QTimer>
#include <QValidator>

#include "core/SjisText.h"
#include "widgets/ZylBase.h"

// Refuses user edits that bring in a character without a code page 932
// form; Qt reverts such an edit before any signal goes out.
class TSjisValidator : public QValidator {
public:
  explicit TSjisValidator(TOverEdit *edit) : QValidator(edit), edit_(edit) {}
  State validate(QString &input, int &) const override {
    if (!edit_->sjisCheck_ || edit_->programmatic_)
      return Acceptable; // text the program sets is kept as it is
    const std::string bad = FirstNonSjisChar(input.toStdString());
    if (bad.empty())
      return Acceptable;
    edit_->Refused(QString::fromStdString(bad));
    return Invalid;
  }

private:
  TOverEdit *edit_;
};

QString NonSjisMessage(const QString &text) {
  const std::string bad = FirstNonSjisChar(text.toStdString());
  if (bad.empty())
    return {};
  return QStringLiteral("使用できない文字「%1」が含まれています。\n"
                        "(Shift-JIS で表せる文字だけが使用できます)")
      .arg(QString::fromStdString(bad));
}

bool CheckSjisText(const QString &text, QWidget *owner) {
  const QString message = NonSjisMessage(text);
  if (message.isEmpty())
    return true;
  ShowError(message, owner);
  return false;
}

TOverEdit::TOverEdit(QWidget *parent) : QLineEdit(parent) {
  setValidator(new TSjisValidator(this));
  connect(this, &QLineEdit::textChanged, this, [this] { Clip(); });
}

void TOverEdit::setText(const QString &text) {
  programmatic_ = true;
  QLineEdit::setText(text);
  programmatic_ = false;
}

void TOverEdit::Refused(const QString &character) {
  // The box waits until the edit has finished undoing the change.
  if (messagePending_)
    return;
  messagePending_ = true;
  QTimer::singleShot(0, this, [this, character] {
    messagePending_ = false;
    ShowError(NonSjisMessage(character), window());
  });
}

void TOverEdit::Clip() {
  if (maxBytes_ <= 0 || SjisLength(text()) <= maxBytes_) {
    last_ = text();
    return;
  }
  // Drop characters from the end until it fits again.
  QString t = text();
  while (!t.isEmpty() && SjisLength(t) > maxBytes_)
    t.chop(1);
  const QSignalBlocker block(this);
  programmatic_ = true;
  QLineEdit::setText(t);
  programmatic_ = false;
  last_ = t;
}
