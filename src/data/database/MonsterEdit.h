#pragma once
// The enemy page without its window: the action list's rows and commands,
// the action dialog's value ranges and check, and the action remembered for
// the run. Texts are Shift-JIS.
#include <cstdint>
#include <string>
#include <vector>

#include "data/database/ZD_Monster.h"

class TZylDataBase;

// The enemy editor holds at most this many actions.
inline constexpr int kMaxMonsterActions = 500;

// "5" when both bounds are equal, else "3～8".
std::string RangeText(int32_t low, int32_t high);
// "ターン数[B]" when A is 0, "ターン数[Ax+B]" when both are set, "ターン数[Ax]"
// when B is 0.
std::string TurnText(int32_t a, int32_t b);

// The three columns of an action's row.
std::string MonsterActionText(const TZylDataBase &db, const TZylMonsterActItem &action);
std::string MonsterConditionText(const TZylDataBase &db, const TZylMonsterActItem &action);
std::string MonsterPriorityText(const TZylMonsterActItem &action);

// The bounds of condition values A and B for a condition type (types 2..7);
// false for the others.
bool MonsterConditionRange(int type, int32_t &low, int32_t &high);
// Sets the type; A and B take the range's bounds (both the minimum for
// turns).
void SetMonsterConditionType(TZylMonsterActItem &action, int type);
// False when a ranged condition (types 3..7) has B below A.
bool MonsterActionRangeValid(const TZylMonsterActItem &action);

// The action a new action starts from; the dialog stores what it showed
// last on OK. Kept for the run.
TZylMonsterActItem &RememberedMonsterAction();
void ForgetRememberedMonsterAction();

// Rows are positions: 0..Count()-1 the actions, Count() the empty row for
// adding; -1 nothing selected.
bool IsMonsterActionRow(const TZylMonsterAct &list, int row);
bool CanEditMonsterActionRow(const TZylMonsterAct &list, int row);
bool CanPasteMonsterAction(const TZylMonsterAct &list, int row);
// Stores values into the row's action, or on the empty row appends a new
// one. Returns the row, -1 when refused (the list is full).
int StoreMonsterAction(TZylMonsterAct &list, int row, const TZylMonsterActItem &values);
void DeleteMonsterAction(TZylMonsterAct &list, int row);
void CopyMonsterAction(const TZylMonsterAct &list, int row);
// Whether a format 569 block is one enemy action (encounter entries share
// the number: an action always writes its kind, basic action and condition
// type chunks, an entry never does). The action is loaded into out.
bool ParseMonsterActionBlock(const std::vector<uint8_t> &block, TZylMonsterActItem &out);
bool ClipboardHasMonsterAction();
// Inserts the clipboard's action before the row, renumbering; returns the
// row, or -1 when nothing was pasted.
int PasteMonsterAction(TZylMonsterAct &list, int row);

// A drop item that names no item is set to none (0). An ID below 1 is left
// as stored. True when the record changed.
bool MendDropItem(TZylMonsterItem &monster, const TZylDataBase &db);
