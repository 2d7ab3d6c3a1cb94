#include "data/database/ZD_Switch.h"

#include <algorithm>
#include <cstdio>

void TZylSwitchItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (id == 1)
    d.SetString(&Name, true);
}

std::string TZylSwitchItem::Label() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.4d", ID);
  return Name.empty() ? std::string(buf) : std::string(buf) + ":" + Name;
}

void TZylSwitch::SetCount(int n) {
  n = std::clamp(n, 1, MaxDatabaseID);
  while (Count() > 0 && Items(Count() - 1)->ID > n)
    Delete(Items(Count() - 1)->ID);
  // Fill gaps a file may have left, then append.
  const int32_t last = Count() > 0 ? Items(Count() - 1)->ID : 0;
  for (int32_t id = 1; id <= last; ++id)
    FindOrCreate(id);
  while (Count() == 0 || Items(Count() - 1)->ID < n)
    Add();
}
