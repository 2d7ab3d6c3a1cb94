#pragma once
// The battle test party as its dialog edits it: four member slots of its
// own and a party size 0..4, over the actors and items of a database.
// Levels stay within 1..50, the levels the parameter curves cover.
#include <array>
#include <cstdint>
#include <vector>

class TZylDataBase;
class TZylPlayerItem;
class TZylTestPlayer;

struct TBattleTestMember {
  int32_t Player = 1;
  int32_t Level = 1;
  // Weapon, shield (or second weapon), armor, helmet, accessory; 0 = none.
  std::array<int32_t, 5> Equip{};
};

// Maximum HP, maximum MP, attack, defense, spirit, agility.
using TBattleTestStatus = std::array<int32_t, 6>;

class TBattleTestParty {
public:
  static constexpr int kMaxMembers = 4;
  static constexpr int kEquipSlots = 5;

  explicit TBattleTestParty(const TZylDataBase &db) : db_(db) {}

  // Slots from the stored party (its first four members), size = their count.
  void Load(const TZylTestPlayer &party);
  // Empties the stored party and adds one member per slot up to the size,
  // IDs 1..size.
  void Store(TZylTestPlayer &party) const;

  int Size() const { return size_; }
  // Sizes above the actor count cannot be chosen.
  int MaxSize() const;
  // Raising the size fills each new slot with the smallest actor no slot
  // before it holds, reset.
  void SetSize(int n);
  // What showing the dialog corrects: a size above the actor count, members
  // whose actor is gone or held by another, levels outside their range.
  void Normalize();

  const TBattleTestMember &Member(int slot) const { return slots_[Clamp(slot)]; }
  // The actors member `slot` may take, in table order: those no other
  // member holds.
  std::vector<int32_t> ActorChoices(int slot) const;
  // Takes the actor and resets the member to it.
  void SetActor(int slot, int32_t actorID);
  // Level and equipment from the actor's initial values.
  void Reset(int slot);

  // The level range of the member's actor; never inverted.
  int MinLevel(int slot) const;
  int MaxLevel(int slot) const;
  void SetLevel(int slot, int level);

  // Whether the second equipment slot holds a weapon (two-weapon actors).
  bool SecondSlotIsWeapon(int slot) const;
  // Item type the equipment slot takes: 1 weapon .. 5 accessory.
  int SlotItemType(int slot, int equipSlot) const;
  // Items the member's actor may equip in that slot, in table order
  // ("none" not included).
  std::vector<int32_t> EquipChoices(int slot, int equipSlot) const;
  // Sets one slot; an item chosen for the weapon or the second slot empties
  // the other of the two when either holds a two-handed weapon.
  void SetEquip(int slot, int equipSlot, int32_t itemID);

  TBattleTestStatus Status(int slot) const;
  bool CanStart() const { return size_ >= 1; }

private:
  static int Clamp(int slot) { return slot < 0 ? 0 : slot >= kMaxMembers ? kMaxMembers - 1 : slot; }
  const TZylPlayerItem *Actor(int slot) const;
  bool IsTwoHandedWeapon(int32_t itemID) const;
  int ClampLevel(int slot, int level) const;

  const TZylDataBase &db_;
  std::array<TBattleTestMember, kMaxMembers> slots_{};
  int size_ = 0;
};
