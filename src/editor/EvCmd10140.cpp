#include "editor/EvCmd10140.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

#include "data/evcmd/EvCmdModels2.h"
#include "widgets/OverEdit.h"

TFormEvCmd10140::TFormEvCmd10140(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10140, context, parent) {
  auto &model = static_cast<TEvChoiceModel &>(Model());
  QGroupBox *texts = Group(QStringLiteral("選択肢"));
  // "/" separates the choices in the stored string.
  auto *noSlash =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), this);
  for (int i = 0; i < kEvMaxChoices; ++i) {
    auto *row = new QHBoxLayout;
    Lay(texts)->addLayout(row);
    row->addWidget(new QLabel(QStringLiteral("選択肢%1").arg(i + 1), this));
    TOverEdit *edit = TextEdit(row, i, 75);
    edit->setObjectName(QStringLiteral("EditChoice%1").arg(i + 1));
    edit->setValidator(noSlash);
    edit->setMinimumWidth(300);
  }
  QGroupBox *cancel = Group(QStringLiteral("キャンセルの場合"));
  std::vector<QRadioButton *> radios =
      Radios(Lay(cancel), ev10140::Cancel,
             {QStringLiteral("無視する"), QStringLiteral("選択肢1を選択"),
              QStringLiteral("選択肢2を選択"), QStringLiteral("選択肢3を選択"),
              QStringLiteral("選択肢4を選択"), QStringLiteral("独立して分岐")});
  // Only the cancel buttons of existing choices can be chosen; a stored
  // setting past them stays shown, and OK waits until it fits again.
  OnRefresh([radios, &model] {
    for (int i = 1; i <= kEvMaxChoices; ++i)
      radios[static_cast<size_t>(i)]->setEnabled(model.CancelAllowed(i));
    const int32_t v = model.Value(ev10140::Cancel);
    for (size_t i = 0; i < radios.size(); ++i)
      radios[i]->setChecked(static_cast<int32_t>(i) == v);
  });
  Finish();
}
