/*
 * Exercises TOrvaneSheet, an indexed-colour sheet whose pixels are palette indices and whose
 * ColorTable holds one packed 5-6-5 colour per palette entry. ColorTable is derived from Palette,
 * the two tones (each with a flash) and Brightness. The tests call UpdateColorTable after changing
 * any of these, because tone setters given false leave the table alone. Loading from an image file
 * copies only the overlap with the current size unless AutoSize is set, and a failed load leaves
 * the sheet blank. Rectangles are {left, top, right, bottom} with right and bottom exclusive, so
 * BoundsRect of a 10 × 8 sheet is {0, 0, 10, 8}.
 */
#include <gtest/gtest.h>

#include "graphics/ImageFile.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/OrvaneSheet.h"
#include "support/TestUtil.h"

namespace {

// Packs 5-bit red, 6-bit green and 5-bit blue with no masking, so callers keep r and b within
// 0..31 and g within 0..63; C565(31, 32, 0) is 0xF800 | 0x400 = 0xFC00.
uint16_t C565(int r, int g, int b) {
  return uint16_t(r << 11 | g << 5 | b);
}

// A sheet of the given size whose palette entry i is colours[i].
void Fill(TOrvaneSheet &s, int w, int h, std::initializer_list<TPaletteEntry> colours) {
  // Entries past the list keep their previous values; UpdateColorTable runs last so ColorTable
  // matches the new palette.
  s.SetSize(w, h);
  int i = 0;
  for (const auto &c : colours)
    s.Palette[i++] = c;
  s.UpdateColorTable();
}

} // namespace

TEST(OrvaneSheet, SetSizeKeepsPixelsOnlyForTheSameSize) {
  TOrvaneSheet s;
  EXPECT_EQ(s.Width(), 0);
  s.SetSize(4, 3);
  s.ScanLine(2)[3] = 9;
  s.SetSize(4, 3);
  EXPECT_EQ(s.ScanLine(2)[3], 9);
  // 3 × 4 has the same pixel count as 4 × 3 but is a different size, so the marked pixel is
  // cleared.
  s.SetSize(3, 4);
  EXPECT_TRUE(s.IsBlank(s.BoundsRect()));
  s.FreeImage();
  EXPECT_EQ(s.BoundsRect(), TRect{});
}

TEST(OrvaneSheet, LoadFromFileFailuresLeaveACleanedSheet) {
  TTempDir dir;
  TOrvaneSheet s;
  Fill(s, 2, 2, {{1, 2, 3, 0}, {200, 200, 200, 0}});
  s.ScanLine(0)[0] = 1;
  const auto cleared = [&] {
    // Entry 1 was a light grey, so a zero ColorTable[1] shows the derived table was cleared along
    // with the palette.
    return s.IsBlank(s.BoundsRect()) && s.Palette == TPalette{} && s.ColorTable[1] == 0;
  };
  s.LoadFromFile("", true);
  EXPECT_TRUE(cleared());
  // Dirty the sheet again so the next check proves the second failed load cleared it too.
  s.ScanLine(0)[0] = 1;
  // With false a missing file is not an error, yet the sheet is still cleared.
  EXPECT_NO_THROW(s.LoadFromFile(dir.Str() + "missing.png", false));
  EXPECT_TRUE(cleared());
  EXPECT_THROW(s.LoadFromFile(dir.Str() + "missing.png", true), EFileError);
  SaveImageFile(PatternRgb(2, 2), dir.Str() + "rgb.png");
  try {
    // A 24-bit image is refused with a fixed message rather than converted.
    s.LoadFromFile(dir.Str() + "rgb.png", true);
    ADD_FAILURE();
  } catch (const EInvalidGraphic &e) {
    EXPECT_STREQ(e.what(), "画像フォーマットが不正です");
  }
}

TEST(OrvaneSheet, LoadCopiesOnlyTheOverlap) {
  TTempDir dir;
  const TBitmap big = PatternIndexed(10, 8);
  SaveImageFile(big, dir.Str() + "big.xyz");
  SaveImageFile(PatternIndexed(2, 3), dir.Str() + "small.png");
  TOrvaneSheet s;
  s.SetSize(4, 4);
  // Sheet pixel (x, y) takes the bitmap's (x + 3, y + 5): (0, 0) reads bitmap (3, 5) and (3, 2)
  // reads (6, 7); sheet rows from 3 on would need bitmap row 8 or later, which a height of 8
  // lacks.
  s.LoadFromFile(dir.Str() + "big.xyz", {3, 5}, true);
  EXPECT_EQ(s.Width(), 4);
  EXPECT_EQ(s.ScanLine(0)[0], big.ScanLine(5)[3]);
  EXPECT_EQ(s.ScanLine(2)[3], big.ScanLine(7)[6]);
  EXPECT_TRUE(s.IsBlank({0, 3, 4, 4})); // past the bitmap's last row
  EXPECT_EQ(s.Palette, big.Palette);
  // Without an offset the 2 × 3 image fills only the top-left corner; the sheet stays 4 × 4 and
  // the rest is blank.
  s.LoadFromFile(dir.Str() + "small.png", true);
  EXPECT_TRUE(s.IsBlank({2, 0, 4, 4}));
  EXPECT_TRUE(s.IsBlank({0, 3, 4, 4}));
  s.AutoSize = true;
  // AutoSize makes the sheet take the file's size instead of keeping its own.
  s.LoadFromFile(dir.Str() + "big.xyz", true);
  EXPECT_EQ(s.BoundsRect(), (TRect{0, 0, 10, 8}));
  EXPECT_TRUE(s.SameArea(s.BoundsRect(), s.BoundsRect()));
  EXPECT_EQ(s.ScanLine(7)[9], big.ScanLine(7)[9]);
}

TEST(OrvaneSheet, ColorTableWorksInToneFlashAndBrightness) {
  TOrvaneSheet s;
  const TPaletteEntry grey{128, 128, 64, 0}, red{248, 0, 0, 0}, black{}, white{255, 255, 255, 0};
  Fill(s, 1, 1, {{255, 128, 7, 0}, grey, red, black, white});
  // 255, 128, 7 keeps its top 5, 6 and 5 bits: 31, 32 and 0.
  EXPECT_EQ(s.ColorTable[0], C565(31, 32, 0)); // neutral: palette reduced to 5-6-5

  // Entry 3 is black and entry 4 white, so tone and brightness show on their own: red tones of 150
  // twice drive black to 31, a flash colour of 31 at strength 16 gives half red, 15, brightness
  // 150 lifts black to 15, 31, 15, and 50 halves white to the same.
  const struct {
    const char *name;
    int tone1[4], tone2[4], flash1[4], flash2[4], brightness, entry;
    uint16_t expected;
  } cases[] = {
      {"red 150 + 150 is the maximum",
       {150, 100, 100, 100},
       {150, 100, 100, 100},
       {},
       {},
       100,
       3,
       C565(31, 0, 0)},
      {"red 50 halves",
       {50, 100, 100, 100},
       {100, 100, 100, 100},
       {},
       {},
       100,
       4,
       C565(15, 63, 31)},
      {"saturation 0 greys",
       {100, 100, 100, 0},
       {100, 100, 100, 100},
       {},
       {},
       100,
       2,
       C565(9, 18, 9)},
      {"saturation 50", {100, 100, 100, 75}, {100, 100, 100, 75}, {}, {}, 100, 1, C565(15, 31, 11)},
      {"saturation 150 clamps",
       {100, 100, 100, 150},
       {100, 100, 100, 100},
       {},
       {},
       100,
       1,
       C565(17, 34, 1)},
      {"flashes in turn",
       {100, 100, 100, 100},
       {100, 100, 100, 100},
       {31, 0, 0, 16},
       {0, 31, 0, 32},
       100,
       3,
       C565(0, 62, 0)},
      {"half flash",
       {100, 100, 100, 100},
       {100, 100, 100, 100},
       {31, 0, 0, 16},
       {},
       100,
       3,
       C565(15, 0, 0)},
      {"brightness 50",
       {100, 100, 100, 100},
       {100, 100, 100, 100},
       {},
       {},
       50,
       4,
       C565(15, 31, 15)},
      {"brightness 150",
       {100, 100, 100, 100},
       {100, 100, 100, 100},
       {},
       {},
       150,
       3,
       C565(15, 31, 15)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    s.Brightness = c.brightness;
    // Every change before the last SetFlash passes false, and UpdateColorTable is called anyway,
    // so the checked entry reflects all of a case's values.
    s.Tone1().SetAll(c.tone1[0], c.tone1[1], c.tone1[2], c.tone1[3], c.flash1[0], c.flash1[1],
                     c.flash1[2], c.flash1[3], false);
    s.Tone2().SetTone(c.tone2[0], c.tone2[1], c.tone2[2], c.tone2[3], false);
    s.Tone2().SetFlash(c.flash2[0], c.flash2[1], c.flash2[2], c.flash2[3], true);
    s.UpdateColorTable();
    EXPECT_EQ(s.ColorTable[c.entry], c.expected);
    // Both tones go back to neutral before the next case, the second Reset recomputing the table.
    s.Tone1().Reset(false);
    s.Tone2().Reset(true);
  }
}

TEST(OrvaneSheet, ApplyFalseWaitsForTheRecompute) {
  TOrvaneSheet s;
  Fill(s, 1, 1, {{}});
  // false stores the tone without touching ColorTable, which stays black.
  s.Tone1().SetTone(200, 100, 100, 100, false);
  EXPECT_EQ(s.ColorTable[0], 0);
  s.Tone1().SetTone(200, 100, 100, 100, true); // same values: nothing happens
  EXPECT_EQ(s.ColorTable[0], 0);
  // Only now does the red tone of 200 show, driving black to full red, 31.
  s.UpdateColorTable();
  EXPECT_EQ(s.ColorTable[0], C565(31, 0, 0));
}

TEST(OrvaneSheet, RotateHue) {
  TOrvaneSheet s;
  Fill(s, 1, 1, {{10, 20, 30, 7}, {255, 0, 0, 5}, {200, 100, 51, 0}, {90, 90, 90, 0}});
  // Even a turn of 0 rewrites every entry but 0 and zeroes their fourth byte (5 becomes 0), with
  // rounding moving 100, 51 to 101, 52; greys stay put.
  s.RotateHue(0);
  EXPECT_EQ(s.Palette[0], (TPaletteEntry{10, 20, 30, 7})); // entry 0 never changes
  EXPECT_EQ(s.Palette[1], (TPaletteEntry{255, 0, 0, 0}));
  EXPECT_EQ(s.Palette[2], (TPaletteEntry{200, 101, 52, 0})); // rounding moves it
  EXPECT_EQ(s.Palette[3], (TPaletteEntry{90, 90, 90, 0}));
  s.RotateHue(120);
  EXPECT_EQ(s.Palette[1], (TPaletteEntry{0, 255, 0, 0}));
  s.RotateHue(-240); // a negative turn goes the other way round, not to grey
  // From green, -240 lands on blue, and ColorTable follows without an explicit update.
  EXPECT_EQ(s.Palette[1], (TPaletteEntry{0, 0, 255, 0}));
  EXPECT_EQ(s.ColorTable[1], C565(0, 0, 31));
}

TEST(OrvaneSheet, MirrorAndAreaTests) {
  TOrvaneSheet s;
  s.SetSize(4, 2);
  // Row 0 is 1 2 0 0 and row 1 is 3 4 1 2.
  const uint8_t rows[2][4] = {{1, 2, 0, 0}, {3, 4, 1, 2}};
  for (int y = 0; y < 2; ++y)
    std::copy(rows[y], rows[y] + 4, s.ScanLine(y));
  // Equal-sized rectangles are compared pixel by pixel: the 1 2 in row 0 matches the 1 2 at the
  // end of row 1.
  EXPECT_TRUE(s.SameArea({0, 0, 2, 1}, {2, 1, 4, 2}));
  EXPECT_FALSE(s.SameArea({0, 0, 2, 2}, {2, 0, 4, 2}));
  // Rectangles of different widths never match.
  EXPECT_FALSE(s.SameArea({0, 0, 2, 1}, {0, 0, 3, 1}));
  // Height-0 rectangles hold no pixels, so they match.
  EXPECT_TRUE(s.SameArea({0, 0, 2, 0}, {1, 1, 3, 1}));
  EXPECT_TRUE(s.SameArea({2, 0, 4, 1}, {4, 0, 6, 1})); // outside counts as index 0
  EXPECT_TRUE(s.IsBlank({2, 0, 4, 1}));
  EXPECT_FALSE(s.IsBlank({1, 0, 3, 1}));
  // IsSolid means no index-0 pixel, not a single colour: row 1 is 3 4 1 2 and counts as solid.
  EXPECT_TRUE(s.IsSolid({0, 1, 4, 2}));
  EXPECT_FALSE(s.IsSolid(s.BoundsRect()));
  // An empty rectangle is both blank and solid.
  EXPECT_TRUE(s.IsBlank({}));
  EXPECT_TRUE(s.IsSolid({}));
  // Mirror flips each row left to right: 1 2 0 0 becomes 0 0 2 1 and 3 4 1 2 becomes 2 1 4 3.
  s.Mirror();
  EXPECT_EQ(s.ScanLine(0)[3], 1);
  EXPECT_EQ(s.ScanLine(1)[0], 2);
}
