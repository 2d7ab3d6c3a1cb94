/*
 * Loads an enemy's battle graphic into a transparent, fully opaque sheet and rotates its hue when
 * one is set. When the enemy, its file or its image is missing, the sheet falls back to a blank 64
 * × 64.
 */
#include "graphics/GR_Monster.h"

#include "data/database/ZD_DataBase.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"

namespace {

void Blank(TOrvaneSheet &sheet) {
  sheet.FreeImage();
  sheet.SetSize(64, 64);
  sheet.Clear();
  sheet.UpdateColorTable();
}

} // namespace

void LoadMonsterGraphic(const TZylMonsterItem *monster, TOrvaneSheet &sheet) {
  sheet.AutoSize = true;
  sheet.Transparent = true;
  sheet.Opacity = 255;
  if (!monster) {
    Blank(sheet);
    return;
  }
  const std::string path = ResolveMaterialPath(monster->Graphic, "Monster", ImageExtensions());
  if (path.empty()) {
    Blank(sheet);
    return;
  }
  sheet.LoadFromFile(path, false);
  if (sheet.Width() <= 0 || sheet.Height() <= 0) {
    Blank(sheet);
    return;
  }
  // The hue is folded into 0..359: -30 gives 330, 400 gives 40, and 360 gives 0, which means no
  // rotation.
  const int32_t hue = ((monster->Hue % 360) + 360) % 360;
  if (hue != 0)
    sheet.RotateHue(hue);
  sheet.UpdateColorTable();
}

void LoadMonsterGraphic(const TZylDataBase &db, int32_t monsterId, TOrvaneSheet &sheet) {
  LoadMonsterGraphic(monsterId > 0 ? db.Monster().FindItem(monsterId) : nullptr, sheet);
}
