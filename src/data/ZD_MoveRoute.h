#pragma once
// Move routes: short programs of movement commands for one character. A
// route is stored as a compact byte encoding of its commands (a compressed
// code, then the code's own parameters); Commands is the parsed form that
// editors work on, synchronised with RouteData on load and save.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Catalog.h"

class TZylEventScriptLine;

// Codes that carry parameters; every other code is a single compressed int.
enum TZylMoveCode : int32_t {
  mcSwitchOn = 32,
  mcSwitchOff = 33,
  mcChangeGraphic = 34,
  mcPlaySound = 35,
  mcLastCode = 41,
};

class TZylMoveRouteItem {
public:
  int32_t Code = 0;
  int32_t SwitchId = 0;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
  std::string SoundName;
  int32_t SoundVolume = 0;
  int32_t SoundTempo = 0;
  int32_t SoundBalance = 0;

  void Reset() { *this = TZylMoveRouteItem(); }
  void LoadFrom(TStream &stream);
  void SaveTo(TStream &stream) const;
  bool operator==(const TZylMoveRouteItem &) const = default;
};

// The shown name of a move command code (Shift-JIS); empty outside 0..41.
const std::string &MoveCommandName(int32_t code);

// The script line of the move route command: target, frequency, repeat,
// skip, then the route's encoding one byte per parameter.
inline constexpr int kMoveRouteLineHeader = 4;

class TZylMoveRoute : public TCatalogBaseItem {
public:
  TZylMoveRoute() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  void LoadFromStream(TStream &stream) override;
  void SaveToStream(TStream &stream) const override;
  int32_t LastChunkID() const override { return 22; }
  const char *ChunkName(int32_t id) const override;

  int Count() const { return static_cast<int>(Commands.size()); }
  TZylMoveRouteItem *Command(int i) const {
    return i >= 0 && i < Count() ? Commands[static_cast<size_t>(i)].get() : nullptr;
  }
  void Add(std::unique_ptr<TZylMoveRouteItem> command);
  // i is clamped to 0..Count.
  void Insert(int i, std::unique_ptr<TZylMoveRouteItem> command);
  void Delete(int i);
  void ClearCommands() { Commands.clear(); }

  // Replaces the commands with the parsed bytes. Bytes that end inside a
  // command raise the stream read error and leave no commands.
  void SetFromBytes(const uint8_t *data, size_t size);
  void SetFromBytes(const std::vector<uint8_t> &bytes) { SetFromBytes(bytes.data(), bytes.size()); }
  // Encodes the commands into RouteData and returns a copy of it.
  std::vector<uint8_t> GetBytes() const;

  // The route held by a move route command line (its parameters 2 onward).
  void LoadFromScriptLine(const TZylEventScriptLine &line);
  // Stores Repeat, SkipBlocked and the encoding into the line, keeping its
  // first two parameters (target and frequency).
  void StoreToScriptLine(TZylEventScriptLine &line) const;

  std::vector<std::unique_ptr<TZylMoveRouteItem>> Commands;
  // The stored form; refreshed from Commands by every save.
  mutable int32_t RouteSize = 0;
  mutable std::vector<uint8_t> RouteData;
  uint8_t Repeat = 1;
  uint8_t SkipBlocked = 0;

private:
  void ParseRoute();
  void EncodeRoute() const;
};
