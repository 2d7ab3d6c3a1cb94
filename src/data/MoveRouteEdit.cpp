/*
 * Holds one move route being edited, together with a cursor, a modified flag and the bytes it was
 * opened with. Open and OpenLine parse encoded bytes into the route and remember those bytes.
 * Insert, Delete, DeleteAll and Paste change the route at the cursor and set the modified flag.
 * Bytes then returns either the remembered bytes or a fresh encoding. Paste goes through
 * DecodeBlock, which checks the whole block before Insert runs, while BuildMoveRouteTargets and
 * the shared defaults supply the dialog's target box and remembered choices.
 */
#include "data/MoveRouteEdit.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/ZD_Event.h"
#include "data/ZD_Map.h"

// Created on the first call and kept until the program ends, so every editor reads and writes the
// same remembered values.
TMoveRouteDefaults &MoveRouteDefaults() {
  static TMoveRouteDefaults defaults;
  return defaults;
}

std::vector<TMoveRouteTarget> BuildMoveRouteTargets(const TZylMap *map, int32_t editedId,
                                                    const std::string &editedName, int32_t target,
                                                    int &selected) {
  std::vector<TMoveRouteTarget> out;
  // The five fixed entries take the values 10001 to 10005 in this order, and map events follow
  // under their own IDs.
  const char *fixed[] = {"主人公", "小型船", "大型船", "飛行船", "このイベント"};
  for (int i = 0; i < 5; ++i)
    out.push_back({Sjis(fixed[i]), 10001 + i});
  if (map) {
    for (int i = 0; i < map->Events.Count(); ++i) {
      const TZylEventItem *e = map->Events.Item(i);
      // An event whose ID lies outside 1..5000 is left out, so a target with such a value falls
      // through to the appended entry below.
      if (e->ID < 1 || e->ID > 5000)
        continue;
      // The edited event shows the name passed in rather than the stored one, so an unsaved rename
      // appears in the box.
      out.push_back({e->ID == editedId ? editedName : e->Name, e->ID});
    }
  }
  selected = -1;
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].Value == target) {
      selected = static_cast<int>(i);
      break;
    }
  // No entry matched, so one is appended with the value padded to four digits (target 12 gives
  // "0012:?"), and selected points at this last entry.
  if (selected < 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4d:?", target);
    out.push_back({buf, target});
    selected = static_cast<int>(out.size()) - 1;
  }
  return out;
}

int TMoveRouteEdit::ButtonCode(int button) {
  static constexpr std::array<int, kButtonCount> codes = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 28, 29, 12, 13, 14, 15, 16, 17, 18,
      19, 20, 21, 22, 23, 30, 31, 24, 25, 26, 27, 36, 37, 38, 39, 40, 41, 32, 33, 34, 35};
  // Any index outside 0..kButtonCount-1 gives -1, including the empty button at kButtonCount;
  // inside that range the table maps button order to command codes.
  return button >= 0 && button < kButtonCount ? codes[static_cast<size_t>(button)] : -1;
}

std::string TMoveRouteEdit::ButtonCaption(int button) {
  const int code = ButtonCode(button);
  if (code < 0)
    return {};
  if (code >= mcSwitchOn && code <= mcPlaySound)
    return MoveCommandName(code) + "...";
  return MoveCommandName(code);
}

std::string TMoveRouteEdit::LineText(const TZylMoveRouteItem &c) {
  static const std::string mark = Sjis("◇");
  char buf[32];
  switch (c.Code) {
  case mcSwitchOn:
  case mcSwitchOff:
    // Switch IDs are padded to four digits, so 7 reads "0007".
    std::snprintf(buf, sizeof buf, "%.4d", c.SwitchId);
    return mark + Sjis("スイッチ[") + buf + Sjis("]を") + (c.Code == mcSwitchOn ? "ON" : "OFF");
  case mcChangeGraphic:
    // The graphic index is stored from 0 and shown from 1, so index 0 appears as "-1" after the
    // graphic name.
    std::snprintf(buf, sizeof buf, "-%d", c.GraphicIndex + 1);
    return mark + Sjis("変更：") + c.GraphicName + buf;
  case mcPlaySound:
    return mark + Sjis("効果音：") + c.SoundName;
  default:
    return mark + MoveCommandName(c.Code);
  }
}

std::vector<uint8_t> TMoveRouteEdit::EncodeBlock(const TZylMoveRouteItem &command) {
  TMemoryStream m;
  command.SaveTo(m);
  const std::vector<uint8_t> body = m.TakeBytes();
  std::vector<uint8_t> out;
  // The size prefix counts only the body and excludes its own four bytes.
  PutLE32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<TZylMoveRouteItem> TMoveRouteEdit::DecodeBlock(const std::vector<uint8_t> &block) {
  if (block.size() < 4)
    return std::nullopt;
  const uint32_t size = GetLE32(block.data());
  // A system block may be longer than it says; never shorter.
  if (size == 0 || size > block.size() - 4)
    return std::nullopt;
  // Only the stated number of bytes is parsed, and any bytes after them are ignored.
  TMemoryStream m(block.data() + 4, size);
  TZylMoveRouteItem item;
  try {
    item.LoadFrom(m);
  } catch (...) {
    return std::nullopt;
  }
  // The command must use exactly the stated bytes and carry a code from 0 to mcLastCode, so a
  // block with spare bytes inside its size is refused.
  if (m.Position() != size || item.Code < 0 || item.Code > mcLastCode)
    return std::nullopt;
  return item;
}

bool TMoveRouteEdit::Open(const std::vector<uint8_t> &bytes) {
  // Parsing into a separate route means a failure leaves the current route, cursor and flag
  // untouched.
  TZylMoveRoute parsed;
  try {
    parsed.SetFromBytes(bytes);
  } catch (...) {
    return false;
  }
  route_.Commands = std::move(parsed.Commands);
  route_.RouteData = bytes;
  route_.RouteSize = static_cast<int32_t>(bytes.size());
  // While modified_ stays false, Bytes returns this copy unchanged.
  opened_ = bytes;
  modified_ = false;
  // Opening puts the cursor on the final empty line.
  cursor_ = Count();
  return true;
}

bool TMoveRouteEdit::OpenLine(const TZylEventScriptLine &line) {
  std::vector<uint8_t> bytes;
  // Every parameter from kMoveRouteLineHeader onward holds one byte of the encoded route.
  for (int i = kMoveRouteLineHeader; i < line.ParamCount(); ++i) {
    const int32_t v = line.GetParam(i);
    if (v < 0 || v > 255)
      return false;
    bytes.push_back(static_cast<uint8_t>(v));
  }
  if (!Open(bytes))
    return false;
  // The flags are read only after Open succeeded, so a failed open changes nothing; any nonzero
  // value becomes 1.
  route_.Repeat = line.GetParam(2) != 0 ? 1 : 0;
  route_.SkipBlocked = line.GetParam(3) != 0 ? 1 : 0;
  return true;
}

std::vector<std::string> TMoveRouteEdit::Lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(Count()) + 1);
  for (const auto &c : route_.Commands)
    out.push_back(LineText(*c));
  out.push_back(Sjis("◇"));
  return out;
}

void TMoveRouteEdit::SetCursor(int line) {
  // With 3 commands, -1 becomes 0 and 9 becomes 3.
  cursor_ = std::clamp(line, 0, Count());
}

bool TMoveRouteEdit::Insert(const TZylMoveRouteItem &command) {
  if (!CanInsert())
    return false;
  route_.Insert(cursor_, std::make_unique<TZylMoveRouteItem>(command));
  // The new command takes the cursor's position and pushes the old line down, so the increment
  // keeps the cursor on that line.
  ++cursor_;
  modified_ = true;
  return true;
}

bool TMoveRouteEdit::Delete() {
  if (!CanDelete())
    return false;
  route_.Delete(cursor_);
  // Clamping against the reduced count moves the cursor to the end line when the last command was
  // deleted.
  SetCursor(cursor_);
  modified_ = true;
  return true;
}

void TMoveRouteEdit::DeleteAll() {
  route_.ClearCommands();
  cursor_ = 0;
  modified_ = true;
}

std::vector<uint8_t> TMoveRouteEdit::Copy() const {
  return OnCommand() ? EncodeBlock(*route_.Command(cursor_)) : std::vector<uint8_t>{};
}

TMoveRouteEdit::TPasteResult TMoveRouteEdit::Paste(const std::vector<uint8_t> &block) {
  const auto item = DecodeBlock(block);
  if (!item)
    return TPasteResult::Invalid;
  // Decoding comes before the capacity check, so an invalid block reports Invalid even when the
  // route is full.
  if (!CanInsert())
    return TPasteResult::Full;
  Insert(*item);
  return TPasteResult::Pasted;
}

std::vector<uint8_t> TMoveRouteEdit::Bytes() const {
  return modified_ ? route_.GetBytes() : opened_;
}
