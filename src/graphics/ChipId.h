#pragma once
// Chip identifiers: the one number per map cell and layer that says what
// to draw there, and the lower-layer kinds they group into.
//
//   0..2999      sea: kind w (0 sea A, 1 sea B, 2 deep sea) × 1000
//                + deep-edge bits e × 50 + border pattern p (0..49)
//   3000..3999   animated chips; 3000, 3050, 3100 are the three in use
//   4000..4599   autotiles: 4000 + 50 a + p, a = 0..11
//   5000..5143   plain lower chips
//   10000..10143 upper chips
//
// Lower kinds (162, the tileset's lower slots): 0..2 sea, 3..5 animated,
// 6..17 autotiles, 18..161 plain chips. ChipKind and KindBaseChip keep the
// plain arithmetic the map files and the editor rely on, so an identifier
// outside every range can give a kind outside 0..161: check with
// IsLowerKind before indexing anything by kind.
#include <array>
#include <cstdint>

inline constexpr int32_t kSeaKindCount = 3;
inline constexpr int32_t kFirstAnimatedKind = 3;
inline constexpr int32_t kFirstAutotileKind = 6;
inline constexpr int32_t kAutotileCount = 12;
inline constexpr int32_t kFirstPlainKind = 18;
inline constexpr int32_t kLowerKindCount = 162;
inline constexpr int32_t kPlainChipCount = 144;
inline constexpr int32_t kUpperChipCount = 144;
inline constexpr int32_t kChipPatternCount = 50;

inline constexpr int32_t kAnimatedChipBase = 3000;
inline constexpr int32_t kAutotileChipBase = 4000;
inline constexpr int32_t kPlainChipBase = 5000;
inline constexpr int32_t kUpperChipBase = 10000;

// -1 for a negative id; otherwise the lower kind by the ranges above.
constexpr int32_t ChipKind(int32_t id) {
  if (id < 0)
    return -1;
  if (id < 3000)
    return id / 1000;
  if (id < 4000)
    return (id - 3000) / 50 + 3;
  if (id > 4999)
    return id - 4982;
  return (id - 4000) / 50 + 6;
}

// The identifier of a kind with pattern 0 and no deep-edge bits.
constexpr int32_t KindBaseChip(int32_t kind) {
  if (kind < 3)
    return kind * 1000;
  if (kind < 6)
    return kind * 50 + 2850;
  if (kind > 17)
    return kind + 4982;
  return kind * 50 + 3700;
}

constexpr bool IsLowerKind(int32_t kind) {
  return kind >= 0 && kind < kLowerKindCount;
}
constexpr bool IsSeaKind(int32_t kind) {
  return kind >= 0 && kind < kFirstAnimatedKind;
}
constexpr bool IsAnimatedKind(int32_t kind) {
  return kind >= kFirstAnimatedKind && kind < kFirstAutotileKind;
}
constexpr bool IsAutotileKind(int32_t kind) {
  return kind >= kFirstAutotileKind && kind < kFirstPlainKind;
}
constexpr bool IsPlainKind(int32_t kind) {
  return kind >= kFirstPlainKind && kind < kLowerKindCount;
}

// Identifiers that name something drawable.
constexpr bool IsSeaChip(int32_t id) {
  return id >= 0 && id < 3000;
}
constexpr bool IsAnimatedChip(int32_t id) {
  return id == 3000 || id == 3050 || id == 3100;
}
constexpr bool IsAutotileChip(int32_t id) {
  return id >= 4000 && id < 4600;
}
constexpr bool IsPlainChip(int32_t id) {
  return id >= 5000 && id < 5000 + kPlainChipCount;
}
constexpr bool IsUpperChip(int32_t id) {
  return id >= 10000 && id < 10000 + kUpperChipCount;
}

// The border pattern (0..49) of a sea, animated or autotile id; plain and
// upper chips carry none (0).
constexpr int32_t ChipPattern(int32_t id) {
  return id >= 0 && id < 5000 ? id % 50 : 0;
}
// The deep-edge bits of a sea id (0..19; 1 TL, 2 TR, 4 BL, 8 BR, 16 unused).
constexpr int32_t SeaDeepEdge(int32_t id) {
  return IsSeaChip(id) ? id % 1000 / 50 : 0;
}
constexpr int32_t MakeSeaChip(int32_t kind, int32_t deepEdge, int32_t pattern) {
  return kind * 1000 + deepEdge * 50 + pattern;
}
constexpr int32_t MakeAutotileChip(int32_t autotile, int32_t pattern) {
  return kAutotileChipBase + autotile * 50 + pattern;
}

// Quarters of a chip, in drawing order.
enum TChipQuarter : int { cqTopLeft, cqTopRight, cqBottomLeft, cqBottomRight };

// Sea piece of one quarter: outer corner, vertical border, horizontal
// border, inner corner, centre, single chip.
enum class TSeaPiece : uint8_t { Outer, Vertical, Horizontal, Inner, Centre, Single };

// A cell (column 0..2, row 0..3) of a 48 × 64 autotile block. (0,0) is the
// single chip and icon, (1,0) the link cell, (2,0) the inner corners; rows
// 1..3 the 3 × 3 border template.
struct TAutoCell {
  uint8_t Col, Row;
  friend constexpr bool operator==(const TAutoCell &, const TAutoCell &) = default;
};

// What each pattern takes for its four quarters.
struct TChipPatternParts {
  std::array<TSeaPiece, 4> Sea;
  std::array<TAutoCell, 4> Auto;
};

namespace chip_pattern_detail {
using P = TSeaPiece;
inline constexpr P O = P::Outer, V = P::Vertical, H = P::Horizontal, I = P::Inner, C = P::Centre,
                   S = P::Single;
inline constexpr TAutoCell c12{1, 2}, c20{2, 0}, c02{0, 2}, c11{1, 1}, c22{2, 2}, c13{1, 3},
    c01{0, 1}, c21{2, 1}, c23{2, 3}, c03{0, 3}, c00{0, 0};
} // namespace chip_pattern_detail

inline constexpr std::array<TChipPatternParts, kChipPatternCount> kChipPatterns = [] {
  using namespace chip_pattern_detail;
  return std::array<TChipPatternParts, kChipPatternCount>{{
      {{C, C, C, C}, {c12, c12, c12, c12}}, // 0
      {{I, C, C, C}, {c20, c12, c12, c12}}, // 1
      {{C, I, C, C}, {c12, c20, c12, c12}}, // 2
      {{I, I, C, C}, {c20, c20, c12, c12}}, // 3
      {{C, C, C, I}, {c12, c12, c12, c20}}, // 4
      {{I, C, C, I}, {c20, c12, c12, c20}}, // 5
      {{C, I, C, I}, {c12, c20, c12, c20}}, // 6
      {{I, I, C, I}, {c20, c20, c12, c20}}, // 7
      {{C, C, I, C}, {c12, c12, c20, c12}}, // 8
      {{I, C, I, C}, {c20, c12, c20, c12}}, // 9
      {{C, I, I, C}, {c12, c20, c20, c12}}, // 10
      {{I, I, I, C}, {c20, c20, c20, c12}}, // 11
      {{C, C, I, I}, {c12, c12, c20, c20}}, // 12
      {{I, C, I, I}, {c20, c12, c20, c20}}, // 13
      {{C, I, I, I}, {c12, c20, c20, c20}}, // 14
      {{I, I, I, I}, {c20, c20, c20, c20}}, // 15
      {{V, C, V, C}, {c02, c02, c02, c02}}, // 16
      {{V, I, V, C}, {c02, c20, c02, c02}}, // 17
      {{V, C, V, I}, {c02, c02, c02, c20}}, // 18
      {{V, I, V, I}, {c02, c20, c02, c20}}, // 19
      {{H, H, C, C}, {c11, c11, c11, c11}}, // 20
      {{H, H, C, I}, {c11, c11, c11, c20}}, // 21
      {{H, H, I, C}, {c11, c11, c20, c11}}, // 22
      {{H, H, I, I}, {c11, c11, c20, c20}}, // 23
      {{C, V, C, V}, {c22, c22, c22, c22}}, // 24
      {{C, V, I, V}, {c22, c22, c20, c22}}, // 25
      {{I, V, C, V}, {c20, c22, c22, c22}}, // 26
      {{I, V, I, V}, {c20, c22, c20, c22}}, // 27
      {{C, C, H, H}, {c13, c13, c13, c13}}, // 28
      {{I, C, H, H}, {c20, c13, c13, c13}}, // 29
      {{C, I, H, H}, {c13, c20, c13, c13}}, // 30
      {{I, I, H, H}, {c20, c20, c13, c13}}, // 31
      {{V, V, V, V}, {c02, c22, c02, c22}}, // 32
      {{H, H, H, H}, {c11, c11, c13, c13}}, // 33
      {{O, H, V, C}, {c01, c01, c01, c01}}, // 34
      {{O, H, V, I}, {c01, c01, c01, c20}}, // 35
      {{H, O, C, V}, {c21, c21, c21, c21}}, // 36
      {{H, O, I, V}, {c21, c21, c20, c21}}, // 37
      {{C, V, H, O}, {c23, c23, c23, c23}}, // 38
      {{I, V, H, O}, {c20, c23, c23, c23}}, // 39
      {{V, C, O, H}, {c03, c03, c03, c03}}, // 40
      {{V, I, O, H}, {c03, c20, c03, c03}}, // 41
      {{O, O, V, V}, {c01, c21, c01, c21}}, // 42
      {{O, H, O, H}, {c01, c01, c03, c03}}, // 43
      {{V, V, O, O}, {c03, c23, c03, c23}}, // 44
      {{H, O, H, O}, {c21, c21, c23, c23}}, // 45
      {{O, O, O, O}, {c01, c21, c03, c23}}, // 46
      {{C, C, C, C}, {c12, c12, c12, c12}}, // 47
      {{C, C, C, C}, {c12, c12, c12, c12}}, // 48
      {{S, S, S, S}, {c00, c00, c00, c00}}, // 49
  }};
}();

// Parts of pattern p; any p outside 0..49 gives pattern 0.
constexpr const TChipPatternParts &ChipPatternParts(int32_t pattern) {
  return kChipPatterns[pattern >= 0 && pattern < kChipPatternCount ? pattern : 0];
}
