#pragma once
// Text on the game screen: IPA Gothic through FreeType, anti-aliased onto a
// 16-bit board. Without the font file nothing is drawn (and nothing fails).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "graphics/OrvaneSheet.h"

class TGameFont {
public:
  TGameFont();
  ~TGameFont();
  TGameFont(const TGameFont &) = delete;
  TGameFont &operator=(const TGameFont &) = delete;
  // The first font file found of the usual places, at pixelSize.
  bool Open(int pixelSize);
  bool Loaded() const { return face_ != nullptr; }
  // Draws UTF-8 text with its baseline box's top at (x, y); returns the
  // advance in pixels.
  int32_t Draw(TOrvaneBoard &board, int32_t x, int32_t y, const std::string &utf8, uint16_t color);
  int32_t Width(const std::string &utf8);
  int32_t PixelSize() const { return size_; }

private:
  struct TGlyph {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0, Advance = 0;
    std::vector<uint8_t> Alpha;
  };
  const TGlyph &Glyph(char32_t c);
  void *library_ = nullptr; // FT_Library
  void *face_ = nullptr;    // FT_Face
  int size_ = 12;
  std::map<char32_t, TGlyph> glyphs_;
};

// Code points of UTF-8 text; broken sequences give U+FFFD.
std::u32string DecodeUtf8(const std::string &s);
