#pragma once
// Windows bitmap files (.bmp): the format every image falls back to.
//
// Reading takes the usual variants: core and info headers up to version 5,
// 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, bit fields, RLE8 and
// RLE4, bottom-up or top-down rows. Up to 8 bits the result is an 8-bit
// bitmap with the file's palette (missing entries black); deeper pixels come
// out as 24-bit colour. Writing stores the bitmap as it is: 8 bits with a
// 256-entry palette, or 24 bits, bottom-up and uncompressed.
#include "graphics/Bitmap.h"

class TStream;

void ReadBmp(TBitmap &bitmap, TStream &stream);
void WriteBmp(const TBitmap &bitmap, TStream &stream);

// The message for a damaged or unknown bitmap file.
inline constexpr const char *kInvalidBitmap = "ビットマップが不正です";
