/*
 * Describes the chunks of the music and sound settings, the battle test party members and the
 * system record. Music and sound share chunk names, except that sound has no chunk 2. The system
 * record stores its starting party as a count chunk and a byte block of little-endian 16-bit actor
 * IDs. Loading, saving and SetPartySize reconcile these so the count never exceeds the pairs the
 * block holds. Saving raises the save count before writing, while Assign copies through
 * SaveChunks, leaving the source's count as it was.
 */
#include "data/database/ZD_System.h"

#include <algorithm>

void TZylMusic::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1: d.SetString(&Name, false); break;
  case 2: d.SetInteger(&FadeIn, 0); break;
  case 3: d.SetInteger(&Volume, 100); break;
  case 4: d.SetInteger(&Tempo, 100); break;
  case 5: d.SetInteger(&Balance, 50); break;
  default: break;
  }
}

void TZylMusic::Clear() {
  // A cleared record names kOffName, not an empty string.
  Name = kOffName;
  FadeIn = 0;
  Volume = 100;
  Tempo = 100;
  Balance = 50;
}

void TZylMusic::Assign(const TCatalogBaseItem &source) {
  if (const auto *m = dynamic_cast<const TZylMusic *>(&source)) {
    Name = m->Name;
    FadeIn = m->FadeIn;
    Volume = m->Volume;
    Tempo = m->Tempo;
    Balance = m->Balance;
  }
}

void TZylSound::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1: d.SetString(&Name, false); break;
  case 3: d.SetInteger(&Volume, 100); break;
  case 4: d.SetInteger(&Tempo, 100); break;
  case 5: d.SetInteger(&Balance, 50); break;
  default: break;
  }
}

void TZylSound::Clear() {
  Name = kOffName;
  Volume = 100;
  Tempo = 100;
  Balance = 50;
}

void TZylSound::Assign(const TCatalogBaseItem &source) {
  if (const auto *s = dynamic_cast<const TZylSound *>(&source)) {
    Name = s->Name;
    Volume = s->Volume;
    Tempo = s->Tempo;
    Balance = s->Balance;
  }
}

namespace {
const char *MusicSoundChunkName(int32_t id) {
  switch (id) {
  case 1: return "name";
  case 2: return "fadeIn";
  case 3: return "volume";
  case 4: return "tempo";
  case 5: return "balance";
  default: return nullptr;
  }
}
} // namespace

const char *TZylMusic::ChunkName(int32_t id) const { return MusicSoundChunkName(id); }
// Sound has no fade-in field, so chunk 2 gets no name although the shared table has one.
const char *TZylSound::ChunkName(int32_t id) const { return id == 2 ? nullptr : MusicSoundChunkName(id); }

// ---- TZylTestPlayerItem

void TZylTestPlayerItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Example: chunk 13 is Equipment[2], the armor slot.
  if (id >= 11 && id <= 15) {
    d.SetInteger(&Equipment[id - 11], 0);
    return;
  }
  switch (id) {
  case 1: d.SetInteger(&Player, 1); break;
  case 2: d.SetInteger(&Level, 1); break;
  default: break;
  }
}

void TZylTestPlayerItem::Clear() {
  Player = 1;
  Level = 1;
  std::fill(std::begin(Equipment), std::end(Equipment), 0);
}

void TZylTestPlayerItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  // Example: a stored 0x12345 reads back as 0x2345.
  for (int32_t &e : Equipment)
    e &= 0xFFFF;
}

uint16_t TZylTestPlayerItem::Equip(int slot) const {
  // Slots outside 0..4 read as 0, and SetEquip ignores them.
  return slot >= 0 && slot < kEquipSlots ? static_cast<uint16_t>(Equipment[slot]) : 0;
}

void TZylTestPlayerItem::SetEquip(int slot, uint16_t item) {
  if (slot >= 0 && slot < kEquipSlots)
    Equipment[slot] = item;
}

const char *TZylTestPlayerItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1: return "player";
  case 2: return "level";
  case 11: return "weapon";
  case 12: return "shield";
  case 13: return "armor";
  case 14: return "helmet";
  case 15: return "accessory";
  default: return nullptr;
  }
}

// ---- TZylSystem

void TZylSystem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Chunks 31..38 are the eight music records, 41..52 the twelve sounds, 61..66 the six
  // transitions; chunk 33, for example, is Music[2], the battle-end music.
  if (id >= 31 && id < 31 + kMusicCount) {
    d.SetRecord(&Music[id - 31]);
    return;
  }
  if (id >= 41 && id < 41 + kSoundCount) {
    d.SetRecord(&Sounds[id - 41]);
    return;
  }
  if (id >= 61 && id < 61 + kTransitionCount) {
    d.SetFixed(&Transitions[id - 61], 1);
    return;
  }
  switch (id) {
  case 11: d.SetString(&SmallShipName, true); break;
  case 12: d.SetString(&LargeShipName, true); break;
  case 13: d.SetString(&AirshipName, true); break;
  case 14: d.SetInteger(&SmallShipIndex, 0); break;
  case 15: d.SetInteger(&LargeShipIndex, 0); break;
  case 16: d.SetInteger(&AirshipIndex, 0); break;
  case 17: d.SetString(&TitleGraphic, true); break;
  case 18: d.SetString(&GameOverGraphic, true); break;
  case 19: d.SetString(&SystemGraphic, true); break;
  case 21: d.SetInteger(&partySize_, 1); break;
  // Two bytes per member, sized from partySize_ as it stands; a negative size gives an empty
  // block.
  case 22: d.SetDynamic(&party_, 2 * std::max(partySize_, 0)); break;
  case 71: d.SetInteger(&WallpaperMode, 0); break;
  case 72: d.SetInteger(&Font, 0); break;
  case 81: d.SetInteger(&EditorTargetMonster, 1); break;
  case 82: d.SetFixed(&EditorGrid, 1); break;
  case 84: d.SetString(&EditorBackdrop, true); break;
  case 85: d.SetList(&TestParty); break;
  case 91: d.SetInteger(&SaveCount, 0); break;
  default: break;
  }
}

void TZylSystem::Clear() {
  SmallShipName.clear();
  LargeShipName.clear();
  AirshipName.clear();
  SmallShipIndex = LargeShipIndex = AirshipIndex = 0;
  TitleGraphic.clear();
  GameOverGraphic.clear();
  SystemGraphic.clear();
  partySize_ = 1;
  // One member, actor 1: bytes 1 and 0 are its little-endian ID.
  party_ = {1, 0};
  for (auto &m : Music)
    m.Clear();
  for (auto &s : Sounds)
    s.Clear();
  std::fill(std::begin(Transitions), std::end(Transitions), uint8_t{0});
  WallpaperMode = 0;
  Font = 0;
  EditorTargetMonster = 1;
  EditorGrid = 1;
  EditorBackdrop.clear();
  TestParty.Clear();
  SaveCount = 0;
}

void TZylSystem::Assign(const TCatalogBaseItem &source) {
  const auto *src = dynamic_cast<const TZylSystem *>(&source);
  if (!src) {
    // A source that is not a system record falls back to the base Assign.
    TCatalogBaseItem::Assign(source);
    return;
  }
  if (src == this)
    return;
  // SaveChunks writes without raising any save count, so the copy takes the source's SaveCount as
  // it is, and LoadFromStream then reconciles the party here.
  TMemoryStream m;
  src->SaveChunks(m);
  m.SetPosition(0);
  LoadFromStream(m);
}

void TZylSystem::LoadFromStream(TStream &stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  // The party count read from the file may not match its block; reconciling right after the load
  // makes them agree.
  ReconcileParty();
}

void TZylSystem::SaveToStream(TStream &stream) const {
  auto *self = const_cast<TZylSystem *>(this);
  // Reconciling before writing keeps the count chunk and the block consistent in the file.
  self->ReconcileParty();
  // The count rises on every save, even through a const call, and SaveChunks then writes the
  // raised value.
  ++self->SaveCount;
  SaveChunks(stream);
}

void TZylSystem::ReconcileParty() {
  // A party size that the block does not cover keeps only the members the
  // block holds.
  partySize_ = std::clamp<int32_t>(partySize_, 0, static_cast<int32_t>(party_.size() / 2));
  // Example: count 3 with a 4-byte block becomes 2 members; count 2 with a 5-byte block trims the
  // block to 4 bytes; a negative count becomes 0.
  party_.resize(static_cast<size_t>(partySize_) * 2);
}

int32_t TZylSystem::PartySize() const {
  // Only reads, so it gives the covered count even when the stored count and block still differ.
  return std::clamp<int32_t>(partySize_, 0, static_cast<int32_t>(party_.size() / 2));
}

uint16_t TZylSystem::PartyMember(int i) const {
  if (i < 0 || i >= PartySize())
    return 0;
  // Low byte first: bytes 0x34 and 0x12 give actor 0x1234.
  return static_cast<uint16_t>(party_[size_t(i) * 2] | party_[size_t(i) * 2 + 1] << 8);
}

void TZylSystem::SetPartyMember(int i, uint16_t actor) {
  if (i < 0 || i >= PartySize())
    return;
  if (actor == 0) {
    // Example: in a party of 4, SetPartyMember(1, 0) leaves only member 0.
    SetPartySize(i);
    return;
  }
  party_[size_t(i) * 2] = static_cast<uint8_t>(actor & 0xFF);
  party_[size_t(i) * 2 + 1] = static_cast<uint8_t>(actor >> 8);
}

void TZylSystem::SetPartySize(int32_t n) {
  // Reconciling first makes the block match the count, so the resize keeps existing members and
  // zero-fills only new places; a negative n gives an empty party.
  ReconcileParty();
  partySize_ = std::max(n, 0);
  party_.resize(static_cast<size_t>(partySize_) * 2, 0);
}

const char *TZylSystem::ChunkName(int32_t id) const {
  // The three name tables follow TMusicIndex, TSoundIndex and TTransitionIndex, so each index
  // equals the enum value.
  static const char *const music[kMusicCount] = {"titleMusic",   "battleMusic",    "battleEndMusic",
                                                 "innMusic",     "smallShipMusic", "largeShipMusic",
                                                 "airshipMusic", "gameOverMusic"};
  static const char *const sounds[kSoundCount] = {
      "cursorSound",      "decideSound", "cancelSound",        "buzzerSound",
      "battleStartSound", "escapeSound", "enemyAttackSound",   "enemyDamagedSound",
      "allyDamagedSound", "evadeSound",  "enemyDefeatedSound", "itemUsedSound"};
  static const char *const transitions[kTransitionCount] = {"teleportErase",    "teleportShow",
                                                            "battleStartErase", "battleStartShow",
                                                            "battleEndErase",   "battleEndShow"};
  if (id >= 31 && id < 31 + kMusicCount)
    return music[id - 31];
  if (id >= 41 && id < 41 + kSoundCount)
    return sounds[id - 41];
  if (id >= 61 && id < 61 + kTransitionCount)
    return transitions[id - 61];
  // IDs not listed, such as 20 or 83, return nullptr.
  switch (id) {
  case 11: return "smallShipName";
  case 12: return "largeShipName";
  case 13: return "airshipName";
  case 14: return "smallShipIndex";
  case 15: return "largeShipIndex";
  case 16: return "airshipIndex";
  case 17: return "titleGraphic";
  case 18: return "gameOverGraphic";
  case 19: return "systemGraphic";
  case 21: return "partySize";
  case 22: return "party";
  case 71: return "wallpaperMode";
  case 72: return "font";
  case 81: return "editorTargetMonster";
  case 82: return "editorGrid";
  case 84: return "editorBackdrop";
  case 85: return "testParty";
  case 91: return "saveCount";
  default: return nullptr;
  }
}
