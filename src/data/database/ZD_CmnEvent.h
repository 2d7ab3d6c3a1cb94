#pragma once
// Common events: scripts that belong to no map. They run when called, or
// on their own (automatically or in parallel) while a switch is on.
#include <string>

#include "core/Catalog.h"
#include "data/ZD_Event.h"

enum TZylCommonTrigger : uint8_t { ctAuto = 3, ctParallel = 4, ctCalled = 5 };

class TZylCommonEventItem : public TZylBaseEventPageItem {
public:
  explicit TZylCommonEventItem(int32_t id) : TZylBaseEventPageItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 22; }
  const char *ChunkName(int32_t id) const override;

  uint8_t Trigger = ctCalled;
  uint8_t SwitchFlag = 0; // 1: runs only while the switch is ON
  int32_t SwitchID = 1;
};

class TZylCommonEvent : public TCatalogOf<TZylCommonEventItem> {};
