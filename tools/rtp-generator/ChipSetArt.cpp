// Tilesets. The image layout is fixed: sea and its three frames, three
// animated chips, twelve autotile blocks, 144 lower and 144 upper chips.
// Plain chips are drawn in "palette space" (six chips per row, in slot
// order, as the chip palette shows them) so that objects taller or wider
// than one chip stay together there, then moved to their image cells.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Materials.h"

namespace rtp {
namespace {

using TTex = std::function<TRgb(int, int)>;

// ---- Colours ------------------------------------------------------------

const TRgb kGrass{88, 168, 72}, kGrassDark{56, 128, 56}, kDirt{168, 128, 80}, kSand{224, 200, 136},
    kSnow{236, 240, 248}, kStone{144, 144, 152}, kWater{64, 128, 216}, kDeep{32, 72, 160},
    kWood{152, 100, 56}, kLeaf{48, 136, 64}, kTrunk{112, 72, 40}, kRock{128, 124, 120},
    kOutline{40, 32, 40}, kRoofRed{184, 64, 48}, kRoofBlue{64, 88, 168},
    kRoofGreen{72, 128, 72}, kWall{224, 208, 176}, kBrick{168, 88, 64}, kGold{232, 192, 64};

// ---- Textures (period 16, so any cell tiles with any other) -------------

TRgb Speckle(TRgb base, int x, int y, uint32_t seed, double dark, double light) {
  // Reads one noise value and tests it against both thresholds. Below dark gives one shade darker,
  // above 1 − light gives one shade lighter, and anything else keeps base. With dark 0.2 and light
  // 0.15, a value of 0.1 darkens, 0.9 lightens and 0.5 keeps the base colour.
  const double n = TileNoise(x, y, seed);
  if (n < dark)
    return Shade(base, -1);
  if (n > 1.0 - light)
    return Shade(base, 1);
  return base;
}

// Returns a closure holding its own copy of base, so the texture stays valid after the argument is
// gone. The tests run in order. Dark blades (two shades down) appear only on odd rows where noise
// is under 0.10. Highlights appear above 0.92. Every other pixel falls through to Speckle with the
// separate seed 12.
TTex GrassTex(TRgb base = kGrass) {
  return [base](int x, int y) {
    const double n = TileNoise(x, y, 11);
    if (n < 0.10 && (y & 1))
      return Shade(base, -2);
    if (n > 0.92)
      return Shade(base, 2);
    return Speckle(base, x, y, 12, 0.15, 0.1);
  };
}
// Captures base and seed by value. Two calls with the same colour and the default seed 21
// therefore produce identical textures; the tile sets pass seeds such as 22 to 26 to tell grounds
// apart.
TTex SpeckTex(TRgb base, uint32_t seed = 21) {
  return [=](int x, int y) { return Speckle(base, x, y, seed, 0.2, 0.15); };
}

// ---- Border shapes ------------------------------------------------------

// Depth of a pixel inside a w × h patch whose corners are rounded with
// radius r: the distance to the nearest patch edge.
double PatchDepth(int x, int y, int w, int h, double r, bool top = true, bool bottom = true,
                  bool left = true, bool right = true) {
  // A disabled side uses big in place of its distance, so std::min always picks an enabled side.
  // With top and bottom off, the patch becomes a strip bounded only on the left and right, and it
  // has no rounded corners.
  const double big = 1e9;
  const double dx = std::min(left ? x + 0.5 : big, right ? w - x - 0.5 : big);
  const double dy = std::min(top ? y + 0.5 : big, bottom ? h - y - 0.5 : big);
  // Only pixels within r of two enabled sides are rounded. Example with w = h = 16, r = 6: pixel
  // (0, 0) has dx = dy = 0.5 and gets 6 − hypot(5.5, 5.5) ≈ −1.78, so the corner counts as
  // outside. Pixel (8, 0) has dx = 7.5 ≥ r and returns 0.5.
  if (dx < r && dy < r)
    return r - std::hypot(r - dx, r - dy);
  return std::min(dx, dy);
}

// Depth inside a cell whose four corners are concave (the inner-corner
// cell): the distance to the nearest cell corner.
double InnerCornerDepth(int x, int y) {
  // Folds each axis onto its nearer edge (x = 15 gives 0.5, the same as x = 0), so the result is
  // the distance to whichever of the four corners is closest. Example: (0, 0) gives hypot(0.5,
  // 0.5) ≈ 0.71 and (7, 7) gives hypot(7.5, 7.5) ≈ 10.6. Only small quarter-discs at the corners
  // fall inside a narrow band.
  const double qx = x < 8 ? x + 0.5 : 16 - x - 0.5;
  const double qy = y < 8 ? y + 0.5 : 16 - y - 0.5;
  return std::hypot(qx, qy);
}

// EdgePixel compares a jittered depth with these fields. Depths below Band take Outer, and deeper
// pixels take Inner. Rim is used only when HasRim is set.
struct TEdgeStyle {
  TTex Inner, Outer;
  TRgb Rim{};
  bool HasRim = false;
  double Band = 3.0;   // width of the outer ground at a border
  double Jitter = 1.2; // how ragged the border is
  bool Shadow = false; // inner side of the border a shade darker
};

// The noise is centred on zero and scaled by Jitter, so depth moves by at most ±Jitter/2. With
// Jitter 0 the border follows the exact shape, as the town carpets and floors do.
TRgb EdgePixel(const TEdgeStyle &s, int x, int y, double depth, uint32_t seed) {
  const double d = depth + (TileNoise(x, y, seed) - 0.5) * s.Jitter;
  // The tests go from the edge inwards and the first match wins. With Band 3 and a rim, the
  // one-pixel rim covers jittered depths 3..4 and a shadow would cover 4..5. Without a rim, the
  // shadow covers 3..5.
  if (d < s.Band)
    return s.Outer(x, y);
  if (s.HasRim && d < s.Band + 1.0)
    return s.Rim;
  if (s.Shadow && d < s.Band + 2.0)
    return Shade(s.Inner(x, y), -1);
  return s.Inner(x, y);
}

// ---- Layout -------------------------------------------------------------

TPoint AutoBlock(int a) {
  // Top-left corner of each autotile's 48 × 64 block; a must be 0..11. Blocks 0 to 3 sit in the
  // two left columns at y 128 and 192, under the sea. Blocks 4 to 11 fill columns 96 and 144 from
  // the top. Together with the sea area they cover x 0..191 over the full height of 256.
  static const TPoint blocks[12] = {{0, 128},  {48, 128}, {0, 192},  {48, 192},
                                    {96, 0},   {144, 0},  {96, 64},  {144, 64},
                                    {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  return blocks[a];
}
TPoint LowerCell(int k) {
  // Lower chip k goes to one of two parts of the sheet. Chips 0..95 fill six columns at x 192..287
  // over all 16 rows, and chips 96..143 fill the top 8 rows of x 288..383. Example: k = 95 goes to
  // (272, 240) and k = 100 to (352, 0).
  return k < 96 ? TPoint{192 + 16 * (k % 6), 16 * (k / 6)}
                : TPoint{288 + 16 * (k % 6), 16 * ((k - 96) / 6)};
}
TPoint UpperCell(int u) {
  // Upper chips 0..47 fill the bottom 8 rows of x 288..383, directly below the second part of the
  // lower chips. Chips 48..143 fill all 16 rows of x 384..479. Example: u = 47 goes to (368, 240)
  // and u = 50 to (416, 0).
  return u < 48 ? TPoint{288 + 16 * (u % 6), 128 + 16 * (u / 6)}
                : TPoint{384 + 16 * (u % 6), 16 * ((u - 48) / 6)};
}

struct TAutoTile {
  TEdgeStyle Style;
  // The single rounded cell of autotile Link is copied by DrawLinkCells into this block's second
  // cell; -1 copies the block's own cell.
  int Link = -1; // the autotile whose icon the link cell repeats, -1 itself
};

void DrawAutoTile(TCanvas &c, int a, const TAutoTile &t) {
  // Each block gets three parts: a single rounded patch at its top-left, the inner-corner cell 32
  // pixels to the right, and a 48 × 48 rounded patch below. The cell between the first two is left
  // for DrawLinkCells.
  const TPoint b = AutoBlock(a);
  // The seed differs per autotile, so no two kinds share the same ragged edge, while the three
  // shapes of one kind do share it.
  const uint32_t seed = 100 + a;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      c.Put(b.X + x, b.Y + y, EdgePixel(t.Style, x, y, PatchDepth(x, y, 16, 16, 6), seed));
      c.Put(b.X + 32 + x, b.Y + y, EdgePixel(t.Style, x, y, InnerCornerDepth(x, y), seed));
    }
  // The big patch passes coordinates 0..47 to EdgePixel and so to the textures. Textures that mask
  // with & 15 repeat every chip inside it.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      c.Put(b.X + x, b.Y + 16 + y, EdgePixel(t.Style, x, y, PatchDepth(x, y, 48, 48, 6), seed));
}

void DrawLinkCells(TCanvas &c, const TAutoTile (&tiles)[12]) {
  for (int a = 0; a < 12; ++a) {
    // Copies between blocks of the finished canvas, so it must run only after all twelve blocks
    // are drawn. Example: forest has Link 2, so its link cell at (64, 128) repeats deep forest's
    // single patch at (0, 192).
    const TPoint from = AutoBlock(tiles[a].Link < 0 ? a : tiles[a].Link);
    const TPoint to = AutoBlock(a);
    c.Blit(c, from.X, from.Y, 16, 16, to.X + 16, to.Y);
  }
}

// ---- Sea ----------------------------------------------------------------

struct TSeaStyle {
  // Only Shore lacks a default. {sand} therefore keeps white foam and the standard water colours,
  // while a second brace value replaces Foam.
  TTex Shore;   // the land side of a border
  TRgb Foam{248, 248, 248};
  TRgb Shallow = kWater;
  // Read only by DrawSeaCentres, for the deep and blended rows; the border cells use Shallow
  // alone.
  TRgb DeepC = kDeep;
};

// Each frame shifts the pattern 5 pixels along x and wraps with & 15. The three frames therefore
// use offsets 0, 5 and 10 within one 16-pixel period.
TRgb WaterAt(TRgb base, int x, int y, int frame) {
  // Short wave crests drifting right, one step per frame.
  const int wx = (x + 5 * frame) & 15, wy = y & 15;
  // Each chip holds four wave bands of 4 lines each. start staggers the crest per band, so bands
  // 0..3 start at x 0, 10, 14 and 8.
  const int row = wy / 4;
  const int start = (row * 7 + (row & 1) * 3) & 15;
  if (wy % 4 == 1 && ((wx - start) & 15) < 4)
    return Shade(base, 3);
  if (wy % 4 == 2 && ((wx - start - 1) & 15) < 2)
    return Shade(base, 1);
  return base;
}

void DrawSeaCell(TCanvas &c, int cx, int cy, int frame, const TSeaStyle &s,
                 const std::function<double(int, int)> &depth) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The fixed seed 300 gives every sea cell, of both kinds and in all frames, the same ragged
      // outline. The noise moves depth by at most ±0.4.
      const double d = depth(x, y) + (TileNoise(x, y, 300) - 0.5) * 0.8;
      TRgb px;
      // Bands by jittered depth: shore below 3.5, then foam up to 4.5 (5.1 on frame 1, so the foam
      // swells once per cycle), then lightened shallow water up to 6, then plain animated water.
      if (d < 3.5)
        px = s.Shore(x, y);
      else if (d < 4.5 + (frame == 1 ? 0.6 : 0.0))
        px = s.Foam;
      else if (d < 6.0)
        px = Shade(WaterAt(s.Shallow, x, y, frame), 1);
      else
        px = WaterAt(s.Shallow, x, y, frame);
      c.Put(cx + x, cy + y, px);
    }
}

void DrawSeaKind(TCanvas &c, int x0, const TSeaStyle &s) {
  // The three frames sit side by side, so one kind spans 48 pixels from x0. The four shapes stack
  // at y 0, 16, 32 and 48: a rounded island, a strip edged left and right, a strip edged top and
  // bottom, and the inner-corner cell.
  for (int f = 0; f < 3; ++f) {
    const int x = x0 + 16 * f;
    // DrawSeaCell passes cell-local coordinates to each lambda. Its parameter x hides the loop's
    // x, which is not captured.
    DrawSeaCell(c, x, 0, f, s, [](int x, int y) { return PatchDepth(x, y, 16, 16, 6); });
    DrawSeaCell(c, x, 16, f, s,
                [](int x, int y) { return PatchDepth(x, y, 16, 16, 6, false, false); });
    DrawSeaCell(c, x, 32, f, s, [](int x, int y) {
      return PatchDepth(x, y, 16, 16, 6, true, true, false, false);
    });
    DrawSeaCell(c, x, 48, f, s, InnerCornerDepth);
  }
}

void DrawSeaCentres(TCanvas &c, const TSeaStyle &s) {
  // Fills x 0..47, y 64..127 with four rows of three frames: plain shallow water, shallow blended
  // with deep, deep blended with shallow, and plain deep. Only the style passed in is used, so
  // each set shows the open water of one kind.
  for (int f = 0; f < 3; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // edge is the distance to the nearest side: 0.5 at the border and 7.5 at the centre. The
        // Mix weight (edge − 1) / 6 therefore runs from about −0.08 to about 1.08 across the cell,
        // reaching 0 at edge 1 and 1 at edge 7.
        const double edge = std::min({x + 0.5, 15.5 - x, y + 0.5, 15.5 - y});
        const int px = 16 * f + x;
        c.Put(px, 64 + y, WaterAt(s.Shallow, x, y, f));
        // Shallow water darkening towards deep water at its sides.
        c.Put(px, 80 + y, WaterAt(Mix(s.DeepC, s.Shallow, (edge - 1) / 6), x, y, f));
        // Deep water lightening towards shallow water at its sides.
        c.Put(px, 96 + y, WaterAt(Mix(s.Shallow, s.DeepC, (edge - 1) / 6), x, y, f));
        c.Put(px, 112 + y, WaterAt(s.DeepC, x, y, f));
      }
}

// ---- Animated chips (four frames stacked) -------------------------------

void DrawWaterfall(TCanvas &c, int x0) {
  // Animated chips stack four frames in one 16-pixel column from y 64. The noise row shifts by 4
  // per frame, so streaks move 4 pixels down each frame. & 15 also wraps negative rows: f = 1, y =
  // 0 reads row 12.
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double n = TileNoise(x, (y - 4 * f) & 15, 400);
        // Light stripes in every fifth column (x 0, 5, 10, 15) form the base. Bright foam above
        // 0.8 and dark spots below 0.15 override them.
        TRgb px = x % 5 == 0 ? Shade(kWater, 2) : kWater;
        if (n > 0.8)
          px = Shade(kWater, 5);
        else if (n < 0.15)
          px = Shade(kWater, -1);
        c.Put(x0 + x, 64 + 16 * f + y, px);
      }
}

void DrawWhirlpool(TCanvas &c, int x0) {
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const double r = std::hypot(dx, dy);
        // Adding fπ/2 to the angle shifts the sine by fπ, because the angle is doubled. Frames 0
        // and 2 therefore match, as do frames 1 and 3, and the two arms alternate between two
        // positions.
        const double a = std::atan2(dy, dx) + f * M_PI / 2;
        const double spiral = std::sin(a * 2 + r * 0.9);
        TRgb px = WaterAt(kWater, x, y, 0);
        // Outside radius 7.5 the corners keep plain frame-0 water. Inside, pixels where the sine
        // exceeds 0.5 are lit arms, the core under radius 2.5 is deep, and the rest blends by r /
        // 7.5.
        if (r < 7.5)
          px = spiral > 0.5 ? Shade(kWater, 3) : (r < 2.5 ? kDeep : Mix(kDeep, kWater, r / 7.5));
        c.Put(x0 + x, 64 + 16 * f + y, px);
      }
}

void DrawSparkles(TCanvas &c, int x0, TRgb base) {
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The water uses frame f % 3, so the fourth frame repeats the first frame's crests while
        // the glints keep moving.
        TRgb px = WaterAt(base, x, y, f % 3);
        // Two plus-shaped glints move every frame. At f = 0 they are centred on (3, 4) and (11,
        // 12), and at f = 3 on (9, 7) and (8, 6). The centres are white and the one-pixel arms
        // five shades lighter.
        const int sx[2] = {3 + 2 * f, 11 - f}, sy[2] = {4 + f, 12 - 2 * f};
        for (int i = 0; i < 2; ++i)
          if ((x == sx[i] && std::abs(y - sy[i]) <= 1) || (y == sy[i] && std::abs(x - sx[i]) <= 1))
            px = x == sx[i] && y == sy[i] ? TRgb{255, 255, 255} : Shade(base, 5);
        c.Put(x0 + x, 64 + 16 * f + y, px);
      }
}

void DrawFountain(TCanvas &c, int x0) {
  for (int f = 0; f < 4; ++f) {
    const int y0 = 64 + 16 * f;
    c.Fill(x0, y0, 16, 16, kStone);
    c.Ellipse(x0 + 1, y0 + 3, 14, 12, Shade(kStone, -2));
    c.Ellipse(x0 + 2, y0 + 4, 12, 10, kWater);
    c.Fill(x0 + 7, y0 + 5, 2, 5, Shade(kStone, 2));
    // The jet alternates between 3 and 4 pixels high. The two spray strands swap spreads of 2 and
    // 3 pixels each frame, so the spray repeats every two frames.
    const int h = 3 + (f % 2);
    for (int i = 0; i < 3; ++i) {
      c.Put(x0 + 7 + (i - 1) * (2 + f % 2), y0 + 4 - h + i, Shade(kWater, 5));
      c.Put(x0 + 8 + (i - 1) * (2 + (f + 1) % 2), y0 + 3 - h + i, Shade(kWater, 4));
    }
    // A single white glint steps one pixel right per frame, from x0 + 4 to x0 + 7.
    c.Put(x0 + 4 + f, y0 + 10, {255, 255, 255});
  }
}

void DrawFlame(TCanvas &c, int x0) {
  for (int f = 0; f < 4; ++f) {
    const int y0 = 64 + 16 * f;
    c.Fill(x0, y0, 16, 16, Shade(kStone, -3));
    c.Fill(x0, y0 + 12, 16, 4, Shade(kStone, -1));
    // sway is 0, 1.5, about 0 and −1.5 over the four frames and leans the outer tip. The inner tip
    // leans 0.6 times as far.
    const double sway = std::sin(f * M_PI / 2) * 1.5;
    // The layers go orange body, yellow core, pale centre, then the log last, so the log sits over
    // the base of the flame.
    c.Ellipse(x0 + 3, y0 + 3, 10, 11, {232, 96, 32});
    c.Triangle(x0 + 4, y0 + 9, x0 + 12, y0 + 9, x0 + 8 + sway, y0 + 0.5, {232, 96, 32});
    c.Ellipse(x0 + 5, y0 + 7, 6, 6, {248, 192, 64});
    c.Triangle(x0 + 6, y0 + 9, x0 + 10, y0 + 9, x0 + 8 + sway * 0.6, y0 + 4, {248, 192, 64});
    c.Fill(x0 + 7, y0 + 10, 2, 2, {255, 248, 200});
    c.Fill(x0 + 3, y0 + 13, 10, 2, kWood);
  }
}

// ---- Plain chips, drawn in palette space --------------------------------

// 96 × 384: six chips a row, 24 rows.
struct TPaletteSpace {
  // 96 × 384 holds exactly 144 chips. This matches the order PlaceLower and PlaceUpper read: chip
  // k sits at column k % 6, row k / 6.
  TCanvas C{96, 384};
  // Row is the cursor in chip rows. Callers advance it by the height in chips of what they drew
  // (1, 2 or 3), and the final fill loops stop at row 24.
  int Row = 0;
  // x, y of chip (column, row offset) in the row being drawn.
  int X(int col) const { return col * 16; }
  // Returns pixels, not chips. Y(1) addresses the row below without moving the cursor, which the
  // landmark and room rows use.
  int Y(int rowOffset = 0) const { return (Row + rowOffset) * 16; }
};

// Passes offsets from the target corner, not canvas coordinates. A texture therefore gives the
// same pattern wherever it is placed, and areas wider than a chip get coordinates beyond 15.
void Texture(TCanvas &c, int x, int y, int w, int h, const TTex &t) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      c.Put(x + i, y + j, t(i, j));
}

void Flowers(TCanvas &c, int x, int y, TRgb petal, uint32_t seed) {
  for (int i = 0; i < 4; ++i) {
    // If Noise stays in [0, 1), the centres fall 2..12 pixels into the chip, so the one-pixel
    // petals around them stay inside it. GroundRow passes seeds 1 and 2 for its two flower chips.
    const int fx = x + 2 + static_cast<int>(Noise(i, 0, seed) * 11);
    const int fy = y + 2 + static_cast<int>(Noise(i, 1, seed) * 11);
    c.Put(fx, fy, kGold);
    c.Put(fx - 1, fy, petal);
    c.Put(fx + 1, fy, petal);
    c.Put(fx, fy - 1, petal);
    c.Put(fx, fy + 1, petal);
  }
}

void Pebbles(TCanvas &c, int x, int y, TRgb stone, uint32_t seed, int count = 4) {
  for (int i = 0; i < count; ++i) {
    // Each pebble is 2 × 2 with a lit top-left and a shaded bottom-right pixel. count defaults to
    // 4; the ruins landmark uses 3 and the town market chip 6.
    const int fx = x + 2 + static_cast<int>(Noise(i, 0, seed) * 11);
    const int fy = y + 2 + static_cast<int>(Noise(i, 1, seed) * 11);
    c.Fill(fx, fy, 2, 2, stone);
    c.Put(fx, fy, Shade(stone, 2));
    c.Put(fx + 1, fy + 1, Shade(stone, -2));
  }
}

void Tufts(TCanvas &c, int x, int y, TRgb base, uint32_t seed) {
  for (int i = 0; i < 4; ++i) {
    const int fx = x + 2 + static_cast<int>(Noise(i, 0, seed) * 11);
    // Starting fy at 3 keeps the top pixel at fy − 2 inside the chip. Each tuft is three dark
    // pixels arching over one slightly lighter pixel.
    const int fy = y + 3 + static_cast<int>(Noise(i, 1, seed) * 10);
    c.Put(fx - 1, fy - 1, Shade(base, -3));
    c.Put(fx + 1, fy - 1, Shade(base, -3));
    c.Put(fx, fy - 2, Shade(base, -3));
    c.Put(fx, fy - 1, Shade(base, -2));
  }
}

// A row of six ground chips: plain, two with flowers, tufts, pebbles, dark.
void GroundRow(TPaletteSpace &p, TTex tex, TRgb base, TRgb petal1, TRgb petal2) {
  TCanvas &c = p.C;
  // All six chips are filled first, chip 5 through a wrapper that is one shade darker. The wrapper
  // captures tex by reference, and tex is still alive because Texture uses it before this call
  // returns.
  for (int i = 0; i < 6; ++i)
    Texture(c, p.X(i), p.Y(), 16, 16, i == 5 ? TTex([&](int x, int y) {
      return Shade(tex(x, y), -1);
    })
                                              : tex);
  // Decorations go on after the fills so that nothing covers them; chip 0 stays plain.
  Flowers(c, p.X(1), p.Y(), petal1, 1);
  Flowers(c, p.X(2), p.Y(), petal2, 2);
  Tufts(c, p.X(3), p.Y(), base, 3);
  Pebbles(c, p.X(4), p.Y(), kStone, 4);
  // Callers rely on each GroundRow taking exactly one row.
  p.Row++;
}

// Stone or brick courses; variant picks the bond.
void Masonry(TCanvas &c, int x, int y, TRgb stone, int course, bool offsetRows) {
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      // course is the height of one course in pixels. The last line of each course is mortar and
      // the first is lit. Vertical joints fall every 8 pixels and shift by 4 on odd courses when
      // offsetRows is set. Example with course 4: course 0 has joints at x 7 and 15, course 1 at x
      // 3 and 11.
      const int row = j / course;
      const int shift = offsetRows && (row & 1) ? 4 : 0;
      const bool mortarH = j % course == course - 1;
      const bool mortarV = ((i + shift) % 8) == 7;
      // Seeding by course gives each course its own speckle.
      TRgb px = Speckle(stone, i, j, 31 + row, 0.15, 0.1);
      if (j % course == 0)
        px = Shade(stone, 1);
      // Mortar is tested last, so a joint wins over the lit first line. With course 5, the 16 rows
      // hold three full courses plus y = 15, which starts a fourth course and is lit, not mortar.
      if (mortarH || mortarV)
        px = Shade(stone, -3);
      c.Put(x + i, y + j, px);
    }
}

void Planks(TCanvas &c, int x, int y, TRgb wood, bool vertical) {
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      // a runs across the boards and b along them, so vertical swaps the axes. Boards are 4 pixels
      // wide: a % 4 == 3 is the dark gap and a % 4 == 0 the lit edge.
      const int a = vertical ? i : j, b = vertical ? j : i;
      TRgb px = Speckle(wood, i, j, 41, 0.12, 0.08);
      if (a % 4 == 3)
        px = Shade(wood, -3);
      else if (a % 4 == 0)
        px = Shade(wood, 1);
      // Board n has its end joint at b = (5n + 3) % 16. Boards 0..3 therefore break at 3, 8, 13
      // and 2, which staggers the joints.
      if (b == ((a / 4) * 5 + 3) % 16)
        px = Shade(wood, -2);
      c.Put(x + i, y + j, px);
    }
}

void Tiles(TCanvas &c, int x, int y, TRgb a, TRgb b, int size) {
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 16; ++i) {
      // Squares of size pixels alternate a and b. Both sizes used here (8 and 4) divide 16, so the
      // chequer lines up across chip edges. The first line of each square is lit and the last
      // shaded; at size 4 this leaves two flat pixels per square.
      const bool odd = ((i / size) + (j / size)) & 1;
      TRgb px = odd ? b : a;
      if (i % size == 0 || j % size == 0)
        px = Shade(px, 1);
      if (i % size == size - 1 || j % size == size - 1)
        px = Shade(px, -2);
      c.Put(x + i, y + j, px);
    }
}

void Bridge(TCanvas &c, int x, int y, bool vertical, TRgb deck, bool rope) {
  // Water from frame 0 goes down first. The deck then covers the middle 12 pixels, and a rail runs
  // one pixel outside it on each side: sand for rope bridges, dark wood otherwise.
  Texture(c, x, y, 16, 16, [&](int i, int j) { return WaterAt(kWater, i, j, 0); });
  if (vertical) {
    Planks(c, x + 2, y, deck, false);
    c.Fill(x + 2, y, 12, 16, deck);
    for (int j = 0; j < 16; ++j)
      for (int i = 2; i < 14; ++i)
        c.Put(x + i, y + j, j % 4 == 3 ? Shade(deck, -3) : Speckle(deck, i, j, 51, 0.1, 0.1));
    c.Fill(x + 1, y, 1, 16, rope ? kSand : Shade(deck, -4));
    c.Fill(x + 14, y, 1, 16, rope ? kSand : Shade(deck, -4));
  } else {
    for (int j = 2; j < 14; ++j)
      for (int i = 0; i < 16; ++i)
        c.Put(x + i, y + j, i % 4 == 3 ? Shade(deck, -3) : Speckle(deck, i, j, 52, 0.1, 0.1));
    c.Fill(x, y + 1, 16, 1, rope ? kSand : Shade(deck, -4));
    c.Fill(x, y + 14, 16, 1, rope ? kSand : Shade(deck, -4));
  }
}

// A cliff of 3 × 2 chips: top row ledge, bottom row face.
void Cliff(TPaletteSpace &p, int col, TRgb rock, TRgb top) {
  TCanvas &c = p.C;
  // Draws all 3 × 2 chips in one Texture pass, so cracks and strata run across chip borders. The
  // caller must add 2 to Row afterwards.
  const int x0 = p.X(col), y0 = p.Y();
  Texture(c, x0, y0, 48, 32, [&](int i, int j) {
    // The top 6 rows form the ledge. Below it, diagonal cracks fall where (i + j / 3) % 7 == 0,
    // and strata lines at j = 8, 17 and 26.
    if (j < 6)
      return Speckle(top, i, j, 61, 0.2, 0.1);
    TRgb r = Speckle(rock, i, j, 62, 0.25, 0.1);
    if ((i + j / 3) % 7 == 0)
      r = Shade(rock, -2);
    if (j % 9 == 8)
      r = Shade(rock, -3);
    return r;
  });
  // The edge lines go on after the texture: a lit lip under the ledge, a dark foot over the bottom
  // 2 rows, and dark sides on the outermost columns only, so the three chips join without seams.
  c.Fill(x0, y0 + 6, 48, 1, Shade(rock, 3));
  c.Fill(x0, y0 + 30, 48, 2, Shade(rock, -4));
  c.Fill(x0, y0, 1, 32, Shade(rock, -3));
  c.Fill(x0 + 47, y0, 1, 32, Shade(rock, -3));
}

// World-map landmark icons over grass.
void Landmark(TCanvas &c, int x, int y, int kind) {
  // Every kind starts on grass, and the oasis later replaces it with sand. kind must be 0..11 to
  // add an icon; any other value leaves plain grass.
  Texture(c, x, y, 16, 16, GrassTex());
  switch (kind) {
  case 0: // town: three little houses
    for (int i = 0; i < 3; ++i) {
      // Three houses 5 pixels apart, the middle one raised by 3 pixels so that its roof stands
      // above the others.
      const int hx = x + 1 + i * 5, hy = y + 5 + (i == 1 ? -3 : 0);
      c.Fill(hx, hy + 4, 4, 4, kWall);
      c.Triangle(hx - 1, hy + 4.5, hx + 5, hy + 4.5, hx + 2, hy, kRoofRed);
      c.Put(hx + 1, hy + 6, kOutline);
    }
    break;
  case 1: // castle
    c.Fill(x + 2, y + 6, 12, 9, kStone);
    c.Fill(x + 1, y + 3, 4, 12, Shade(kStone, 1));
    c.Fill(x + 11, y + 3, 4, 12, Shade(kStone, 1));
    c.Fill(x + 6, y + 1, 4, 6, Shade(kStone, 1));
    c.Fill(x + 7, y + 11, 2, 4, kOutline);
    c.Put(x + 8, y, kRoofRed);
    c.Fill(x + 1, y + 2, 4, 1, kRoofBlue);
    c.Fill(x + 11, y + 2, 4, 1, kRoofBlue);
    break;
  case 2: // village huts
    c.Ellipse(x + 1, y + 6, 7, 8, kSand);
    c.Ellipse(x + 8, y + 3, 7, 8, Shade(kSand, -1));
    c.Put(x + 4, y + 12, kOutline);
    c.Put(x + 11, y + 9, kOutline);
    break;
  case 3: // tower
    c.Fill(x + 5, y + 2, 6, 13, Shade(kStone, 1));
    c.Triangle(x + 4, y + 3, x + 12, y + 3, x + 8, y - 0.5, kRoofBlue);
    c.Fill(x + 7, y + 12, 2, 3, kOutline);
    c.Put(x + 7, y + 6, kOutline);
    break;
  case 4: // shrine
    c.Fill(x + 3, y + 7, 10, 7, kWall);
    c.Triangle(x + 1, y + 8, x + 15, y + 8, x + 8, y + 2, kRoofRed);
    c.Fill(x + 4, y + 8, 1, 6, kRoofRed);
    c.Fill(x + 11, y + 8, 1, 6, kRoofRed);
    break;
  case 5: // cave mouth in a hill
    c.Ellipse(x, y + 2, 16, 16, kRock);
    c.Ellipse(x + 4, y + 8, 8, 10, kOutline);
    break;
  case 6: // harbour
    // Texture passes j from 0 for this lower half, so adding 8 lines the wave bands up with the
    // chip's own rows.
    Texture(c, x, y + 8, 16, 8, [](int i, int j) { return WaterAt(kWater, i, j + 8, 0); });
    c.Fill(x + 2, y + 6, 12, 3, kWood);
    c.Fill(x + 6, y + 1, 1, 6, kTrunk);
    c.Triangle(x + 7, y + 1, x + 7, y + 6, x + 11, y + 5, kSnow);
    break;
  case 7: // ruins
    Pebbles(c, x, y, kStone, 70, 3);
    c.Fill(x + 3, y + 5, 2, 9, kStone);
    c.Fill(x + 10, y + 3, 2, 11, kStone);
    c.Fill(x + 3, y + 5, 9, 2, Shade(kStone, 1));
    break;
  case 8: // windmill
    c.Fill(x + 6, y + 7, 4, 8, kWall);
    c.Line(x + 2, y + 2, x + 13, y + 13, kWood);
    c.Line(x + 13, y + 2, x + 2, y + 13, kWood);
    c.Fill(x + 7, y + 6, 2, 2, kOutline);
    break;
  case 9: // tent camp
    c.Triangle(x + 1, y + 14, x + 15, y + 14, x + 8, y + 3, {200, 96, 64});
    c.Triangle(x + 6, y + 14, x + 10, y + 14, x + 8, y + 9, kOutline);
    break;
  case 10: // monument
    c.Fill(x + 6, y + 2, 4, 11, Shade(kStone, 2));
    c.Fill(x + 4, y + 12, 8, 3, kStone);
    c.Put(x + 7, y + 4, kGold);
    break;
  case 11: // oasis
    Texture(c, x, y, 16, 16, SpeckTex(kSand));
    c.Ellipse(x + 3, y + 6, 10, 7, kWater);
    c.Fill(x + 3, y + 2, 1, 6, kTrunk);
    c.Ellipse(x, y, 7, 4, kLeaf);
    break;
  }
}

// ---- Upper chips (transparent background) -------------------------------

void RoundTree(TCanvas &c, int x, int y, TRgb leaf, int w = 16, int h = 16) {
  // The trunk takes the bottom quarter of the box and the canopy the rest. w and h let the same
  // code draw 16 × 16, 16 × 32 and 32 × 32 trees.
  const int th = h / 4;
  c.Fill(x + w / 2 - 1, y + h - th - 1, 3, th + 1, kTrunk);
  c.Ellipse(x + 1, y, w - 2, h - th, leaf);
  c.Ellipse(x + 3, y + 2, (w - 2) / 2, (h - th) / 2, Shade(leaf, 2));
  // Dark leaf dots, w·h/24 of them: 10 for 16 × 16, 21 for 16 × 32 and 42 for 32 × 32. Passing w
  // and h as the second noise coordinate gives each size its own layout. The IsClear test keeps
  // the dots off pixels nothing was drawn on.
  for (int i = 0; i < w * h / 24; ++i) {
    const int px = x + 2 + static_cast<int>(Noise(i, w, 81) * (w - 4));
    const int py = y + 2 + static_cast<int>(Noise(i, h, 82) * (h - th - 4));
    if (!c.IsClear(px, py))
      c.Put(px, py, Shade(leaf, -2));
  }
  // Called with the full w × h box, so a tree larger than one chip is outlined in one call that
  // spans all its chips.
  c.Outline(x, y, w, h, kOutline);
}

void PineTree(TCanvas &c, int x, int y, TRgb leaf) {
  c.Fill(x + 7, y + 12, 2, 4, kTrunk);
  // Three tiers from the bottom up, each one pixel narrower per side and two pixels higher, shaded
  // −1, 0 and +1. Later tiers overlap earlier ones. Tier 0 spans x 2..14 at y 13 with its tip at y
  // 1.
  for (int i = 0; i < 3; ++i)
    c.Triangle(x + 2 + i, y + 13 - i * 2, x + 14 - i, y + 13 - i * 2, x + 8, y + 1 + i * 2,
               Shade(leaf, i - 1));
  c.Outline(x, y, 16, 16, kOutline);
}

void Rock(TCanvas &c, int x, int y, int size, TRgb rock) {
  // size 0..2 gives s = 6, 9 or 12. The ellipse is centred on x 8 with its bottom at y 15, so
  // every size rests on the same ground line. Example, size 2: a 12 × 9 ellipse at (2, 6).
  const int s = 6 + size * 3;
  c.Ellipse(x + 8 - s / 2, y + 15 - s * 3 / 4, s, s * 3 / 4, rock);
  c.Ellipse(x + 8 - s / 2 + 1, y + 15 - s * 3 / 4 + 1, s / 2, s / 3, Shade(rock, 2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Bush(TCanvas &c, int x, int y, TRgb leaf, TRgb berry) {
  c.Ellipse(x + 1, y + 5, 14, 10, leaf);
  c.Ellipse(x + 3, y + 6, 6, 4, Shade(leaf, 2));
  // Passing the leaf colour as berry draws a plain bush. Any other colour adds four berries at x
  // 3, 6, 9 and 12, alternating between y 8 and 11.
  if (!(berry == leaf))
    for (int i = 0; i < 4; ++i)
      c.Put(x + 3 + i * 3, y + 8 + (i & 1) * 3, berry);
  c.Outline(x, y, 16, 16, kOutline);
}

// part: 0 horizontal, 1 vertical, 2..5 corners (tl, tr, bl, br).
void Fence(TCanvas &c, int x, int y, int part, TRgb wood) {
  // Part 0 gets rails plus two short posts of its own, part 1 only a centre post, and the corners
  // 2..5 both. Each corner trims rails and post so they meet at the centre: tl joins right and
  // down, tr left and down, bl right and up, br left and up.
  const bool h = part == 0 || part >= 2, v = part == 1 || part >= 2;
  if (h) {
    // Rails start at x 7 for the left-hand corners and end at x 9 for the right-hand ones, so they
    // meet the 2-pixel post at x 7..8.
    const int x0 = (part == 2 || part == 4) ? 7 : 0;
    const int x1 = (part == 3 || part == 5) ? 9 : 16;
    c.Fill(x + x0, y + 7, x1 - x0, 2, wood);
    c.Fill(x + x0, y + 11, x1 - x0, 2, wood);
  }
  if (v) {
    // The post starts at y 6 for the top corners and ends at y 14 for the bottom ones, just past
    // the rails at y 7..12.
    const int y0 = (part == 2 || part == 3) ? 6 : 0;
    const int y1 = (part == 4 || part == 5) ? 14 : 16;
    c.Fill(x + 7, y + y0, 2, y1 - y0, Shade(wood, 1));
  }
  if (part == 0) {
    c.Fill(x + 2, y + 5, 2, 9, Shade(wood, 1));
    c.Fill(x + 12, y + 5, 2, 9, Shade(wood, 1));
  }
  c.Outline(x, y, 16, 16, kOutline);
}

// A house of 3 × 3 chips: roof, roof edge with eaves, wall with door and
// window.
void House(TCanvas &c, int x, int y, TRgb roof, TRgb wall) {
  // Roof rows span y + 2..27, with a dark line every 4 rows and a shingle gap every 6 pixels,
  // moved 3 pixels per row so the gaps stagger. The house is one 48 × 48 object, so callers place
  // houses at columns 0 and 3 and add 3 to Row.
  for (int j = 0; j < 26; ++j)
    for (int i = 0; i < 48; ++i) {
      TRgb px = j % 4 == 3 ? Shade(roof, -2) : roof;
      if ((i + (j / 4) * 3) % 6 == 0)
        px = Shade(roof, -1);
      c.Put(x + i, y + 2 + j, px);
    }
  // The ridge highlight is drawn before the chimney, so the chimney, which starts at y 0, stands
  // in front of it.
  c.Fill(x, y + 2, 48, 2, Shade(roof, 2));
  c.Fill(x + 34, y, 5, 8, kBrick); // chimney
  c.Fill(x, y + 28, 48, 2, Shade(roof, -4));
  // The wall sits below the eave shadow, with a dark timber stripe every 12 pixels. The door,
  // windows and mullions are drawn over it afterwards.
  Texture(c, x, y + 30, 48, 18, [&](int i, int j) {
    return (i % 12 == 0) ? Shade(wall, -2) : Speckle(wall, i, j, 91, 0.1, 0.05);
  });
  c.Fill(x + 19, y + 35, 10, 13, kWood);
  c.Fill(x + 20, y + 36, 8, 12, Shade(kWood, -1));
  c.Put(x + 26, y + 42, kGold);
  for (int wx : {5, 35}) {
    c.Fill(x + wx, y + 35, 8, 7, Shade(kWood, -3));
    c.Fill(x + wx + 1, y + 36, 6, 5, {136, 184, 232});
    c.Fill(x + wx + 4, y + 36, 1, 5, Shade(kWood, -3));
  }
  c.Outline(x, y, 48, 48, kOutline);
}

void Sign(TCanvas &c, int x, int y) {
  c.Fill(x + 7, y + 8, 2, 8, kTrunk);
  c.Fill(x + 2, y + 3, 12, 7, kWood);
  c.Fill(x + 4, y + 5, 8, 1, Shade(kWood, -3));
  c.Fill(x + 4, y + 7, 6, 1, Shade(kWood, -3));
  c.Outline(x, y, 16, 16, kOutline);
}

void Grave(TCanvas &c, int x, int y) {
  // A rounded top from the ellipse joins a square body; the cross is two dark bars.
  c.Ellipse(x + 3, y + 2, 10, 8, kStone);
  c.Fill(x + 3, y + 6, 10, 9, kStone);
  c.Fill(x + 7, y + 4, 2, 7, Shade(kStone, -3));
  c.Fill(x + 5, y + 6, 6, 2, Shade(kStone, -3));
  c.Outline(x, y, 16, 16, kOutline);
}

void Barrel(TCanvas &c, int x, int y) {
  // Two hoop lines in a dark stone shade cross the wood, and a lighter ellipse forms the lid.
  c.Ellipse(x + 3, y + 2, 10, 13, kWood);
  c.Fill(x + 3, y + 5, 10, 1, Shade(kStone, -2));
  c.Fill(x + 3, y + 11, 10, 1, Shade(kStone, -2));
  c.Ellipse(x + 4, y + 2, 8, 3, Shade(kWood, 2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Crate(TCanvas &c, int x, int y) {
  c.Fill(x + 2, y + 3, 12, 12, Shade(kWood, 1));
  c.Frame(x + 2, y + 3, 12, 12, Shade(kWood, -2));
  c.Line(x + 3, y + 4, x + 12, y + 13, Shade(kWood, -2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Pot(TCanvas &c, int x, int y, TRgb clay) {
  c.Ellipse(x + 3, y + 5, 10, 10, clay);
  c.Fill(x + 5, y + 3, 6, 3, clay);
  // A darker rim line over the neck, and a single lit pixel as the highlight.
  c.Fill(x + 5, y + 3, 6, 1, Shade(clay, -2));
  c.Put(x + 5, y + 8, Shade(clay, 3));
  c.Outline(x, y, 16, 16, kOutline);
}

void Chest(TCanvas &c, int x, int y, bool open) {
  c.Fill(x + 2, y + 7, 12, 8, kWood);
  // An open chest shows a dark lid interior with gold inside; a closed one shows a lit lid with a
  // gold lock. The band at y + 10 is drawn in both cases.
  if (open) {
    c.Fill(x + 2, y + 3, 12, 4, Shade(kWood, -3));
    c.Fill(x + 4, y + 6, 8, 2, kGold);
  } else {
    c.Fill(x + 2, y + 4, 12, 4, Shade(kWood, 1));
    c.Fill(x + 7, y + 7, 2, 3, kGold);
  }
  c.Fill(x + 2, y + 10, 12, 1, Shade(kWood, -2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Plant(TCanvas &c, int x, int y, int kind) {
  // A kind outside 0..5 draws nothing but the outline call.
  switch (kind) {
  case 0: // red flowers
  case 1: // yellow flowers
  case 2: // blue flowers
  {
    // Cases 0..2 share this block and index petals by kind, so the case order must match the
    // array: red, yellow, blue.
    const TRgb petals[3] = {{224, 64, 72}, {240, 216, 64}, {96, 128, 232}};
    for (int i = 0; i < 3; ++i) {
      const int fx = x + 3 + i * 5, fy = y + 5 + (i & 1) * 4;
      c.Line(fx, fy + 1, fx, fy + 5, kLeaf);
      // Offsetting the centre by 0.5 puts the disc over the pixel that then gets the gold centre.
      c.Disc(fx + 0.5, fy + 0.5, 1.8, petals[kind]);
      c.Put(fx, fy, kGold);
    }
    break;
  }
  case 3: // mushrooms
    c.Fill(x + 5, y + 9, 2, 5, kWall);
    c.Ellipse(x + 2, y + 5, 8, 5, {200, 48, 48});
    c.Put(x + 4, y + 6, kSnow);
    c.Fill(x + 11, y + 11, 1, 3, kWall);
    c.Ellipse(x + 9, y + 9, 5, 3, {200, 48, 48});
    break;
  case 4: // tall grass
    for (int i = 0; i < 6; ++i)
      c.Line(x + 2 + i * 2, y + 15, x + 1 + i * 2 + (i & 1) * 2, y + 5 + (i % 3), kGrassDark);
    break;
  case 5: // reeds
    for (int i = 0; i < 4; ++i) {
      c.Line(x + 3 + i * 3, y + 15, x + 3 + i * 3, y + 3 + (i & 1) * 2, Shade(kLeaf, -1));
      c.Fill(x + 3 + i * 3, y + 3 + (i & 1) * 2, 1, 3, kTrunk);
    }
    break;
  }
  c.Outline(x, y, 16, 16, kOutline);
}

void Cactus(TCanvas &c, int x, int y) {
  const TRgb g{72, 152, 88};
  // A trunk with two arms, each made of an upright and an elbow that joins the trunk; a lit column
  // runs up the trunk.
  c.Fill(x + 6, y + 2, 4, 14, g);
  c.Fill(x + 2, y + 5, 2, 5, g);
  c.Fill(x + 2, y + 9, 4, 2, g);
  c.Fill(x + 12, y + 4, 2, 5, g);
  c.Fill(x + 10, y + 8, 4, 2, g);
  c.Fill(x + 7, y + 2, 1, 14, Shade(g, 2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Pillar(TCanvas &c, int x, int y, TRgb stone) {
  // Two chips tall: capital, shaft with a lit left line and a shaded right line, then base.
  // Callers reserve two rows for it.
  c.Fill(x + 3, y, 10, 3, Shade(stone, 1));
  c.Fill(x + 4, y + 3, 8, 26, stone);
  c.Fill(x + 5, y + 3, 1, 26, Shade(stone, 2));
  c.Fill(x + 10, y + 3, 1, 26, Shade(stone, -2));
  c.Fill(x + 3, y + 29, 10, 3, Shade(stone, 1));
  c.Outline(x, y, 16, 32, kOutline);
}

void Statue(TCanvas &c, int x, int y) {
  // Two chips tall: a plinth in the lower chip and the figure above it, with a staff drawn as a
  // line.
  const TRgb s = Shade(kStone, 1);
  c.Fill(x + 3, y + 24, 10, 8, kStone);
  c.Disc(x + 8, y + 6, 3.5, s);
  c.Fill(x + 5, y + 10, 6, 10, s);
  c.Fill(x + 4, y + 20, 8, 4, s);
  c.Line(x + 11, y + 8, x + 13, y + 2, Shade(kStone, -2));
  c.Outline(x, y, 16, 32, kOutline);
}

void Lamp(TCanvas &c, int x, int y) {
  c.Fill(x + 7, y + 4, 2, 12, Shade(kOutline, 2));
  c.Fill(x + 5, y, 6, 5, kGold);
  c.Fill(x + 6, y + 1, 4, 3, {255, 248, 200});
  c.Fill(x + 5, y + 14, 6, 2, Shade(kOutline, 2));
  c.Outline(x, y, 16, 16, kOutline);
}

void Well(TCanvas &c, int x, int y) {
  // A stone rim around dark water, two wooden posts and a red roof bar across the top.
  c.Ellipse(x + 1, y + 6, 14, 10, kStone);
  c.Ellipse(x + 3, y + 7, 10, 6, kDeep);
  c.Fill(x + 2, y + 1, 2, 9, kWood);
  c.Fill(x + 12, y + 1, 2, 9, kWood);
  c.Fill(x + 1, y, 14, 2, kRoofRed);
  c.Outline(x, y, 16, 16, kOutline);
}

void Crystal(TCanvas &c, int x, int y, TRgb glow) {
  // An upper triangle in the glow colour, a darker lower triangle on the same base, and a bright
  // line down the middle.
  c.Triangle(x + 4, y + 10, x + 12, y + 10, x + 8, y + 1, glow);
  c.Triangle(x + 4, y + 10, x + 12, y + 10, x + 8, y + 15, Shade(glow, -2));
  c.Line(x + 8, y + 2, x + 8, y + 14, Shade(glow, 4));
  c.Outline(x, y, 16, 16, kOutline);
}

// Furniture and indoor things.
void Table(TCanvas &c, int x, int y, int w) {
  // w is 16 or 32 here. The legs sit at 2 and w − 4, so a wide table has legs only at its ends.
  c.Fill(x + 1, y + 3, w - 2, 8, Shade(kWood, 1));
  c.Fill(x + 1, y + 3, w - 2, 1, Shade(kWood, 3));
  c.Fill(x + 1, y + 11, w - 2, 2, Shade(kWood, -2));
  c.Fill(x + 2, y + 13, 2, 3, Shade(kWood, -2));
  c.Fill(x + w - 4, y + 13, 2, 3, Shade(kWood, -2));
  c.Outline(x, y, w, 16, kOutline);
}

void Chair(TCanvas &c, int x, int y, bool back) {
  c.Fill(x + 4, y + 8, 8, 4, kWood);
  c.Fill(x + 4, y + 12, 2, 4, Shade(kWood, -2));
  c.Fill(x + 10, y + 12, 2, 4, Shade(kWood, -2));
  if (back)
    c.Fill(x + 4, y + 1, 8, 7, Shade(kWood, -1));
  c.Outline(x, y, 16, 16, kOutline);
}

void Bed(TCanvas &c, int x, int y, TRgb sheet) {
  // Two chips tall: a pillow near the head and a sheet with a lit fold line.
  c.Fill(x + 1, y + 1, 14, 30, kWood);
  c.Fill(x + 2, y + 3, 12, 6, kSnow);
  c.Fill(x + 2, y + 10, 12, 20, sheet);
  c.Fill(x + 2, y + 10, 12, 2, Shade(sheet, 2));
  c.Outline(x, y, 16, 32, kOutline);
}

void Shelf(TCanvas &c, int x, int y, bool books) {
  c.Fill(x + 1, y + 1, 14, 30, Shade(kWood, -1));
  // Three compartments, 9 pixels apart and 7 tall.
  for (int s = 0; s < 3; ++s) {
    const int sy = y + 3 + s * 9;
    c.Fill(x + 2, sy, 12, 7, Shade(kWood, -4));
    for (int i = 0; i < 6; ++i) {
      const TRgb colours[4] = {{176, 48, 48}, {48, 96, 176}, {64, 144, 64}, {200, 168, 72}};
      // With books there are six 2-pixel spines, and every third one from i = 1 starts one pixel
      // lower; colours rotate by shelf. Without books, pots go in the even slots only.
      if (books)
        c.Fill(x + 2 + i * 2, sy + 1 + (i % 3 == 1), 2, 6 - (i % 3 == 1), colours[(i + s) % 4]);
      else if (i % 2 == 0)
        c.Ellipse(x + 2 + i * 2, sy + 2, 3, 5, colours[(i / 2 + s) % 4]);
    }
  }
  c.Outline(x, y, 16, 32, kOutline);
}

void Counter(TCanvas &c, int x, int y, int part) { // 0 left, 1 middle, 2 right
  c.Fill(x, y + 4, 16, 12, kWood);
  c.Fill(x, y + 4, 16, 3, Shade(kWood, 2));
  c.Fill(x, y + 7, 16, 1, Shade(kWood, -3));
  // Only the end pieces get a dark outer edge, so a counter is laid left, any number of middles,
  // right.
  if (part == 0)
    c.Fill(x, y + 4, 1, 12, Shade(kWood, -3));
  if (part == 2)
    c.Fill(x + 15, y + 4, 1, 12, Shade(kWood, -3));
  c.Outline(x, y, 16, 16, kOutline);
}

void Rug(TCanvas &c, int x, int y, TRgb colour) {
  // Has no Outline call. It is used both on lower market ground and as upper chips.
  c.Fill(x + 1, y + 2, 14, 12, colour);
  c.Frame(x + 2, y + 3, 12, 10, kGold);
  c.Fill(x + 7, y + 7, 2, 2, kGold);
}

void Stove(TCanvas &c, int x, int y) {
  c.Fill(x + 1, y + 2, 14, 14, Shade(kStone, -2));
  c.Fill(x + 1, y + 2, 14, 2, Shade(kStone, 1));
  c.Disc(x + 5, y + 6, 2, Shade(kOutline, 1));
  c.Disc(x + 11, y + 6, 2, Shade(kOutline, 1));
  c.Fill(x + 4, y + 10, 8, 5, kOutline);
  c.Fill(x + 5, y + 12, 6, 3, {232, 120, 40});
  c.Outline(x, y, 16, 16, kOutline);
}

void Window(TCanvas &c, int x, int y, TRgb frame) {
  // Has no Outline call; the same window is drawn onto lower wall chips and as an upper chip.
  c.Fill(x + 2, y + 2, 12, 11, frame);
  c.Fill(x + 3, y + 3, 10, 9, {136, 184, 232});
  c.Fill(x + 7, y + 3, 2, 9, frame);
  c.Fill(x + 3, y + 7, 10, 1, frame);
  c.Put(x + 4, y + 4, kSnow);
}

void Door(TCanvas &c, int x, int y, TRgb wood, bool arch) {
  c.Fill(x + 2, y + 3, 12, 13, wood);
  // The arch variant adds a rounded top that reaches the chip's top edge.
  if (arch)
    c.Ellipse(x + 2, y, 12, 8, wood);
  c.Fill(x + 8, y + 3, 1, 13, Shade(wood, -3));
  c.Put(x + 10, y + 10, kGold);
  c.Put(x + 6, y + 10, kGold);
  c.Outline(x, y, 16, 16, kOutline);
}

void ShopSign(TCanvas &c, int x, int y, int kind) {
  // kind 0..3 picks sword, shield, potion or bed; any other kind leaves a blank board.
  c.Fill(x + 1, y + 2, 14, 11, kWood);
  c.Frame(x + 1, y + 2, 14, 11, Shade(kWood, -3));
  switch (kind) {
  case 0: // weapons: a sword
    c.Line(x + 4, y + 11, x + 11, y + 4, kSnow);
    c.Line(x + 4, y + 8, x + 7, y + 11, kGold);
    break;
  case 1: // armour: a shield
    c.Ellipse(x + 5, y + 4, 6, 8, kRoofBlue);
    c.Fill(x + 7, y + 5, 2, 6, kGold);
    break;
  case 2: // potions
    c.Disc(x + 8, y + 9, 3, {96, 200, 96});
    c.Fill(x + 7, y + 4, 2, 3, kSnow);
    break;
  case 3: // inn: a bed
    c.Fill(x + 3, y + 7, 10, 3, kSnow);
    c.Fill(x + 3, y + 5, 3, 2, kSnow);
    c.Fill(x + 3, y + 10, 1, 2, Shade(kWood, -3));
    c.Fill(x + 12, y + 10, 1, 2, Shade(kWood, -3));
    break;
  }
  c.Outline(x, y, 16, 16, kOutline);
}

void Clock(TCanvas &c, int x, int y) {
  // Two chips tall: a face near the top and a gold pendulum below.
  c.Fill(x + 3, y + 1, 10, 30, kWood);
  c.Disc(x + 8, y + 7, 4, kSnow);
  c.Line(x + 8, y + 7, x + 8, y + 4, kOutline);
  c.Line(x + 8, y + 7, x + 10, y + 7, kOutline);
  c.Fill(x + 7, y + 14, 2, 10, kGold);
  c.Disc(x + 8, y + 24, 2, kGold);
  c.Outline(x, y, 16, 32, kOutline);
}

void Cauldron(TCanvas &c, int x, int y) {
  c.Ellipse(x + 2, y + 5, 12, 10, Shade(kOutline, 2));
  c.Ellipse(x + 3, y + 5, 10, 4, {112, 200, 96});
  c.Put(x + 6, y + 3, {160, 232, 144});
  c.Put(x + 9, y + 2, {160, 232, 144});
  c.Outline(x, y, 16, 16, kOutline);
}

void Stairs(TCanvas &c, int x, int y, TRgb stone, bool down) {
  for (int s = 0; s < 4; ++s) {
    // Each step is 4 rows with a dark bottom line. Going down, the steps darken 0, −1, −2, −3 from
    // the top; going up, they run −3 to 0. The dark sides replace an Outline call.
    const TRgb step = Shade(stone, down ? -s : s - 3);
    c.Fill(x, y + s * 4, 16, 4, step);
    c.Fill(x, y + s * 4 + 3, 16, 1, Shade(step, -3));
  }
  c.Fill(x, y, 1, 16, Shade(stone, -4));
  c.Fill(x + 15, y, 1, 16, Shade(stone, -4));
}

void Ladder(TCanvas &c, int x, int y, TRgb backing) {
  // Fills its backing first so the chip is opaque, then draws two rails and four rungs 4 pixels
  // apart.
  c.Fill(x, y, 16, 16, backing);
  c.Fill(x + 3, y, 2, 16, kWood);
  c.Fill(x + 11, y, 2, 16, kWood);
  for (int s = 0; s < 4; ++s)
    c.Fill(x + 3, y + 2 + s * 4, 10, 2, Shade(kWood, 1));
}

// ---- The two tilesets ---------------------------------------------------

void PlaceLower(TCanvas &sheet, const TCanvas &space) {
  // Copies each palette chip to its cell on the sheet. Example: k = 97 is read from (16, 256) and
  // written to (304, 0).
  for (int k = 0; k < 144; ++k) {
    const TPoint cell = LowerCell(k);
    sheet.Blit(space, 16 * (k % 6), 16 * (k / 6), 16, 16, cell.X, cell.Y);
  }
}
void PlaceUpper(TCanvas &sheet, const TCanvas &space) {
  // Same copy for the upper chips; the empty chip 0 lands at (288, 128).
  for (int u = 0; u < 144; ++u) {
    const TPoint cell = UpperCell(u);
    sheet.Blit(space, 16 * (u % 6), 16 * (u / 6), 16, 16, cell.X, cell.Y);
  }
}

// One peak per chip, from masked coordinates. The half-width grows by 0.55 per row below row 1 and
// reaches 7.7 at row 15. Example, row 11: half-width 5.5, so x 2 and 13 (offset ±5.5) are outline
// and anything further out is ground.
TTex MountainTex(TRgb rock, TRgb snowCap, TRgb ground) {
  return [=](int x, int y) {
    // One peak per chip, lit from the left.
    const int px = x & 15, py = y & 15;
    const double half = (py - 1) * 0.55;
    const double off = px - 7.5;
    if (py < 1 || std::abs(off) > half)
      return Speckle(ground, x, y, 141, 0.2, 0.1);
    TRgb r = off < 0 ? Shade(rock, 1) : Shade(rock, -1);
    // Rows 1..5 inside the peak are snow, lit on the left like the rock below them.
    if (py < 6)
      r = off < 0 ? snowCap : Shade(snowCap, -2);
    // The outline is tested last, so it overrides snow and rock along both flanks.
    if (std::abs(std::abs(off) - half) < 0.8)
      r = kOutline;
    return r;
  };
}

TTex ForestTex(TRgb leaf, TRgb ground) {
  return [=](int x, int y) {
    const int px = x & 15, py = y & 15;
    // Two crowns per chip, offset per row.
    const double c1 = std::hypot(px - 4.0, py - 5.0), c2 = std::hypot(px - 12.0, py - 12.0);
    const double c3 = std::hypot(px - 12.0, py + 4.0), c4 = std::hypot(px - 4.0, py - 21.0);
    const double c5 = std::hypot(px + 4.0, py - 12.0), c6 = std::hypot(px - 20.0, py - 5.0);
    const double d = std::min({c1, c2, c3, c4, c5, c6});
    // Beyond 5.3 is shaded ground, and 4.4..5.3 is a dark crown rim.
    if (d > 5.3)
      return Shade(ground, -2);
    if (d > 4.4)
      return Shade(leaf, -3);
    // d is copied from one of c1..c6, so the exact equality picks out the nearest crown. Only the
    // upper-left quarter of the two in-chip crowns is lit.
    const bool lit = (c1 == d && px < 4 && py < 5) || (c2 == d && px < 12 && py < 12);
    return lit ? Shade(leaf, 2) : Speckle(leaf, x, y, 151, 0.2, 0.1);
  };
}

TTex HillTex(TRgb ground) {
  return [=](int x, int y) {
    const int px = x & 15, py = y & 15;
    // Distance to (7.5, 12) with x scaled down by 1.2, so the dome is wider than it is tall and is
    // cut off at row 12. Inside, the outer unit forms a dark rim and columns 0..6 are lit.
    const double d = std::hypot((px - 7.5) / 1.2, py - 12.0);
    if (d < 7 && py < 12)
      return d > 6 ? Shade(ground, -3) : (px < 7 ? Shade(ground, 1) : ground);
    return Speckle(ground, x, y, 161, 0.15, 0.1);
  };
}

TTex RoadTex(TRgb base) {
  return [=](int x, int y) { return Speckle(base, x, y, 171, 0.25, 0.12); };
}

TTex CobbleTex(TRgb stone) {
  return [=](int x, int y) {
    const int px = x & 15, py = y & 15;
    // Stones are 4 rows tall with mortar on the last row. The vertical joints every 6 pixels move
    // by 3 on odd rows. 16 is not a multiple of 6, so the stones at a chip edge are narrower, but
    // the masking keeps every chip alike.
    const int row = py / 4, shift = (row & 1) * 3;
    if (py % 4 == 3 || (px + shift) % 6 == 5)
      return Shade(stone, -3);
    return Speckle(stone, x, y, 181 + row, 0.15, 0.15);
  };
}

TTex SwampTex() {
  return [](int x, int y) {
    // Light bubbles under 0.12 take precedence over the dark streaks along (x + 3y) % 11 == 0.
    const double n = TileNoise(x, y, 191);
    const TRgb mud{88, 104, 64};
    if (n < 0.12)
      return Shade(mud, 2);
    if ((x + y * 3) % 11 == 0)
      return Shade(mud, -2);
    return mud;
  };
}

TTex CarpetTex(TRgb colour) {
  return [=](int x, int y) {
    const int px = x & 15, py = y & 15;
    // Two sets of diagonals every 8 pixels form a diamond lattice. Adding 16 keeps px − py
    // non-negative before the %.
    if ((px + py) % 8 == 0 || (px - py + 16) % 8 == 0)
      return Shade(colour, 2);
    return colour;
  };
}

TTex WallTopTex() {
  // A flat colour; the casts silence unused-parameter warnings.
  return [](int x, int y) {
    (void)x;
    (void)y;
    return TRgb{24, 20, 32};
  };
}

TTex FlowerBedTex() {
  return [](int x, int y) {
    const int px = x & 15, py = y & 15;
    const TRgb petals[3] = {{232, 72, 96}, {248, 216, 72}, {168, 104, 224}};
    // A 5-pixel grid: the cell centre at (2, 2) is gold, and its four neighbours are petals
    // coloured by cell. Column 15 and row 15 begin a partial cell with no centre, so they stay
    // plain bed.
    if ((px % 5 == 2) && (py % 5 == 2))
      return kGold;
    if (std::abs(px % 5 - 2) + std::abs(py % 5 - 2) == 1)
      return petals[(px / 5 + py / 5) % 3];
    return Speckle(kGrassDark, x, y, 201, 0.2, 0.1);
  };
}

TTex HedgeTex() {
  return [](int x, int y) {
    const double n = TileNoise(x, y, 211);
    // The bottom 3 rows of every chip are darkest, which gives each chip row of hedge a shaded
    // base.
    if ((y & 15) > 12)
      return Shade(kLeaf, -3);
    return n < 0.3 ? Shade(kLeaf, -1) : (n > 0.85 ? Shade(kLeaf, 2) : kLeaf);
  };
}

} // namespace

TCanvas DrawFieldChipSet() {
  // The 480 × 256 sheet holds the sea kinds at x 0..95, y 0..63, with open water and animated
  // chips below them down to y 127. The autotile blocks fill the rest of x 0..191. The lower and
  // upper chips go where LowerCell and UpperCell put them, across x 192..479.
  TCanvas c(480, 256);
  const TTex grass = GrassTex(), sand = SpeckTex(kSand, 22), dirt = SpeckTex(kDirt, 23);

  // Sea A: sandy beaches; sea B: grassy banks.
  TSeaStyle beach{sand};
  // The brace order follows the fields, Shore then Foam. The beach keeps white foam; the bank uses
  // a light water shade.
  TSeaStyle bank{grass, Shade(kWater, 4)};
  DrawSeaKind(c, 0, beach);
  DrawSeaKind(c, 48, bank);
  DrawSeaCentres(c, beach);
  // The animated chips go in single columns at x 48, 64 and 80, beside the three frames of open
  // water at x 0..47.
  DrawWaterfall(c, 48);
  DrawWhirlpool(c, 64);
  DrawSparkles(c, 80, kWater);

  // Autotiles. A kind whose border shows another kind's ground is linked
  // from that kind, so the two meet without a seam.
  TAutoTile tiles[12];
  // Fields in order: Inner, Outer, Rim, HasRim, Band, Jitter, Shadow, then Link. A lower Jitter
  // gives a smoother border, for example 1.0 for mountains against 1.8 for road.
  tiles[0] = {{GrassTex({112, 184, 72}), grass, {}, false, 3, 1.6, false}};      // meadow
  // Link 2 makes forest's link cell repeat deep forest's single patch, whose border is forest
  // ground.
  tiles[1] = {{ForestTex(kLeaf, kGrass), grass, {}, false, 3, 1.6, false}, 2};   // forest
  tiles[2] = {{ForestTex(Shade(kLeaf, -2), kGrassDark), ForestTex(kLeaf, kGrass), // deep forest
               {},
               false,
               3,
               1.0,
               false}};
  // Hills link to the mountains, whose outer ground is this same hill texture.
  tiles[3] = {{HillTex({120, 168, 80}), grass, {}, false, 3, 1.4, false}, 4};    // hills
  tiles[4] = {{MountainTex(kRock, kSnow, {120, 168, 80}), HillTex({120, 168, 80}), // mountains
               {},
               false,
               3,
               1.0,
               false}};
  tiles[5] = {{RoadTex(kDirt), grass, {}, false, 3, 1.8, false}};                 // road
  tiles[6] = {{SpeckTex({232, 208, 144}, 24), grass, {}, false, 3, 1.8, false}}; // desert
  // The snowfield links to the snowy peaks, which border on the same snow speckle with seed 25.
  tiles[7] = {{SpeckTex(kSnow, 25), grass, {}, false, 3, 1.8, false}, 11};      // snowfield
  tiles[8] = {{SwampTex(), grass, {}, false, 3, 1.6, false}};                     // swamp
  tiles[9] = {{sand, grass, {}, false, 3, 1.8, false}};                           // beach
  // The only field kind with a rim: a brown one-pixel edge, with the low jitter 0.4.
  tiles[10] = {{SpeckTex({200, 176, 120}, 26), grass, {96, 72, 48}, true, 3, 0.4, false}}; // plateau
  tiles[11] = {{MountainTex({160, 168, 184}, kSnow, kSnow), SpeckTex(kSnow, 25), // snowy peaks
                {},
                false,
                3,
                1.0,
                false}};
  for (int a = 0; a < 12; ++a)
    DrawAutoTile(c, a, tiles[a]);
  DrawLinkCells(c, tiles);

  // Lower chips.
  TPaletteSpace lo;
  // Each lower group below takes a fixed number of rows, and the final loop fills whatever rows
  // remain up to 24. Adding rows above therefore shrinks that fill rather than overflowing the
  // palette.
  GroundRow(lo, grass, kGrass, {232, 72, 96}, {248, 232, 96});
  GroundRow(lo, dirt, kDirt, {248, 232, 96}, kSnow);
  GroundRow(lo, sand, kSand, {232, 120, 64}, {160, 200, 240});
  GroundRow(lo, SpeckTex(kSnow, 25), kSnow, {160, 200, 240}, {232, 72, 96});
  // Odd chips are vertical bridges. The decks are wood, then stone, then lighter wood with rope
  // rails for the last pair.
  for (int i = 0; i < 6; ++i)
    Bridge(lo.C, lo.X(i), lo.Y(), i & 1, i < 2 ? kWood : (i < 4 ? kStone : Shade(kWood, 1)),
           i >= 4);
  lo.Row++;
  // Two cliffs side by side, each 3 × 2 chips, fill rows 5 and 6, so the cursor then moves by 2.
  Cliff(lo, 0, kRock, kGrass);
  Cliff(lo, 3, {176, 144, 104}, kSand);
  lo.Row += 2;
  // Twelve landmarks over two rows through Y(i / 6); Row stays unchanged until the += 2.
  for (int i = 0; i < 12; ++i)
    Landmark(lo.C, lo.X(i % 6), lo.Y(i / 6), i);
  lo.Row += 2;
  Stairs(lo.C, lo.X(0), lo.Y(), kStone, false);
  Stairs(lo.C, lo.X(1), lo.Y(), kStone, true);
  Stairs(lo.C, lo.X(2), lo.Y(), kRock, false);
  Ladder(lo.C, lo.X(3), lo.Y(), kRock);
  Ladder(lo.C, lo.X(4), lo.Y(), Shade(kRock, -2));
  Texture(lo.C, lo.X(5), lo.Y(), 16, 16, SpeckTex(kDirt));
  lo.C.Ellipse(lo.X(5) + 2, lo.Y() + 3, 12, 10, kOutline);
  lo.Row++;
  // Cave: floors and walls in three colours.
  const TRgb caveRock[3] = {{112, 96, 88}, {96, 104, 128}, {136, 112, 80}};
  for (int i = 0; i < 3; ++i) {
    // A pair per colour: a speckled floor and a wall of 5-pixel running-bond courses.
    Texture(lo.C, lo.X(i * 2), lo.Y(), 16, 16, SpeckTex(Shade(caveRock[i], 1), 30 + i));
    Masonry(lo.C, lo.X(i * 2 + 1), lo.Y(), Shade(caveRock[i], -1), 5, true);
  }
  lo.Row++;
  // Paved ground: cobbles, flagstones, bricks in a few colours.
  const TRgb paving[6] = {kStone, {176, 160, 136}, {168, 104, 88}, {120, 136, 152},
                          {200, 192, 168}, {104, 96, 96}};
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, CobbleTex(paving[i]));
  lo.Row++;
  for (int i = 0; i < 6; ++i)
    Masonry(lo.C, lo.X(i), lo.Y(), paving[i], 8, false);
  lo.Row++;
  // Castle walls: top, face, windows, gate.
  for (int r = 0; r < 2; ++r) {
    // Two wall rows, grey then sandstone. Each row holds a plain wall, an arched opening, a
    // battlement, a two-chip gate and a wall top.
    const TRgb stone = r == 0 ? Shade(kStone, 1) : TRgb{176, 152, 120};
    Masonry(lo.C, lo.X(0), lo.Y(), stone, 4, true);
    Masonry(lo.C, lo.X(1), lo.Y(), stone, 4, true);
    lo.C.Fill(lo.X(1) + 5, lo.Y() + 3, 6, 10, kOutline);
    lo.C.Ellipse(lo.X(1) + 5, lo.Y() + 1, 6, 5, kOutline);
    Masonry(lo.C, lo.X(2), lo.Y(), stone, 4, true);
    lo.C.Fill(lo.X(2), lo.Y(), 16, 4, Shade(stone, 2));
    // Battlement notches 3 pixels wide at x 0, 6 and 12.
    for (int i = 0; i < 16; i += 6)
      lo.C.Fill(lo.X(2) + i, lo.Y(), 3, 2, kOutline);
    Masonry(lo.C, lo.X(3), lo.Y(), stone, 4, true);
    lo.C.Fill(lo.X(3) + 3, lo.Y() + 4, 13, 12, Shade(kWood, -2));
    lo.C.Ellipse(lo.X(3) + 3, lo.Y(), 26, 10, Shade(kWood, -2));
    Masonry(lo.C, lo.X(4), lo.Y(), stone, 4, true);
    lo.C.Fill(lo.X(4), lo.Y() + 4, 13, 12, Shade(kWood, -2));
    // The gate arch spans both chips. Chip 4's Masonry erases the part drawn from chip 3, so the
    // same ellipse (X(4) − 13 equals X(3) + 3) is drawn again after it.
    lo.C.Ellipse(lo.X(4) - 13, lo.Y(), 26, 10, Shade(kWood, -2));
    // A dark line across both gate chips at y 8 goes on last, over both door leaves.
    lo.C.Fill(lo.X(3) + 3, lo.Y() + 8, 26, 1, kOutline);
    Texture(lo.C, lo.X(5), lo.Y(), 16, 16, WallTopTex());
    lo.C.Frame(lo.X(5), lo.Y(), 16, 16, stone);
    lo.Row++;
  }
  // Fields and farmland.
  for (int i = 0; i < 6; ++i) {
    // Chip 2 is ploughed earth with a furrow every 4 rows; the others are crops with a dirt furrow
    // every 4 columns. The lambda captures i and crop by reference, and Texture uses them before
    // the loop moves on.
    const TRgb crop[6] = {{216, 184, 72}, {104, 160, 56}, {136, 96, 56},
                          {200, 88, 64},  {120, 176, 96}, {232, 216, 120}};
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      if (i == 2)
        return y % 4 == 0 ? Shade(kDirt, -2) : kDirt;
      return x % 4 == 0 ? Shade(kDirt, -1) : Speckle(crop[i], x, y, 40 + i, 0.25, 0.15);
    });
  }
  lo.Row++;
  // Special ground: lava, poison, ice, crystal, magic circle, ash.
  const TTex special[6] = {
      [](int x, int y) {
        // Masked coordinates keep the bright lava spots repeating per chip.
        return Noise(x & 15, y & 15, 50) > 0.7 ? TRgb{248, 200, 64} : TRgb{216, 72, 32};
      },
      [](int x, int y) { return Speckle({136, 64, 160}, x, y, 51, 0.2, 0.2); },
      [](int x, int y) { return (x + y) % 9 == 0 ? kSnow : TRgb{168, 216, 240}; },
      [](int x, int y) { return ((x ^ y) & 4) ? TRgb{176, 144, 232} : TRgb{128, 104, 200}; },
      [](int x, int y) {
        // Magic circle: rings of radius 6 and 3 around the chip centre, about 1.6 and 1.2 pixels
        // wide.
        const double r = std::hypot(x - 7.5, y - 7.5);
        return std::abs(r - 6) < 0.8 || std::abs(r - 3) < 0.6 ? TRgb{240, 224, 128}
                                                              : TRgb{72, 64, 96};
      },
      [](int x, int y) { return Speckle({88, 80, 80}, x, y, 55, 0.3, 0.1); }};
  // The crystal chip tests bit 2 of x ^ y, which gives a chequer of 4 × 4 blocks.
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, special[i]);
  lo.Row++;
  // Still water and shoreline pieces for lakes drawn by hand.
  for (int i = 0; i < 6; ++i) {
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      // Chip 0 is open water, and chips 1 to 4 have a 4-pixel sand edge on the top, bottom, left
      // and right. Chip 5 is water with sand scattered along the diagonals (x + y) % 7 == 0.
      const bool land = (i == 1 && y < 4) || (i == 2 && y > 11) || (i == 3 && x < 4) ||
                        (i == 4 && x > 11) || (i == 5 && (x + y) % 7 == 0);
      return land ? Speckle(kSand, x, y, 60, 0.2, 0.1) : WaterAt(Shade(kWater, -1), x, y, 0);
    });
  }
  lo.Row++;
  // Transitions between grass and the other grounds, half and half.
  const TTex halves[3] = {dirt, sand, SpeckTex(kSnow, 25)};
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      // Even chips split top from bottom and odd chips left from right, near pixel 8. The noise
      // test adds 0 or 1 per column or row, so the line steps by a pixel: where it is above 0.5
      // the other ground starts at 7, otherwise at 8. Chips 0–1 meet dirt, 2–3 sand and 4–5 snow.
      const bool other = i % 2 == 0 ? y + (TileNoise(x, 0, 70) > 0.5) >= 8
                                    : x + (TileNoise(0, y, 71) > 0.5) >= 8;
      return other ? halves[i / 2](x, y) : grass(x, y);
    });
  lo.Row++;
  // The rest: ground in more colours, for painting regions by hand.
  const TRgb tints[] = {{120, 176, 88}, {72, 152, 96},  {152, 176, 72}, {184, 160, 104},
                        {152, 120, 96}, {200, 184, 160}, {120, 112, 104}, {160, 168, 120},
                        {96, 136, 72},  {208, 200, 176}, {112, 88, 72},  {176, 184, 192},
                        {136, 152, 104}, {184, 136, 88}, {88, 120, 80},  {224, 216, 200},
                        {144, 104, 80}, {104, 112, 120}};
  // Fills rows 19..23 with 30 chips cycling through the 18 tints. Rows 20 and 22, where i / 6 is
  // odd, also get tufts.
  for (int i = 0; lo.Row < 24; ++i) {
    Texture(lo.C, lo.X(i % 6), lo.Y(), 16, 16, SpeckTex(tints[i % 18], 80 + i));
    if (i / 6 % 2 == 1)
      Tufts(lo.C, lo.X(i % 6), lo.Y(), tints[i % 18], 90 + i);
    if (i % 6 == 5)
      lo.Row++;
  }
  PlaceLower(c, lo.C);

  // Upper chips; chip 0 stays empty.
  TPaletteSpace up;
  // Upper chip 0 is left untouched as the empty chip, so the first row starts at column 1.
  RoundTree(up.C, up.X(1), up.Y(), kLeaf);
  PineTree(up.C, up.X(2), up.Y(), Shade(kLeaf, -1));
  RoundTree(up.C, up.X(3), up.Y(), {208, 128, 48});
  RoundTree(up.C, up.X(4), up.Y(), {232, 160, 184});
  PineTree(up.C, up.X(5), up.Y(), {192, 216, 224});
  up.Row++;
  Bush(up.C, up.X(0), up.Y(), kLeaf, kLeaf);
  Bush(up.C, up.X(1), up.Y(), kLeaf, {216, 48, 64});
  Rock(up.C, up.X(2), up.Y(), 0, kRock);
  Rock(up.C, up.X(3), up.Y(), 1, kRock);
  Rock(up.C, up.X(4), up.Y(), 2, Shade(kRock, 1));
  Crystal(up.C, up.X(5), up.Y(), {128, 192, 240});
  up.Row++;
  // The 32 × 32 trees at columns 0, 2 and 4 fill rows 2 and 3.
  RoundTree(up.C, up.X(0), up.Y(), kLeaf, 32, 32);
  RoundTree(up.C, up.X(2), up.Y(), Shade(kLeaf, -2), 32, 32);
  RoundTree(up.C, up.X(4), up.Y(), {200, 120, 56}, 32, 32);
  up.Row += 2;
  for (int i = 0; i < 6; ++i)
    Fence(up.C, up.X(i), up.Y(), i, kWood);
  up.Row++;
  for (int i = 0; i < 6; ++i)
    Fence(up.C, up.X(i), up.Y(), i, kStone);
  up.Row++;
  for (int i = 0; i < 6; ++i)
    Plant(up.C, up.X(i), up.Y(), i);
  up.Row++;
  Sign(up.C, up.X(0), up.Y());
  Grave(up.C, up.X(1), up.Y());
  Well(up.C, up.X(2), up.Y());
  Barrel(up.C, up.X(3), up.Y());
  Crate(up.C, up.X(4), up.Y());
  Cactus(up.C, up.X(5), up.Y());
  up.Row++;
  House(up.C, up.X(0), up.Y(), kRoofRed, kWall);
  House(up.C, up.X(3), up.Y(), kRoofBlue, {200, 200, 208});
  up.Row += 3;
  House(up.C, up.X(0), up.Y(), kRoofGreen, {216, 192, 152});
  House(up.C, up.X(3), up.Y(), {120, 88, 64}, kWall);
  up.Row += 3;
  Pillar(up.C, up.X(0), up.Y(), kStone);
  Pillar(up.C, up.X(1), up.Y(), Shade(kStone, -2));
  Statue(up.C, up.X(2), up.Y());
  Shelf(up.C, up.X(3), up.Y(), false); // a market stall of pots
  // These 16 × 32 trees share rows 14 and 15 with the two-chip pillars, statue and shelf.
  RoundTree(up.C, up.X(4), up.Y(), kLeaf, 16, 32);
  RoundTree(up.C, up.X(5), up.Y(), {232, 160, 184}, 16, 32);
  up.Row += 2;
  Chest(up.C, up.X(0), up.Y(), false);
  Chest(up.C, up.X(1), up.Y(), true);
  Crystal(up.C, up.X(2), up.Y(), {232, 96, 128});
  Crystal(up.C, up.X(3), up.Y(), {96, 224, 144});
  Lamp(up.C, up.X(4), up.Y());
  Pot(up.C, up.X(5), up.Y(), {184, 112, 72});
  up.Row++;
  // Bridge rails, logs and stumps.
  for (int i = 0; i < 6; ++i) {
    const int x = up.X(i), y = up.Y();
    // Cases 0..3 are rails along one edge: top with a post, bottom with a post, left, and right.
    // Case 4 is a log with a light end at its right, and case 5 a stump.
    switch (i) {
    case 0:
      up.C.Fill(x, y + 1, 16, 2, kWood);
      up.C.Fill(x + 2, y, 2, 5, kWood);
      break;
    case 1:
      up.C.Fill(x, y + 13, 16, 2, kWood);
      up.C.Fill(x + 12, y + 11, 2, 5, kWood);
      break;
    case 2:
      up.C.Fill(x + 1, y, 2, 16, kWood);
      break;
    case 3:
      up.C.Fill(x + 13, y, 2, 16, kWood);
      break;
    case 4:
      up.C.Ellipse(x + 1, y + 8, 14, 7, kTrunk);
      up.C.Ellipse(x + 10, y + 8, 5, 7, Shade(kWood, 2));
      break;
    case 5:
      up.C.Ellipse(x + 3, y + 7, 10, 8, kTrunk);
      up.C.Ellipse(x + 4, y + 7, 8, 4, Shade(kWood, 2));
      break;
    }
    up.C.Outline(x, y, 16, 16, kOutline);
  }
  up.Row++;
  // The remaining rows: trees and rocks in more colours.
  const TRgb leaves[] = {{64, 160, 80}, {40, 112, 72}, {152, 176, 64}, {216, 104, 48},
                         {184, 64, 48}, {96, 144, 120}};
  // Fills rows 18..23 with 36 chips. kind cycles round tree, pine, bush by row, and the colour
  // index shifts by one each row. In the bush rows, odd chips get snow-coloured berries.
  for (int i = 0; up.Row < 24; ++i) {
    const int kind = (i / 6) % 3;
    const TRgb col = leaves[(i + i / 6) % 6];
    if (kind == 0)
      RoundTree(up.C, up.X(i % 6), up.Y(), col);
    else if (kind == 1)
      PineTree(up.C, up.X(i % 6), up.Y(), col);
    else
      Bush(up.C, up.X(i % 6), up.Y(), col, i % 2 ? kSnow : col);
    if (i % 6 == 5)
      up.Row++;
  }
  PlaceUpper(c, up.C);
  return c;
}

TCanvas DrawTownChipSet() {
  // Same sheet layout as the field set.
  TCanvas c(480, 256);
  const TTex grass = GrassTex(), dirt = SpeckTex(kDirt, 23);
  const TRgb floorWood{176, 128, 80};
  // Repeats the horizontal seams and staggered joints of Planks, without the lit board edge, from
  // masked coordinates. It therefore tiles across the 48-pixel autotile patches where it serves as
  // Outer ground.
  const TTex woodFloor = [floorWood](int x, int y) {
    TRgb px = Speckle(floorWood, x, y, 43, 0.12, 0.08);
    if ((y & 15) % 4 == 3)
      px = Shade(floorWood, -3);
    if ((x & 15) == ((((y & 15) / 4) * 5 + 3) & 15))
      px = Shade(floorWood, -2);
    return px;
  };

  // Sea A: a canal in stone walls; sea B: a pond with grassy banks.
  TSeaStyle canal{CobbleTex(kStone), Shade(kStone, 3)};
  // The canal's second value is its foam, a light stone shade. The open-water centres use the pond
  // style.
  TSeaStyle pond{grass, Shade(kWater, 4)};
  DrawSeaKind(c, 0, canal);
  DrawSeaKind(c, 48, pond);
  DrawSeaCentres(c, pond);
  // The fountain, flame and darker sparkles replace the waterfall, whirlpool and sparkles of the
  // field set.
  DrawFountain(c, 48);
  DrawFlame(c, 64);
  DrawSparkles(c, 80, Shade(kWater, -1));

  TAutoTile tiles[12];
  // The lawn links to the flower bed, whose border is grass.
  tiles[0] = {{grass, dirt, {}, false, 3, 1.6, false}, 3};                            // lawn
  tiles[1] = {{CobbleTex(kStone), dirt, {}, false, 3, 1.2, false}};                    // cobbles
  tiles[2] = {{CobbleTex({184, 112, 88}), dirt, {}, false, 3, 1.2, false}};           // bricks
  tiles[3] = {{FlowerBedTex(), grass, {}, false, 3, 1.4, false}};                     // flower bed
  // The only kind here with Shadow, which darkens the inner side of its edge.
  tiles[4] = {{HedgeTex(), grass, {}, false, 3, 0.8, true}};                          // hedge
  // Carpets use Jitter 0 for exact edges, with a gold rim between carpet and wood floor.
  tiles[5] = {{CarpetTex({168, 40, 48}), woodFloor, kGold, true, 3, 0.0, false}};    // red carpet
  tiles[6] = {{CarpetTex({48, 72, 152}), woodFloor, kGold, true, 3, 0.0, false}};    // blue carpet
  // The wall top uses a narrower band of 2 and a light rim.
  tiles[7] = {{WallTopTex(), woodFloor, {200, 184, 152}, true, 2, 0.0, false}};      // wall top
  tiles[8] = {{SpeckTex({216, 200, 144}, 27), dirt, {}, false, 3, 1.8, false}};      // sand
  tiles[9] = {{SpeckTex(kSnow, 25), dirt, {}, false, 3, 1.8, false}};                // snow
  // A chequered floor of 4-pixel squares from masked coordinates.
  tiles[10] = {{[](int x, int y) {
                  return ((x & 15) / 4 + (y & 15) / 4) % 2 ? TRgb{224, 224, 232}
                                                           : TRgb{64, 64, 80};
                },
                woodFloor,
                kOutline,
                true,
                3,
                0.0,
                false}}; // chequered floor
  tiles[11] = {{SwampTex(), grass, {}, false, 3, 1.6, false}}; // mud
  for (int a = 0; a < 12; ++a)
    DrawAutoTile(c, a, tiles[a]);
  DrawLinkCells(c, tiles);

  TPaletteSpace lo;
  GroundRow(lo, grass, kGrass, {232, 72, 96}, {248, 232, 96});
  GroundRow(lo, dirt, kDirt, {248, 232, 96}, kSnow);
  // Floors: wood in several tones, vertical and horizontal boards.
  const TRgb woods[6] = {floorWood, {152, 104, 64}, {200, 160, 104},
                         {120, 80, 56}, {184, 144, 112}, {144, 112, 88}};
  // Row 2 holds horizontal boards, and row 3 the same tones with vertical boards.
  for (int i = 0; i < 6; ++i)
    Planks(lo.C, lo.X(i), lo.Y(), woods[i], false);
  lo.Row++;
  for (int i = 0; i < 6; ++i)
    Planks(lo.C, lo.X(i), lo.Y(), woods[i], true);
  lo.Row++;
  // Tiled floors.
  const TRgb tileA[6] = {{224, 216, 200}, {192, 192, 200}, {200, 168, 136},
                         {160, 184, 200}, {216, 200, 168}, {168, 152, 152}};
  // The first three chips have 8-pixel squares and the last three 4-pixel squares.
  for (int i = 0; i < 6; ++i)
    Tiles(lo.C, lo.X(i), lo.Y(), tileA[i], Shade(tileA[i], -2), i < 3 ? 8 : 4);
  lo.Row++;
  // Walls: plaster, brick, stone, wood; plain and with a window.
  const TRgb walls[3] = {kWall, kBrick, kStone};
  // A pair per wall material, plain and with a window. Plaster is speckled with a dark bottom
  // line; brick and stone are running-bond masonry with 4-pixel courses.
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 2; ++k) {
      const int x = lo.X(i * 2 + k), y = lo.Y();
      if (i == 0)
        Texture(lo.C, x, y, 16, 16, [&](int a, int b) {
          return b == 15 ? Shade(kWall, -3) : Speckle(kWall, a, b, 93, 0.1, 0.05);
        });
      else
        Masonry(lo.C, x, y, walls[i], 4, true);
      if (k == 1)
        Window(lo.C, x, y, kWood);
    }
  }
  lo.Row++;
  // Wall tops and skirting for rooms: a 3 × 2 room corner set, twice.
  for (int set = 0; set < 2; ++set) {
    const TRgb wall = set == 0 ? kWall : Shade(kStone, 1);
    for (int i = 0; i < 3; ++i) {
      const int x = lo.X(set * 3 + i);
      Texture(lo.C, x, lo.Y(), 16, 16, WallTopTex());
      lo.C.Fill(x, lo.Y() + 13, 16, 3, Shade(wall, -1));
      if (i == 0)
        lo.C.Fill(x, lo.Y(), 3, 16, Shade(wall, -1));
      if (i == 2)
        lo.C.Fill(x + 13, lo.Y(), 3, 16, Shade(wall, -1));
      Texture(lo.C, x, lo.Y(1), 16, 16, [&](int a, int b) {
        return b > 12 ? Shade(wall, -3) : Speckle(wall, a, b, 94, 0.1, 0.05);
      });
    }
  }
  lo.Row += 2;
  // Doors and openings in walls.
  for (int i = 0; i < 6; ++i) {
    const int x = lo.X(i), y = lo.Y();
    const TRgb wall = walls[i % 3];
    // i % 3 picks plaster, brick or stone. Chips 0..2 hold doors, chip 2 arched; chips 3..5 hold
    // open doorways with round tops.
    if (i % 3 == 0)
      Texture(lo.C, x, y, 16, 16, [&](int a, int b) { return Speckle(kWall, a, b, 95, 0.1, 0.05); });
    else
      Masonry(lo.C, x, y, wall, 4, true);
    if (i < 3)
      Door(lo.C, x, y, Shade(kWood, -1), i == 2);
    else {
      lo.C.Fill(x + 3, y + 3, 10, 13, kOutline);
      lo.C.Ellipse(x + 3, y, 10, 7, kOutline);
    }
  }
  lo.Row++;
  // Stairs and steps.
  Stairs(lo.C, lo.X(0), lo.Y(), kStone, false);
  Stairs(lo.C, lo.X(1), lo.Y(), kStone, true);
  Stairs(lo.C, lo.X(2), lo.Y(), floorWood, false);
  Stairs(lo.C, lo.X(3), lo.Y(), floorWood, true);
  Ladder(lo.C, lo.X(4), lo.Y(), Shade(kStone, -2));
  Texture(lo.C, lo.X(5), lo.Y(), 16, 16, woodFloor);
  lo.C.Fill(lo.X(5) + 3, lo.Y() + 3, 10, 10, kOutline);
  lo.Row++;
  // Paving and roads.
  const TRgb paving[6] = {kStone, {176, 160, 136}, {168, 104, 88}, {120, 136, 152},
                          {200, 192, 168}, {104, 96, 96}};
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, CobbleTex(paving[i]));
  lo.Row++;
  // Odd chips use running bond and even chips stacked slabs, unlike the field set, where all
  // flagstones are stacked.
  for (int i = 0; i < 6; ++i)
    Masonry(lo.C, lo.X(i), lo.Y(), paving[i], 8, i % 2 == 1);
  lo.Row++;
  // Roofs seen from the street: six colours.
  const TRgb roofs[6] = {kRoofRed, kRoofBlue, kRoofGreen, {120, 88, 64}, {104, 104, 120},
                         {200, 144, 64}};
  // The same shingle pattern as House, one chip per colour.
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      TRgb px = y % 4 == 3 ? Shade(roofs[i], -2) : roofs[i];
      if ((x + (y / 4) * 3) % 6 == 0)
        px = Shade(roofs[i], -1);
      return px;
    });
  lo.Row++;
  for (int i = 0; i < 6; ++i) { // roof ridges and eaves
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      (void)x;
      // Even chips are ridges lit along the top 4 rows, and odd chips eaves darkened along the
      // bottom 4. roofs[i / 2] pairs them, so only the first three roof colours appear here.
      if (i % 2 == 0)
        return y < 4 ? Shade(roofs[i / 2], 2) : (y % 4 == 3 ? Shade(roofs[i / 2], -2) : roofs[i / 2]);
      return y > 11 ? Shade(roofs[i / 2], -4) : (y % 4 == 3 ? Shade(roofs[i / 2], -2) : roofs[i / 2]);
    });
  }
  lo.Row++;
  // Bridges over the canal.
  for (int i = 0; i < 6; ++i)
    Bridge(lo.C, lo.X(i), lo.Y(), i & 1, i < 2 ? kWood : (i < 4 ? kStone : kBrick), false);
  lo.Row++;
  // Tatami, straw and stone floors.
  for (int i = 0; i < 6; ++i)
    Texture(lo.C, lo.X(i), lo.Y(), 16, 16, [&](int x, int y) {
      switch (i) {
      case 0:
      case 1: {
        const TRgb t{200, 200, 128};
        // Chips 0 and 1 are tatami mats, one per orientation: border lines on two opposite edges
        // and alternating stripes between them.
        if ((i == 0 ? y : x) == 0 || (i == 0 ? y : x) == 15)
          return TRgb{72, 96, 56};
        return (i == 0 ? x : y) % 2 ? Shade(t, -1) : t;
      }
      case 2:
        return Speckle({216, 192, 112}, x, y, 97, 0.3, 0.2);
      case 3:
        return Speckle({96, 96, 104}, x, y, 98, 0.2, 0.1);
      case 4:
        // Pale pixels where (x/2 + y/2) % 3 == 0 form diagonal bands of 2 × 2 squares.
        return ((x / 2 + y / 2) % 3 == 0) ? TRgb{232, 232, 240} : TRgb{200, 200, 216};
      default:
        return Speckle({136, 120, 104}, x, y, 99, 0.2, 0.1);
      }
    });
  lo.Row++;
  // Market ground: planted beds, shadows, puddles, mats.
  for (int i = 0; i < 6; ++i) {
    const int x = lo.X(i), y = lo.Y();
    Texture(lo.C, x, y, 16, 16, dirt);
    switch (i) {
    case 0:
      lo.C.Fill(x + 1, y + 1, 14, 14, Shade(kDirt, -2));
      // Three tuft sets with seeds 100..102 over a darker bed.
      for (int k = 0; k < 3; ++k)
        Tufts(lo.C, x, y, kGrass, 100 + k);
      break;
    case 1:
      lo.C.Fill(x, y, 16, 6, Shade(kDirt, -2));
      break;
    case 2:
      lo.C.Ellipse(x + 2, y + 4, 12, 8, Shade(kWater, 1));
      break;
    case 3:
      Rug(lo.C, x, y, {168, 40, 48});
      break;
    case 4:
      Rug(lo.C, x, y, {48, 72, 152});
      break;
    case 5:
      Pebbles(lo.C, x, y, kStone, 101, 6);
      break;
    }
  }
  lo.Row++;
  // The rest: plain floors and grounds in more colours.
  const TRgb tints[] = {{200, 176, 144}, {176, 152, 120}, {152, 136, 120}, {216, 208, 192},
                        {184, 120, 96},  {136, 152, 168}, {120, 168, 96},  {168, 184, 120},
                        {224, 200, 168}, {104, 96, 88},   {192, 168, 184}, {160, 128, 104}};
  // Fills rows 17..23 with 42 chips, cycling 12 tints: speckled ground on rows 17, 19, 21 and 23,
  // and 8-pixel tiles on rows 18, 20 and 22.
  for (int i = 0; lo.Row < 24; ++i) {
    const TRgb t = tints[i % 12];
    if (i / 6 % 2 == 0)
      Texture(lo.C, lo.X(i % 6), lo.Y(), 16, 16, SpeckTex(t, 110 + i));
    else
      Tiles(lo.C, lo.X(i % 6), lo.Y(), t, Shade(t, -1), 8);
    if (i % 6 == 5)
      lo.Row++;
  }
  PlaceLower(c, lo.C);

  TPaletteSpace up;
  // Chip 0 stays empty, as in the field set.
  Table(up.C, up.X(1), up.Y(), 16);
  Chair(up.C, up.X(2), up.Y(), true);
  Chair(up.C, up.X(3), up.Y(), false);
  Barrel(up.C, up.X(4), up.Y());
  Crate(up.C, up.X(5), up.Y());
  up.Row++;
  Bed(up.C, up.X(0), up.Y(), {200, 64, 72});
  Bed(up.C, up.X(1), up.Y(), {72, 104, 184});
  Shelf(up.C, up.X(2), up.Y(), true);
  Shelf(up.C, up.X(3), up.Y(), false);
  Clock(up.C, up.X(4), up.Y());
  Pillar(up.C, up.X(5), up.Y(), Shade(kStone, 1));
  // The beds, shelves, clock and pillar are two chips tall, hence the step of 2.
  up.Row += 2;
  Table(up.C, up.X(0), up.Y(), 32);
  Table(up.C, up.X(2), up.Y(), 32);
  // The cloth crosses the seam between the two chips of the second table.
  up.C.Fill(up.X(2) + 10, up.Y() + 4, 12, 2, kSnow); // a cloth
  Stove(up.C, up.X(4), up.Y());
  Cauldron(up.C, up.X(5), up.Y());
  up.Row++;
  // A three-piece counter: left end, middle, right end.
  Counter(up.C, up.X(0), up.Y(), 0);
  Counter(up.C, up.X(1), up.Y(), 1);
  Counter(up.C, up.X(2), up.Y(), 2);
  for (int i = 0; i < 3; ++i)
    ShopSign(up.C, up.X(3 + i), up.Y(), i);
  up.Row++;
  ShopSign(up.C, up.X(0), up.Y(), 3);
  Door(up.C, up.X(1), up.Y(), kWood, false);
  Door(up.C, up.X(2), up.Y(), Shade(kStone, -1), true);
  Window(up.C, up.X(3), up.Y(), kWood);
  Window(up.C, up.X(4), up.Y(), Shade(kStone, -2));
  Lamp(up.C, up.X(5), up.Y());
  up.Row++;
  for (int i = 0; i < 6; ++i)
    Fence(up.C, up.X(i), up.Y(), i, kWood);
  up.Row++;
  for (int i = 0; i < 6; ++i)
    Fence(up.C, up.X(i), up.Y(), i, Shade(kOutline, 3));
  up.Row++;
  House(up.C, up.X(0), up.Y(), kRoofRed, kWall);
  House(up.C, up.X(3), up.Y(), kRoofBlue, {200, 200, 208});
  up.Row += 3;
  House(up.C, up.X(0), up.Y(), kRoofGreen, {216, 192, 152});
  House(up.C, up.X(3), up.Y(), {200, 144, 64}, kWall);
  up.Row += 3;
  Pot(up.C, up.X(0), up.Y(), {184, 112, 72});
  Pot(up.C, up.X(1), up.Y(), {96, 120, 168});
  Chest(up.C, up.X(2), up.Y(), false);
  Chest(up.C, up.X(3), up.Y(), true);
  Well(up.C, up.X(4), up.Y());
  Sign(up.C, up.X(5), up.Y());
  up.Row++;
  for (int i = 0; i < 6; ++i)
    Plant(up.C, up.X(i), up.Y(), i);
  up.Row++;
  RoundTree(up.C, up.X(0), up.Y(), kLeaf);
  Bush(up.C, up.X(1), up.Y(), kLeaf, {216, 48, 64});
  RoundTree(up.C, up.X(2), up.Y(), {232, 160, 184});
  Pot(up.C, up.X(3), up.Y(), {200, 96, 64});
  Grave(up.C, up.X(4), up.Y());
  Crystal(up.C, up.X(5), up.Y(), {128, 192, 240});
  up.Row++;
  Statue(up.C, up.X(0), up.Y());
  Pillar(up.C, up.X(1), up.Y(), kStone);
  // The big tree covers columns 2..3 over rows 17 and 18, beside the two-chip statue, pillar, bed
  // and shelf.
  RoundTree(up.C, up.X(2), up.Y(), kLeaf, 32, 32);
  Bed(up.C, up.X(4), up.Y(), {96, 160, 96});
  Shelf(up.C, up.X(5), up.Y(), true);
  up.Row += 2;
  // Rugs and cushions, drawn over any floor.
  const TRgb rugs[6] = {{168, 40, 48}, {48, 72, 152}, {64, 128, 72},
                        {160, 112, 40}, {120, 56, 136}, {200, 200, 208}};
  // One row of rugs, as upper chips laid over any floor.
  for (int i = 0; i < 6; ++i)
    Rug(up.C, up.X(i), up.Y(), rugs[i]);
  up.Row++;
  // The remaining rows: crates, barrels, pots and sacks in many colours.
  for (int i = 0; up.Row < 24; ++i) {
    const int x = up.X(i % 6), y = up.Y();
    // i % 4 cycles barrel, crate, pot and sack; with six chips per row, the cycle shifts by two
    // each row. Pots take the rug colours in order, and sacks one of three sand shades.
    switch (i % 4) {
    case 0:
      Barrel(up.C, x, y);
      break;
    case 1:
      Crate(up.C, x, y);
      break;
    case 2:
      Pot(up.C, x, y, rugs[(i / 4) % 6]);
      break;
    default:
      up.C.Ellipse(x + 3, y + 4, 10, 11, Shade(kSand, -(i % 3)));
      up.C.Fill(x + 6, y + 3, 4, 2, kTrunk);
      up.C.Outline(x, y, 16, 16, kOutline);
      break;
    }
    if (i % 6 == 5)
      up.Row++;
  }
  PlaceUpper(c, up.C);
  return c;
}

} // namespace rtp
