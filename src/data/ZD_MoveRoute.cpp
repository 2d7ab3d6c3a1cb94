/*
 * Converts move routes between a parsed list of command objects and a compact byte encoding, where
 * each command is a compressed code followed only by that code's own parameters. LoadFromStream
 * lets the catalog base read the chunks into RouteData and then parses those bytes into Commands.
 * SaveToStream works the other way: it re-encodes Commands into RouteData and RouteSize before the
 * base writes the chunks, which is why those two fields are mutable. Script lines carry the same
 * encoding, one byte per parameter after a four-parameter header.
 */
#include "data/ZD_MoveRoute.h"

#include "data/ZD_Map.h"

#include <algorithm>
#include <array>

#include "core/SjisText.h"
#include "data/ZD_Event.h"

// Reset comes first so that fields the code does not read keep their defaults, and the defaulted
// operator== sees no stale values. Only codes 32 to 35 read parameters. Any other code, known or
// not, consumes just its code.
void TZylMoveRouteItem::LoadFrom(TStream &stream) {
  Reset();
  Code = ReadBerInt(stream);
  switch (Code) {
  case mcSwitchOn:
  case mcSwitchOff:
    SwitchId = ReadBerInt(stream);
    break;
  case mcChangeGraphic:
    ReadBerString(stream, GraphicName);
    GraphicIndex = ReadBerInt(stream);
    break;
  case mcPlaySound:
    ReadBerString(stream, SoundName);
    SoundVolume = ReadBerInt(stream);
    SoundTempo = ReadBerInt(stream);
    SoundBalance = ReadBerInt(stream);
    break;
  default:
    break;
  }
}

// The fields must be written in exactly the order LoadFrom reads them, or a saved route will not
// parse back into equal items.
void TZylMoveRouteItem::SaveTo(TStream &stream) const {
  WriteBerInt(stream, Code);
  switch (Code) {
  case mcSwitchOn:
  case mcSwitchOff:
    WriteBerInt(stream, SwitchId);
    break;
  case mcChangeGraphic:
    WriteBerString(stream, GraphicName);
    WriteBerInt(stream, GraphicIndex);
    break;
  case mcPlaySound:
    WriteBerString(stream, SoundName);
    WriteBerInt(stream, SoundVolume);
    WriteBerInt(stream, SoundTempo);
    WriteBerInt(stream, SoundBalance);
    break;
  default:
    break;
  }
}

// The table is built once, on the first call, by converting each literal to Shift-JIS. The
// static_assert ties its length to mcLastCode + 1, which is 42. A code outside 0..41, such as -1
// or 42, gets a reference to a static empty string, so callers always receive a valid reference.
const std::string &MoveCommandName(int32_t code) {
  static const std::array<std::string, mcLastCode + 1> names = [] {
    const char *utf8[] = {
        "上に移動",           "右に移動",         "下に移動",         "左に移動",
        "右上に移動",         "右下に移動",       "左下に移動",       "左上に移動",
        "ランダムに移動",     "主人公に近寄る",   "主人公から逃げる", "一歩前進",
        "上を向く",           "右を向く",         "下を向く",         "左を向く",
        "右に90度回転",       "左に90度回転",     "180度方向転換",    "右か左に90度回転",
        "ランダムに方向転換", "主人公の方を向く", "主人公の逆を向く", "一時停止",
        "ジャンプ開始",       "ジャンプ終了",     "向き固定",         "向き固定解除",
        "移動速度アップ",     "移動速度ダウン",   "移動頻度アップ",   "移動頻度ダウン",
        "スイッチON",         "スイッチOFF",      "グラフィック変更", "効果音の演奏",
        "すりぬけ開始",       "すりぬけ終了",     "アニメ停止",       "アニメ再開",
        "透明度アップ",       "透明度ダウン",
    };
    static_assert(sizeof utf8 / sizeof utf8[0] == mcLastCode + 1);
    std::array<std::string, mcLastCode + 1> out;
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = Sjis(utf8[i]);
    return out;
  }();
  static const std::string none;
  return code >= 0 && code <= mcLastCode ? names[static_cast<size_t>(code)] : none;
}

// ---- TZylMoveRoute

void TZylMoveRoute::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Chunk IDs 11, 12, 21 and 22 must match ChunkName and LastChunkID. The defaults given here
  // match the ones Clear sets.
  switch (id) {
  case 11:
    d.SetInteger(&RouteSize, 0);
    break;
  case 12:
    d.SetDynamic(&RouteData);
    break;
  case 21:
    d.SetByte(&Repeat, 1);
    break;
  case 22:
    d.SetByte(&SkipBlocked, 0);
    break;
  default:
    break;
  }
}

const char *TZylMoveRoute::ChunkName(int32_t id) const {
  switch (id) {
  case 11:
    return "routeSize";
  case 12:
    return "routeData";
  case 21:
    return "repeat";
  case 22:
    return "skipBlocked";
  default:
    return nullptr;
  }
}

void TZylMoveRoute::Clear() {
  Commands.clear();
  RouteData.clear();
  RouteSize = 0;
  Repeat = 1;
  SkipBlocked = 0;
}

// The base read stays outside the try, so its errors always propagate. In tolerant mode, a route
// that ends inside a command is dropped: Commands is left empty while the raw RouteData is kept.
void TZylMoveRoute::LoadFromStream(TStream &stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  try {
    ParseRoute();
  } catch (const EStreamReadError &) {
    if (!ZylTolerantMode())
      throw;
    NoteTolerantDamage(); // the route is lost, its event is not
  }
}

// Encoding must come first so that the chunks are written from the current Commands rather than
// from the bytes that were loaded.
void TZylMoveRoute::SaveToStream(TStream &stream) const {
  EncodeRoute();
  TCatalogBaseItem::SaveToStream(stream);
}

void TZylMoveRoute::Add(std::unique_ptr<TZylMoveRouteItem> command) {
  Commands.push_back(std::move(command));
}

// For example, i = -3 inserts at the front and i = Count() + 5 appends.
void TZylMoveRoute::Insert(int i, std::unique_ptr<TZylMoveRouteItem> command) {
  i = std::clamp(i, 0, Count());
  Commands.insert(Commands.begin() + i, std::move(command));
}

// An index outside 0..Count()-1 is ignored without any error.
void TZylMoveRoute::Delete(int i) {
  if (i >= 0 && i < Count())
    Commands.erase(Commands.begin() + i);
}

// The loop reads commands until no bytes remain. A command cut short throws from LoadFrom. The
// catch clears the partial list before rethrowing, so a failed parse never leaves half a route
// behind.
void TZylMoveRoute::ParseRoute() {
  // The bytes themselves are the route; a stale size chunk is not trusted.
  RouteSize = static_cast<int32_t>(RouteData.size());
  Commands.clear();
  TMemoryStream m(RouteData.data(), RouteData.size());
  try {
    while (m.Remaining() > 0) {
      auto item = std::make_unique<TZylMoveRouteItem>();
      item->LoadFrom(m);
      Commands.push_back(std::move(item));
    }
  } catch (...) {
    Commands.clear();
    throw;
  }
}

// The method is const but rewrites the mutable stored form. An empty command list yields zero
// bytes and RouteSize 0.
void TZylMoveRoute::EncodeRoute() const {
  TMemoryStream m;
  for (const auto &c : Commands)
    c->SaveTo(m);
  RouteData = m.TakeBytes();
  RouteSize = static_cast<int32_t>(RouteData.size());
}

void TZylMoveRoute::SetFromBytes(const uint8_t *data, size_t size) {
  Commands.clear();
  RouteData.assign(data, data + size);
  ParseRoute();
}

std::vector<uint8_t> TZylMoveRoute::GetBytes() const {
  EncodeRoute();
  return RouteData;
}

// Parameters 0 and 1 are neither read nor changed here, and any nonzero flag becomes 1. Each route
// parameter is truncated to a byte, so a parameter of 300 is stored as 44.
void TZylMoveRoute::LoadFromScriptLine(const TZylEventScriptLine &line) {
  Repeat = line.GetParam(2) != 0 ? 1 : 0;
  SkipBlocked = line.GetParam(3) != 0 ? 1 : 0;
  std::vector<uint8_t> bytes;
  for (int i = kMoveRouteLineHeader; i < line.ParamCount(); ++i)
    bytes.push_back(static_cast<uint8_t>(line.GetParam(i)));
  SetFromBytes(bytes);
}

// The parameter count is set before any writes, so the indices from 4 up to 4 + size - 1 exist.
// Parameters 0 and 1 are never written.
void TZylMoveRoute::StoreToScriptLine(TZylEventScriptLine &line) const {
  const std::vector<uint8_t> bytes = GetBytes();
  line.SetParamCount(kMoveRouteLineHeader + static_cast<int>(bytes.size()));
  line.SetParam(2, Repeat);
  line.SetParam(3, SkipBlocked);
  for (size_t i = 0; i < bytes.size(); ++i)
    line.SetParam(kMoveRouteLineHeader + static_cast<int>(i), bytes[i]);
}
