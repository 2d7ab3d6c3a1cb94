#pragma once
// Music and sound settings nested wherever the data names a piece of music
// or a sound effect.
#include <string>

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
