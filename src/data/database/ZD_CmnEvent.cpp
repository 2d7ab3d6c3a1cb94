/*
 * Describes a common event record's chunks: name, trigger, switch condition, then the inherited
 * script size and script bytes. Clear resets this class's fields before delegating to the base
 * class.
 */
#include "data/database/ZD_CmnEvent.h"

void TZylCommonEventItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 11:
    d.SetFixed(&Trigger, 1);
    break;
  case 12:
    d.SetByte(&SwitchFlag, 0);
    break;
  case 13:
    d.SetInteger(&SwitchID, 1);
    break;
  case 21:
    d.SetInteger(&ScriptSize, 0);
    break;
  case 22:
    d.SetDynamic(&ScriptData);
    break;
  default:
    break;
  }
}

void TZylCommonEventItem::Clear() {
  Name.clear();
  // ctCalled (5) is the default trigger, the same as the member initializer.
  Trigger = ctCalled;
  SwitchFlag = 0;
  SwitchID = 1;
  TZylBaseEventPageItem::Clear();
}

const char *TZylCommonEventItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 11:
    return "trigger";
  case 12:
    return "switchFlag";
  case 13:
    return "switchID";
  case 21:
    return "scriptSize";
  case 22:
    return "script";
  default:
    return nullptr;
  }
}
