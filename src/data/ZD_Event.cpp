/*
 * Reads and writes event scripts as sequences of compressed integers, each line being a code, an
 * indent, a length-prefixed string and a counted list of parameters. A whole script is decoded
 * from an in-memory byte range by a bounds-checked cursor, and encoded in two passes that size the
 * output before writing it in place. Page records that carry a script keep the encoded bytes and
 * the parsed list in step: they decode after load or clear, and encode just before the catalog
 * writes their fields. The condition, page and event records map numeric chunk IDs to fields and
 * chunk names for the catalog.
 */
#include "data/ZD_Event.h"

#include <algorithm>

#include "data/ZD_Map.h"

// ---- TZylEventScriptLine

void TZylEventScriptLine::LoadFrom(TStream &stream) {
  // LoadFrom, SaveTo, DecodeLine and Encode all use this field order, so a change here must be
  // made in all four.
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

namespace {

// Scripts are the bulk of a map file; they are decoded straight from the
// bytes rather than a byte at a time through a stream.
class TByteCursor {
public:
  TByteCursor(const uint8_t *p, size_t n) : p_(p), end_(p + n) {}
  bool AtEnd() const { return p_ == end_; }
  // Big-endian groups of 7 bits, with the high bit set on every byte but the last: the bytes 0x82
  // 0x2C give (2 << 7) | 44 = 300. Running out of bytes in the middle of a number raises the read
  // error.
  int32_t Int() {
    uint32_t v = 0;
    for (;;) {
      if (p_ == end_)
        throw EStreamReadError();
      const uint8_t b = *p_++;
      v = (v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0)
        return static_cast<int32_t>(v);
    }
  }
  // A count of units of at least one byte each: never more than is left.
  uint32_t Count() {
    const uint32_t n = static_cast<uint32_t>(Int());
    // Bytes relies on this check, because it copies n bytes without testing the end again.
    if (n > static_cast<size_t>(end_ - p_))
      throw EStreamReadError();
    return n;
  }
  void Bytes(std::string &out, uint32_t n) {
    out.assign(reinterpret_cast<const char *>(p_), n);
    p_ += n;
  }

private:
  const uint8_t *p_;
  const uint8_t *end_;
};

void DecodeLine(TByteCursor &c, TZylEventScriptLine &line) {
  line.Code = c.Int();
  line.Indent = c.Int();
  c.Bytes(line.StrParam, c.Count());
  const uint32_t n = c.Count();
  line.Params.resize(n);
  for (uint32_t i = 0; i < n; ++i)
    line.Params[i] = c.Int();
}

} // namespace

// The line is moved out of the pointer into the vector, so the list keeps its own value.
void TZylEventScriptList::Insert(int i, std::unique_ptr<TZylEventScriptLine> line) {
  i = std::clamp(i, 0, Count());
  lines_.insert(lines_.begin() + i, std::move(*line));
}

void TZylEventScriptList::Delete(int i) {
  if (i >= 0 && i < Count())
    lines_.erase(lines_.begin() + i);
}

void TZylEventScriptList::ResetToEndLine() {
  lines_.clear();
  // A default line has code 0 (scEndOfScript) and no indent, string or parameters.
  lines_.emplace_back();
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
  std::vector<TZylEventScriptLine> copies = source.lines_;
  for (TZylEventScriptLine &line : copies)
    line.Indent = base + extraIndent + (line.Indent - first);
  lines_.insert(lines_.begin() + position, std::make_move_iterator(copies.begin()),
                std::make_move_iterator(copies.end()));
}

void TZylEventScriptList::LoadFrom(TStream &stream) {
  // Takes every byte left in the stream, so the script must be the last thing in it.
  std::vector<uint8_t> rest(static_cast<size_t>(stream.Remaining()));
  stream.ReadBuffer(rest.data(), rest.size());
  Decode(rest);
}

void TZylEventScriptList::Decode(const uint8_t *data, size_t size) {
  lines_.clear();
  TByteCursor c(data, size);
  while (!c.AtEnd()) {
    lines_.emplace_back();
    try {
      DecodeLine(c, lines_.back());
    } catch (...) {
      lines_.pop_back(); // the lines before the damage stay
      throw;
    }
  }
}

void TZylEventScriptList::SaveTo(TStream &stream) const {
  const std::vector<uint8_t> bytes = Encode();
  stream.Write(bytes.data(), bytes.size());
}

namespace {
inline size_t BerSize(uint32_t v) {
  // Counts the bytes needed at 7 bits each: 300 needs 2, and any negative value, taken as
  // unsigned, needs 5.
  return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5;
}
inline uint8_t *PutBer(uint8_t *p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  // Writes the high groups with the continuation bit first, then the low group without it; for a
  // one-byte value the loop does not run.
  for (size_t i = BerSize(v) - 1; i >= 1; --i)
    *p++ = static_cast<uint8_t>(((v >> (7 * i)) & 0x7F) | 0x80);
  *p++ = static_cast<uint8_t>(v & 0x7F);
  return p;
}
} // namespace

std::vector<uint8_t> TZylEventScriptList::Encode() const {
  // Sized first, then written in place: scripts are most of a map's bytes.
  size_t total = 0;
  for (const auto &l : lines_) {
    // This sum must match exactly what the second pass writes, because the writes go through a raw
    // pointer into a vector of exactly this size.
    total += BerSize(static_cast<uint32_t>(l.Code)) + BerSize(static_cast<uint32_t>(l.Indent)) +
             BerSize(static_cast<uint32_t>(l.StrParam.size())) + l.StrParam.size() +
             BerSize(static_cast<uint32_t>(l.Params.size()));
    for (int32_t p : l.Params)
      total += BerSize(static_cast<uint32_t>(p));
  }
  std::vector<uint8_t> out(total);
  uint8_t *p = out.data();
  for (const auto &l : lines_) {
    p = PutBer(p, l.Code);
    p = PutBer(p, l.Indent);
    p = PutBer(p, static_cast<int32_t>(l.StrParam.size()));
    p = std::copy(l.StrParam.begin(), l.StrParam.end(), p);
    p = PutBer(p, l.ParamCount());
    for (int32_t v : l.Params)
      p = PutBer(p, v);
  }
  return out;
}

// ---- TZylEventCondition

void TZylEventCondition::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Each case binds one chunk ID to a field and its kind for the catalog; IDs not listed are
  // ignored.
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

// Restores the same values as the member initializers.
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

// Returns nullptr for IDs with no field.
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
  // Four zero bytes decode as one line whose code, indent, string length and parameter count are
  // all 0: the same end-of-script line that ResetToEndLine builds.
  ScriptData.assign(4, 0);
  Script.ResetToEndLine();
}

void TZylBaseEventPageItem::Clear() {
  ScriptData.assign(4, 0);
  // ParseScript sets ScriptSize again and decodes the four bytes into the single end line.
  ScriptSize = 4;
  ParseScript();
}

void TZylBaseEventPageItem::LoadFromStream(TStream &stream) {
  // The catalog load fills ScriptData through the subclass's chunk description; the lines are
  // parsed only after it returns.
  TCatalogItem::LoadFromStream(stream);
  try {
    ParseScript();
  } catch (const EStreamReadError &) {
    if (!ZylTolerantMode())
      throw;
    // Keep the lines read whole, still ended by an end line; the loader
    // tells the user and keeps the damaged file.
    if (Script.Count() == 0 || Script.Line(Script.Count() - 1)->Code != scEndOfScript)
      Script.Add(TZylEventScriptLine());
    NoteTolerantDamage();
  }
}

void TZylBaseEventPageItem::SaveToStream(TStream &stream) const {
  // Encoding first makes the ScriptSize and ScriptData chunks that the catalog writes match
  // Script; these members are mutable so this const path can update them.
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
  // Chunks 2 and 41 are nested records; 51 and 52 hold the stored script, which the base class
  // keeps in step with Script.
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
  // Called last, as the base class requires, to reset the stored script and parse it into one end
  // line.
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

bool TZylEvent::KeepPartialLoad() const {
  // Follows the process-wide tolerant mode, read at each call.
  return ZylTolerantMode();
}
