/*
 * Maps chunk 1 of each variable record to its name, and builds record labels and the dense record
 * count.
 */
#include "data/database/ZD_Variable.h"

void TZylVariableItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (id == 1)
    d.SetString(&Name, true);
}

std::string TZylVariableItem::Label() const { return CatalogLabel(ID, Name, true); }

void TZylVariable::SetCount(int n) { SetDenseCount(n); }
