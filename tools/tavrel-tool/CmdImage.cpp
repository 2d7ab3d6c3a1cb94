// convert-image: reads any image the editor reads (by content) and writes it
// in the format its new name asks for (by extension).
#include <cstdio>

#include "ToolCommands.h"
#include "graphics/ImageFile.h"

namespace {

int ConvertImage(const std::vector<std::string> &args) {
  if (args.size() != 2)
    throw TToolError{"usage: tavrel-tool convert-image IN OUT"};
  TBitmap bitmap;
  LoadImageFile(bitmap, args[0]);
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
