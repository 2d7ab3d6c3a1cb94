#pragma once
// The event command catalog: every command code with its name, its place in
// the two command pickers, its parameter count and its block template, and
// the operations every script editor shares: building a command's lines
// with its bodies, taking an edited block apart into its bodies, the
// command sets of the two kinds of script, the paste filter and the
// well-formedness check.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/ZD_Event.h"

// The kind of script: map event pages and common events share one command
// set, troop battle pages have their own.
enum class TEvHost { Map, Battle };

// How a command's lines continue after its first line.
enum class TEvBlockKind {
  None,         // one line
  Message,      // 20110 continuation lines
  Comment,      // 22410 continuation lines
  Choice,       // 20140 labels with bodies, 20141
  Battle,       // 20710/20711/20712 with bodies, 20713, only when branching
  Shop,         // 20720/20721 with bodies, 20722, when the branch flag is set
  Inn,          // 20730/20731 with bodies, 20732, when the branch flag is set
  Branch,       // body, 22010 and body when else is set, 22011
  BattleBranch, // body, 23310 and body when else is set, 23311
  Loop,         // body, 22210
};

// How the parameter count is found.
enum class TEvParamRule {
  Fixed,     // always ParamCount
  Shop,      // 4 for type 2 (sell only), otherwise 4 + the goods
  MoveRoute, // 4 + the route's encoded length
};

struct TEvCommandInfo {
  int32_t Code;
  const char *Name; // UTF-8, as shown in the pickers
  int MapPage;      // 1..3, 0 when not in the map picker
  int MapButton;    // 1..30 on that page
  int BattleButton; // 1..30, 0 when not in the battle picker
  bool HasWindow;   // false: the command is written at once
  int ParamCount;   // the fixed count, or the minimum under the other rules
  TEvParamRule Rule;
  TEvBlockKind Block;
};

inline constexpr int kEvPickerButtons = 30;
inline constexpr int kEvMapPickerPages = 3;
inline constexpr int kEvMaxChoices = 4;
inline constexpr int32_t kEvCancelBranch = 4;    // 20140 parameter of the cancel branch
inline constexpr int32_t kEvCancelOwnBranch = 5; // 10140 cancel setting
// Deeper than any block nesting a script can hold; larger indents are damage.
inline constexpr int32_t kEvMaxIndent = 1000;

// Sub-line codes.
enum TEvSubCode : int32_t {
  evMessageLine = 20110,
  evChoiceLabel = 20140,
  evChoiceEnd = 20141,
  evBattleVictory = 20710,
  evBattleEscape = 20711,
  evBattleDefeat = 20712,
  evBattleEnd = 20713,
  evShopTraded = 20720,
  evShopNotTraded = 20721,
  evShopEnd = 20722,
  evInnStayed = 20730,
  evInnNotStayed = 20731,
  evInnEnd = 20732,
  evBranchElse = 22010,
  evBranchEnd = 22011,
  evLoopEnd = 22210,
  evCommentLine = 22410,
  evBattleBranchElse = 23310,
  evBattleBranchEnd = 23311,
};

// Every command, ascending by code.
const std::vector<TEvCommandInfo> &EvCommands();
// The command of a code, or nullptr (0, 10, sub-lines and unknown codes).
const TEvCommandInfo *FindEvCommand(int32_t code);
// The head command a sub-line code belongs to, or 0 when it is none of ours.
int32_t EvSubLineHead(int32_t code);
// Whether a line is a command head (anything below 20000, known or not);
// sub-lines never stand alone.
inline bool IsEvHeadCode(int32_t code) {
  return code < scFirstSubLine;
}

// The codes of a picker in button order: the map picker's 90 (page by
// page) or the battle picker's 30.
const std::vector<int32_t> &EvPickerCodes(TEvHost host);
// The code at a picker position (page x 30 + button, 0-based), or 0.
int32_t EvPickerCode(TEvHost host, int position);
// The picker position of a code, or -1.
int EvPickerPosition(TEvHost host, int32_t code);
// Whether a command is offered for that kind of script (command heads only).
bool EvCommandAllowed(TEvHost host, int32_t code);
// Whether a line of that code survives a paste into that kind of script.
bool EvPasteKeeps(TEvHost host, int32_t code);

// The parameter count a command line must have, or -1 for an unknown code.
int EvExpectedParamCount(const TZylEventScriptLine &line);

// Choices. Trailing empty texts are dropped, at least one choice stays.
int ChoiceCount(const std::vector<std::string> &texts);
// The command string: the first ChoiceCount texts joined by "/".
std::string JoinChoiceTexts(const std::vector<std::string> &texts);
// A choice text may not hold "/": the command string could not be split
// back into its choices.
bool ChoiceTextValid(const std::string &text);
// The choice texts of a command string.
std::vector<std::string> SplitChoiceTexts(const std::string &joined);

// The bodies of a block command, keyed by branch: choices 0..3 and 4 for
// cancel; battle 0 victory, 1 escape, 2 defeat; shop and inn 0 first, 1
// second; conditional branches 0 then, 1 else; loops 0. Each body holds
// its lines with their indents, its closing code 10 line included.
using TEvBodies = std::map<int, TZylEventScriptList>;
enum TEvBodyKey : int {
  bkFirst = 0,
  bkSecond = 1,
  bkThen = 0,
  bkElse = 1,
  bkVictory = 0,
  bkEscape = 1,
  bkDefeat = 2,
  bkLoop = 0
};

// The branches a command line opens, in order: (label code or 0 for a body
// without label, key). Empty for commands without bodies.
struct TEvBranch {
  int32_t Label; // 0: the body follows the command line directly
  int Key;
  int32_t LabelParam; // the label's parameter (choices), -1 when none
  std::string LabelText;
};
std::vector<TEvBranch> EvBranchesOf(const TZylEventScriptLine &head);
// The line that closes the block, 0 when the command has none (for the
// line as it stands: a battle that does not branch has none).
int32_t EvBlockEndOf(const TZylEventScriptLine &head);

// Replaces target with the lines of a command: the head at indent 0, then
// its sub-lines and bodies (a body from bodies where it has one, a fresh
// code 10 line otherwise), then its end line. Continuation lines of
// messages and comments are given as texts.
void BuildEvCommandLines(TZylEventScriptList &target, const TZylEventScriptLine &head,
                         const TEvBodies &bodies = {},
                         const std::vector<std::string> &continuation = {});

// Takes the lines of one command (absolute indents, as selected in a
// script) apart into its bodies. Returns false, leaving bodies empty, when
// the lines are not one well-formed command: a first line that is no
// command head, lines shallower than the first, or body lines before the
// first label of a block that needs one.
bool SplitEvBlock(const TZylEventScriptList &lines, TEvBodies &bodies);

// The lines of a command without window (written at once; a loop keeps the
// body it had when target already holds a loop). Returns false when code is
// not such a command or target holds a malformed block.
bool BuildNoWindowCommand(int32_t code, TZylEventScriptList &target);

// Drops every line a script of that kind cannot hold, each with its block:
// the lines after it that are deeper or are sub-lines at its indent.
void FilterEvPaste(TZylEventScriptList &lines, TEvHost host);

// One problem found by the check; Line is 0-based.
struct TEvScriptProblem {
  int Line;
  std::string Message; // plain ASCII
};

// Checks lines against the catalog: codes allowed for the host, parameter
// counts, sub-lines directly under their head, every body closed by its
// code 10 line, consistent indents, move-route bytes that decode, choice
// labels and cancel settings. A whole script must end with exactly one end
// line at indent 0; a fragment (pasted or edited lines) must hold whole
// commands only, from the indent of its first line, and no end line.
enum class TEvCheckMode { Script, Fragment };
std::vector<TEvScriptProblem> CheckEvScript(const TZylEventScriptList &lines, TEvHost host,
                                            TEvCheckMode mode = TEvCheckMode::Script);

// Lines pasted into a script of that kind, from the bytes of copied lines
// (the script encoding, no end line): decoded whole, filtered for the host,
// then checked as a fragment. On any failure returns false with the
// reason in why and leaves out empty; an empty result after filtering is
// success with no lines.
bool PrepareEvPaste(const uint8_t *data, size_t size, TEvHost host, TZylEventScriptList &out,
                    std::string *why = nullptr);

// The block selection of a script list from its cursor and anchor lines:
// depth is a line's Indent and heads are the lines below code 20000 (the
// end line and body ends included), whatever the text of a line. Sets
// start and end (inclusive), or both -1 when the range holds no head at
// its shallowest depth.
void EvSelectBlocks(const TZylEventScriptList &script, int cursor, int anchor, int &start,
                    int &end);
