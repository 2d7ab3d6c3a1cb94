#pragma once
// Character, face and single-unit graphics.
//
// Layouts (pixels):
//   character sheet 288 × 256: 8 blocks of 72 × 128, block n at
//     ((n mod 4) × 72, (n div 4) × 128); inside a block 3 columns (pattern
//     0..2) × 4 rows (direction 0 up, 1 right, 2 down, 3 left) of 24 × 32
//   face sheet 192 × 192: 16 faces of 48 × 48, face n at
//     ((n mod 4) × 48, (n div 4) × 48)
//
// TZylCharSetGraphic is the map's cache of character sheets. Refresh it
// with ResetUsed, Acquire for every name the map's events use, then Trim.
// Trim moves entries: an index handed out earlier is only good until the
// next Trim, so callers look sheets up by name after a refresh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/OrvaneSheet.h"

class TZylMap;

class TZylCharSetGraphic {
public:
  static constexpr int32_t kSheetWidth = 288;
  static constexpr int32_t kSheetHeight = 256;
  static constexpr int32_t kFrameWidth = 24;
  static constexpr int32_t kFrameHeight = 32;
  // Trim frees unused entries only while the cache holds this many or more.
  static constexpr int kKeepCount = 20;

  TZylCharSetGraphic();
  ~TZylCharSetGraphic();
  TZylCharSetGraphic(const TZylCharSetGraphic &) = delete;
  TZylCharSetGraphic &operator=(const TZylCharSetGraphic &) = delete;

  // Marks name used and returns its index; a new name gets a sheet loaded
  // from the "CharSet" folder (blank when no file is found).
  int Acquire(const std::string &name);
  // The index of name, ignoring ASCII case; -1 when absent.
  int Find(const std::string &name) const;
  int Count() const { return static_cast<int>(names_.size()); }
  const std::string &NameAt(int index) const { return names_[static_cast<size_t>(index)]; }
  TOrvaneSheet &SheetAt(int index) { return *sheets_[static_cast<size_t>(index)]; }
  bool UsedAt(int index) const { return used_[static_cast<size_t>(index)]; }
  // The sheet of name (acquired when new), or null for an empty name.
  TOrvaneSheet *SheetOf(const std::string &name);

  void ResetUsed();
  // Frees unused entries, from the first to the one before the last, while
  // 20 or more remain; the last entry always stays.
  void Trim();
  void Clear();
  // ResetUsed, Acquire for every page's character sheet of every event of
  // the map, Trim (also when loading fails half way).
  void Refresh(const TZylMap &map);

  // Draws frame (direction, pattern) of character block index of sheet at
  // (x, y), with the sheet's Transparent and Opacity. Values outside their
  // ranges are clamped to them.
  static void DrawFrame(TOrvaneBoard &board, int32_t x, int32_t y, TOrvaneSheet &sheet,
                        int32_t index, int32_t direction, int32_t pattern);
  // The rectangle of that frame on a character sheet (clamped likewise).
  static TRect FrameRect(int32_t index, int32_t direction, int32_t pattern);

private:
  std::vector<std::string> names_;
  std::vector<std::unique_ptr<TOrvaneSheet>> sheets_;
  std::vector<bool> used_;
};

// The rectangle of face index (clamped to 0..15) on a face sheet.
TRect FaceRect(int32_t index);
// The rectangle of character block index (clamped to 0..7).
TRect CharBlockRect(int32_t index);

// Loads only one face of a face sheet: a 48 × 48 sheet, mirrored when asked.
// A missing file leaves it blank. path is a resolved file or empty.
void LoadFacePreview(TOrvaneSheet &sheet, const std::string &path, int32_t index, bool mirror);
// Loads only one character block: a 72 × 128 sheet.
void LoadCharBlockPreview(TOrvaneSheet &sheet, const std::string &path, int32_t index);
