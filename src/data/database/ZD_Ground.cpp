/*
 * Binds a terrain record's fields to chunk IDs with their defaults. IDs 8 and 10 have no field
 * here, so DescribeField describes nothing for them. Clear sets the same defaults that
 * DescribeField declares.
 */
#include "data/database/ZD_Ground.h"

void TZylGroundItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetInteger(&Damage, 0);
    break;
  case 3:
    // The encounter rate defaults to 100 and both airship flags to 1, while the other numbers
    // default to 0.
    d.SetInteger(&EncounterRate, 100);
    break;
  case 4:
    d.SetString(&Backdrop, true);
    break;
  case 5:
    d.SetByte(&SmallShip, 0);
    break;
  case 6:
    d.SetByte(&LargeShip, 0);
    break;
  case 7:
    d.SetByte(&AirshipPasses, 1);
    break;
  case 9:
    d.SetByte(&AirshipLands, 1);
    break;
  case 11:
    d.SetFixed(&CharDisplay, 1);
    break;
  default:
    break;
  }
}

void TZylGroundItem::Clear() {
  Name.clear();
  Damage = 0;
  EncounterRate = 100;
  Backdrop.clear();
  SmallShip = LargeShip = 0;
  AirshipPasses = AirshipLands = 1;
  CharDisplay = 0;
}

const char *TZylGroundItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "damage";
  case 3:
    return "encounterRate";
  case 4:
    return "backdrop";
  case 5:
    return "smallShip";
  case 6:
    return "largeShip";
  case 7:
    return "airshipPasses";
  case 9:
    return "airshipLands";
  case 11:
    return "charDisplay";
  default:
    return nullptr;
  }
}
