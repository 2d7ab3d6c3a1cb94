/*
 * Describes each condition field as a numbered chunk with its default, and names those chunks.
 * Clear mirrors DescribeField's defaults, and both take the five incidence defaults, rank A first,
 * from one table. Condition 1 gets special handling. Clear gives it its own type, color, priority
 * and restriction. Loading drops its "already" and "own turn" messages whatever the file holds.
 */
#include "data/database/ZD_Status.h"

namespace {
// The header's initializer for Incidences holds the same five values.
constexpr int32_t kIncidenceDefaults[5] = {100, 80, 60, 30, 0};
}

void TZylStatusItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetFixed(&Type, 1);
    break;
  case 3:
    // Color defaults to 6 here; condition 1 clears to 5 instead.
    d.SetInteger(&Color, 6);
    break;
  case 4:
    d.SetInteger(&Priority, 50);
    break;
  case 5:
    d.SetFixed(&Restriction, 1);
    break;
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
    // Example: chunk 13 is Incidences[2], rank C, with default 60.
    d.SetInteger(&Incidences[id - 11], kIncidenceDefaults[id - 11]);
    break;
  case 21:
    d.SetInteger(&MinTurns, 0);
    break;
  case 22:
    d.SetInteger(&NaturalRecovery, 0);
    break;
  case 23:
    d.SetInteger(&RecoveryByDamage, 0);
    break;
  case 31:
    d.SetByte(&HalvesAttack, 0);
    break;
  case 32:
    d.SetByte(&HalvesDefense, 0);
    break;
  case 33:
    d.SetByte(&HalvesSpirit, 0);
    break;
  case 34:
    d.SetByte(&HalvesAgility, 0);
    break;
  case 35:
    // Hit rate defaults to 100, unlike the neighbouring halving flags, which default to 0.
    d.SetInteger(&HitRate, 100);
    break;
  case 41:
    d.SetByte(&SealByPhysical, 0);
    break;
  case 42:
    d.SetInteger(&PhysicalLimit, 0);
    break;
  case 43:
    d.SetByte(&SealBySpirit, 0);
    break;
  case 44:
    d.SetInteger(&SpiritLimit, 0);
    break;
  case 51:
    // The five messages are strings described with the same flag as the name.
    d.SetString(&MessageAlly, true);
    break;
  case 52:
    d.SetString(&MessageEnemy, true);
    break;
  case 53:
    d.SetString(&MessageAlready, true);
    break;
  case 54:
    d.SetString(&MessageOwnTurn, true);
    break;
  case 55:
    d.SetString(&MessageHealed, true);
    break;
  case 61:
    d.SetInteger(&HpDrainPercent, 0);
    break;
  case 62:
    d.SetInteger(&HpDrainPoints, 0);
    break;
  case 63:
    d.SetInteger(&HpWalkSteps, 0);
    break;
  case 64:
    d.SetInteger(&HpWalkPoints, 0);
    break;
  case 65:
    d.SetInteger(&MpDrainPercent, 0);
    break;
  case 66:
    d.SetInteger(&MpDrainPoints, 0);
    break;
  case 67:
    d.SetInteger(&MpWalkSteps, 0);
    break;
  case 68:
    d.SetInteger(&MpWalkPoints, 0);
    break;
  default:
    // Unknown chunk IDs describe nothing.
    break;
  }
}

// The ID must be set before Clear runs, since condition 1 is told apart by it; the constructor
// passes it to the base first.
void TZylStatusItem::Clear() {
  Name.clear();
  Type = 0;
  Color = 6;
  Priority = 50;
  Restriction = 0;
  for (int i = 0; i < 5; ++i)
    Incidences[i] = kIncidenceDefaults[i];
  MinTurns = NaturalRecovery = RecoveryByDamage = 0;
  HalvesAttack = HalvesDefense = HalvesSpirit = HalvesAgility = 0;
  HitRate = 100;
  SealByPhysical = SealBySpirit = 0;
  PhysicalLimit = SpiritLimit = 0;
  MessageAlly.clear();
  MessageEnemy.clear();
  MessageAlready.clear();
  MessageOwnTurn.clear();
  MessageHealed.clear();
  HpDrainPercent = HpDrainPoints = HpWalkSteps = HpWalkPoints = 0;
  MpDrainPercent = MpDrainPoints = MpWalkSteps = MpWalkPoints = 0;
  // Every other ID keeps the generic defaults set above.
  if (ID == 1) {
    // Incapacitation: also on the map, cannot act, shown first.
    Type = 1;
    Color = 5;
    Priority = 100;
    Restriction = 1;
  }
}

void TZylStatusItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // Runs after the base load, so both messages are dropped even when the file carries them;
  // condition 1's other fields keep the file's values.
  if (ID == 1) {
    MessageAlready.clear();
    MessageOwnTurn.clear();
  }
}

// IDs without a field, such as 6 to 10, return nullptr.
const char *TZylStatusItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "type";
  case 3:
    return "color";
  case 4:
    return "priority";
  case 5:
    return "restriction";
  case 11:
    return "incidenceA";
  case 12:
    return "incidenceB";
  case 13:
    return "incidenceC";
  case 14:
    return "incidenceD";
  case 15:
    return "incidenceE";
  case 21:
    return "minTurns";
  case 22:
    return "naturalRecovery";
  case 23:
    return "recoveryByDamage";
  case 31:
    return "halvesAttack";
  case 32:
    return "halvesDefense";
  case 33:
    return "halvesSpirit";
  case 34:
    return "halvesAgility";
  case 35:
    return "hitRate";
  case 41:
    return "sealByPhysical";
  case 42:
    return "physicalLimit";
  case 43:
    return "sealBySpirit";
  case 44:
    return "spiritLimit";
  case 51:
    return "messageAlly";
  case 52:
    return "messageEnemy";
  case 53:
    return "messageAlready";
  case 54:
    return "messageOwnTurn";
  case 55:
    return "messageHealed";
  case 61:
    return "hpDrainPercent";
  case 62:
    return "hpDrainPoints";
  case 63:
    return "hpWalkSteps";
  case 64:
    return "hpWalkPoints";
  case 65:
    return "mpDrainPercent";
  case 66:
    return "mpDrainPoints";
  case 67:
    return "mpWalkSteps";
  case 68:
    return "mpWalkPoints";
  default:
    return nullptr;
  }
}
