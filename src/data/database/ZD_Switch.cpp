/*
 * Switch records hold only a name chunk; SetCount forwards to SetDenseCount.
 */
#include "data/database/ZD_Switch.h"

void TZylSwitchItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (id == 1)
    d.SetString(&Name, true);
}

std::string TZylSwitchItem::Label() const { return CatalogLabel(ID, Name, true); }

void TZylSwitch::SetCount(int n) { SetDenseCount(n); }
