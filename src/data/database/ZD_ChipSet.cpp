/*
 * Binds tileset records to their chunks: name, graphic, the terrain and two passability arrays,
 * and the sea animation settings. The three arrays are written only while some slot differs from
 * what Clear sets, and the matching IsDefault checks make that decision. The slot accessors check
 * each index against kLowerSlots or kUpperSlots before touching an array.
 */
#include "data/database/ZD_ChipSet.h"

#include <algorithm>
#include <bit>

// The terrain block is the 16-bit values as they lie in memory.
static_assert(std::endian::native == std::endian::little);

void TZylChipSetItem::DescribeField(int32_t id, TCatalogVarData &d, bool loading) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetString(&Graphic, true);
    break;
  case 3:
    if (loading || !TerrainIsDefault())
      d.SetFixed(Terrains.data(), static_cast<int32_t>(sizeof Terrains));
    break;
  case 4:
    if (loading || !LowerPassIsDefault())
      d.SetFixed(LowerPasses.data(), kLowerSlots);
    break;
  case 5:
    if (loading || !UpperPassIsDefault())
      d.SetFixed(UpperPasses.data(), kUpperSlots);
    break;
  case 11:
    d.SetInteger(&SeaOrder, 0);
    break;
  case 12:
    d.SetInteger(&SeaSpeed, 0);
    break;
  default:
    break;
  }
}

void TZylChipSetItem::Clear() {
  Name.clear();
  Graphic.clear();
  // Terrain 1 in every slot is the value TerrainIsDefault compares against, so changing one needs
  // changing the other.
  Terrains.fill(1);
  LowerPasses.fill(kPassAll);
  UpperPasses.fill(kPassAll);
  // Set after the fill, so slot 0 ends as kUpperZero while slots 1..143 hold kPassAll.
  UpperPasses[0] = kUpperZero;
  SeaOrder = 0;
  SeaSpeed = 0;
}

int TZylChipSetItem::Terrain(int slot) const {
  return slot >= 0 && slot < kLowerSlots ? Terrains[static_cast<size_t>(slot)] : 0;
}

// terrainID is cast to uint16_t, so values outside 0..65535 wrap.
void TZylChipSetItem::SetTerrain(int slot, int terrainID) {
  if (slot >= 0 && slot < kLowerSlots)
    Terrains[static_cast<size_t>(slot)] = static_cast<uint16_t>(terrainID);
}

uint8_t TZylChipSetItem::LowerPass(int slot) const {
  return slot >= 0 && slot < kLowerSlots ? LowerPasses[static_cast<size_t>(slot)] : 0;
}

void TZylChipSetItem::SetLowerPass(int slot, uint8_t flags) {
  if (slot >= 0 && slot < kLowerSlots)
    LowerPasses[static_cast<size_t>(slot)] = flags;
}

uint8_t TZylChipSetItem::UpperPass(int slot) const {
  return slot >= 0 && slot < kUpperSlots ? UpperPasses[static_cast<size_t>(slot)] : 0;
}

void TZylChipSetItem::SetUpperPass(int slot, uint8_t flags) {
  if (slot >= 0 && slot < kUpperSlots)
    UpperPasses[static_cast<size_t>(slot)] = flags;
}

bool TZylChipSetItem::TerrainIsDefault() const {
  return std::all_of(Terrains.begin(), Terrains.end(), [](uint16_t v) { return v == 1; });
}

bool TZylChipSetItem::LowerPassIsDefault() const {
  return std::all_of(LowerPasses.begin(), LowerPasses.end(),
                     [](uint8_t v) { return v == kPassAll; });
}

bool TZylChipSetItem::UpperPassIsDefault() const {
  // Starts at begin() + 1, so slot 0's kUpperZero never counts as a difference from the defaults.
  return std::all_of(UpperPasses.begin() + 1, UpperPasses.end(),
                     [](uint8_t v) { return v == kPassAll; });
}

const char *TZylChipSetItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "graphic";
  case 3:
    return "terrain";
  case 4:
    return "lowerPass";
  case 5:
    return "upperPass";
  case 11:
    return "seaOrder";
  case 12:
    return "seaSpeed";
  default:
    return nullptr;
  }
}
