/*
 * Tests how TOrvaneBoard draws TOrvaneSheet pictures: row stride, per-channel opacity blending in
 * RGB565, transparency of index 0, clipping of plain, stretched and zoomed draws, brightness, and
 * copies between boards. The fixture builds sheets where each pixel has its own index. IndexAt
 * then maps board colours back to those indices, so expectations can be written as index grids.
 */
#include <gtest/gtest.h>

#include "graphics/OrvaneSheet.h"

namespace {

// Packs 5-bit red, 6-bit green and 5-bit blue as RGB565, so C565(31, 63, 31) = 0xFFFF.
uint16_t C565(int r, int g, int b) {
  return uint16_t(r << 11 | g << 5 | b);
}

// A w × h sheet whose pixel (x, y) has index 1 + x + y * w (capped at 255),
// except the indices listed as zero; palette entry i is grey i.
struct TSheetFixture : ::testing::Test {
  TOrvaneSheet sheet;
  TOrvaneBoard board;
  void MakeSheet(int w, int h) {
    sheet.SetSize(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        sheet.ScanLine(y)[x] = uint8_t(std::min(255, 1 + x + y * w));
    for (int i = 0; i < 256; ++i)
      sheet.Palette[i] = {uint8_t(i * 8), uint8_t(i * 4), uint8_t(i * 8), 0};
    sheet.UpdateColorTable();
  }
  // The table index drawn at (x, y) of the board, or -1 for any other colour.
  int IndexAt(int x, int y) {
    const uint16_t v = board.ScanLine(y)[x];
    for (int i = 0; i < 32; ++i)
      if (sheet.ColorTable[i] == v)
        return i;
    return -1;
  }
  std::vector<std::vector<int>> Indices() {
    std::vector<std::vector<int>> out(board.Height());
    for (int y = 0; y < board.Height(); ++y)
      for (int x = 0; x < board.Width(); ++x)
        out[y].push_back(IndexAt(x, y));
    return out;
  }
};

using TBoardTest = TSheetFixture;

} // namespace

TEST_F(TBoardTest, SizeStrideAndClear) {
  board.SetSize(3, 2);
  EXPECT_EQ(board.Stride(), 8); // rows 4-byte aligned
  // A rectangle far larger than the board is clipped, not refused.
  board.FillRect({-5, -5, 50, 50}, 0xFFFF);
  EXPECT_EQ(board.ScanLine(1)[2], 0xFFFF);
  board.SetSize(3, 2); // same size still clears
  EXPECT_EQ(board.ScanLine(1)[2], 0);
}

TEST_F(TBoardTest, OpacityBlendsPerChannel) {
  MakeSheet(1, 1);
  sheet.Palette[1] = {255, 255, 255, 0};
  sheet.UpdateColorTable();
  const uint16_t under = C565(4, 8, 16);
  // Each channel blends as ((opacity + 1) × sheet + (256 - opacity) × under) / 256. At 255 this is
  // (256s + d) / 256, which truncates to s. At 127 the under colour weighs 129 against the sheet's
  // 128.
  const struct {
    int opacity;
    uint16_t expected;
  } cases[] = {
      {255, C565(31, 63, 31)},
      {0, under}, // (s + 256 d) div 256 = d
      {254, C565((255 * 31 + 2 * 4) / 256, (255 * 63 + 2 * 8) / 256, (255 * 31 + 2 * 16) / 256)},
      {127,
       C565((128 * 31 + 129 * 4) / 256, (128 * 63 + 129 * 8) / 256, (128 * 31 + 129 * 16) / 256)},
  };
  board.SetSize(1, 1);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.opacity);
    board.ScanLine(0)[0] = under;
    sheet.Opacity = c.opacity;
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.ScanLine(0)[0], c.expected);
  }
}

TEST_F(TBoardTest, TransparentSkipsIndexZeroInEveryMode) {
  MakeSheet(2, 1);
  // Pixel 0 has index 0 and pixel 1 index 2. Transparent must skip only pixel 0, both at full
  // opacity and on the blending path at 100.
  sheet.ScanLine(0)[0] = 0;
  board.SetSize(2, 1);
  for (int opacity : {255, 100}) {
    SCOPED_TRACE(opacity);
    board.FillRect(board.BoundsRect(), 0x1234);
    sheet.Opacity = opacity;
    sheet.Transparent = true;
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_EQ(board.ScanLine(0)[0], 0x1234);
    EXPECT_NE(board.ScanLine(0)[1], 0x1234);
    sheet.Transparent = false;
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    EXPECT_NE(board.ScanLine(0)[0], 0x1234);
  }
}

TEST_F(TBoardTest, DrawSheetDrawsOnlyTheOverlap) {
  MakeSheet(3, 3); // indices 1..9
  board.SetSize(4, 3);
  // Expectations use sheet indices 1..9 in row order, and the overlap keeps its position. Source
  // {1,1,3,2} at (1,0) puts indices 5 and 6 in columns 1-2. Source {-1,2,2,5} at (0,0) leaves
  // column 0 empty and puts sheet (0,2), index 7, at column 1. Destination (-2,2) keeps only sheet
  // column 2, index 3, at board (0,2).
  const struct {
    const char *name;
    int x, y;
    TRect source;
    std::vector<std::vector<int>> expected;
  } cases[] = {
      {"inside", 1, 0, {1, 1, 3, 2}, {{0, 5, 6, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"source partly outside the sheet",
       0,
       0,
       {-1, 2, 2, 5},
       {{0, 7, 8, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"destination partly outside",
       -2,
       2,
       {0, 0, 3, 3},
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}}},
      {"wholly outside", 4, 0, {0, 0, 3, 3}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"source wholly outside", 0, 0, {3, 0, 6, 3}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    board.Clear();
    board.DrawSheet(c.x, c.y, c.source, sheet);
    EXPECT_EQ(Indices(), c.expected);
  }
}

TEST_F(TBoardTest, BoardBrightnessIsImposedOnTheSheet) {
  MakeSheet(1, 1);
  sheet.Palette[1] = {255, 255, 255, 0};
  sheet.UpdateColorTable();
  board.SetSize(1, 1);
  // Brightness 50 halves each channel of white with truncation, 31 to 15 and 63 to 31, and the
  // draw leaves the value set on the sheet.
  board.Brightness = 50;
  board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
  EXPECT_EQ(sheet.Brightness, 50);
  EXPECT_EQ(board.ScanLine(0)[0], C565(15, 31, 15));
}

TEST_F(TBoardTest, StretchSamplesNearestOnTheWholeGrid) {
  MakeSheet(2, 2); // 1 2 / 3 4
  board.SetSize(4, 4);
  board.StretchDrawSheet({0, 0, 4, 4}, sheet, sheet.BoundsRect());
  const std::vector<std::vector<int>> doubled = {
      {1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  EXPECT_EQ(Indices(), doubled);
  // Shifted one pixel up and left: the visible part is the same grid moved,
  // not resampled from the clipped rectangle.
  board.Clear();
  // The destination {-1,-1,3,3} still gives each sheet pixel a 2×2 block. Only board pixels from 0
  // onward are kept, so index 1 shows as a single pixel.
  board.StretchDrawSheet({-1, -1, 3, 3}, sheet, sheet.BoundsRect());
  EXPECT_EQ(Indices(), (std::vector<std::vector<int>>{
                           {1, 2, 2, 0}, {3, 4, 4, 0}, {3, 4, 4, 0}, {0, 0, 0, 0}}));
  // Shrinking 3 columns to 2 picks columns 0 and 1.
  MakeSheet(3, 1);
  board.Clear();
  board.StretchDrawSheet({0, 0, 2, 1}, sheet, sheet.BoundsRect());
  EXPECT_EQ(Indices()[0], (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(TBoardTest, StretchOfASourcePartlyOutsideTheSheetDrawsTheOverlap) {
  MakeSheet(2, 2); // 1 2 / 3 4
  board.SetSize(8, 2);
  // A source 4 columns wide is drawn onto 8, so each source column covers 2 board columns. The two
  // source columns left of the sheet leave board columns 0-3 empty.
  board.StretchDrawSheet({0, 0, 8, 2}, sheet, {-2, 0, 2, 2});
  EXPECT_EQ(Indices(),
            (std::vector<std::vector<int>>{{0, 0, 0, 0, 1, 1, 2, 2}, {0, 0, 0, 0, 3, 3, 4, 4}}));
  board.Clear();
  // Here the right half of the source lies past the sheet, so board columns 4-7 stay empty.
  board.StretchDrawSheet({0, 0, 8, 2}, sheet, {0, 0, 4, 2});
  EXPECT_EQ(Indices()[0], (std::vector<int>{1, 1, 2, 2, 0, 0, 0, 0}));
}

TEST_F(TBoardTest, StretchWithDegenerateRectanglesDrawsNothing) {
  MakeSheet(4, 4);
  board.SetSize(4, 4);
  // An inverted rectangle, a zero-width one and two lying wholly off the sheet. The inverted
  // destination {3,3,0,0} must also draw nothing, even from a valid source.
  const TRect sources[] = {{0, 4, 4, 0}, {2, 0, 2, 4}, {10, 10, 12, 12}, {-9, -9, -5, -5}};
  for (const TRect &src : sources) {
    board.StretchDrawSheet({0, 0, 3, 3}, sheet, src);
    board.StretchDrawSheet({3, 3, 0, 0}, sheet, {0, 0, 2, 2});
  }
  EXPECT_EQ(Indices(), std::vector<std::vector<int>>(4, std::vector<int>(4, 0)));
}

TEST_F(TBoardTest, ZoomedDrawingScalesAboutTheCentre) {
  MakeSheet(2, 2);
  board.SetSize(4, 4);
  // At zoom 1 centred on (2,2), the 2×2 sheet covers columns 1-2 of row 1. At zoom 2 it grows to
  // 4×4 and fills the board.
  board.DrawSheetZoomed(2, 2, 1.0, 1, 1, sheet.BoundsRect(), sheet);
  EXPECT_EQ(Indices()[1], (std::vector<int>{0, 1, 2, 0}));
  board.Clear();
  board.DrawSheetZoomed(2, 2, 2.0, 1, 1, sheet.BoundsRect(), sheet);
  EXPECT_EQ(Indices()[0], (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(Indices()[3], (std::vector<int>{3, 3, 4, 4}));
  // 2.5 rounds to 2 (ties to even): a 1:1 draw at (2 - 1.5, ...) starts at 0.
  board.Clear();
  board.DrawSheetZoomed(1.5, 1.5, 1.0, 1, 1, sheet.BoundsRect(), sheet);
  EXPECT_EQ(Indices()[0], (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(TBoardTest, CopyFromClipsToBothBoards) {
  TOrvaneBoard other;
  other.SetSize(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      other.ScanLine(y)[x] = uint16_t(10 * y + x + 1);
  board.SetSize(2, 2);
  // The source is clipped to the other board's 3 columns, and destination column -1 falls off the
  // board. Board (0,0) therefore receives other (1,1) = 12, and board row 1 receives source row 2,
  // starting at 22.
  board.CopyFrom(-1, 0, {0, 1, 5, 3}, other);
  EXPECT_EQ(board.ScanLine(0)[0], 12);
  EXPECT_EQ(board.ScanLine(0)[1], 13);
  EXPECT_EQ(board.ScanLine(1)[0], 22);
  board.Clear();
  // A source starting at column 3 lies wholly outside the 3×3 board, so nothing is copied.
  board.CopyFrom(0, 0, {3, 0, 6, 3}, other);
  EXPECT_EQ(board.ScanLine(0)[0], 0);
}
