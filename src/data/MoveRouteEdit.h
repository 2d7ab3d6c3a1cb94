#pragma once
// The move route editor without its window: the route list with its cursor,
// the command buttons, the lines the list shows, the target list, the
// clipboard block of one command and the defaults remembered for the run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ZD_MoveRoute.h"

class TZylEventScriptLine;
class TZylMap;

// Defaults shared by every use of the editor for the program run.
struct TMoveRouteDefaults {
  int32_t SwitchId = 1;
  int32_t Target = 10001;
  int32_t Frequency = 8;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
  std::string SoundName = "(OFF)";
  int32_t SoundVolume = 100;
  int32_t SoundTempo = 100;
  int32_t SoundBalance = 50;
};
TMoveRouteDefaults &MoveRouteDefaults();

// One entry of the target box: its text (Shift-JIS) and the target value.
struct TMoveRouteTarget {
  std::string Text;
  int32_t Value = 0;
};

// The fixed characters, then every event 1..5000 of the map under its name
// (editedName for the event editedId). A target not in that list is added
// as "%.4d:?" so that an untouched OK keeps it. selected receives the
// position of target.
std::vector<TMoveRouteTarget> BuildMoveRouteTargets(const TZylMap *map, int32_t editedId,
                                                    const std::string &editedName, int32_t target,
                                                    int &selected);

class TMoveRouteEdit {
public:
  static constexpr int kMaxCommands = 200;
  // Command buttons that insert a command; one more, empty, follows them.
  static constexpr int kButtonCount = 42;

  // The code button i inserts; -1 for the empty button and anything else.
  static int ButtonCode(int button);
  // The caption of button i (Shift-JIS); empty for the empty button.
  static std::string ButtonCaption(int button);
  // The list line of one command (Shift-JIS).
  static std::string LineText(const TZylMoveRouteItem &command);

  // The 567 block of one command: 32-bit little-endian size, then the
  // command's encoding.
  static std::vector<uint8_t> EncodeBlock(const TZylMoveRouteItem &command);
  // The command of a block, or nothing when the block is shorter than its
  // stated size or the bytes are not exactly one command.
  static std::optional<TZylMoveRouteItem> DecodeBlock(const std::vector<uint8_t> &block);

  // Replaces the route by the encoded bytes; false, with nothing changed,
  // when they do not decode whole.
  bool Open(const std::vector<uint8_t> &bytes);
  // The route of a move command line (bytes from parameter 4, the flags in
  // 2 and 3); false, with nothing changed, when a byte is outside 0..255 or
  // the route is damaged.
  bool OpenLine(const TZylEventScriptLine &line);

  TZylMoveRoute &Route() { return route_; }
  const TZylMoveRoute &Route() const { return route_; }
  int Count() const { return route_.Count(); }
  // The route's encoding: the bytes it was opened with until a command is
  // added or removed, so an untouched route keeps its exact bytes.
  std::vector<uint8_t> Bytes() const;
  bool Modified() const { return modified_; }

  // The list: one line per command, then the final "◇".
  std::vector<std::string> Lines() const;
  // 0..Count; Count is the final line.
  int Cursor() const { return cursor_; }
  void SetCursor(int line);
  bool OnCommand() const { return cursor_ < Count(); }

  bool CanInsert() const { return Count() < kMaxCommands; }
  bool CanDelete() const { return OnCommand(); }
  bool CanDeleteAll() const { return Count() > 0; }

  // Inserts before the cursor; the cursor stays on its line, which moved
  // down. False when the route is full.
  bool Insert(const TZylMoveRouteItem &command);
  // Removes the command at the cursor; the cursor keeps its position.
  bool Delete();
  void DeleteAll();

  // The block of the command at the cursor; empty when it is on the end.
  std::vector<uint8_t> Copy() const;
  enum class TPasteResult { Pasted, Invalid, Full };
  // Checks the block whole before anything changes.
  TPasteResult Paste(const std::vector<uint8_t> &block);

private:
  TZylMoveRoute route_;
  int cursor_ = 0;
  bool modified_ = false;
  std::vector<uint8_t> opened_;
};
