/*
 * Tests THighColorDIB: row stride and out-of-range scan lines, filled ellipses and clipped
 * rectangles, a flood fill bounded by a border colour, and a cubic Bézier drawn without gaps. Rows
 * turns the surface into text so that a whole shape can be checked in one assertion.
 */
#include <gtest/gtest.h>

#include "graphics/HighColorDIB.h"

namespace {

// Builds one string per row, with '#' for any non-zero pixel and '.' for zero, so an expected
// shape can be written out as a small picture.
std::vector<std::string> Rows(const THighColorDIB &d) {
  std::vector<std::string> out;
  for (int y = 0; y < d.Height(); ++y) {
    std::string row;
    for (int x = 0; x < d.Width(); ++x)
      row += d.Pixel(x, y) ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

} // namespace

TEST(HighColorDIB, ScanLineOutsideIsAnError) {
  THighColorDIB d;
  d.SetSize(3, 2);
  // Three pixels per row give an 8-byte stride, so rows are padded beyond their pixel data.
  EXPECT_EQ(d.Stride(), 8);
  EXPECT_NO_THROW(d.ScanLine(1));
  // Both neighbours of the valid range are tried: -1 and the height, 2. Reaching ADD_FAILURE means
  // no exception was raised, and the catch checks the exact fixed message.
  for (int y : {-1, 2}) {
    try {
      d.ScanLine(y);
      ADD_FAILURE() << y;
    } catch (const EInvalidGraphicOperation &e) {
      EXPECT_STREQ(e.what(), "スキャンライン のインデックスが範囲を越えました");
    }
  }
}

TEST(HighColorDIB, Shapes) {
  THighColorDIB d;
  d.SetSize(7, 5);
  d.FillEllipse({0, 0, 7, 5}, THighColorDIB::kWhite);
  EXPECT_EQ(Rows(d),
            (std::vector<std::string>{".#####.", "#######", "#######", "#######", ".#####."}));
  d.Clear();
  // Rectangles are clipped to the surface: {5,3,9,9} fills only columns 5-6 of rows 3-4 on the 7×5
  // surface, and the ellipse box {1,1,2,2} covers exactly cell (1,1).
  d.FillRect({5, 3, 9, 9}, THighColorDIB::kWhite);
  d.FillEllipse({1, 1, 2, 2}, THighColorDIB::kWhite); // a single cell
  EXPECT_EQ(Rows(d),
            (std::vector<std::string>{".......", ".#.....", ".......", ".....##", ".....##"}));
}

TEST(HighColorDIB, FloodFillStopsAtTheBorder) {
  THighColorDIB d;
  d.SetSize(5, 4);
  // Candidate cells non-zero, the rest black; the fill turns the region
  // connected to the start white and leaves the separate one alone.
  d.FillRect({0, 0, 2, 2}, 1);
  d.SetPixel(1, 2, 1);
  d.FillRect({3, 0, 5, 4}, 1);
  // The fill spreads from (0,0) through every pixel that is not the border colour. (1,2) joins
  // through (1,1), while black column 2 cuts off the block at columns 3-4.
  d.FloodFill(0, 0, THighColorDIB::kBlack, THighColorDIB::kWhite);
  EXPECT_EQ(d.Pixel(1, 2), THighColorDIB::kWhite);
  EXPECT_EQ(d.Pixel(0, 1), THighColorDIB::kWhite);
  EXPECT_EQ(d.Pixel(3, 0), 1);
  EXPECT_EQ(d.Pixel(2, 0), 0);
  d.FloodFill(2, 0, THighColorDIB::kBlack, THighColorDIB::kWhite); // on the border: nothing
  EXPECT_EQ(d.Pixel(2, 0), 0);
}

TEST(HighColorDIB, BezierLeavesAPixelInEveryColumn) {
  THighColorDIB d;
  d.SetSize(51, 1000);
  const TPoint pts[4] = {{1, 900}, {22, 600}, {38, 200}, {50, 10}};
  d.PolyBezier(pts, THighColorDIB::kWhite);
  for (int x = 1; x <= 50; ++x) {
    bool any = false;
    for (int y = 0; y < 1000 && !any; ++y)
      any = d.Pixel(x, y) != 0;
    EXPECT_TRUE(any) << x;
  }
  EXPECT_NE(d.Pixel(1, 900), 0);
  EXPECT_NE(d.Pixel(50, 10), 0);
}
