#pragma once
// XYZ: the system's own compressed 8-bit image format.
//
//   "XYZ1", width (u16 LE), height (u16 LE), then one zlib stream to the end
//   of the file that inflates to 256 palette entries (red, green, blue) and
//   width × height palette indices, top row first.
#include <string>

#include "graphics/Bitmap.h"

class TStream;

// Raises EInvalidGraphic "Invalid XYZ Image" for a wrong magic or a size the
// data cannot hold, EZylError "Zlib Error" for damaged or cut data, and the
// stream read error when the header is cut.
void ReadXyz(TBitmap &bitmap, TStream &stream);
void ReadXyz(TBitmap &bitmap, const std::string &fileName);
// Writes an 8-bit copy of the bitmap (converted when it is 24-bit). A width or
// height above 65535 cannot be stored and raises EInvalidGraphic.
void WriteXyz(const TBitmap &bitmap, TStream &stream);
void WriteXyz(const TBitmap &bitmap, const std::string &fileName);

// A bitmap that loads and saves as XYZ ("xyz", "Original Graphics Format").
class TOrvaneXyz : public TBitmap {
public:
  void LoadFromStream(TStream &stream) override { ReadXyz(*this, stream); }
  void SaveToStream(TStream &stream) const override { WriteXyz(*this, stream); }
};

inline constexpr const char *kInvalidXyz = "Invalid XYZ Image";
inline constexpr const char *kZlibError = "Zlib Error";
