#pragma once
// The text of event script lines as every script list shows them: one line
// of Shift-JIS per script line, indented by one ideographic space per
// nesting level, a "◆" before a command and a "：" before a sub-line.
//
// Names come from the context the owner fills in: the database (always), the
// map tree, the current map and the event being edited (map events), the
// troop (battle events). A missing record shows "?"; nothing here raises.
#include <cstdint>
#include <string>
#include <vector>

#include "data/EvCatalog.h"
#include "data/ZD_Event.h"

class TZylDataBase;
class TZylMap;
class TZylMapTree;
class TZylMonGroupItem;

// Indentation drawn for one line at most (2000 bytes): the deepest indent a
// script may hold. Deeper lines are damaged data and would otherwise ask for
// gigabytes of spaces.
inline constexpr int32_t kMaxDrawnIndent = kEvMaxIndent;

// Structure the list editing reads from the lines themselves, not from
// their text: a line below code 20000 heads a command (0 and 10 included),
// the rest are sub-lines of the command above them.
inline bool IsHeadLine(const TZylEventScriptLine &line) {
  return line.Code < scFirstSubLine;
}
inline bool IsSubLine(const TZylEventScriptLine &line) {
  return line.Code >= scFirstSubLine;
}
// Nesting depth of a line; a negative indent counts as 0.
inline int32_t LineDepth(const TZylEventScriptLine &line) {
  return line.Indent < 0 ? 0 : line.Indent;
}
// Ideographic spaces drawn before the line's text.
inline int32_t DrawnIndent(const TZylEventScriptLine &line) {
  return LineDepth(line) > kMaxDrawnIndent ? kMaxDrawnIndent : LineDepth(line);
}

struct TRenderedLine {
  std::string Text; // Shift-JIS
  // The line could not be read as it stands: its text is the broken-line
  // mark, or its indent is out of range (negative or beyond kMaxDrawnIndent).
  bool Damaged = false;
};

class TEventScriptConverter {
public:
  explicit TEventScriptConverter(const TZylDataBase &dataBase) : DataBase(&dataBase) {}

  // Never raises. A line that cannot be rendered shows "◆データが壊れています"
  // at its own indentation; the lines around it are unaffected.
  TRenderedLine Render(const TZylEventScriptLine &line) const;
  std::string RenderLine(const TZylEventScriptLine &line) const { return Render(line).Text; }
  // Every line of the script in order, the end line included.
  std::vector<TRenderedLine> RenderScript(const TZylEventScriptList &script) const;

  // The lookups the texts are made of, Shift-JIS; "?" for a missing record.
  std::string SwitchLabel(int32_t id) const;
  std::string VariableLabel(int32_t id) const;
  std::string MapName(int32_t id) const;
  std::string CharacterName(int32_t value) const;
  std::string MemberName(int32_t index) const;

  const TZylDataBase *DataBase;
  // The event being edited (map event pages only): its ID and its edited,
  // possibly unsaved record, whose name wins over the map's copy.
  int32_t EventId = 0;
  const TZylEventItem *EventItem = nullptr;
  // For map names; may be none.
  const TZylMapTree *MapTree = nullptr;
  // The current map, for event names; none outside map and common events.
  const TZylMap *Map = nullptr;
  // The troop being edited, for member names; none outside battle events.
  const TZylMonGroupItem *Troop = nullptr;

private:
  std::string CommandText(const TZylEventScriptLine &line) const;
};
