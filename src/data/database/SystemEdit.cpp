/*
 * Keeps the starting party's four slots in step with the actor table. A slot is open up to the
 * first free one, and each slot lists only actors that no other slot holds. A choice stores the
 * member, then shortens the party at the first slot whose member its own list would not show.
 */
#include "data/database/SystemEdit.h"

#include <algorithm>

#include "data/database/ZD_Player.h"
#include "data/database/ZD_System.h"

bool PartySlotEnabled(const TZylSystem &system, int slot) {
  return slot >= 0 && slot < kPartySlots && slot <= system.PartySize();
}

std::vector<int32_t> PartySlotChoices(const TZylSystem &system, const TZylPlayer &actors,
                                      int slot) {
  std::vector<int32_t> held;
  // Only filled slots count as held. With PartySize 2 and slot 0, that is just the member of slot
  // 1.
  for (int i = 0; i < std::min(system.PartySize(), kPartySlots); ++i)
    if (i != slot)
      held.push_back(system.PartyMember(i));
  std::vector<int32_t> choices;
  for (int i = 0; i < actors.Count(); ++i) {
    const int32_t id = actors.Item(i)->ID;
    if (std::find(held.begin(), held.end(), id) == held.end())
      choices.push_back(id);
  }
  return choices;
}

int PartySlotEntry(const TZylSystem &system, const TZylPlayer &actors, int slot) {
  if (!PartySlotEnabled(system, slot))
    return -1;
  if (slot == system.PartySize())
    return 0;
  const std::vector<int32_t> choices = PartySlotChoices(system, actors, slot);
  const auto it = std::find(choices.begin(), choices.end(), system.PartyMember(slot));
  return it == choices.end() ? -1 : static_cast<int>(it - choices.begin()) + 1;
}

void ChoosePartyMember(TZylSystem &system, const TZylPlayer &actors, int slot, int32_t actor) {
  if (!PartySlotEnabled(system, slot) || actor < 0 || actor > 0xFFFF)
    return;
  if (actor == 0) {
    system.SetPartySize(slot);
  } else {
    if (slot == system.PartySize())
      system.SetPartySize(slot + 1);
    system.SetPartyMember(slot, static_cast<uint16_t>(actor));
  }
  // A cut puts every later member beyond the party size, so the scan stops at the first slot that
  // fails.
  for (int k = 0; k < std::min(system.PartySize(), kPartySlots); ++k)
    if (PartySlotEntry(system, actors, k) < 1) {
      system.SetPartySize(k);
      break;
    }
}
