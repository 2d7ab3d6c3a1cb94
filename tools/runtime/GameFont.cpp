/*
 * Renders UTF-8 text onto a 16-bit board with FreeType. Open loads the first usable font file at a
 * pixel size. Glyph rasterizes each code point once and caches its coverage bitmap. Width and Draw
 * decode the text and sum glyph advances. Draw also blends each glyph's coverage into the board.
 * If no face was opened, Draw draws nothing and returns 0.
 */
#include "GameFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// n is the number of continuation bytes the lead byte announces, and 0x3F >> n keeps its payload
// bits. For example, 0xC3 0xA9 gives n = 1 and c = 0x03, then (0x03 << 6) | 0x29 = U+00E9. A bad
// lead byte, a truncated sequence or a non-continuation byte emits U+FFFD and resynchronizes one
// byte later.
std::u32string DecodeUtf8(const std::string &s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<uint8_t>(s[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t c = n <= 0 ? b : b & (0x3F >> n);
    bool ok = n >= 0 && i + static_cast<size_t>(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      const auto t = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

TGameFont::TGameFont() = default;

TGameFont::~TGameFont() {
  if (face_)
    FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_)
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// The environment variable's path is tried before the fixed paths, and the first regular file
// FreeType can open wins. The library stays initialized even when no face opens; the destructor
// releases it.
bool TGameFont::Open(int pixelSize) {
  size_ = pixelSize;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0)
    return false;
  library_ = lib;
  std::vector<std::string> candidates;
  if (const char *env = std::getenv("TAVREL_RUNTIME_FONT"))
    candidates.emplace_back(env);
  for (const char *p : {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
                        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                        "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf"})
    candidates.emplace_back(p);
  for (const std::string &path : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
      continue;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) == 0) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
      face_ = face;
      return true;
    }
  }
  return false;
}

// A failed load, or a missing face, caches an empty glyph with zero advance, so that code point is
// not retried. The advance arrives in 26.6 fixed point, hence >> 6.
const TGameFont::TGlyph &TGameFont::Glyph(char32_t c) {
  if (const auto it = glyphs_.find(c); it != glyphs_.end())
    return it->second;
  TGlyph g;
  auto face = static_cast<FT_Face>(face_);
  if (face && FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    g.Width = static_cast<int32_t>(slot->bitmap.width);
    g.Height = static_cast<int32_t>(slot->bitmap.rows);
    g.Advance = static_cast<int32_t>(slot->advance.x >> 6);
    g.Alpha.resize(static_cast<size_t>(g.Width) * g.Height);
    for (int32_t y = 0; y < g.Height; ++y)
      for (int32_t x = 0; x < g.Width; ++x) {
        // Monochrome bitmaps pack eight pixels per byte, most significant bit first; each set bit
        // becomes full coverage 255.
        const uint8_t *row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        g.Alpha[static_cast<size_t>(y) * g.Width + x] =
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                : row[x];
      }
  }
  // The whole cache is dropped once it passes 4000 entries, which bounds its memory.
  if (glyphs_.size() > 4000)
    glyphs_.clear();
  return glyphs_.emplace(c, std::move(g)).first->second;
}

int32_t TGameFont::Width(const std::string &utf8) {
  int32_t w = 0;
  for (char32_t c : DecodeUtf8(utf8))
    w += Glyph(c).Advance;
  return w;
}

// The pen starts at x and moves by each glyph's advance. Pixels outside the board or with zero
// coverage are skipped.
int32_t TGameFont::Draw(TOrvaneBoard &board, int32_t x, int32_t y, const std::string &utf8,
                        uint16_t color) {
  if (!face_)
    return 0;
  // For example, size 12 gives an ascent of 10, so the baseline lies 10 pixels below y.
  const int32_t ascent = size_ * 7 / 8;
  const int32_t cr = color >> 11, cg = (color >> 5) & 63, cb = color & 31;
  int32_t pen = x;
  for (char32_t c : DecodeUtf8(utf8)) {
    const TGlyph &g = Glyph(c);
    for (int32_t gy = 0; gy < g.Height; ++gy) {
      const int32_t py = y + ascent - g.Top + gy;
      if (py < 0 || py >= board.Height())
        continue;
      uint16_t *row = board.ScanLine(py);
      for (int32_t gx = 0; gx < g.Width; ++gx) {
        const int32_t px = pen + g.Left + gx;
        const int a = g.Alpha[static_cast<size_t>(gy) * g.Width + gx];
        if (px < 0 || px >= board.Width() || a == 0)
          continue;
        const uint16_t d = row[px];
        const int dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
        // Each RGB565 channel moves toward the text color in proportion to coverage. White over
        // black at a = 128 gives red 0 + 31 * 128 / 255 = 15.
        row[px] =
            static_cast<uint16_t>(((dr + (cr - dr) * a / 255) << 11) |
                                  ((dg + (cg - dg) * a / 255) << 5) | (db + (cb - db) * a / 255));
      }
    }
    pen += g.Advance;
  }
  return pen - x;
}
