/*
 * The batch cell settings dialog. Its frames are a checkable list, its cells are eight checkboxes,
 * and four field checkboxes each enable or disable the widget holding that field's value. Load
 * copies a function-static TManyCell into the widgets. Take reads the widgets back into a copy of
 * that struct and stores the copy, so the entries carry over from one opening to the next for the
 * life of the process. The intended order is Load before the dialog is shown and Take after it
 * closes.
 */
#include "editor/database/ED_Animation6.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

// A function-local static, built on first use and shared by every instance of the dialog. Load
// only reads it and Take overwrites it.
anim_edit::TManyCell &TFormEDAnimationManyCell::Remembered() {
  static anim_edit::TManyCell remembered;
  return remembered;
}

TFormEDAnimationManyCell::TFormEDAnimationManyCell(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationManyCell"));
  setWindowTitle(QStringLiteral("セル一括設定"));
  setFont(ZylFont());
  auto *framesGroup = new QGroupBox(QStringLiteral("フレーム"), this);
  FrameList = new QListWidget(framesGroup);
  FrameList->setObjectName(QStringLiteral("FrameList"));
  FrameList->setFixedWidth(100);
  (new QVBoxLayout(framesGroup))->addWidget(FrameList);

  auto *cellsGroup = new QGroupBox(QStringLiteral("セル番号"), this);
  auto *cellsLayout = new QGridLayout(cellsGroup);
  // The eight cells sit in two rows of four, at row k / 4 and column k % 4. For example cell 6 (k
  // = 5) goes to row 1, column 1.
  for (int k = 0; k < 8; ++k) {
    CheckCell[static_cast<size_t>(k)] = new QCheckBox(QString::number(k + 1), cellsGroup);
    CheckCell[static_cast<size_t>(k)]->setObjectName(QStringLiteral("CheckCell%1").arg(k + 1));
    cellsLayout->addWidget(CheckCell[static_cast<size_t>(k)], k / 4, k % 4);
  }

  auto *fields = new QGroupBox(QStringLiteral("設定する項目"), this);
  auto *grid = new QGridLayout(fields);
  auto check = [fields](const QString &caption, const QString &name) {
    auto *box = new QCheckBox(caption, fields);
    box->setObjectName(name);
    return box;
  };
  CheckPattern = check(QStringLiteral("パターン番号"), QStringLiteral("CheckPattern"));
  CheckZoom = check(QStringLiteral("拡大率"), QStringLiteral("CheckZoom"));
  CheckTransparency = check(QStringLiteral("透明度"), QStringLiteral("CheckTransparency"));
  CheckTone = check(QStringLiteral("色調"), QStringLiteral("CheckTone"));
  // The arguments are minimum, maximum and step: pattern 1..25 by 1, zoom 20..800 by 5,
  // transparency 0..100 by 5.
  DialPattern = MakeAnimDial(fields, QStringLiteral("DialPattern"), 1, 25);
  DialZoom = MakeAnimDial(fields, QStringLiteral("DialZoom"), 20, 800, 5);
  DialTransparency = MakeAnimDial(fields, QStringLiteral("DialTransparency"), 0, 100, 5);
  Tone = new TAnimToneEdit(fields);
  grid->addWidget(CheckPattern, 0, 0);
  grid->addWidget(DialPattern, 0, 1);
  grid->addWidget(CheckZoom, 1, 0);
  grid->addWidget(DialZoom, 1, 1);
  grid->addWidget(CheckTransparency, 2, 0);
  grid->addWidget(DialTransparency, 2, 1);
  grid->addWidget(CheckTone, 3, 0);
  grid->addWidget(Tone, 4, 0, 1, 2);
  // Every toggle reruns RefreshEnabled, so a value widget can only be edited while its field
  // checkbox is ticked.
  for (QCheckBox *box : {CheckPattern, CheckZoom, CheckTransparency, CheckTone})
    connect(box, &QCheckBox::toggled, this, &TFormEDAnimationManyCell::RefreshEnabled);

  auto *right = new QVBoxLayout;
  right->addWidget(cellsGroup);
  right->addWidget(fields);
  auto *body = new QHBoxLayout;
  body->addWidget(framesGroup);
  body->addLayout(right);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
}

void TFormEDAnimationManyCell::Load(int frameCount) {
  const anim_edit::TManyCell &r = Remembered();
  FrameList->clear();
  // At most kBatchFrames rows are listed, and a negative count gives an empty list. Labels are
  // zero-padded to three digits, so frame 7 shows as "< 007 >".
  const int n = std::clamp(frameCount, 0, anim_edit::kBatchFrames);
  for (int k = 0; k < n; ++k) {
    auto *item = new QListWidgetItem(QString::asprintf("< %.3d >", k + 1), FrameList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(r.Frames[static_cast<size_t>(k)] ? Qt::Checked : Qt::Unchecked);
  }
  for (size_t k = 0; k < 8; ++k)
    CheckCell[k]->setChecked(r.Cells[k]);
  CheckPattern->setChecked(r.UsePattern);
  CheckZoom->setChecked(r.UseZoom);
  CheckTransparency->setChecked(r.UseTransparency);
  CheckTone->setChecked(r.UseTone);
  DialPattern->SetStoredValue(r.Pattern);
  DialZoom->SetStoredValue(r.Zoom);
  DialTransparency->SetStoredValue(r.Transparency);
  Tone->SetTone(r.Red, r.Green, r.Blue, r.Saturation);
  // Called explicitly because setChecked emits toggled only when the state actually changes, so
  // the enabled states would otherwise be left over from the last opening.
  RefreshEnabled();
}

anim_edit::TManyCell TFormEDAnimationManyCell::Take() {
  // Starts from the remembered copy, so only the first FrameList->count() frame flags are
  // overwritten. With 10 frames listed, the remembered ticks for frames 11 and beyond stay as they
  // were.
  anim_edit::TManyCell m = Remembered();
  for (int k = 0; k < FrameList->count(); ++k)
    m.Frames[static_cast<size_t>(k)] = FrameList->item(k)->checkState() == Qt::Checked;
  for (size_t k = 0; k < 8; ++k)
    m.Cells[k] = CheckCell[k]->isChecked();
  m.UsePattern = CheckPattern->isChecked();
  m.UseZoom = CheckZoom->isChecked();
  m.UseTransparency = CheckTransparency->isChecked();
  m.UseTone = CheckTone->isChecked();
  m.Pattern = DialPattern->Value();
  m.Zoom = DialZoom->Value();
  m.Transparency = DialTransparency->Value();
  m.Red = Tone->Value(TAnimToneEdit::tnRed);
  m.Green = Tone->Value(TAnimToneEdit::tnGreen);
  m.Blue = Tone->Value(TAnimToneEdit::tnBlue);
  m.Saturation = Tone->Value(TAnimToneEdit::tnSaturation);
  // Stored before returning, so the next Load shows these entries whatever the caller does with
  // the result.
  Remembered() = m;
  return m;
}

// The tone group is enabled or disabled as a whole, together with its sliders and samples.
void TFormEDAnimationManyCell::RefreshEnabled() {
  DialPattern->setEnabled(CheckPattern->isChecked());
  DialZoom->setEnabled(CheckZoom->isChecked());
  DialTransparency->setEnabled(CheckTransparency->isChecked());
  Tone->setEnabled(CheckTone->isChecked());
}
