#pragma once
// The logic of the actor page and its dialogs, without windows: the
// experience table, the parameter curves (generator, presets, drawing with
// the pointer), the equipment lists with the two-handed rule, the learned
// skills and the rank rows.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/database/ZD_Player.h"

class TZylItem;
class TZylSkill;
class TZylRankArray;

// ---- Experience -------------------------------------------------------

inline constexpr int kExpCap = 1000000;

// Totals for levels 1..50 (entry L - 1).
std::array<int32_t, 50> ZylExpTable(int32_t base, int32_t increase, int32_t correction);
// The rows of the experience list (UTF-8 for the screen): the total for
// the level, or what the next level still needs.
std::string ExpTotalLine(const std::array<int32_t, 50> &table, int level);
std::string ExpNextLine(const std::array<int32_t, 50> &table, int level);

// ---- Parameter curves -------------------------------------------------

// Parameter colours and the divisors of the small graphs and the dialog.
struct TParamStyle {
  uint8_t Red, Green, Blue;
  int SmallDivisor;
  int DialogDivisor;
};
const TParamStyle &ParamStyle(int param);

// Curve values, level L at entry L - 1.
using TParamCurve = std::array<int32_t, TZylPlayerItem::kCurveLevels>;
TParamCurve PlayerCurve(const TZylPlayerItem &actor, int param);
void SetPlayerCurve(TZylPlayerItem &actor, int param, const TParamCurve &curve);

struct TCurvePoint {
  int32_t X, Y;
};
// Growth types of the generator: early -2 .. late 8.
inline constexpr int kGrowthMin = -2;
inline constexpr int kGrowthMax = 8;
inline constexpr int kGrowthDefault = 3;
// The cubic's control points from the level 1 value s and level 50 value t.
std::array<TCurvePoint, 4> CurveControlPoints(int32_t s, int32_t t, int growth);
// The generated curve: levels 1 and 50 are s and t; every level between
// takes the lowest value of the cubic over its column [L - 0.5, L + 0.5),
// rounded half up and kept to 0..999. The column's ends are solved on the
// cubic itself (its x rises strictly for every growth type), so no
// sampling step enters the result, and a rising curve never falls.
TParamCurve GenerateParamCurve(int32_t s, int32_t t, int growth);

// The quick settings: genius, excellent, standard, inferior.
enum class TCurvePresetKind { Genius, Excellent, Standard, Inferior };
struct TCurvePreset {
  int32_t Level1, Level50;
  int Growth;
};
// random(n) gives 0..n - 1; it is called in a fixed order.
TCurvePreset CurvePreset(int param, TCurvePresetKind kind, const std::function<int(int)> &random);

// Drawing a curve with the pointer on the 500 x 250 graph.
struct TCurveDrag {
  bool HasPoint = false;
  int Level = 0;
  int32_t Value = 0;
};
// The level under x (not clamped).
inline int CurveLevelAt(int x) {
  return (x + 10) / 10;
}
// One movement to (x, y) with the left button: levels from the previous
// point to this one follow the straight line between them, the level under
// the pointer takes the pointer's value; every value is kept to lo..hi.
// Returns the level under the pointer.
int DragParamCurve(TParamCurve &curve, TCurveDrag &drag, int x, int y, int divisor, int32_t lo,
                   int32_t hi);

// What the small graph writes after "Now:": the value at the initial level
// plus the equipment's changes (attack, defense, spirit, agility only).
int32_t ParamNowValue(const TZylPlayerItem &actor, const TZylItem &items, int param);

// ---- Equipment --------------------------------------------------------

// The items each slot may hold for the actor (first entry 0, none); with
// two weapons the shield slot lists the weapons.
std::array<std::vector<int32_t>, 5> EquipCandidates(const TZylItem &items, int32_t actorID,
                                                    bool twoWeapons);
bool IsTwoHandedWeapon(const TZylItem &items, int32_t itemID);
// The user chose item in slot: stores it and applies the two-handed rule.
// Returns the slots the rule emptied (bit k for slot k).
int ChooseEquip(TZylPlayerItem &actor, const TZylItem &items, int slot, int32_t item);

// ---- Learned skills ---------------------------------------------------

inline constexpr int kMaxLearning = 500;
// Row == count is the empty row for adding.
bool CanEditLearningRow(const TZylPlayerLearning &list, int row);
// Stores level and skill into the entry of row (appending one for the
// empty row), sorts by level then skill, numbers 1..n. Returns the entry's
// new row, or -1 when nothing may be stored.
int StoreLearning(TZylPlayerLearning &list, int row, int32_t level, int32_t skill);
void DeleteLearning(TZylPlayerLearning &list, int row);
// The skills the dialog offers for row: table order, without those other
// entries use.
std::vector<int32_t> LearningSkillChoices(const TZylPlayerLearning &list, const TZylSkill &skills,
                                          int row);
// The first choice whose ID is at least skill, else the first; -1 if none.
int InitialSkillChoice(const std::vector<int32_t> &choices, int32_t skill);

// ---- Ranks ------------------------------------------------------------

// The array becomes one entry per row, as the rows show them.
void StoreRankRows(TZylRankArray &ranks, const std::vector<int> &rows);
