#pragma once
// A true-colour drawing surface for the generated materials. Pictures are
// drawn in RGB with a transparent "hole" colour and reduced to 8-bit indexed
// images only when saved, so drawing code never juggles palette slots.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/GraphTypes.h"

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TRgb &, const TRgb &) = default;
};

// Lighter (amount > 0) or darker (amount < 0), in steps of 1/8 towards white
// or black. Few steps keep the palettes small.
TRgb Shade(TRgb c, int amount);
TRgb Mix(TRgb a, TRgb b, double t);

// Repeatable noise in 0..1 from integer coordinates and a seed.
double Noise(int32_t x, int32_t y, uint32_t seed);
// The same, repeating every `period` pixels in both directions, so a texture
// made of it tiles seamlessly.
inline double TileNoise(int32_t x, int32_t y, uint32_t seed, int32_t period = 16) {
  return Noise(((x % period) + period) % period, ((y % period) + period) % period, seed);
}

class TCanvas {
public:
  TCanvas(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  bool Inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  void Put(int32_t x, int32_t y, TRgb c);
  void Clear(int32_t x, int32_t y); // back to transparent
  bool IsClear(int32_t x, int32_t y) const;
  TRgb Get(int32_t x, int32_t y) const;

  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c);
  void Frame(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c);
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, TRgb c);
  // Filled ellipse inside the box (x, y, w, h).
  void Ellipse(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c);
  void Disc(double cx, double cy, double r, TRgb c);
  // Filled triangle.
  void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, TRgb c);
  // Dark edge around every drawn pixel that touches a transparent one.
  void Outline(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c);
  // Copies a rectangle of another canvas (transparent pixels too).
  void Blit(const TCanvas &from, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
            int32_t dy);
  // Like Blit, but transparent source pixels leave the target as it is.
  void Overlay(const TCanvas &from, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
               int32_t dy, bool mirror = false);

  // 8-bit indexed, index 0 the transparent colour (shown black). When the
  // picture holds more than 255 colours their precision is lowered until
  // they fit.
  TBitmap ToBitmap() const;
  void SavePng(const std::string &path) const;

private:
  int32_t width_, height_;
  std::vector<uint32_t> px_; // 0 transparent, else 0xFFRRGGBB
};

// A 5 × 7 capital-letter font for the few words the pictures carry.
void DrawText(TCanvas &c, int32_t x, int32_t y, const std::string &text, TRgb ink, int scale = 1);
