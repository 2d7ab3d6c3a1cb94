// convert-image: reads any image the editor reads (by content) and writes it
// in the format its new name asks for (by extension).
#include <cstdio>

#include "ToolCommands.h"
#include "graphics/ImageFile.h"
#include "project/MaterialFiles.h"

namespace {

int ConvertImage(const std::vector<std::string> &args) {
  if (args.size() != 2)
    throw TToolError{"usage: tavrel-tool convert-image IN OUT"};
  TBitmap bitmap;
  LoadImageFile(bitmap, args[0]);
  // XYZ holds 256 colours only: reduce a true-colour picture with the same
  // quantiser the material import uses, not the writer's fixed palette.
  std::string ext = args[1].substr(args[1].find_last_of('.') == std::string::npos
                                       ? args[1].size()
                                       : args[1].find_last_of('.'));
  for (char &c : ext)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == ".xyz" && bitmap.PixelFormat() != TPixelFormat::pf8bit)
    ConvertToIndexed(bitmap);
  SaveImageFile(bitmap, args[1]);
  std::printf("%s: %dx%d, %d bits per pixel\n", args[1].c_str(), bitmap.Width(), bitmap.Height(),
              bitmap.BitsPerPixel());
  return 0;
}

TToolRegistrar convertImageCmd({"convert-image", "IN OUT",
                                "converts an image (PNG, XYZ or BMP, read by content) to the "
                                "format of OUT's extension (.png, .xyz, else .bmp)",
                                ConvertImage});

} // namespace
