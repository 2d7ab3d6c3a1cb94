/*
 * Reads images by checking their first bytes and writes them by the lowercased extension of the
 * target name, going through an in-memory stream in both directions.
 */
#include "graphics/ImageFile.h"

#include <algorithm>
#include <cstring>

#include "core/AtomicFile.h"
#include "core/StreamUtils.h"
#include "graphics/OrvanePng.h"
#include "graphics/OrvaneXyz.h"
#include "graphics/WinBitmap.h"

namespace {

// Returns the last extension with its dot, lowercased; a dot before the last '/' does not count,
// so "pic.PNG" gives ".png" and "a.b/c" gives an empty string.
std::string LowerExtension(const std::string &fileName) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  std::string ext = fileName.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

} // namespace

void LoadImageBytes(TBitmap &bitmap, const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  static const uint8_t png[4] = {0x89, 'P', 'N', 'G'};
  // The size check keeps memcmp inside the data; inputs under four bytes go to the bitmap reader.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), png, 4) == 0)
    ReadPng(bitmap, m);
  else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "XYZ1", 4) == 0)
    ReadXyz(bitmap, m);
  else
    ReadBmp(bitmap, m);
  if (bitmap.Empty())
    throw EInvalidGraphic(kEmptyBitmap);
}

void LoadImageFile(TBitmap &bitmap, const std::string &fileName) {
  LoadImageBytes(bitmap, ReadFileBytes(fileName));
}

void SaveImageFile(const TBitmap &bitmap, const std::string &fileName) {
  const std::string ext = LowerExtension(fileName);
  TMemoryStream m;
  if (ext == ".png")
    WritePng(bitmap, m);
  else if (ext == ".xyz")
    WriteXyz(bitmap, m);
  else
    WriteBmp(bitmap, m);
  m.SaveToFile(fileName);
}
