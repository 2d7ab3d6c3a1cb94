/*
 * Builds the cell dialog and carries one cell through it: SetCell loads the stored values into the
 * dials and the tone editor, and GetCell reads them back into a cell after the user has edited
 * them. The stored pattern is also kept aside, because the dial shows patterns one-based.
 */
#include "editor/database/ED_Animation4.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFormEDAnimationCell::TFormEDAnimationCell(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationCell"));
  setWindowTitle(QStringLiteral("セルの設定"));
  setFont(ZylFont());
  auto *fields = new QGroupBox(this);
  auto *grid = new QGridLayout(fields);
  // Patterns show as 1..25 for the stored 0..24; zoom is limited to 20..800 percent and
  // transparency to 0..100 percent.
  DialPattern = MakeAnimDial(fields, QStringLiteral("DialPattern"), 1, 25);
  DialZoom = MakeAnimDial(fields, QStringLiteral("DialZoom"), 20, 800, 5);
  DialTransparency = MakeAnimDial(fields, QStringLiteral("DialTransparency"), 0, 100, 5);
  grid->addWidget(new QLabel(QStringLiteral("パターン番号"), fields), 0, 0);
  grid->addWidget(DialPattern, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("拡大率"), fields), 1, 0);
  grid->addWidget(DialZoom, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("％"), fields), 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("透明度"), fields), 2, 0);
  grid->addWidget(DialTransparency, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("％"), fields), 2, 2);
  auto *toneGroup = new QGroupBox(QStringLiteral("色調"), this);
  Tone = new TAnimToneEdit(toneGroup);
  (new QVBoxLayout(toneGroup))->addWidget(Tone);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fields);
  layout->addWidget(toneGroup);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
}

void TFormEDAnimationCell::SetCell(const TZylAnimationCellItem &cell) {
  // Kept so that an unedited dial gives back the stored pattern as it was, not the dial's reading
  // of it.
  storedPattern_ = cell.Pattern;
  DialPattern->SetStoredValue(cell.Pattern + 1);
  DialZoom->SetStoredValue(cell.Zoom);
  DialTransparency->SetStoredValue(cell.Transparency);
  Tone->SetTone(cell.Red, cell.Green, cell.Blue, cell.Saturation);
}

void TFormEDAnimationCell::GetCell(TZylAnimationCellItem &cell) const {
  // The pattern shows as 1..25; an untouched one goes back exactly.
  cell.Pattern = DialPattern->Edited() ? DialPattern->Value() - 1 : storedPattern_;
  cell.Zoom = DialZoom->Value();
  cell.Transparency = DialTransparency->Value();
  // The four tone values are read from the tone editor in the same order SetCell passed them in.
  cell.Red = Tone->Value(TAnimToneEdit::tnRed);
  cell.Green = Tone->Value(TAnimToneEdit::tnGreen);
  cell.Blue = Tone->Value(TAnimToneEdit::tnBlue);
  cell.Saturation = Tone->Value(TAnimToneEdit::tnSaturation);
}
