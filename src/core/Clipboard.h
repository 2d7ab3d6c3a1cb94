#pragma once
// The clipboard as the library sees it: blocks of bytes under private
// format numbers. The editor plugs in the system clipboard; tests and the
// command-line tool use the in-process one.
#include <cstdint>
#include <vector>

enum TZylClipFormat : int {
  cfMapChips = 562,
  cfMapEvents = 563,
  cfEventPage = 564,
  cfBattleEventPage = 565,
  cfScriptLines = 566,
  cfMoveCommands = 567,
  cfMap = 568,
  cfEncounterOrAction = 569,
  cfAnimTiming = 570,
  cfAnimFrame = 572,
  cfAnimCell = 573,
  cfActors = 574,
  cfSkills = 575,
  cfItems = 576,
  cfEnemies = 577,
  cfTroops = 578,
  cfTerrain = 579,
  cfAttributes = 580,
  cfConditions = 581,
  cfAnimations = 582,
  cfTilesets = 583,
  cfCommonEvents = 584,
};

class TClipboardPort {
public:
  virtual ~TClipboardPort() = default;
  // The block stored under the format; false when there is none.
  virtual bool GetData(int format, std::vector<uint8_t> &out) = 0;
  // Replaces the clipboard's content with this one block.
  virtual void SetData(int format, const std::vector<uint8_t> &bytes) = 0;
  virtual bool HasFormat(int format) = 0;
};

// The clipboard records use. Never null.
TClipboardPort &ZylClipboard();
// Installs another clipboard; nullptr goes back to the in-process one.
void SetZylClipboard(TClipboardPort *port);

// Record blocks: [32-bit data size][32-bit record count][records],
// little-endian.
std::vector<uint8_t> MakeRecordBlock(const std::vector<uint8_t> &data, uint32_t count);
struct TRecordBlock {
  uint32_t Count = 0;
  std::vector<uint8_t> Data;
};
// False when the block is shorter than its header or its stated size.
bool ParseRecordBlock(const std::vector<uint8_t> &block, TRecordBlock &out);

// Little-endian helpers for the block layouts of the editors.
void PutLE32(std::vector<uint8_t> &out, uint32_t v);
void PutLE16(std::vector<uint8_t> &out, uint16_t v);
uint32_t GetLE32(const uint8_t *p);
uint16_t GetLE16(const uint8_t *p);
