#include "data/ZD_Event.h"

#include <algorithm>

// ---- TZylEventScriptLine

void TZylEventScriptLine::LoadFrom(TStream &stream) {
  Code = ReadBerInt(stream);
  Indent = ReadBerInt(stream);
  ReadBerString(stream, StrParam);
  // Each parameter takes at least one byte, so a damaged count cannot ask
  // for more than the bytes left.
  const uint32_t n = ReadBerCount(stream, 1);
  Params.resize(n);
  for (uint32_t i = 0; i < n; ++i)
    Params[i] = ReadBerInt(stream);
}

void TZylEventScriptLine::SaveTo(TStream &stream) const {
  WriteBerInt(stream, Code);
  WriteBerInt(stream, Indent);
  WriteBerString(stream, StrParam);
  WriteBerInt(stream, ParamCount());
  for (int32_t p : Params)
    WriteBerInt(stream, p);
}

// ---- TZylEventScriptList

void TZylEventScriptList::Insert(int i, std::unique_ptr<TZylEventScriptLine> line) {
  i = std::clamp(i, 0, Count());
  lines_.insert(lines_.begin() + i, std::move(line));
}

void TZylEventScriptList::Delete(int i) {
  if (i >= 0 && i < Count())
    lines_.erase(lines_.begin() + i);
}

void TZylEventScriptList::Assign(const TZylEventScriptList &source) {
  if (&source == this)
    return;
  lines_.clear();
  lines_.reserve(source.lines_.size());
  for (const auto &l : source.lines_)
    lines_.push_back(std::make_unique<TZylEventScriptLine>(*l));
}

void TZylEventScriptList::ResetToEndLine() {
  lines_.clear();
  Add(std::make_unique<TZylEventScriptLine>());
}

void TZylEventScriptList::InsertCopies(int position, const TZylEventScriptList &source,
                                       int32_t extraIndent) {
  if (position < 0 || position > Count())
    throw EZylError("Assertion failed in ZD_Event: InsertCopies position out of range");
  if (source.Count() == 0)
    throw EZylError("Assertion failed in ZD_Event: InsertCopies from an empty source");
  // An empty target has no line to take the indent from: top level.
  const int32_t base = Count() == 0 ? 0 : Line(std::min(position, Count() - 1))->Indent;
  const int32_t first = source.Line(0)->Indent;
  // Copy first: source may be this very list.
  std::vector<std::unique_ptr<TZylEventScriptLine>> copies;
  copies.reserve(static_cast<size_t>(source.Count()));
  for (int i = 0; i < source.Count(); ++i) {
    auto line = std::make_unique<TZylEventScriptLine>(*source.Line(i));
    line->Indent = base + extraIndent + (line->Indent - first);
    copies.push_back(std::move(line));
  }
  lines_.insert(lines_.begin() + position, std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
}

void TZylEventScriptList::LoadFrom(TStream &stream) {
  Clear();
  while (stream.Position() < stream.Size()) {
    auto line = std::make_unique<TZylEventScriptLine>();
    line->LoadFrom(stream);
    lines_.push_back(std::move(line));
  }
}

void TZylEventScriptList::SaveTo(TStream &stream) const {
  for (const auto &l : lines_)
    l->SaveTo(stream);
}

std::vector<uint8_t> TZylEventScriptList::Encode() const {
  TMemoryStream m;
  SaveTo(m);
  return m.TakeBytes();
}

void TZylEventScriptList::Decode(const uint8_t *data, size_t size) {
  TMemoryStream m(data, size);
  LoadFrom(m);
}

// ---- TZylEventCondition

void TZylEventCondition::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetFixed(&Flags, 1);
    break;
  case 2:
    d.SetInteger(&SwitchAId, 1);
    break;
  case 3:
    d.SetInteger(&SwitchBId, 1);
    break;
  case 4:
    d.SetInteger(&VariableId, 1);
    break;
  case 5:
    d.SetInteger(&VariableValue, 0);
    break;
  case 6:
    d.SetInteger(&ItemId, 1);
    break;
  case 7:
    d.SetInteger(&ActorId, 0);
    break;
  case 8:
    d.SetInteger(&TimerSeconds, 0);
    break;
  default:
    break;
  }
}

void TZylEventCondition::Clear() {
  Flags = 0;
  SwitchAId = 1;
  SwitchBId = 1;
  VariableId = 1;
  VariableValue = 0;
  ItemId = 1;
  ActorId = 1;
  TimerSeconds = 0;
}

const char *TZylEventCondition::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "flags";
  case 2:
    return "switchA";
  case 3:
    return "switchB";
  case 4:
    return "variable";
  case 5:
    return "variableValue";
  case 6:
    return "item";
  case 7:
    return "actor";
  case 8:
    return "timerSeconds";
  default:
    return nullptr;
  }
}

// ---- TZylBaseEventPageItem

TZylBaseEventPageItem::TZylBaseEventPageItem(int32_t id) : TCatalogItem(id) {
  ScriptData.assign(4, 0);
  Script.ResetToEndLine();
}

void TZylBaseEventPageItem::Clear() {
  ScriptData.assign(4, 0);
  ScriptSize = 4;
  ParseScript();
}

void TZylBaseEventPageItem::LoadFromStream(TStream &stream) {
  TCatalogItem::LoadFromStream(stream);
  ParseScript();
}

void TZylBaseEventPageItem::SaveToStream(TStream &stream) const {
  EncodeScript();
  TCatalogItem::SaveToStream(stream);
}

void TZylBaseEventPageItem::ParseScript() {
  ScriptSize = static_cast<int32_t>(ScriptData.size());
  Script.Decode(ScriptData);
}

void TZylBaseEventPageItem::EncodeScript() const {
  ScriptData = Script.Encode();
  ScriptSize = static_cast<int32_t>(ScriptData.size());
}

// ---- TZylEventPageItem

void TZylEventPageItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 2:
    d.SetRecord(&Condition);
    break;
  case 21:
    d.SetString(&CharSetName, true);
    break;
  case 22:
    d.SetInteger(&CharIndex, 0);
    break;
  case 23:
    d.SetFixed(&Direction, 1);
    break;
  case 24:
    d.SetInteger(&Pattern, 1);
    break;
  case 25:
    d.SetFixed(&Translucent, 1);
    break;
  case 31:
    d.SetFixed(&MoveType, 1);
    break;
  case 32:
    d.SetInteger(&MoveFrequency, 3);
    break;
  case 33:
    d.SetFixed(&Trigger, 1);
    break;
  case 34:
    d.SetFixed(&Priority, 1);
    break;
  case 35:
    d.SetFixed(&NoOverlap, 1);
    break;
  case 36:
    d.SetFixed(&AnimationType, 1);
    break;
  case 37:
    d.SetInteger(&MoveSpeed, 3);
    break;
  case 41:
    d.SetRecord(&MoveRoute);
    break;
  case 51:
    d.SetInteger(&ScriptSize, 0);
    break;
  case 52:
    d.SetDynamic(&ScriptData);
    break;
  default:
    break;
  }
}

void TZylEventPageItem::Clear() {
  Condition.Clear();
  CharSetName.clear();
  CharIndex = 0;
  Direction = edDown;
  Pattern = 1;
  Translucent = 0;
  MoveType = mtStay;
  MoveFrequency = 3;
  Trigger = etActionKey;
  Priority = 0;
  NoOverlap = 0;
  AnimationType = 0;
  MoveSpeed = 3;
  MoveRoute.Clear();
  TZylBaseEventPageItem::Clear();
}

const char *TZylEventPageItem::ChunkName(int32_t id) const {
  switch (id) {
  case 2:
    return "condition";
  case 21:
    return "charSetName";
  case 22:
    return "charIndex";
  case 23:
    return "direction";
  case 24:
    return "pattern";
  case 25:
    return "translucent";
  case 31:
    return "moveType";
  case 32:
    return "moveFrequency";
  case 33:
    return "trigger";
  case 34:
    return "priority";
  case 35:
    return "noOverlap";
  case 36:
    return "animationType";
  case 37:
    return "moveSpeed";
  case 41:
    return "moveRoute";
  case 51:
    return "scriptSize";
  case 52:
    return "scriptData";
  default:
    return nullptr;
  }
}

// ---- TZylEventItem

void TZylEventItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetInteger(&X, 0);
    break;
  case 3:
    d.SetInteger(&Y, 0);
    break;
  case 5:
    d.SetList(&Pages);
    break;
  default:
    break;
  }
}

void TZylEventItem::Clear() {
  Name.clear();
  X = 0;
  Y = 0;
  Pages.Clear();
  Pages.FindOrCreate(1);
}

const char *TZylEventItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "x";
  case 3:
    return "y";
  case 5:
    return "pages";
  default:
    return nullptr;
  }
}
