#pragma once
// Music and sound settings nested wherever the data names a piece of music
// or a sound effect.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Catalog.h"

inline constexpr const char *kOffName = "(OFF)";

class TZylMusic : public TCatalogBaseItem {
public:
  TZylMusic() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // A direct copy, from another music record only; anything else is ignored.
  void Assign(const TCatalogBaseItem &source) override;
  int32_t LastChunkID() const override { return 5; }
  const char *ChunkName(int32_t id) const override;

  std::string Name;
  int32_t FadeIn = 0;
  int32_t Volume = 100;
  int32_t Tempo = 100;
  int32_t Balance = 50;
};

class TZylSound : public TCatalogBaseItem {
public:
  TZylSound() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // A direct copy, from another sound record only; anything else is ignored.
  void Assign(const TCatalogBaseItem &source) override;
  int32_t LastChunkID() const override { return 5; }
  const char *ChunkName(int32_t id) const override;

  std::string Name;
  int32_t Volume = 100;
  int32_t Tempo = 100;
  int32_t Balance = 50;
};

// A member of the battle test party.
class TZylTestPlayerItem : public TCatalogItem {
public:
  static constexpr int kEquipSlots = 5;

  explicit TZylTestPlayerItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // Equipment IDs are 16-bit: only the low 16 bits of a stored value count.
  void LoadFromStream(TStream &stream) override;
  int32_t LastChunkID() const override { return 15; }
  const char *ChunkName(int32_t id) const override;

  // Item ID in slot 0..4 (weapon, shield, armor, helmet, accessory).
  uint16_t Equip(int slot) const;
  void SetEquip(int slot, uint16_t item);

  int32_t Player = 1;
  int32_t Level = 1;
  int32_t Equipment[kEquipSlots] = {};
};

// The battle test party: no members means "not set".
class TZylTestPlayer : public TCatalogOf<TZylTestPlayerItem> {};

class TZylSystem : public TCatalogBaseItem {
public:
  static constexpr int kMusicCount = 8;
  static constexpr int kSoundCount = 12;
  static constexpr int kTransitionCount = 6;

  // System music, in chunk order.
  enum TMusicIndex {
    smTitle,
    smBattle,
    smBattleEnd,
    smInn,
    smSmallShip,
    smLargeShip,
    smAirship,
    smGameOver
  };
  // System sounds, in chunk order.
  enum TSoundIndex {
    ssCursor,
    ssDecide,
    ssCancel,
    ssBuzzer,
    ssBattleStart,
    ssEscape,
    ssEnemyAttack,
    ssEnemyDamaged,
    ssAllyDamaged,
    ssEvade,
    ssEnemyDefeated,
    ssItemUsed
  };
  // Screen transitions, in chunk order.
  enum TTransitionIndex {
    stTeleportErase,
    stTeleportShow,
    stBattleStartErase,
    stBattleStartShow,
    stBattleEndErase,
    stBattleEndShow
  };

  TZylSystem() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  // A copy that leaves the source's save count alone.
  void Assign(const TCatalogBaseItem &source) override;
  void LoadFromStream(TStream &stream) override;
  // Raises the save count by one, then writes the chunks.
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 91; }
  const char *ChunkName(int32_t id) const override;

  // Starting party: actor IDs, first member first.
  int32_t PartySize() const;
  // Actor at position i, or 0 outside the party.
  uint16_t PartyMember(int i) const;
  // Stores inside the party only; actor 0 ends the party before position i.
  void SetPartyMember(int i, uint16_t actor);
  // New places hold 0 until set.
  void SetPartySize(int32_t n);

  std::string SmallShipName;
  std::string LargeShipName;
  std::string AirshipName;
  int32_t SmallShipIndex = 0;
  int32_t LargeShipIndex = 0;
  int32_t AirshipIndex = 0;
  std::string TitleGraphic;
  std::string GameOverGraphic;
  std::string SystemGraphic;
  TZylMusic Music[kMusicCount];
  TZylSound Sounds[kSoundCount];
  uint8_t Transitions[kTransitionCount] = {};
  int32_t WallpaperMode = 0; // 0 stretched, 1 tiled
  int32_t Font = 0;
  int32_t EditorTargetMonster = 1;
  uint8_t EditorGrid = 1;
  std::string EditorBackdrop;
  TZylTestPlayer TestParty;
  int32_t SaveCount = 0;

private:
  // Count and block as stored; Reconcile makes them agree.
  void ReconcileParty();
  void SaveChunks(TStream &stream) const { TCatalogBaseItem::SaveToStream(stream); }

  int32_t partySize_ = 1;
  std::vector<uint8_t> party_; // little-endian 16-bit actor IDs
};
