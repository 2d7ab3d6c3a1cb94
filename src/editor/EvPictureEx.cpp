/*
 * Implements the picture attributes dialog (tone and special effect) and the click field that
 * opens it from the picture command dialogs. The caller fills the public value fields, and Execute
 * calls Load to copy them into the controls. Every later edit runs UpdateState, which re-syncs the
 * tone sliders, repaints the colour sample and enables each effect row from its checkbox. Store
 * runs only on OK and writes the tones and the chosen effect back. Rotation and Wave are written
 * as soon as their fields are edited. TFormEvCmdPictureBase copies a command model's values into
 * the dialog, copies them back on OK and rebuilds the click field's text on every refresh.
 */
#include "editor/EvPictureEx.h"

#include <QHBoxLayout>
#include <algorithm>
#include <tuple>

#include "data/evcmd/EvCmdScreenModels.h"
#include "widgets/Slider.h"

namespace {

// A disabled field shows nothing.
void ShowDial(TDialEdit *edit, bool on, int32_t value) {
  edit->setEnabled(on);
  // A spin box shows its special-value text instead of the number when it sits at its minimum, so
  // a blank text plus the minimum value hides the number. An empty QString switches the special
  // text off again once the field is enabled.
  edit->setSpecialValueText(on ? QString() : QStringLiteral(" "));
  // Only the control is changed; the strength stays in Rotation or Wave, so ticking the box again
  // brings the old value back.
  edit->SetStoredValue(on ? value : edit->minimum());
}

} // namespace

TFormEvPictureEx::TFormEvPictureEx(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEvPictureEx"));
  setWindowTitle(QStringLiteral("その他の表示属性"));
  setFont(ZylFont());
  auto *body = new QVBoxLayout(this);
  auto *tone = new QGroupBox(QStringLiteral("色調"), this);
  auto *toneLay = new QHBoxLayout(tone);
  auto *rows = new QVBoxLayout;
  toneLay->addLayout(rows);
  const QStringList labels = {QStringLiteral("赤(R)"), QStringLiteral("緑(G)"),
                              QStringLiteral("青(B)"), QStringLiteral("彩度(S)")};
  // Row i feeds Tone[i], so the label order red, green, blue, saturation must match the Tone order
  // used by Load, Store and EditAttributes.
  for (int i = 0; i < 4; ++i) {
    auto *row = new QHBoxLayout;
    rows->addLayout(row);
    row->addWidget(new QLabel(labels[i], this));
    SliderTone[i] = new TSlider(this);
    // The slider has 21 steps of 10 percent and the field holds 0 to 200 percent. For example,
    // typing 155 moves the slider to 15 by integer division, and dragging the slider to 15 sets
    // the field to 150.
    SliderTone[i]->SetRange(0, 20);
    row->addWidget(SliderTone[i]);
    EditTone[i] = new TDialEdit(this);
    EditTone[i]->SetBounds(0, 200);
    row->addWidget(EditTone[i]);
    row->addWidget(new QLabel(QStringLiteral("％"), this));
    // The slider sets the field to position × 10; typing moves the slider
    // to value / 10.
    connect(SliderTone[i], &TSlider::PositionEdited, this, [this, i](int p) {
      EditTone[i]->setValue(p * 10);
      UpdateState();
    });
    connect(EditTone[i], &TDialEdit::ValueEdited, this, [this] { UpdateState(); });
  }
  auto *sampleBox = new QVBoxLayout;
  sampleBox->addWidget(new QLabel(QStringLiteral("見本"), this));
  Sample = new TEvColourSample(this);
  sampleBox->addWidget(Sample);
  sampleBox->addStretch();
  toneLay->addLayout(sampleBox);
  body->addWidget(tone);

  auto *effect = new QGroupBox(QStringLiteral("特殊効果"), this);
  auto *effectLay = new QVBoxLayout(effect);
  // Builds one checkbox and an indented slider and field pair, both limited to 1..9. The pointer
  // references hand the new widgets back into the member fields.
  auto effectRow = [this, effectLay](const QString &text, const QString &label, QCheckBox *&check,
                                     TSlider *&slider, TDialEdit *&edit) {
    check = new QCheckBox(text, this);
    effectLay->addWidget(check);
    auto *row = new QHBoxLayout;
    effectLay->addLayout(row);
    row->addSpacing(20);
    row->addWidget(new QLabel(label, this));
    slider = new TSlider(this);
    slider->SetRange(1, 9);
    row->addWidget(slider);
    edit = new TDialEdit(this);
    edit->SetBounds(1, 9);
    row->addWidget(edit);
    // The slider only moves the field; the Rotation and Wave members are written by the field
    // handlers below.
    connect(slider, &TSlider::PositionEdited, edit, [edit](int p) { edit->setValue(p); });
  };
  effectRow(QStringLiteral("回転描画"), QStringLiteral("速度 :"), CheckRotation, SliderRotation,
            EditRotation);
  effectRow(QStringLiteral("波形描画"), QStringLiteral("強度 :"), CheckWave, SliderWave, EditWave);
  // A strength is stored as soon as it is edited; an untouched one keeps
  // its value, in range or not.
  connect(EditRotation, &TDialEdit::ValueEdited, this, [this](int v) {
    Rotation = v;
    UpdateState();
  });
  connect(EditWave, &TDialEdit::ValueEdited, this, [this](int v) {
    Wave = v;
    UpdateState();
  });
  // Exclusive: ticking one clears the other; unticking leaves no effect.
  connect(CheckRotation, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      CheckWave->setChecked(false);
    UpdateState();
  });
  connect(CheckWave, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      CheckRotation->setChecked(false);
    UpdateState();
  });
  body->addWidget(effect);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  body->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // Store runs before accept so the members already hold the result when exec returns Accepted
    // to Execute.
    Store();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("evcmd_screen.html"), this); });
}

void TFormEvPictureEx::Load() {
  // The fills below can emit change signals. loading_ makes UpdateState return at once until all
  // controls are set, and then one UpdateState pass runs at the end.
  loading_ = true;
  for (int i = 0; i < 4; ++i) {
    EditTone[i]->SetStoredValue(Tone[i]);
    // A tone of 155 puts the slider at 15. A tone outside 0..200 is kept in the field through
    // SetStoredValue until the user edits it.
    SliderTone[i]->SetPosition(Tone[i] / 10);
  }
  CheckRotation->setChecked(Effect == evPicture::fxRotation);
  CheckWave->setChecked(Effect == evPicture::fxWave);
  loading_ = false;
  UpdateState();
}

void TFormEvPictureEx::UpdateState() {
  if (loading_)
    return;
  std::array<int, 4> v{};
  for (int i = 0; i < 4; ++i) {
    // Clamping affects only the slider and the sample; Store still reads the field's raw value.
    v[i] = std::clamp(EditTone[i]->Value(), 0, 200);
    SliderTone[i]->SetPosition(v[i] / 10);
  }
  // Each percentage is scaled so that 100 percent gives 128. With R=200, G=100, B=100: r=256,
  // g=128, b=128, and grey is about 170.7.
  const double r = 128 * v[0] / 100.0, g = 128 * v[1] / 100.0, b = 128 * v[2] / 100.0;
  const double grey = (r + g + b) / 3, s = v[3] / 100.0;
  // A saturation of 0 gives grey for every channel, 1 keeps the channel, and values above 1 push
  // it away from grey. With S=100 the example above gives (255, 128, 128) after clamping; with S=0
  // it gives (170, 170, 170).
  auto mix = [grey, s](double c) {
    return std::clamp(static_cast<int>(grey + (c - grey) * s), 0, 255);
  };
  Sample->SetColour(QColor(mix(r), mix(g), mix(b)));
  // Each box enables only its own slider and field.
  for (auto [check, slider, edit, value] :
       {std::tuple{CheckRotation, SliderRotation, EditRotation, Rotation},
        std::tuple{CheckWave, SliderWave, EditWave, Wave}}) {
    const bool on = check->isChecked();
    slider->setEnabled(on);
    // A disabled row parks its slider at the minimum, while the strength value itself is left
    // untouched.
    slider->SetPosition(on ? value : slider->Minimum());
    ShowDial(edit, on, value);
  }
}

void TFormEvPictureEx::Store() {
  for (int i = 0; i < 4; ++i)
    Tone[i] = EditTone[i]->Value();
  // If both boxes were ticked, rotation wins; the click handlers normally leave at most one
  // ticked.
  Effect = CheckRotation->isChecked() ? evPicture::fxRotation
           : CheckWave->isChecked()   ? evPicture::fxWave
                                      : evPicture::fxNone;
}

bool TFormEvPictureEx::Execute() {
  // Load must run here because callers set the members after construction.
  Load();
  return exec() == QDialog::Accepted;
}

void TFormEvCmdPictureBase::EditAttributes() {
  using namespace evPicture;
  TFormEvPictureEx form(this);
  TEvCmdModel &m = Model();
  form.Tone = {m.Value(Red), m.Value(Green), m.Value(Blue), m.Value(Saturation)};
  form.Effect = m.Value(Effect);
  form.Rotation = m.Value(Rotation);
  form.Wave = m.Value(Wave);
  if (form.Execute()) {
    for (int i = 0; i < 4; ++i)
      m.SetValue(Red + i, form.Tone[static_cast<size_t>(i)]);
    m.SetValue(Effect, form.Effect);
    m.SetValue(Rotation, form.Rotation);
    m.SetValue(Wave, form.Wave);
  }
  // Refresh runs on Cancel too, redrawing the click field from the unchanged model.
  Refresh();
}

QGroupBox *TFormEvCmdPictureBase::AttributesGroup(QBoxLayout *into) {
  using namespace evPicture;
  QGroupBox *g = Group(QStringLiteral("その他の表示属性"), into);
  AttributesField = new TEvClickField(this);
  AttributesField->setObjectName(QStringLiteral("AttributesField"));
  Lay(g)->addWidget(AttributesField);
  connect(AttributesField, &TEvClickField::Clicked, this, &TFormEvCmdPictureBase::EditAttributes);
  // The callback reads the model each time it runs, so the text follows every change made through
  // EditAttributes or elsewhere.
  OnRefresh([this] {
    const TEvCmdModel &m = Model();
    AttributesField->setText(QString::fromStdString(
        PictureAttributesText(m.Value(Red), m.Value(Green), m.Value(Blue), m.Value(Saturation),
                              m.Value(Effect), m.Value(Rotation), m.Value(Wave))));
  });
  return g;
}
