#pragma once
// Image files by content and by name: the one way the editor reads and
// writes material images.
#include <string>

#include "graphics/Bitmap.h"

// Picks the reader by the first four bytes: PNG, "XYZ1", else a Windows
// bitmap, whatever the extension. A result without pixels raises
// EInvalidGraphic "ビットマップが空です".
void LoadImageFile(TBitmap &bitmap, const std::string &fileName);
// Same, on bytes already in memory (the fuzz targets and tests use it).
void LoadImageBytes(TBitmap &bitmap, const std::vector<uint8_t> &bytes);
// Picks the writer by the extension, case ignored: ".png", ".xyz", anything
// else a Windows bitmap. The file is replaced whole.
void SaveImageFile(const TBitmap &bitmap, const std::string &fileName);

inline constexpr const char *kEmptyBitmap = "ビットマップが空です";
