#pragma once
// An enemy's battle graphic as the enemy and troop pages draw it: loaded
// from the Monster folder with the enemy's hue. A missing enemy (ID 0 or
// less included) or a graphic that cannot be loaded gives a blank 64 x 64.
#include <cstdint>

class TOrvaneSheet;
class TZylDataBase;
class TZylMonsterItem;

void LoadMonsterGraphic(const TZylMonsterItem *monster, TOrvaneSheet &sheet);
void LoadMonsterGraphic(const TZylDataBase &db, int32_t monsterId, TOrvaneSheet &sheet);
