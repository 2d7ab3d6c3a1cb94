/*
 * Caches character sheets by name, each with a used flag, and computes the rectangles of character
 * frames, blocks and faces. Refresh clears the flags, marks every sheet the map's event pages
 * name, and Trim then drops unused entries. names_, sheets_ and used_ are parallel vectors, so
 * every change touches all three at the same index. The preview loaders size a sheet to one face
 * or one block and load the file at that part's corner.
 */
#include "graphics/GR_CharSet.h"

#include <algorithm>

#include "data/ZD_Map.h"
#include "project/MaterialChoice.h"
#include "project/RuntimeData.h"

TZylCharSetGraphic::TZylCharSetGraphic() = default;
TZylCharSetGraphic::~TZylCharSetGraphic() = default;

int TZylCharSetGraphic::Find(const std::string &name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (SameMaterialName(names_[i], name))
      return static_cast<int>(i);
  return -1;
}

int TZylCharSetGraphic::Acquire(const std::string &name) {
  // A known name is only marked used; its sheet is not loaded again.
  if (const int i = Find(name); i >= 0) {
    used_[static_cast<size_t>(i)] = true;
    return i;
  }
  auto sheet = std::make_unique<TOrvaneSheet>();
  sheet->AutoSize = false;
  sheet->SetSize(kSheetWidth, kSheetHeight);
  const std::string path = ResolveMaterialPath(name, "CharSet", ImageExtensions());
  // The bare name of a missing file is no path: leave the sheet blank.
  if (!path.empty() && path.front() == '/')
    sheet->LoadFromFile(path, false);
  else
    sheet->Clear();
  sheet->Transparent = true;
  names_.push_back(name);
  sheets_.push_back(std::move(sheet));
  // The entry is appended last, so its index is Count() - 1.
  used_.push_back(true);
  return Count() - 1;
}

TOrvaneSheet *TZylCharSetGraphic::SheetOf(const std::string &name) {
  if (name.empty())
    return nullptr;
  // A name that is already cached is only found here, so its used flag stays as it was.
  int i = Find(name);
  if (i < 0)
    i = Acquire(name);
  return &SheetAt(i);
}

void TZylCharSetGraphic::ResetUsed() {
  std::fill(used_.begin(), used_.end(), false);
}

void TZylCharSetGraphic::Trim() {
  size_t i = 0;
  // An erase leaves i where it is, so the next entry slides into place and is tested in turn. The
  // size check runs before each erase: with 20 entries and the first five unused, only the first
  // is freed and the cache stops at 19.
  while (i + 1 < names_.size() && names_.size() >= static_cast<size_t>(kKeepCount)) {
    if (used_[i]) {
      ++i;
      continue;
    }
    names_.erase(names_.begin() + static_cast<long>(i));
    sheets_.erase(sheets_.begin() + static_cast<long>(i));
    used_.erase(used_.begin() + static_cast<long>(i));
  }
}

void TZylCharSetGraphic::Clear() {
  names_.clear();
  sheets_.clear();
  used_.clear();
}

void TZylCharSetGraphic::Refresh(const TZylMap &map) {
  ResetUsed();
  try {
    for (int e = 0; e < map.Events.Count(); ++e) {
      const TZylEventItem *ev = map.Events.Item(e);
      if (!ev)
        continue;
      for (int p = 0; p < ev->Pages.Count(); ++p)
        if (const TZylEventPageItem *page = ev->Pages.Item(p); page && !page->CharSetName.empty())
          Acquire(page->CharSetName);
    }
  } catch (...) {
    // Trim still runs before the exception propagates, using the used flags of the events read so
    // far.
    Trim();
    throw;
  }
  Trim();
}

TRect CharBlockRect(int32_t index) {
  const int32_t n = std::clamp(index, 0, 7);
  // Block 5, for example, starts at (72, 128).
  return Bounds((n % 4) * 72, (n / 4) * 128, 72, 128);
}

TRect TZylCharSetGraphic::FrameRect(int32_t index, int32_t direction, int32_t pattern) {
  const TRect block = CharBlockRect(index);
  // Block 5, direction 2, pattern 1 gives the 24 × 32 rectangle at (96, 192).
  return Bounds(block.Left + std::clamp(pattern, 0, 2) * kFrameWidth,
                block.Top + std::clamp(direction, 0, 3) * kFrameHeight, kFrameWidth, kFrameHeight);
}

void TZylCharSetGraphic::DrawFrame(TOrvaneBoard &board, int32_t x, int32_t y, TOrvaneSheet &sheet,
                                   int32_t index, int32_t direction, int32_t pattern) {
  board.DrawSheet(x, y, FrameRect(index, direction, pattern), sheet);
}

TRect FaceRect(int32_t index) {
  const int32_t n = std::clamp(index, 0, 15);
  // Face 6, for example, lies at (96, 48).
  return Bounds((n % 4) * 48, (n / 4) * 48, 48, 48);
}

void LoadFacePreview(TOrvaneSheet &sheet, const std::string &path, int32_t index, bool mirror) {
  sheet.AutoSize = false;
  sheet.SetSize(48, 48);
  const TRect r = FaceRect(index);
  // The face's top-left corner is passed as the load offset; mirroring is applied after the load.
  sheet.LoadFromFile(path, {r.Left, r.Top}, false);
  if (mirror)
    sheet.Mirror();
}

void LoadCharBlockPreview(TOrvaneSheet &sheet, const std::string &path, int32_t index) {
  sheet.AutoSize = false;
  sheet.SetSize(72, 128);
  const TRect r = CharBlockRect(index);
  sheet.LoadFromFile(path, {r.Left, r.Top}, false);
}
