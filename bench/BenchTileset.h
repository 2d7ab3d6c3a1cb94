#pragma once
// A tileset image for benchmarks: every pixel set, except upper chip 0 (the
// empty chip), so no drawing is skipped as blank.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"

inline void LoadBenchTileset(TZylChipSetGraphic &graphic, TZylChipSetItem &record) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, 480, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 480; ++x)
      b.ScanLine(y)[x] = uint8_t((x * 7 + y * 13) % 255 + 1);
  for (int y = 128; y < 144; ++y)
    for (int x = 288; x < 304; ++x)
      b.ScanLine(y)[x] = 0;
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tavrel_bench_tileset_" + std::to_string(getpid()) + ".png"))
                               .string();
  SaveImageFile(b, path);
  graphic.LoadGraphicFile("Bench", path);
  std::filesystem::remove(path);
  record.Graphic = "Bench";
  graphic.SetChipSet(&record); // same name: keeps the loaded image
}
