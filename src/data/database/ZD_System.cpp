#include "data/database/ZD_System.h"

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
const char *TZylSound::ChunkName(int32_t id) const { return id == 2 ? nullptr : MusicSoundChunkName(id); }
