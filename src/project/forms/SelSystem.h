#pragma once
// The system graphic selector: a 160 × 128 preview, the wallpaper mode
// (stretched 0, tiled 1) and the font (0, 1). Stored values outside the
// choices are kept until the user picks one.
#include <QRadioButton>

#include "project/forms/SelImageBase.h"

class TFormSelSystem : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelSystem(QWidget *parent = nullptr);

  void SetWallpaperMode(int mode);
  int WallpaperMode() const { return wallpaper_; }
  void SetFont(int font);
  int Font() const { return font_; }

  QRadioButton *RadioStretch;
  QRadioButton *RadioTile;
  QRadioButton *RadioGothic;
  QRadioButton *RadioMincho;

private:
  int wallpaper_ = 0;
  int font_ = 0;
};
