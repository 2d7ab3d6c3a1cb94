/*
 * Keeps the dialog's working copy of the battle test party apart from the stored party: Load
 * copies members in, the edit calls change slots_ and size_, and Store writes them back. Each edit
 * call checks actors and items against the database in db_, which it only reads. Slot indexes are
 * clamped to 0..3 rather than rejected. Only the first size_ slots are members; slots above it
 * keep old data until SetSize fills and resets them.
 */
#include "project/BattleTestParty.h"

#include <algorithm>

#include "data/database/ZD_DataBase.h"

namespace {

constexpr int kFirstLevel = 1;
// The highest level the parameter curves cover; levels taken from the database are clamped into
// kFirstLevel..kLastLevel before use.
constexpr int kLastLevel = TZylPlayerItem::kCurveLevels;

} // namespace

void TBattleTestParty::Load(const TZylTestPlayer &party) {
  // Clearing first leaves unused slots at the member defaults instead of values from an earlier
  // party.
  slots_ = {};
  // More than four members come only from foreign files: the first four.
  size_ = std::min(party.Count(), kMaxMembers);
  for (int i = 0; i < size_; ++i) {
    const TZylTestPlayerItem *m = party.Item(i);
    slots_[i].Player = m->Player;
    slots_[i].Level = m->Level;
    for (int e = 0; e < kEquipSlots; ++e)
      slots_[i].Equip[e] = m->Equip(e);
  }
}

void TBattleTestParty::Store(TZylTestPlayer &party) const {
  party.Clear();
  for (int i = 0; i < size_; ++i) {
    TZylTestPlayerItem *m = party.AddItem();
    m->Player = slots_[i].Player;
    m->Level = slots_[i].Level;
    // Equipment IDs are narrowed to 16 bits for the stored member.
    for (int e = 0; e < kEquipSlots; ++e)
      m->SetEquip(e, static_cast<uint16_t>(slots_[i].Equip[e]));
  }
}

int TBattleTestParty::MaxSize() const {
  return std::min(db_.Player().Count(), kMaxMembers);
}

void TBattleTestParty::SetSize(int n) {
  n = std::clamp(n, 0, MaxSize());
  // Only slots added by growing are filled; shrinking just lowers size_. Each new slot takes the
  // first actor in table order that no lower slot holds. For example, with actors 1, 2 and 3, and
  // slots 0 and 1 holding 2 and 1, slot 2 gets actor 3. When every actor is taken the slot keeps
  // its old actor. Reset then sets its level and equipment.
  for (int k = size_; k < n; ++k) {
    const TZylPlayer &actors = db_.Player();
    for (int i = 0; i < actors.Count(); ++i) {
      const int32_t id = actors.Item(i)->ID;
      const bool held = std::any_of(slots_.begin(), slots_.begin() + k,
                                    [&](const TBattleTestMember &m) { return m.Player == id; });
      if (!held) {
        slots_[k].Player = id;
        break;
      }
    }
    Reset(k);
  }
  size_ = n;
}

void TBattleTestParty::Normalize() {
  // The actor table may have shrunk since the party was stored.
  size_ = std::clamp(size_, 0, MaxSize());
  for (int k = 0; k < size_; ++k) {
    const std::vector<int32_t> choices = ActorChoices(k);
    // Held by an earlier member counts as taken; a later one gives way.
    const bool heldBefore =
        std::any_of(slots_.begin(), slots_.begin() + k,
                    [&](const TBattleTestMember &m) { return m.Player == slots_[k].Player; });
    const bool listed = db_.Player().FindItem(slots_[k].Player) != nullptr;
    // A duplicate or vanished actor is replaced by the first free one, which also resets level and
    // equipment. With no free actor the member stays as it is and only its level is clamped.
    if ((heldBefore || !listed) && !choices.empty()) {
      SetActor(k, choices.front());
      continue;
    }
    slots_[k].Level = ClampLevel(k, slots_[k].Level);
  }
}

std::vector<int32_t> TBattleTestParty::ActorChoices(int slot) const {
  slot = Clamp(slot);
  std::vector<int32_t> list;
  const TZylPlayer &actors = db_.Player();
  for (int i = 0; i < actors.Count(); ++i) {
    const int32_t id = actors.Item(i)->ID;
    bool held = false;
    // Only members inside the current size block an actor, and the slot's own actor stays listed,
    // so the current choice is always offered.
    for (int k = 0; k < size_ && !held; ++k)
      held = k != slot && slots_[k].Player == id;
    if (!held)
      list.push_back(id);
  }
  return list;
}

void TBattleTestParty::SetActor(int slot, int32_t actorID) {
  slots_[Clamp(slot)].Player = actorID;
  Reset(slot);
}

const TZylPlayerItem *TBattleTestParty::Actor(int slot) const {
  return db_.Player().FindItem(slots_[Clamp(slot)].Player);
}

void TBattleTestParty::Reset(int slot) {
  TBattleTestMember &m = slots_[Clamp(slot)];
  const TZylPlayerItem *actor = Actor(slot);
  // An actor missing from the table leaves every equipment slot empty and the level at
  // kFirstLevel.
  m.Level = MinLevel(slot);
  for (int e = 0; e < kEquipSlots; ++e)
    m.Equip[e] = actor ? actor->Equip(e) : 0;
}

int TBattleTestParty::MinLevel(int slot) const {
  const TZylPlayerItem *actor = Actor(slot);
  return actor ? std::clamp(actor->InitLevel, kFirstLevel, kLastLevel) : kFirstLevel;
}

int TBattleTestParty::MaxLevel(int slot) const {
  const TZylPlayerItem *actor = Actor(slot);
  const int high = actor ? std::clamp(actor->MaxLevel, kFirstLevel, kLastLevel) : kLastLevel;
  // Raising the maximum to the minimum keeps the range from inverting, e.g. an initial level of 30
  // with a maximum of 20 gives 30..30.
  return std::max(high, MinLevel(slot));
}

int TBattleTestParty::ClampLevel(int slot, int level) const {
  return std::clamp(level, MinLevel(slot), MaxLevel(slot));
}

void TBattleTestParty::SetLevel(int slot, int level) {
  slots_[Clamp(slot)].Level = ClampLevel(slot, level);
}

bool TBattleTestParty::SecondSlotIsWeapon(int slot) const {
  const TZylPlayerItem *actor = Actor(slot);
  return actor && actor->TwoWeapons;
}

int TBattleTestParty::SlotItemType(int slot, int equipSlot) const {
  if (equipSlot == 1 && SecondSlotIsWeapon(slot))
    return 1;
  // Otherwise the type is the slot index plus one, so slot 0 gives 1 (weapon), slot 1 gives 2 and
  // slot 4 gives 5 (accessory).
  return std::clamp(equipSlot, 0, kEquipSlots - 1) + 1;
}

std::vector<int32_t> TBattleTestParty::EquipChoices(int slot, int equipSlot) const {
  std::vector<int32_t> list;
  const TZylPlayerItem *actor = Actor(slot);
  if (!actor || equipSlot < 0 || equipSlot >= kEquipSlots)
    return list;
  const int type = SlotItemType(slot, equipSlot);
  const TZylItem &items = db_.Item();
  for (int i = 0; i < items.Count(); ++i) {
    const TZylItemItem *item = items.Item(i);
    // An item is listed when its type matches the slot and its flag for this actor's ID is
    // non-zero.
    if (item->ItemType == type && item->ActorFlag(actor->ID) != 0)
      list.push_back(item->ID);
  }
  return list;
}

bool TBattleTestParty::IsTwoHandedWeapon(int32_t itemID) const {
  // ID 0 means no item and is not looked up.
  const TZylItemItem *item = itemID ? db_.Item().FindItem(itemID) : nullptr;
  return item && item->ItemType == 1 && item->TwoHanded;
}

void TBattleTestParty::SetEquip(int slot, int equipSlot, int32_t itemID) {
  if (equipSlot < 0 || equipSlot >= kEquipSlots)
    return;
  TBattleTestMember &m = slots_[Clamp(slot)];
  // The item is stored before the two-handed test, so the test sees the new pair. With a
  // two-handed weapon in slot 0, choosing item 7 for slot 1 empties slot 0. Choosing a two-handed
  // weapon for slot 0 empties slot 1.
  m.Equip[equipSlot] = itemID;
  // Choosing "none" frees the hands and takes nothing else away.
  if (equipSlot <= 1 && itemID != 0 &&
      (IsTwoHandedWeapon(m.Equip[0]) || IsTwoHandedWeapon(m.Equip[1])))
    m.Equip[1 - equipSlot] = 0;
}

TBattleTestStatus TBattleTestParty::Status(int slot) const {
  TBattleTestStatus s{};
  const TZylPlayerItem *actor = Actor(slot);
  // A slot without a known actor reports all zeros.
  if (!actor)
    return s;
  const TBattleTestMember &m = slots_[Clamp(slot)];
  const int level = std::clamp(m.Level, kFirstLevel, kLastLevel);
  for (int p = 0; p < 6; ++p)
    s[p] = actor->Param(p, level);
  // Equipment adds its four ParamChange values to entries 2..5 only, so maximum HP and MP come
  // from the actor's curve alone.
  for (int32_t id : m.Equip) {
    const TZylItemItem *item = id ? db_.Item().FindItem(id) : nullptr;
    if (!item)
      continue;
    for (int p = 0; p < 4; ++p)
      s[2 + p] += item->ParamChange[p];
  }
  return s;
}
