#pragma once
// Pieces the animation page's dialogs share: the OK/Cancel row, numeric
// fields, and the tone group (red, green, blue and saturation, each a field
// coupled with a slider and a colour sample).
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "widgets/ColorBar.h"
#include "widgets/DialEdit.h"
#include "widgets/Slider.h"

// Adds OK and Cancel to the dialog's layout; OK takes typed numbers first.
QWidget *MakeAnimOkCancel(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel);
TDialEdit *MakeAnimDial(QWidget *parent, const QString &name, int minValue, int maxValue,
                        int step = 1);

class TAnimToneEdit : public QWidget {
  Q_OBJECT
public:
  enum { tnRed, tnGreen, tnBlue, tnSaturation };
  explicit TAnimToneEdit(QWidget *parent = nullptr);

  // Stored values, kept as they are until the user edits a row.
  void SetTone(int red, int green, int blue, int saturation);
  int Value(int row) const { return dials_[static_cast<size_t>(row)]->Value(); }
  TDialEdit *Dial(int row) const { return dials_[static_cast<size_t>(row)]; }
  TSlider *Slider(int row) const { return sliders_[static_cast<size_t>(row)]; }

private:
  void ShowSample(int row);

  std::array<TDialEdit *, 4> dials_{};
  std::array<TSlider *, 4> sliders_{};
  std::array<TColorBar *, 4> bars_{};
};
