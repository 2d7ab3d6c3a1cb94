#pragma once
// The starting party of the system page, without windows: four slots,
// each listing "(none)" and the actors no other slot holds.
#include <cstdint>
#include <vector>

class TZylSystem;
class TZylPlayer;

inline constexpr int kPartySlots = 4;

// A slot is open when it holds a member or is the first free one.
bool PartySlotEnabled(const TZylSystem &system, int slot);
// The actors slot lists after its leading "(none)": table order, without
// those the other slots hold.
std::vector<int32_t> PartySlotChoices(const TZylSystem &system, const TZylPlayer &actors, int slot);
// The entry a slot shows: 0 for "(none)" on the first free slot, k + 1 for
// choice k, -1 for none at all (a disabled slot, or a member the list does
// not offer: a missing actor or one held twice, kept until the user
// chooses).
int PartySlotEntry(const TZylSystem &system, const TZylPlayer &actors, int slot);
// The user chose actor (0 = none) in slot: stores it (a choice in the
// first free slot adds a member; none cuts the party there), then cuts the
// party at the first member its slot's list does not offer.
void ChoosePartyMember(TZylSystem &system, const TZylPlayer &actors, int slot, int32_t actor);
