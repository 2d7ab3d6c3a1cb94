/*
 * Maps each chunk ID of an attribute record to its field, default and dump name; chunks 11..15
 * carry the five rank rates, and Clear and DescribeField draw their defaults from the same table.
 */
#include "data/database/ZD_Attrib.h"

namespace {
constexpr int32_t kRateDefaults[5] = {300, 200, 100, 50, 0};
}

void TZylAttribItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetFixed(&Type, 1);
    break;
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
    // Example: chunk 13 binds Rates[2], rank C, with default 100.
    d.SetInteger(&Rates[id - 11], kRateDefaults[id - 11]);
    break;
  default:
    break;
  }
}

void TZylAttribItem::Clear() {
  Name.clear();
  Type = 0;
  for (int i = 0; i < 5; ++i)
    Rates[i] = kRateDefaults[i];
}

const char *TZylAttribItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "type";
  case 11:
    return "rateA";
  case 12:
    return "rateB";
  case 13:
    return "rateC";
  case 14:
    return "rateD";
  case 15:
    return "rateE";
  default:
    return nullptr;
  }
}
