#pragma once
// The troop page without its window: the battle field's layout (arranging,
// placing, drawing order, hit test, dragging), the automatic name, the
// battle event pages and their start-condition texts. Texts are Shift-JIS.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/database/ZD_MonGroup.h"

class TZylDataBase;
class TZylMonster;

inline constexpr int kBattleFieldWidth = 320;
inline constexpr int kBattleFieldHeight = 160;
inline constexpr int kMaxTroopMembers = 10;
inline constexpr int kMaxBattlePages = 100;
inline constexpr int kTroopNameBytes = 20;

struct TGraphicSize {
  int32_t W = 64;
  int32_t H = 64;
};
// The size of an enemy's graphic by enemy ID (a missing enemy or graphic:
// the blank 64 x 64).
using TMonsterSizeOf = std::function<TGraphicSize(int32_t monsterId)>;

// Clamps v to lo..hi applied in that order, then to 0..limit: bounds that
// cross (a graphic larger than the field) still give a place on the field.
int32_t ClampToField(int32_t v, int32_t lo, int32_t hi, int32_t limit);

// Whether the members stand where arranging puts them; with store, puts
// them there. Members may be more than ten.
bool ArrangeTroop(TZylMonGroupItem &troop, const TZylMonster &monsters,
                  const TMonsterSizeOf &sizeOf, bool store);
// Appends a member of the enemy, placed right of the last one (re-arranged
// when the layout was arranged). Returns its index, -1 when the troop is
// full.
int AddTroopMember(TZylMonGroupItem &troop, int32_t monsterId, const TZylMonster &monsters,
                   const TMonsterSizeOf &sizeOf);
// Removes the member (renumbering; re-arranged when the layout was
// arranged). Returns the selection after: the same index, the last member,
// or -1.
int DeleteTroopMember(TZylMonGroupItem &troop, int index, const TZylMonster &monsters,
                      const TMonsterSizeOf &sizeOf);

// Member indices in drawing order: by bottom edge ascending, on equal edges
// the later member first, so the earlier one ends on top.
std::vector<int> TroopDrawOrder(const TZylMonGroupItem &troop, const TMonsterSizeOf &sizeOf);
// The rectangle a member's graphic covers: left, top, width, height.
struct TMemberRect {
  int32_t X = 0, Y = 0, W = 0, H = 0;
  bool Contains(int32_t px, int32_t py) const {
    return px >= X && py >= Y && px < X + W && py < Y + H;
  }
};
TMemberRect MemberRect(const TZylMonGroupMonsterItem &member, const TMonsterSizeOf &sizeOf);
// The member drawn last under the point, or -1.
int TroopHitTest(const TZylMonGroupItem &troop, const TMonsterSizeOf &sizeOf, int32_t x, int32_t y);
// One axis of a drag toward target: the drag position and the coordinate
// move in steps until the drag position is within half a step of target,
// the coordinate stopping at 0 and limit; then the coordinate snaps to the
// step. True when the coordinate changed.
bool DragAxis(int32_t &drag, int32_t &pos, int32_t target, int32_t step, int32_t limit);

// The automatic name: each enemy once in member order, "x" and the count
// when repeated, joined with ","; cut to the name's 20 bytes with "-" at a
// character boundary.
std::string TroopAutoName(const TZylDataBase &db, const TZylMonGroupItem &troop);
// The start conditions as one line, "(なし)" when none is set.
std::string BattleTriggerText(const TZylDataBase &db, const TZylMonGroupItem &troop,
                              const TZylBattleEventTrigger &trigger);
// False when an active exhaustion, enemy HP or actor HP test has its upper
// bound below its lower bound.
bool BattleTriggerRangeValid(const TZylBattleEventTrigger &trigger);
// How a member is offered in the start-condition dialog: "1:Slime", or
// "1:" when its enemy does not exist.
std::string TriggerMemberText(const TZylDataBase &db, const TZylMonGroupItem &troop, int index);

// Pages shown as tabs: IDs 1, 2, ... as far as they exist without a gap.
int BattlePageTabCount(const TZylMonGroupItem &troop);
// Inserts an empty page after the tab (tab -1: as page 1), renumbering.
// Returns the new tab, -1 when the troop has 100 pages.
int NewBattlePage(TZylMonGroupItem &troop, int tab);
void CopyBattlePage(const TZylMonGroupItem &troop, int tab);
bool ClipboardHasBattlePage();
// Inserts the clipboard's page after the tab; the block is read whole
// before anything changes. Returns the new tab, -1 when nothing was pasted.
int PasteBattlePage(TZylMonGroupItem &troop, int tab);
// Removes the page (renumbering) while at least two remain. Returns the tab
// to select, -1 when refused.
int DeleteBattlePage(TZylMonGroupItem &troop, int tab);
