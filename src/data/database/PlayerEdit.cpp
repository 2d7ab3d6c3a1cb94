/*
 * Computes the actor page's values. The experience table is filled level by level from
 * ZylExpForLevel and formatted into fixed-width rows. Parameter curves are read from and written
 * to the actor level by level. The generator turns the growth type into the control points of a
 * cubic Bézier over level and value, then takes each middle level's lowest value over its column,
 * found by bisection and the derivative's roots. Pointer drags fill the levels between two points
 * along a straight line, and the equipment, learned-skill and rank helpers edit the actor's tables
 * directly.
 */
#include "data/database/PlayerEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/database/ZD_Item.h"
#include "data/database/ZD_Skill.h"

// ---- Experience -------------------------------------------------------

std::array<int32_t, 50> ZylExpTable(int32_t base, int32_t increase, int32_t correction) {
  std::array<int32_t, 50> table{};
  for (int level = 1; level <= 50; ++level)
    table[static_cast<size_t>(level - 1)] = ZylExpForLevel(base, increase, correction, level);
  return table;
}

namespace {

std::string ExpLine(int level, int32_t value, bool shown) {
  char buf[64];
  // The full-width "Ｌ" and the fixed field widths keep the columns aligned. A hidden value prints
  // dashes in place of the number.
  if (shown)
    std::snprintf(buf, sizeof buf, "Ｌ%2d :%7d", level, value);
  else
    std::snprintf(buf, sizeof buf, "Ｌ%2d : ------", level);
  return buf;
}

int32_t TotalAt(const std::array<int32_t, 50> &table, int level) {
  // Levels outside 1..50 read the nearest end, so level 0 reads level 1's total and level 51 reads
  // level 50's.
  return table[static_cast<size_t>(std::clamp(level, 1, 50) - 1)];
}

} // namespace

std::string ExpTotalLine(const std::array<int32_t, 50> &table, int level) {
  const int32_t total = TotalAt(table, level);
  // A total at or above kExpCap is shown as dashes.
  return ExpLine(level, total, total < kExpCap);
}

std::string ExpNextLine(const std::array<int32_t, 50> &table, int level) {
  // Level 50 has no next level, and a next total above 999999 is shown as dashes. Otherwise the
  // row shows the difference; for example, totals of 100 at L and 250 at L+1 give 150.
  if (level >= 50 || TotalAt(table, level + 1) > 999999)
    return ExpLine(level, 0, false);
  return ExpLine(level, TotalAt(table, level + 1) - TotalAt(table, level), true);
}

// ---- Parameter curves -------------------------------------------------

const TParamStyle &ParamStyle(int param) {
  static const TParamStyle styles[TZylPlayerItem::kParamCount] = {
      {255, 85, 51, 12, 4}, {238, 85, 255, 12, 4}, {255, 204, 17, 3, 1},
      {17, 221, 51, 3, 1},  {85, 119, 255, 6, 2},  {17, 221, 255, 6, 2},
  };
  // An out-of-range parameter gets the nearest style: -1 takes the first and anything past the
  // table takes the last.
  return styles[std::clamp(param, 0, TZylPlayerItem::kParamCount - 1)];
}

TParamCurve PlayerCurve(const TZylPlayerItem &actor, int param) {
  TParamCurve curve{};
  for (int level = 1; level <= TZylPlayerItem::kCurveLevels; ++level)
    curve[static_cast<size_t>(level - 1)] = actor.Param(param, level);
  return curve;
}

void SetPlayerCurve(TZylPlayerItem &actor, int param, const TParamCurve &curve) {
  // Each level holds 16 bits, so values below 0 are stored as 0 and values above 0xFFFF as 0xFFFF.
  for (int level = 1; level <= TZylPlayerItem::kCurveLevels; ++level)
    actor.SetParam(
        param, level,
        static_cast<uint16_t>(std::clamp(curve[static_cast<size_t>(level - 1)], 0, 0xFFFF)));
}

std::array<TCurvePoint, 4> CurveControlPoints(int32_t s, int32_t t, int growth) {
  // The middle points move right as g grows, while their values sit on the s-to-t line at
  // fractions (16 - 2g)/50 and (32 - 2g)/50, truncated. Example: s=10, t=110, g=3 gives (1,10),
  // (22,30), (38,62) and (50,110).
  const int g = std::clamp(growth, kGrowthMin, kGrowthMax);
  const int64_t d = int64_t(t) - s;
  return {{{1, s},
           {2 * g + 16, static_cast<int32_t>(s + d * (16 - 2 * g) / 50)},
           {2 * g + 32, static_cast<int32_t>(s + d * (32 - 2 * g) / 50)},
           {50, t}}};
}

namespace {

// Evaluates one coordinate of a cubic Bézier, with control values P, at a parameter t in 0..1.
struct TCubic {
  double P[4];
  double At(double t) const {
    const double u = 1 - t;
    return u * u * u * P[0] + 3 * u * u * t * P[1] + 3 * u * t * t * P[2] + t * t * t * P[3];
  }
};

// The t at which a strictly rising cubic reaches x.
double SolveRising(const TCubic &c, double x) {
  double lo = 0, hi = 1;
  // Sixty halvings shrink the interval below double precision. An x outside the curve's range ends
  // near 0 or 1.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (c.At(mid) < x ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The lowest value of the cubic over [t0, t1]: the ends or a turning point.
double LowestOn(const TCubic &c, double t0, double t1) {
  double best = std::min(c.At(t0), c.At(t1));
  // Derivative / 3 = a t^2 + b t + k.
  const double p0 = c.P[0], p1 = c.P[1], p2 = c.P[2], p3 = c.P[3];
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double k = p1 - p0;
  // Turning points count only strictly inside the interval, because the ends are already in best.
  auto consider = [&](double t) {
    if (t > t0 && t < t1)
      best = std::min(best, c.At(t));
  };
  // With a near zero, the derivative is linear and has one root at -k/b; with b near zero as well,
  // there is no turning point.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12)
      consider(-k / b);
  } else {
    // A negative discriminant means the derivative has no real root, so the lowest value lies at
    // an end.
    const double disc = b * b - 4 * a * k;
    if (disc >= 0) {
      const double r = std::sqrt(disc);
      consider((-b - r) / (2 * a));
      consider((-b + r) / (2 * a));
    }
  }
  return best;
}

} // namespace

TParamCurve GenerateParamCurve(int32_t s, int32_t t, int growth) {
  const auto p = CurveControlPoints(s, t, growth);
  const TCubic x{{double(p[0].X), double(p[1].X), double(p[2].X), double(p[3].X)}};
  const TCubic y{{double(p[0].Y), double(p[1].Y), double(p[2].Y), double(p[3].Y)}};
  TParamCurve curve{};
  // Levels 1 and 50 are stored exactly, without the rounding and the 0..999 clamp that the middle
  // levels get.
  curve.front() = s;
  curve.back() = t;
  for (int level = 2; level < TZylPlayerItem::kCurveLevels; ++level) {
    // Level L's column runs from x = L - 0.5 to L + 0.5 on the cubic's x; for example, level 2
    // covers 1.5..2.5.
    const double t0 = SolveRising(x, level - 0.5);
    const double t1 = SolveRising(x, level + 0.5);
    // Adding 0.5 before floor rounds halves up, so 12.5 becomes 13.
    const double v = std::floor(LowestOn(y, t0, t1) + 0.5);
    curve[static_cast<size_t>(level - 1)] = static_cast<int32_t>(std::clamp(v, 0.0, 999.0));
  }
  return curve;
}

TCurvePreset CurvePreset(int param, TCurvePresetKind kind, const std::function<int(int)> &random) {
  // Indexed by preset kind from genius to inferior: a multiplies the level 1 base and b is the
  // level 50 base.
  static const int kA[4] = {5, 4, 3, 2};
  static const int kB[4] = {80, 60, 40, 20};
  const int k = static_cast<int>(kind);
  const double a = kA[k], b = kB[k];
  // Parameters 0 and 1 scale by 10, 2 and 3 by 2.5, and the rest by 5.
  const double c = param <= 1 ? 10 : param <= 3 ? 2.5 : 5;
  // random is called in this order: r, level 1's spread, level 50's spread of 20, its extra, then
  // growth. Example: parameter 0, Standard, gives Level1 30..40, Level50 400..599 and Growth 2..4.
  const int r = random(2);
  TCurvePreset preset{};
  preset.Level1 =
      static_cast<int32_t>(std::trunc(random(static_cast<int>(std::trunc(r + c))) + c * a));
  if (param == 2 || param == 3)
    preset.Level1 += 5;
  const double grow = c * (b + random(20));
  preset.Level50 = static_cast<int32_t>(std::trunc(grow + random(static_cast<int>(std::trunc(c)))));
  preset.Growth = random(3) + 2;
  return preset;
}

int DragParamCurve(TParamCurve &curve, TCurveDrag &drag, int x, int y, int divisor, int32_t lo,
                   int32_t hi) {
  const int level = CurveLevelAt(x);
  // y counts up from the graph's bottom at 250 and is scaled by the divisor; y of 200 with divisor
  // 4 gives 200.
  const int64_t v = (250 - int64_t(y)) * divisor;
  auto store = [&](int at, int64_t value) {
    // Levels outside 1..kCurveLevels are skipped, so the parts of a drag that leave the graph
    // write nothing.
    if (at >= 1 && at <= TZylPlayerItem::kCurveLevels)
      curve[static_cast<size_t>(at - 1)] = static_cast<int32_t>(std::clamp<int64_t>(value, lo, hi));
  };
  // When the pointer has moved to another level since the last point, each level in between is set
  // along the line, truncating. Example: level 3 at 100, then level 6 at 400, gives 100, 200, 300,
  // 400.
  if (drag.HasPoint && level != drag.Level) {
    const int64_t span = level - drag.Level;
    const int dir = span > 0 ? 1 : -1;
    for (int64_t i = 0; i != span + dir; i += dir)
      store(static_cast<int>(drag.Level + i), ((span - i) * drag.Value + v * i) / span);
  }
  store(level, v);
  drag.HasPoint = true;
  drag.Level = level;
  // The remembered value is kept to int32's range, while the curve itself is kept to lo..hi.
  drag.Value = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  return level;
}

int32_t ParamNowValue(const TZylPlayerItem &actor, const TZylItem &items, int param) {
  int32_t value = actor.Param(param, actor.InitLevel);
  // Only parameters 2 to 5 change with equipment. Each filled slot adds its item's
  // ParamChange[param - 2], and empty slots or unknown items add nothing.
  if (param < 2 || param > 5)
    return value;
  for (int slot = 0; slot < TZylPlayerItem::kEquipSlots; ++slot)
    if (const TZylItemItem *item = actor.Equip(slot) ? items.FindItem(actor.Equip(slot)) : nullptr)
      value += item->ParamChange[param - 2];
  return value;
}

// ---- Equipment --------------------------------------------------------

std::array<std::vector<int32_t>, 5> EquipCandidates(const TZylItem &items, int32_t actorID,
                                                    bool twoWeapons) {
  std::array<std::vector<int32_t>, 5> lists;
  // Each list starts with 0, so none is always a choice.
  for (auto &list : lists)
    list.push_back(0);
  for (int i = 0; i < items.Count(); ++i) {
    const TZylItemItem *item = items.Item(i);
    // An item of type 1..5 goes to list ItemType - 1, and only when its ActorFlag for this actor
    // is 1.
    if (item->ItemType >= 1 && item->ItemType <= 5 && item->ActorFlag(actorID) == 1)
      lists[item->ItemType - 1].push_back(item->ID);
  }
  // With two weapons, the second slot's list is replaced by a copy of the weapon list.
  if (twoWeapons)
    lists[1] = lists[0];
  return lists;
}

bool IsTwoHandedWeapon(const TZylItem &items, int32_t itemID) {
  const TZylItemItem *item = itemID > 0 ? items.FindItem(itemID) : nullptr;
  return item && item->ItemType == 1 && item->TwoHanded != 0;
}

int ChooseEquip(TZylPlayerItem &actor, const TZylItem &items, int slot, int32_t item) {
  if (slot < 0 || slot >= TZylPlayerItem::kEquipSlots)
    return 0;
  // The chosen item is stored first, and the rule then checks what both slots now hold.
  actor.SetEquip(slot, static_cast<uint16_t>(std::clamp(item, 0, 0xFFFF)));
  const bool first = IsTwoHandedWeapon(items, actor.Equip(0));
  const bool second = IsTwoHandedWeapon(items, actor.Equip(1));
  // Choosing in slot 0 empties slot 1 when either slot now holds a two-handed weapon, and reports
  // bit 1.
  if (slot == 0 && (first || second)) {
    actor.SetEquip(1, 0);
    return 1 << 1;
  }
  // Choosing in slot 1 empties slot 0 when slot 0 is two-handed and slot 1 is filled, or when slot
  // 1 is two-handed. Choosing none in slot 1 therefore leaves a two-handed first weapon in place.
  if (slot == 1 && ((actor.Equip(1) != 0 && first) || second)) {
    actor.SetEquip(0, 0);
    return 1 << 0;
  }
  return 0;
}

// ---- Learned skills ---------------------------------------------------

bool CanEditLearningRow(const TZylPlayerLearning &list, int row) {
  if (row < 0 || row > list.Count())
    return false;
  // Existing rows are always editable; the adding row is editable only while fewer than
  // kMaxLearning entries exist.
  return row < list.Count() || list.Count() < kMaxLearning;
}

int StoreLearning(TZylPlayerLearning &list, int row, int32_t level, int32_t skill) {
  // A skill ID below 1 is also refused, so no stored entry names no skill.
  if (!CanEditLearningRow(list, row) || skill < 1)
    return -1;
  TZylPlayerLearningItem *entry = row < list.Count() ? list.Item(row) : list.AddItem();
  entry->Level = level;
  entry->Skill = skill;
  // Entries are ordered by level, and by skill ID when levels are equal. The returned row is found
  // by the entry's ID after renumbering.
  list.SortAndRenumber([](const TCatalogItem &a, const TCatalogItem &b) {
    const auto &x = static_cast<const TZylPlayerLearningItem &>(a);
    const auto &y = static_cast<const TZylPlayerLearningItem &>(b);
    return x.Level != y.Level ? x.Level < y.Level : x.Skill < y.Skill;
  });
  return list.IndexOf(entry->ID);
}

void DeleteLearning(TZylPlayerLearning &list, int row) {
  // Nothing is removed when Item gives no entry for the row.
  if (const TZylPlayerLearningItem *entry = list.Item(row))
    list.RemoveAt(entry->ID);
}

std::vector<int32_t> LearningSkillChoices(const TZylPlayerLearning &list, const TZylSkill &skills,
                                          int row) {
  // The row's own skill is left out of used, so the dialog still offers it. used is sorted so that
  // binary_search can be used on it.
  std::vector<int32_t> used;
  for (int i = 0; i < list.Count(); ++i)
    if (i != row)
      used.push_back(list.Item(i)->Skill);
  std::sort(used.begin(), used.end());
  std::vector<int32_t> choices;
  for (int i = 0; i < skills.Count(); ++i) {
    const int32_t id = skills.Item(i)->ID;
    if (!std::binary_search(used.begin(), used.end(), id))
      choices.push_back(id);
  }
  return choices;
}

int InitialSkillChoice(const std::vector<int32_t> &choices, int32_t skill) {
  // Example: with choices 2, 5 and 9, skill 4 gives index 1, and skill 10 falls back to index 0.
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i] >= skill)
      return static_cast<int>(i);
  return choices.empty() ? -1 : 0;
}

// ---- Ranks ------------------------------------------------------------

void StoreRankRows(TZylRankArray &ranks, const std::vector<int> &rows) {
  // Rank entries are numbered from 1, so row i goes to entry i + 1; each value is kept to 0..4.
  ranks.Resize(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i)
    ranks.Set(static_cast<int32_t>(i + 1), static_cast<uint8_t>(std::clamp(rows[i], 0, 4)));
}
