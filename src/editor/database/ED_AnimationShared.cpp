/*
 * Helpers shared by the animation dialogs: an OK/Cancel button row, a factory for bounded numeric
 * fields, and the tone editor. The tone editor has four rows. Each row pairs a slider of 0..20
 * with a numeric field of 0..200, kept in step at a factor of 10, plus a colour sample showing the
 * row's value.
 */
#include "editor/database/ED_AnimationShared.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

// Returns the button box for the caller to place, and fills ok and cancel through the reference
// parameters.
QWidget *MakeAnimOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel) {
  auto *buttons = new QDialogButtonBox(dialog);
  ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  ok->setDefault(true);
  cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Before accepting, every TDialEdit under the dialog runs interpretText. Text typed but not yet
  // committed is then parsed before the caller reads Value().
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] {
    for (TDialEdit *dial : dialog->findChildren<TDialEdit *>())
      dial->interpretText();
    dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

// step defaults to 1 in the declaration.
TDialEdit *MakeAnimDial(QWidget *parent, const QString &name, int minValue, int maxValue,
                        int step) {
  auto *dial = new TDialEdit(parent);
  dial->setObjectName(name);
  dial->SetBounds(minValue, maxValue);
  dial->setSingleStep(step);
  return dial;
}

TAnimToneEdit::TAnimToneEdit(QWidget *parent) : QWidget(parent) {
  static const char *const kNames[] = {"Red", "Green", "Blue", "Saturation"};
  const QString captions[] = {QStringLiteral("赤(R)"), QStringLiteral("緑(G)"),
                              QStringLiteral("青(B)"), QStringLiteral("彩度(S)")};
  auto *grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int row = 0; row < 4; ++row) {
    const auto r = static_cast<size_t>(row);
    grid->addWidget(new QLabel(captions[row], this), row, 0);
    sliders_[r] = new TSlider(this);
    sliders_[r]->setObjectName(QStringLiteral("Slider%1").arg(QLatin1String(kNames[row])));
    // Slider position p matches field value p * 10, so the slider's 0..20 covers the field's
    // 0..200.
    sliders_[r]->SetRange(0, 20);
    sliders_[r]->SetCaptions(QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("200"));
    grid->addWidget(sliders_[r], row, 1);
    dials_[r] =
        MakeAnimDial(this, QStringLiteral("Dial%1").arg(QLatin1String(kNames[row])), 0, 200, 10);
    grid->addWidget(dials_[r], row, 2);
    bars_[r] = new TColorBar(this);
    bars_[r]->setFixedSize(24, 16);
    grid->addWidget(bars_[r], row, 3);
    // A slider edit sets the field to position * 10, so position 7 gives 70.
    connect(sliders_[r], &TSlider::PositionEdited, this, [this, row](int position) {
      dials_[static_cast<size_t>(row)]->setValue(position * 10);
    });
    // A field edit moves the slider to value / 10, rounded down, so 75 gives 7. The sample is then
    // refreshed.
    connect(dials_[r], &TDialEdit::ValueEdited, this, [this, row](int value) {
      sliders_[static_cast<size_t>(row)]->SetPosition(value / 10);
      ShowSample(row);
    });
  }
}

void TAnimToneEdit::SetTone(int red, int green, int blue, int saturation) {
  const int values[] = {red, green, blue, saturation};
  for (int row = 0; row < 4; ++row) {
    const auto r = static_cast<size_t>(row);
    dials_[r]->SetStoredValue(values[row]);
    // The field keeps the exact stored value, while the slider shows it clamped. A stored 250 puts
    // the slider at 20, and -5 puts it at 0.
    sliders_[r]->SetPosition(std::clamp(values[row], 0, 200) / 10);
    ShowSample(row);
  }
}

void TAnimToneEdit::ShowSample(int row) {
  // Brightness is clamp(value, 0, 200) * 255 / 200: 100 gives 127 and 200 gives 255. The
  // saturation row shows a grey of that brightness.
  const int v = std::clamp(Value(row), 0, 200) * 255 / 200;
  const QColor colours[] = {QColor(v, 0, 0), QColor(0, v, 0), QColor(0, 0, v), QColor(v, v, v)};
  bars_[static_cast<size_t>(row)]->SetColor(colours[row]);
}
