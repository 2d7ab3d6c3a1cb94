#pragma once
// The names of the game's variables; the number of records is the number of
// variables the game has (1..5000).
#include <string>

#include "core/Catalog.h"

class TZylVariableItem : public TCatalogItem {
public:
  explicit TZylVariableItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override { Name.clear(); }
  int32_t LastChunkID() const override { return 1; }
  const char *ChunkName(int32_t id) const override { return id == 1 ? "name" : nullptr; }

  // "0007:Name", or "0007" alone while the name is empty.
  std::string Label() const;
};

class TZylVariable : public TCatalogOf<TZylVariableItem> {
public:
  // Makes the table hold variables 1..n (n clamped to 1..5000): records above
  // n go, missing ones come with empty names, the rest keep theirs.
  void SetCount(int n);
};
