// The system graphic, title and game-over screens, battle backdrops,
// monsters, a battle animation sheet, a panorama and a picture.
#include <cmath>

#include "Materials.h"

namespace rtp {
namespace {

// Paints every picture material except the tilesets and the character and face sheets, each into a
// fresh TCanvas of a fixed size. Gradient, Hills, Stars and Castle are scenery helpers shared by
// the public Draw functions. Later drawing calls paint over earlier ones, so each function orders
// its layers from back to front. kInk is the dark colour used for doors, facial features and
// monster outlines.
const TRgb kInk{40, 32, 40};

// Splits the rectangle into steps horizontal bands of equal colour. t is 0 for the top band and 1
// for the last band, so steps must be at least 2. For h = 32 and steps = 8, rows 0 to 3 get t = 0
// and rows 28 to 31 get t = 1.
void Gradient(TCanvas &c, int x, int y, int w, int h, TRgb top, TRgb bottom, int steps = 12) {
  for (int j = 0; j < h; ++j) {
    const double t = std::floor(j * steps / static_cast<double>(h)) / (steps - 1);
    c.Fill(x, y + j, w, 1, Mix(top, bottom, t));
  }
}

// Fills every column from a wavy top line down to the canvas bottom. The first sine term raises
// the top by 0 to amp, and the second adds up to ±0.3 amp. So the top stays between y0 − 1.3 amp
// and y0 + 0.3 amp; for y0 = 205 and amp = 20 that is 179 to 211.
void Hills(TCanvas &c, int y0, int amp, double freq, double phase, TRgb colour) {
  for (int x = 0; x < c.Width(); ++x) {
    const int top = y0 - static_cast<int>(amp * (0.5 + 0.5 * std::sin(x * freq + phase)) +
                                          amp * 0.3 * std::sin(x * freq * 2.7 + phase * 2));
    c.Fill(x, top, 1, c.Height() - top, colour);
  }
}

// Places 60 single pixels, with x scaled by the canvas width and y scaled by h. When the third
// Noise value is above 0.7 the pixel is white; otherwise it is pale blue.
void Stars(TCanvas &c, int h, uint32_t seed) {
  for (int i = 0; i < 60; ++i) {
    const int x = static_cast<int>(Noise(i, 0, seed) * c.Width());
    const int y = static_cast<int>(Noise(i, 1, seed) * h);
    c.Put(x, y, Noise(i, 2, seed) > 0.7 ? TRgb{255, 255, 255} : TRgb{176, 184, 224});
  }
}

// (x, y) is near the top left of the curtain wall, and the towers reach 10 pixels left of x and 10
// right of x + 100. Every part ends at y + 80. The pointed roofs rise to y − 20 on the side towers
// and to y − 45 on the keep.
void Castle(TCanvas &c, int x, int y, TRgb stone) {
  c.Fill(x, y + 30, 100, 50, stone);
  for (int i = 0; i < 100; i += 10)
    c.Fill(x + i, y + 25, 6, 5, stone);
  for (int tx : {-10, 85}) {
    c.Fill(x + tx, y + 5, 25, 75, Shade(stone, 1));
    c.Triangle(x + tx - 3, y + 6, x + tx + 28, y + 6, x + tx + 12.5, y - 20, {120, 48, 72});
  }
  c.Fill(x + 35, y - 10, 30, 90, Shade(stone, 1));
  c.Triangle(x + 32, y - 9, x + 68, y - 9, x + 50, y - 45, {120, 48, 72});
  c.Fill(x + 42, y + 55, 16, 25, kInk);
  c.Ellipse(x + 42, y + 48, 16, 14, kInk);
  for (int wx : {-2, 45, 93})
    c.Fill(x + wx, y + 20, 4, 7, {248, 216, 120});
}

} // namespace

TCanvas DrawSystemGraphic() {
  // Window background (0,0) 32 × 32, window frame (32,0) 32 × 32, cursor
  // (64,0) two frames of 32 × 32, arrows (128,0), a shadow colour (128,32),
  // and twenty text colours of 8 × 8 from (0,48).
  TCanvas c(160, 80);
  Gradient(c, 0, 0, 32, 32, {64, 96, 200}, {24, 32, 104}, 8);
  c.Fill(32, 0, 32, 32, {24, 32, 104});
  c.Frame(32, 0, 32, 32, {248, 248, 248});
  c.Frame(33, 1, 30, 30, {168, 176, 200});
  c.Frame(34, 2, 28, 28, {88, 96, 136});
  // The cleared area covers x 35..60 and y 3..28, which lies just inside the third frame at (34,
  // 2).
  for (int y = 3; y < 29; ++y)
    for (int x = 35; x < 61; ++x)
      c.Clear(x, y); // the middle shows the background
  // Frame 0 has a pale yellow edge and frame 1 a white edge. Each gets a darker inner ring and a
  // blue fill.
  for (int f = 0; f < 2; ++f) {
    const TRgb edge = f == 0 ? TRgb{248, 232, 160} : TRgb{248, 248, 248};
    c.Frame(64 + 32 * f, 0, 32, 32, edge);
    c.Frame(65 + 32 * f, 1, 30, 30, Shade(edge, -2));
    c.Fill(66 + 32 * f, 2, 28, 28, f == 0 ? TRgb{104, 120, 200} : TRgb{120, 136, 216});
  }
  c.Triangle(136, 2, 152, 2, 144, 10, {248, 248, 248});   // down
  c.Triangle(136, 22, 152, 22, 144, 14, {248, 248, 248}); // up
  c.Fill(128, 32, 32, 16, {16, 16, 24});
  const TRgb text[20] = {{248, 248, 248}, {160, 200, 248}, {248, 168, 120}, {168, 248, 168},
                         {248, 232, 120}, {176, 176, 176}, {248, 120, 120}, {200, 160, 248},
                         {120, 232, 232}, {248, 184, 216}, {216, 216, 168}, {144, 168, 200},
                         {232, 144, 72},  {120, 200, 96},  {208, 192, 64},  {120, 120, 136},
                         {200, 72, 72},   {152, 104, 216}, {72, 176, 184},  {216, 120, 168}};
  // Ten blocks per row, each 16 pixels wide, fill the 160-pixel width. Index i = 13 lands at (48,
  // 64), and the two rows fill y 48..79.
  for (int i = 0; i < 20; ++i)
    Gradient(c, (i % 10) * 16, 48 + (i / 10) * 16, 16, 16, text[i], Shade(text[i], -2), 4);
  return c;
}

TCanvas DrawTitle() {
  TCanvas c(320, 240);
  Gradient(c, 0, 0, 320, 240, {16, 16, 56}, {200, 104, 120}, 16);
  Stars(c, 110, 7);
  c.Disc(250, 50, 18, {248, 240, 208});
  // The second disc turns the moon into a crescent. Its colour is the gradient at t = 0.2, which
  // is exactly band 3 of 16: floor(45 × 16 / 240) = 3 and 3 / 15 = 0.2. That band covers rows 45
  // to 59, around this disc's centre.
  c.Disc(258, 45, 16, Mix(TRgb{16, 16, 56}, TRgb{200, 104, 120}, 0.2));
  Hills(c, 175, 40, 0.02, 1.0, {72, 56, 104});
  Castle(c, 110, 110, {96, 88, 128});
  // These nearer hills are drawn after the castle, so they hide its base, which ends at y 190.
  Hills(c, 205, 20, 0.035, 2.0, {40, 48, 72});
  Hills(c, 230, 10, 0.05, 0.5, {24, 32, 48});
  return c;
}

TCanvas DrawGameOver() {
  TCanvas c(320, 240);
  Gradient(c, 0, 0, 320, 240, {8, 0, 0}, {96, 16, 24}, 16);
  // A sword stuck in the ground.
  c.Fill(154, 110, 12, 4, {200, 168, 72});
  c.Fill(158, 114, 4, 70, {208, 208, 224});
  c.Fill(159, 114, 1, 70, {248, 248, 255});
  c.Fill(157, 90, 6, 20, {96, 56, 32});
  c.Disc(160, 88, 4, {200, 168, 72});
  // The hill line can rise to about y 182, over the lower part of the blade, which ends at y 184.
  Hills(c, 190, 6, 0.05, 0.0, {40, 8, 16});
  DrawText(c, 80, 40, "GAME OVER", {232, 216, 216}, 3);
  return c;
}

TCanvas DrawBackdropField() {
  TCanvas c(320, 160);
  Gradient(c, 0, 0, 320, 100, {88, 144, 232}, {184, 216, 248}, 10);
  for (int i = 0; i < 4; ++i)
    c.Ellipse(20 + i * 80, 15 + (i % 2) * 15, 50, 14, {248, 248, 255});
  Hills(c, 95, 20, 0.025, 0.3, {96, 136, 168});
  Hills(c, 110, 14, 0.04, 1.7, {72, 152, 72});
  // The ground band starts at 115 and paints over the part of the near hills below that row; those
  // hills can reach down to about 114.
  Gradient(c, 0, 115, 320, 45, {88, 168, 72}, {56, 120, 48}, 6);
  return c;
}

TCanvas DrawBackdropCave() {
  TCanvas c(320, 160);
  Gradient(c, 0, 0, 320, 160, {24, 20, 32}, {72, 60, 56}, 10);
  for (int i = 0; i < 12; ++i) {
    // Stalactites are spaced 27 pixels apart with up to 10 pixels of sideways jitter. Their tips
    // hang between y 20 and y 50.
    const double x = 10 + i * 27 + Noise(i, 0, 3) * 10;
    c.Triangle(x - 8, 0, x + 8, 0, x, 20 + Noise(i, 1, 3) * 30, {56, 48, 56});
  }
  Gradient(c, 0, 120, 320, 40, {88, 76, 68}, {48, 40, 40}, 5);
  // Six crystals point up from the floor at y 130 to y 96, spaced 55 pixels apart.
  for (int i = 0; i < 6; ++i)
    c.Triangle(30 + i * 55, 130, 48 + i * 55, 130, 39 + i * 55, 96, {128, 176, 232});
  return c;
}

TCanvas DrawBattleSheet() {
  // Ten 96 × 96 cells: a slash in five stages, then a burst of fire.
  TCanvas c(480, 192);
  // The top row holds five slash frames. Each frame's diagonal grows by 14 pixels of length, and
  // five lines offset by −2..2 pixels give it a white core and blue edges. For i = 0, len = 20, so
  // the core runs from (34, 34) to (62, 62) inside the cell.
  for (int i = 0; i < 5; ++i) {
    const int x0 = i * 96;
    const double len = 20 + i * 14;
    for (int t = -2; t <= 2; ++t)
      c.Line(x0 + 48 - static_cast<int>(len * 0.7) + t, 48 - static_cast<int>(len * 0.7),
             x0 + 48 + static_cast<int>(len * 0.7) + t, 48 + static_cast<int>(len * 0.7),
             t == 0 ? TRgb{255, 255, 255} : (std::abs(t) == 1 ? TRgb{200, 224, 255}
                                                               : TRgb{120, 160, 232}));
    // From the fourth frame on, six sparkles sit along the same diagonal at offsets −23 to +22.
    if (i >= 3)
      for (int k = 0; k < 6; ++k)
        c.Disc(x0 + 48 + (k - 3) * 9 + 4, 48 + (k - 3) * 9 + 4, 2, {255, 248, 200});
  }
  // The bottom row holds five fire frames of radius 10, 18, 26, 34 and 42. Three nested discs
  // whose centres move down by 2 pixels each give a hotter, lower core.
  for (int i = 0; i < 5; ++i) {
    const int x0 = i * 96, y0 = 96;
    const double r = 10 + i * 8;
    c.Disc(x0 + 48, y0 + 48, r, {216, 64, 24});
    c.Disc(x0 + 48, y0 + 50, r * 0.7, {248, 160, 48});
    c.Disc(x0 + 48, y0 + 52, r * 0.4, {255, 240, 160});
    // The last frame clears 40 pixels within ±r of the centre, so the burst looks as if it is
    // breaking up.
    if (i == 4)
      for (int k = 0; k < 40; ++k)
        c.Clear(x0 + 48 + static_cast<int>((Noise(k, 0, 9) - 0.5) * 2 * r),
                y0 + 48 + static_cast<int>((Noise(k, 1, 9) - 0.5) * 2 * r));
  }
  return c;
}

TCanvas DrawPanorama() {
  TCanvas c(320, 240);
  Gradient(c, 0, 0, 320, 240, {72, 128, 216}, {176, 208, 248}, 16);
  // Nine clouds, each made of a wide ellipse plus a smaller one above it and to the right. x lies
  // within 0..300 and y within 20..200.
  for (int i = 0; i < 9; ++i) {
    const int x = static_cast<int>(Noise(i, 0, 5) * 300), y = 20 + static_cast<int>(Noise(i, 1, 5) * 180);
    c.Ellipse(x, y, 60, 16, {240, 244, 252});
    c.Ellipse(x + 12, y - 8, 32, 16, {248, 250, 255});
  }
  return c;
}

TCanvas DrawPicture() {
  // A rolled-out map scroll.
  TCanvas c(160, 120);
  c.Fill(10, 10, 140, 100, {232, 216, 176});
  c.Fill(4, 6, 10, 108, {184, 144, 96});
  c.Fill(146, 6, 10, 108, {184, 144, 96});
  c.Ellipse(40, 30, 60, 40, {136, 184, 120});
  c.Ellipse(90, 55, 40, 30, {120, 168, 216});
  for (int i = 0; i < 8; ++i)
    c.Put(50 + i * 6, 80 - (i % 3) * 4, {184, 64, 48});
  c.Line(62, 48, 70, 56, {184, 48, 48});
  c.Line(70, 48, 62, 56, {184, 48, 48});
  // The border is drawn last so it stays on top of the rollers and the map marks.
  c.Frame(10, 10, 140, 100, {160, 120, 80});
  return c;
}

// Picks the drawing by comparing name with the monster constants. Any other name, including an
// unknown one, falls through to the wolf. Each monster has its own canvas size, and Outline is the
// final call each time.
TCanvas DrawMonster(const std::string &name) {
  if (name == kMonsterSlime) {
    TCanvas c(48, 40);
    c.Ellipse(2, 10, 44, 30, {72, 160, 232});
    c.Triangle(14, 14, 34, 14, 24, 0, {72, 160, 232});
    c.Ellipse(8, 14, 12, 8, {168, 216, 248});
    c.Fill(15, 22, 4, 6, kInk);
    c.Fill(29, 22, 4, 6, kInk);
    c.Fill(19, 31, 10, 2, kInk);
    c.Outline(0, 0, 48, 40, kInk);
    return c;
  }
  if (name == kMonsterBat) {
    TCanvas c(64, 40);
    c.Triangle(32, 16, 2, 6, 12, 30, {96, 64, 120});
    c.Triangle(32, 16, 62, 6, 52, 30, {96, 64, 120});
    c.Ellipse(22, 10, 20, 20, {120, 80, 144});
    c.Triangle(24, 12, 28, 12, 25, 4, {120, 80, 144});
    c.Triangle(36, 12, 40, 12, 39, 4, {120, 80, 144});
    c.Fill(27, 17, 3, 3, {248, 64, 64});
    c.Fill(34, 17, 3, 3, {248, 64, 64});
    c.Outline(0, 0, 64, 40, kInk);
    return c;
  }
  if (name == kMonsterGoblin) {
    TCanvas c(48, 64);
    const TRgb skin{120, 168, 72};
    c.Ellipse(12, 4, 24, 22, skin);
    c.Triangle(12, 12, 2, 8, 13, 18, skin);
    c.Triangle(36, 12, 46, 8, 35, 18, skin);
    c.Fill(14, 24, 20, 22, {136, 96, 56});
    c.Fill(16, 46, 6, 16, skin);
    c.Fill(26, 46, 6, 16, skin);
    c.Fill(8, 26, 6, 16, skin);
    c.Fill(34, 26, 6, 16, skin);
    c.Fill(38, 14, 4, 30, {152, 104, 56});
    c.Fill(18, 12, 4, 3, {248, 232, 64});
    c.Fill(27, 12, 4, 3, {248, 232, 64});
    c.Fill(20, 19, 8, 2, kInk);
    c.Outline(0, 0, 48, 64, kInk);
    return c;
  }
  TCanvas c(80, 56); // wolf
  const TRgb fur{136, 136, 152};
  c.Ellipse(14, 16, 50, 24, fur);
  c.Ellipse(52, 6, 22, 20, fur);
  c.Triangle(54, 8, 60, 8, 56, 0, fur);
  c.Triangle(62, 8, 68, 8, 66, 0, fur);
  c.Triangle(70, 14, 79, 18, 70, 22, fur);
  c.Triangle(16, 24, 2, 10, 10, 28, fur);
  for (int lx : {18, 28, 48, 58})
    c.Fill(lx, 36, 5, 18, Shade(fur, -1));
  c.Fill(62, 12, 3, 3, {248, 200, 64});
  c.Outline(0, 0, 80, 56, kInk);
  return c;
}

} // namespace rtp
