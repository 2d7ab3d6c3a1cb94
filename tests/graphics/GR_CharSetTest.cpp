/*
 * Tests TZylCharSetGraphic, a cache of character sheets looked up by name regardless of case, each
 * carrying a used flag that Trim relies on, together with the face and block preview loaders and
 * the map renderer that fills the cache. The synthetic sheet is 288 × 256: eight 72 × 128 blocks,
 * four across and two down. Each block has four rows of directions and three columns of patterns,
 * 24 × 32 each, and every frame is painted with its own palette index. ColourOf repeats the
 * palette formula, so a board pixel can be checked against the index it should show.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/ZD_Map.h"
#include "graphics/GR_CharSet.h"
#include "graphics/ImageFile.h"
#include "graphics/MapRender.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A character sheet whose every 24 × 32 frame is filled with its own index
// (block × 12 + direction × 3 + pattern + 1), so a drawn frame names itself.
TBitmap CharSheetImage() {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, 288, 256);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 288; ++x) {
      const int block = (x / 72) + (y / 128) * 4;
      // For the pixel (100, 140): the block is 1 + 1 × 4 = 5, the direction is 12 / 32 = 0 and the
      // pattern is 28 / 24 = 1, giving index 5 × 12 + 0 + 1 + 1 = 62.
      b.ScanLine(y)[x] = uint8_t(block * 12 + (y % 128) / 32 * 3 + (x % 72) / 24 + 1);
    }
  return b;
}

uint16_t ColourOf(int index) {
  // Same formula as the palette in CharSheetImage, so this is the RGB565 of entry index.
  return Rgb565(uint8_t(index), uint8_t(255 - index), uint8_t(index / 2));
}

class CharSetGraphic : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    fs::create_directories(dir.Str() + "Game/CharSet");
    SetProjectPath(dir.Str() + "Game/");
    SaveImageFile(CharSheetImage(), dir.Str() + "Game/CharSet/Hero.png");
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }
  TTempDir dir;
};

} // namespace

TEST_F(CharSetGraphic, TrimDropsUnusedSheetsOnlyWhileTwentyRemainAndNeverTheLast) {
  struct Case {
    int Count;
    std::vector<int> Used;
    std::vector<int> Kept;
  };
  auto range = [](int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
      v.push_back(i);
    return v;
  };
  std::vector<int> keptOf25 = {2};
  for (int i : range(7, 24))
    keptOf25.push_back(i);
  const Case cases[] = {
      {25, {2, 10, 24}, keptOf25},      // from the front while 20 or more
      {25, {}, range(6, 24)},           // down to 19
      {19, {}, range(0, 18)},           // fewer than 20: nothing goes
      {21, range(0, 19), range(0, 20)}, // only the last is unused: it stays
      {1, {}, {0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Count);
    TZylCharSetGraphic cache;
    for (int i = 0; i < c.Count; ++i)
      EXPECT_EQ(cache.Acquire("Sheet" + std::to_string(i)), i);
    cache.ResetUsed();
    for (int i : c.Used)
      cache.Acquire("sheet" + std::to_string(i)); // any case finds it
    EXPECT_EQ(cache.Count(), c.Count);
    cache.Trim();
    std::vector<int> kept;
    for (int i = 0; i < cache.Count(); ++i)
      kept.push_back(std::stoi(cache.NameAt(i).substr(5)));
    EXPECT_EQ(kept, c.Kept);
  }
}

TEST_F(CharSetGraphic, RefreshFollowsTheMapsEventsAndLookupIgnoresCase) {
  TZylMap map;
  map.SetWidth(20);
  map.SetHeight(15);
  for (int id = 1; id <= 25; ++id) {
    TZylEventItem *ev = map.Events.FindOrCreateItem(id);
    ev->Pages.FindOrCreateItem(1)->CharSetName = "Walker" + std::to_string(id);
  }
  TZylCharSetGraphic cache;
  cache.Refresh(map);
  EXPECT_EQ(cache.Count(), 25);
  // Another map using three of them, one spelt differently.
  TZylMap other;
  other.SetWidth(20);
  other.SetHeight(15);
  const char *names[] = {"walker3", "Walker20", "Hero"};
  for (int id = 1; id <= 3; ++id)
    other.Events.FindOrCreateItem(id)->Pages.FindOrCreateItem(1)->CharSetName = names[id - 1];
  // The second map adds "Hero" (26 entries) and marks walker3 and Walker20 used. Trim then drops
  // Walker1, 2, 4, 5, 6, 7 and 8 to get down to 19.
  cache.Refresh(other);
  EXPECT_EQ(cache.Count(), 19);
  for (const char *name : names) {
    const int i = cache.Find(name);
    ASSERT_GE(i, 0) << name;
    EXPECT_TRUE(cache.UsedAt(i));
  }
  EXPECT_EQ(cache.Find("Walker1"), -1);
  EXPECT_EQ(cache.Find("WALKER25"), cache.Find("Walker25"));
}

TEST_F(CharSetGraphic, SheetsAreBlankWithoutAFileAndFramesAreClamped) {
  TZylCharSetGraphic cache;
  TOrvaneSheet &missing = cache.SheetAt(cache.Acquire("Nobody"));
  // A sheet without a file still has the full 288 × 256 size, just blank.
  EXPECT_EQ(missing.Width(), 288);
  EXPECT_EQ(missing.Height(), 256);
  EXPECT_TRUE(missing.IsBlank(missing.BoundsRect()));
  // Nor does a name that would leave the folder reach a file.
  fs::copy_file(dir.Str() + "Game/CharSet/Hero.png", dir.Str() + "Game/Outside.png");
  TOrvaneSheet &outside = cache.SheetAt(cache.Acquire("../Outside"));
  EXPECT_TRUE(outside.IsBlank(outside.BoundsRect()));

  TOrvaneSheet &hero = cache.SheetAt(cache.Acquire("Hero"));
  const struct {
    int Index, Direction, Pattern, Expected;
  } cases[] = {
      {0, 0, 0, 1},    {5, 2, 1, 5 * 12 + 2 * 3 + 1 + 1}, {7, 3, 2, 96}, {99, 9, 9, 96},
      {-4, -1, -7, 1}, {3, 1, 2, 3 * 12 + 3 + 2 + 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Index);
    TOrvaneBoard board;
    board.SetSize(24, 32);
    TZylCharSetGraphic::DrawFrame(board, 0, 0, hero, c.Index, c.Direction, c.Pattern);
    // Both corners of the 24 × 32 board are checked, so the whole frame must come from the one
    // source cell.
    EXPECT_EQ(board.ScanLine(0)[0], ColourOf(c.Expected));
    EXPECT_EQ(board.ScanLine(31)[23], ColourOf(c.Expected));
  }
}

TEST_F(CharSetGraphic, PreviewsLoadOneUnit) {
  const std::string path = dir.Str() + "Game/CharSet/Hero.png";
  TOrvaneSheet block;
  LoadCharBlockPreview(block, path, 6);
  ASSERT_EQ(block.Width(), 72);
  ASSERT_EQ(block.Height(), 128);
  // The preview keeps palette indices: block 6 runs from 6 × 12 + 1 at its top left to 84 at its
  // bottom right (direction 3, pattern 2).
  EXPECT_EQ(block.ScanLine(0)[0], 6 * 12 + 1);
  EXPECT_EQ(block.ScanLine(127)[71], 6 * 12 + 12);

  // Faces: 48 × 48 each; mirrored reverses the rows.
  TBitmap faces;
  faces.Assign(TPixelFormat::pf8bit, 192, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 192; ++x)
      faces.ScanLine(y)[x] = uint8_t((x / 48 + y / 48 * 4) * 10 + (x % 48 < 24 ? 1 : 2));
  SaveImageFile(faces, dir.Str() + "face.png");
  TOrvaneSheet face;
  LoadFacePreview(face, dir.Str() + "face.png", 9, false);
  EXPECT_EQ(face.Width(), 48);
  // Face 9 sits in column 1, row 2 of the 4 × 4 grid, so its left half holds 91 and its right half
  // holds 92.
  EXPECT_EQ(face.ScanLine(0)[0], 91);
  EXPECT_EQ(face.ScanLine(47)[47], 92);
  LoadFacePreview(face, dir.Str() + "face.png", 9, true);
  // When mirrored, the top-left pixel comes from the face's right half.
  EXPECT_EQ(face.ScanLine(0)[0], 92);
  LoadFacePreview(face, dir.Str() + "none.png", 40, false);
  EXPECT_TRUE(face.IsBlank(face.BoundsRect()));
}

TEST_F(CharSetGraphic, MapEventsShowTheirCharacterAtBothPictureSizes) {
  TZylMap map;
  map.SetWidth(10);
  map.SetHeight(10);
  TZylEventItem *ev = map.Events.FindOrCreateItem(1);
  ev->X = 2;
  ev->Y = 1;
  TZylEventPageItem *page = ev->Pages.FindOrCreateItem(1);
  page->CharSetName = "hero"; // the file is Hero.png
  page->CharIndex = 5;
  page->Direction = 2;
  page->Pattern = 1;
  // A second event whose values lie far outside their ranges.
  TZylEventItem *wild = map.Events.FindOrCreateItem(2);
  wild->X = 5;
  wild->Y = 5;
  TZylEventPageItem *wp = wild->Pages.FindOrCreateItem(1);
  wp->CharSetName = "Hero";
  wp->CharIndex = 2000000000;
  wp->Direction = 200;
  wp->Pattern = 77;
  TZylEventMap events;
  events.Build(nullptr, map);
  TZylCharSetGraphic cache;
  TZylMapRender render;
  render.SetCharGraphic(&cache);
  render.SetMap(&map, nullptr, &events);
  render.LoadMapGraphics();
  // Both events name the same file under different case, so the cache holds a single entry.
  EXPECT_EQ(cache.Count(), 1);
  const uint16_t expected = ColourOf(5 * 12 + 2 * 3 + 1 + 1);
  // The wild event clamps to block 7, direction 3, pattern 2.
  const uint16_t wildColour = ColourOf(7 * 12 + 3 * 3 + 2 + 1);
  for (const int size : {32, 16}) {
    SCOPED_TRACE(size);
    render.SetCellSize(size);
    render.SetOptions({false, false, false, true});
    render.SetView(0, 0, 10 * size, 10 * size);
    const TOrvaneBoard &b = render.Board();
    // The inset moves the sampled point inside the character drawn at each cell size.
    const int inset = size == 32 ? 10 : 5;
    EXPECT_EQ(b.ScanLine(1 * size + inset)[2 * size + inset], expected);
    EXPECT_EQ(b.ScanLine(5 * size + inset)[5 * size + inset], wildColour);
  }
  // Refreshed after the material manager: cleared, then filled again.
  cache.Clear();
  render.LoadMapGraphics();
  EXPECT_EQ(cache.Count(), 1);
}
