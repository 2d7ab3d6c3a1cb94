/*
 * Tests TZylMapRender on a fixture built from a generated tileset, a 40×30 map and three events.
 * The central check draws the same view from scratch with a second renderer and requires the
 * incrementally updated board to match it pixel for pixel. CellsDrawn bounds how much each scroll
 * or animation step redrew. Other tests cover the display options, black for chip values outside
 * every range, clamping of event picture fields, and TOrvaneBoard clipping at extreme coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/ZD_Map.h"
#include "graphics/ImageFile.h"
#include "graphics/MapRender.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace {

// A tileset whose every pixel differs from its neighbours, a map of plain
// chips with sea and animated chips and a few events, and a renderer of it.
class MapRenderFixture : public ::testing::Test {
protected:
  // (x*7 + y*13) % 255 + 1 keeps every tileset index within 1..255, so index 0 appears only in the
  // 16×16 block cleared below.
  void SetUp() override {
    TBitmap b;
    b.Assign(TPixelFormat::pf8bit, 480, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 480; ++x)
        b.ScanLine(y)[x] = uint8_t((x * 7 + y * 13) % 255 + 1);
    for (int y = 128; y < 144; ++y) // upper chip 0 is the empty chip
      for (int x = 288; x < 304; ++x)
        b.ScanLine(y)[x] = 0;
    for (int i = 0; i < 256; ++i)
      b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    const std::string path = dir.Str() + "tiles.png";
    SaveImageFile(b, path);
    graphic.LoadGraphicFile("Tiles", path);
    record.Graphic = "Tiles";
    graphic.SetChipSet(&record);

    map.SetWidth(40);
    map.SetHeight(30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const int i = x + y * 40;
        // Lower cells take one of three value kinds by index: multiples of 7 get 1000 + i % 50,
        // other multiples of 11 get 3050, and the rest get 5000 + i % 144. For example, i = 77
        // gives 1027. Upper cells are 10000 except on every fifth index.
        map.Lower.SetCell(x, y,
                          uint16_t(i % 7 == 0    ? 1000 + i % 50
                                   : i % 11 == 0 ? 3050
                                                 : 5000 + i % 144));
        map.Upper.SetCell(x, y, uint16_t(i % 5 == 0 ? 10000 + i % 144 : 10000));
      }
    for (int id = 1; id <= 3; ++id) {
      TZylEventItem *ev = map.Events.FindOrCreateItem(id);
      ev->X = id * 3;
      ev->Y = id * 2;
    }
    events.Build(nullptr, map);
    render.SetMap(&map, &graphic, &events);
  }
  // Flattens a board row by row, taking only Width values from each ScanLine so any stride padding
  // is left out of the comparison.
  static std::vector<uint16_t> Pixels(const TOrvaneBoard &b) {
    std::vector<uint16_t> v;
    for (int y = 0; y < b.Height(); ++y)
      v.insert(v.end(), b.ScanLine(y), b.ScanLine(y) + b.Width());
    return v;
  }
  // The same view drawn from scratch by a second renderer.
  std::vector<uint16_t> Fresh(int scrollX, int scrollY, int w, int h) {
    // The new renderer copies cell size, options and frame from render, so only the drawing path
    // differs. Its SetView draws everything, while render reached the same state through scrolls
    // or advances.
    TZylMapRender other;
    other.SetMap(&map, &graphic, &events);
    other.SetCellSize(render.CellSize());
    other.SetOptions(render.Options());
    other.Advance(render.Frame());
    other.SetView(scrollX, scrollY, w, h);
    return Pixels(other.Board());
  }

  TTempDir dir;
  TZylChipSetItem record{1};
  TZylChipSetGraphic graphic;
  TZylMap map;
  TZylEventMap events;
  TZylMapRender render;
};

} // namespace

TEST_F(MapRenderFixture, ScrollingDrawsOnlyTheExposedCellsAndMatchesAFullDraw) {
  for (const int size : {32, 16, 8, 4}) {
    SCOPED_TRACE(size);
    render.SetCellSize(size);
    render.SetOptions({false, true, true, true});
    render.SetView(5, 7, 150, 90);
    const struct {
      int x, y;
    } steps[] = {{9, 7}, {9, 40}, {2, 33}, {60, 0}, {61, 1}, {0, 0}}; // some beyond the map
    int px = 5, py = 7;
    for (const auto &s : steps) {
      const int64_t before = render.CellsDrawn();
      render.ScrollTo(s.x, s.y);
      EXPECT_EQ(Pixels(render.Board()), Fresh(s.x, s.y, 150, 90)) << s.x << "," << s.y;
      // Only the bands that came into view: a column band and a row band.
      const int64_t cols = 150 / size + 2, rows = 90 / size + 2;
      // A horizontal move exposes a band of columns as tall as the view, and a vertical move a
      // band of rows. Each term is zero when its axis did not move. From (5,7) to (9,7) at size 32
      // the bound is 4 × (4/32 + 2) = 8 cells. The min caps it at cols × rows for jumps larger
      // than the view.
      const int64_t bands = rows * (std::abs(s.x - px) / size + 2) * (s.x != px) +
                            cols * (std::abs(s.y - py) / size + 2) * (s.y != py);
      EXPECT_LE(render.CellsDrawn() - before, std::min(bands, cols * rows)) << s.x << "," << s.y;
      px = s.x;
      py = s.y;
    }
  }
}

TEST_F(MapRenderFixture, AnimationRedrawsOnlyAnimatedCells) {
  record.SeaSpeed = 1; // sea steps every 12 ticks, the animated chips every 6
  render.SetCellSize(16);
  render.SetView(0, 0, 640, 480);
  int sea = 0, animated = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int id = map.Lower.GetCell(x, y);
      // Counts by lower-layer value: below 3000 is sea and 3000-3999 is animated. The fixture's
      // 1000-range values and 3050 supply both kinds.
      sea += id < 3000;
      animated += id >= 3000 && id < 4000;
    }
  ASSERT_GT(sea, 0);
  ASSERT_GT(animated, 0);
  const struct {
    int ticks;
    int64_t drawn;
  } steps[] = {{6, animated}, {6, sea + animated}, {3, 0}, {3, animated}, {6, sea + animated}};
  for (const auto &s : steps) {
    const int64_t before = render.CellsDrawn();
    const TRect dirty = render.Advance(s.ticks);
    EXPECT_EQ(render.CellsDrawn() - before, s.drawn) << render.Frame();
    EXPECT_EQ(dirty.IsEmpty(), s.drawn == 0);
    EXPECT_EQ(Pixels(render.Board()), Fresh(0, 0, 640, 480)) << render.Frame();
  }
}

TEST_F(MapRenderFixture, DimmingGridAndMarksFollowTheOptions) {
  render.SetCellSize(32);
  render.SetView(0, 0, 320, 320);
  // Baseline drawn with the default options; each later option set is redrawn with SetView before
  // comparing.
  const auto plain = Pixels(render.Board());
  // Half transparent event marks outside event mode differ from the full
  // ones; the dimmed lower layer differs from the plain one.
  render.SetOptions({true, false, false, false});
  render.SetView(0, 0, 320, 320);
  EXPECT_NE(Pixels(render.Board()), plain);
  // Going back to the default options must reproduce the baseline exactly, so no option leaves
  // state behind on the board.
  render.SetOptions({});
  render.SetView(0, 0, 320, 320);
  EXPECT_EQ(Pixels(render.Board()), plain);
  // Event mode at 1/1: the grid's black line along the bottom and right of
  // every cell, and a white square under the event picture.
  render.SetOptions({false, false, true, true});
  render.SetView(0, 0, 320, 320);
  const TOrvaneBoard &b = render.Board();
  for (int i = 0; i < 320; i += 7) {
    // With 32-pixel cells, row 31 is the last row of the first cell row and column 63 is the last
    // column of the second cell column, both on grid lines. i steps by 7 to sample along them.
    EXPECT_EQ(b.ScanLine(31)[i], 0);
    EXPECT_EQ(b.ScanLine(i)[63], 0);
  }
  // Event 2 at cell (6, 4) puts the sample 4 pixels inside its cell: 6×32 + 4 = 196 across and
  // 4×32 + 4 = 132 down.
  EXPECT_EQ(b.ScanLine(2 * 32 * 2 + 4)[3 * 32 * 2 + 4], 0xFFFF); // event 2 at (6, 4)
}

TEST_F(MapRenderFixture, CellsOutsideEveryRangeDrawBlack) {
  map.Lower.SetCell(0, 0, 9000);
  // With 8-pixel cells, cell (0,0) covers pixels 0-7 in both directions, and every one of them
  // must be 0.
  render.SetCellSize(8);
  render.SetView(0, 0, 64, 64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(render.Board().ScanLine(y)[x], 0);
}

TEST_F(MapRenderFixture, EventPictureValuesOutsideTheirRangesDrawClamped) {
  // A character sheet of 8 characters, each pixel its own colour index.
  const std::string project = dir.Str() + "project/";
  std::filesystem::create_directories(project + "CharSet");
  TBitmap b;
  // 288×256 pixels hold the 8 characters. (x*5 + y*3) % 254 + 1 keeps every index within 1..254,
  // so no pixel uses index 0.
  b.Assign(TPixelFormat::pf8bit, 288, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 288; ++x)
      b.ScanLine(y)[x] = uint8_t((x * 5 + y * 3) % 254 + 1);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i), uint8_t(i * 7), uint8_t(255 - i), 0};
  SaveImageFile(b, project + "CharSet/Hero.png");
  // The CharSet folder is looked up under the project path, which is cleared again at the end of
  // the test.
  SetProjectPath(project);
  TZylEventPageItem *page = map.Events.FindItem(2)->Pages.Item(0);
  page->CharSetName = "Hero";
  // Sets event 2's first page and draws it on a fresh renderer, so each case compares complete
  // boards rather than incremental updates.
  auto draw = [&](int32_t index, int32_t pattern, uint8_t direction, int cell) {
    page->CharIndex = index;
    page->Pattern = pattern;
    page->Direction = direction;
    TZylMapRender r;
    r.SetMap(&map, &graphic, &events);
    r.SetCellSize(cell);
    r.SetOptions({false, false, true, true});
    r.SetView(0, 0, 320, 320);
    return Pixels(r.Board());
  };
  // Each row pairs out-of-range fields with the values they must draw like. Patterns above 2 act
  // as 2 and negative patterns as 0, indices clamp to 0..7, and directions clamp to 0..3,
  // including 255. The integer extremes check that clamping holds at the limits.
  const struct {
    int32_t index, pattern;
    uint8_t direction;
    int32_t asIndex, asPattern;
    uint8_t asDirection;
  } cases[] = {
      {0, 5, 2, 0, 2, 2},           {0, INT32_MAX, 1, 0, 2, 1},
      {0, 89478486, 1, 0, 2, 1}, // times 24 passes the 32-bit range
      {3, INT32_MIN, 3, 3, 0, 3},   {-1, 1, 0, 0, 1, 0},
      {INT32_MAX, 1, 255, 7, 1, 3}, {9, -7, 4, 7, 0, 3},
  };
  for (int cell : {32, 16}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message()
                   << cell << ": " << c.index << " " << c.pattern << " " << int{c.direction});
      EXPECT_EQ(draw(c.index, c.pattern, c.direction, cell),
                draw(c.asIndex, c.asPattern, c.asDirection, cell));
    }
  }
  SetProjectPath({});
}

// Every pair of far coordinates places a sheet, a stretched sheet or a copied board far off the
// 16×16 board, or takes source rectangles far outside their sheet. No pixel of the 0x0F0F fill may
// change.
TEST(OrvaneBoardClip, PositionsAnywhereInTheIntegerRangeDrawNothingOutside) {
  TOrvaneBoard board;
  board.SetSize(16, 16);
  TOrvaneSheet sheet;
  sheet.SetSize(8, 8);
  for (int y = 0; y < 8; ++y)
    std::fill(sheet.ScanLine(y), sheet.ScanLine(y) + 8, uint8_t(1));
  const int32_t far[] = {INT32_MIN, INT32_MIN + 5, -2000000000, 2000000000, INT32_MAX - 20};
  for (int32_t a : far)
    for (int32_t b : far) {
      SCOPED_TRACE(testing::Message() << a << " " << b);
      board.FillRect(board.BoundsRect(), 0x0F0F);
      board.DrawSheet(a, 2, TRect{b, 0, b + 8, 8}, sheet);
      board.DrawSheet(2, a, TRect{0, b, 8, b + 8}, sheet);
      board.StretchDrawSheet(TRect{a, 0, a + 16, 16}, sheet, TRect{b, 0, b + 8, 8});
      TOrvaneBoard other;
      other.SetSize(4, 4);
      board.CopyFrom(a, b, TRect{0, 0, 4, 4}, other);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          ASSERT_EQ(board.ScanLine(y)[x], 0x0F0F);
    }
}
