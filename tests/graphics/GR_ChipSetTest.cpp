#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// Every 8 × 8 quarter of the synthetic tileset is unique: its top half
// names its column (1 + qx left, 128 + qx right), its bottom half its row
// (64 + qy left, 192 + qy right). So a quarter taken from the wrong cell,
// the wrong quarter of a cell, or mirrored, shows.
uint8_t QuarterIndex(int x, int y) {
  const int qx = x / 8, qy = y / 8;
  const bool right = x % 8 >= 4;
  if (y % 8 < 4)
    return uint8_t(right ? 128 + qx : 1 + qx);
  return uint8_t(right ? 192 + qy : 64 + qy);
}

TBitmap MakeTileset(int w, int h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.ScanLine(y)[x] = QuarterIndex(x, y);
  // Distinct RGB565 for every index.
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t((i & 31) << 3), uint8_t((i >> 5) << 2), 0, 0};
  return b;
}

constexpr uint16_t kUntouched = 0x1234; // blue bits: no tileset colour has them

struct TPx {
  int X, Y;
};

// Sea piece cells by letter, transcribed from the tileset layout.
TPx SeaCell(int kind, char piece) {
  const std::string pieces = "OVHICSE";
  static const TPx cells[3][7] = {
      {{0, 0}, {0, 16}, {0, 32}, {0, 48}, {0, 64}, {0, 0}, {0, 80}},
      {{48, 0}, {48, 16}, {48, 32}, {48, 48}, {0, 64}, {48, 0}, {0, 80}},
      {{0, 0}, {0, 16}, {0, 32}, {0, 48}, {0, 112}, {0, 96}, {0, 96}},
  };
  return cells[kind][pieces.find(piece)];
}

// The pattern table written out independently of the one the code uses.
const char *const kSeaPieces[50] = {
    "CCCC", "ICCC", "CICC", "IICC", "CCCI", "ICCI", "CICI", "IICI", "CCIC", "ICIC",
    "CIIC", "IIIC", "CCII", "ICII", "CIII", "IIII", "VCVC", "VIVC", "VCVI", "VIVI",
    "HHCC", "HHCI", "HHIC", "HHII", "CVCV", "CVIV", "IVCV", "IVIV", "CCHH", "ICHH",
    "CIHH", "IIHH", "VVVV", "HHHH", "OHVC", "OHVI", "HOCV", "HOIV", "CVHO", "IVHO",
    "VCOH", "VIOH", "OOVV", "OHOH", "VVOO", "HOHO", "OOOO", "CCCC", "CCCC", "SSSS"};
const char *const kAutoCells[50] = {
    "12121212", "20121212", "12201212", "20201212", "12121220", "20121220", "12201220", "20201220",
    "12122012", "20122012", "12202012", "20202012", "12122020", "20122020", "12202020", "20202020",
    "02020202", "02200202", "02020220", "02200220", "11111111", "11111120", "11112011", "11112020",
    "22222222", "22222022", "20222222", "20222022", "13131313", "20131313", "13201313", "20201313",
    "02220222", "11111313", "01010101", "01010120", "21212121", "21212021", "23232323", "20232323",
    "03030303", "03200303", "01210121", "01010303", "03230323", "21212323", "01210323", "12121212",
    "12121212", "00000000"};
const TPx kAutoBlocks[12] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                             {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};

class ChipSetGraphicTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    project = dir.Str() + "Game/";
    fs::create_directories(project + "ChipSet");
    SetProjectPath(project);
    image = MakeTileset(480, 256);
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }

  void Load(const std::string &name = "Tiles") {
    SaveImageFile(image, project + "ChipSet/" + name + ".png");
    record.Graphic = name;
    graphic.SetChipSet(&record);
  }

  // DrawChip onto a size × size board that starts out kUntouched.
  std::vector<uint16_t> Draw(int32_t id, int32_t size = 16, int32_t frame = 0,
                             bool dimmed = false) {
    TOrvaneBoard board;
    board.SetSize(size, size);
    board.FillRect(board.BoundsRect(), kUntouched);
    graphic.DrawChip(board, 0, 0, id, dimmed, size, frame);
    return Pixels(board);
  }
  static std::vector<uint16_t> Pixels(const TOrvaneBoard &board) {
    std::vector<uint16_t> out;
    for (int y = 0; y < board.Height(); ++y)
      out.insert(out.end(), board.ScanLine(y), board.ScanLine(y) + board.Width());
    return out;
  }
  // What four quarters (pixel positions of their 8 × 8 sources) look like
  // scaled to size (even), nearest neighbour.
  std::vector<uint16_t> Expected(const std::vector<TPx> &quarters, int size, bool dimmed = false) {
    TOrvaneSheet &sheet = dimmed ? graphic.DimSheet() : graphic.Sheet();
    const int h = size / 2;
    std::vector<uint16_t> out;
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        const TPx q = quarters[(i >= h) + 2 * (j >= h)];
        const int ox = (i % h) * 8 / h, oy = (j % h) * 8 / h;
        out.push_back(sheet.ColorTable[sheet.ScanLine(q.Y + oy)[q.X + ox]]);
      }
    return out;
  }
  // The four quarters of one 16 × 16 cell.
  static std::vector<TPx> Cell(TPx c) {
    return {{c.X, c.Y}, {c.X + 8, c.Y}, {c.X, c.Y + 8}, {c.X + 8, c.Y + 8}};
  }
  static bool Untouched(const std::vector<uint16_t> &pixels) {
    for (uint16_t p : pixels)
      if (p != kUntouched)
        return false;
    return true;
  }

  TTempDir dir;
  std::string project;
  TBitmap image;
  TZylChipSetItem record{1};
  TZylChipSetGraphic graphic;
};

} // namespace

TEST_F(ChipSetGraphicTest, EverySeaPatternWithDeepEdges) {
  Load();
  for (int kind = 0; kind < 3; ++kind)
    for (int edge : {0, 1, 2, 4, 8, 5, 15, 16, 19})
      for (int p = 0; p < 50; ++p) {
        std::vector<TPx> q;
        for (int i = 0; i < 4; ++i) {
          // Bits 1, 2, 4, 8 replace TL, TR, BL, BR; 16 means nothing to drawing.
          const TPx c = SeaCell(kind, (edge & (1 << i)) ? 'E' : kSeaPieces[p][i]);
          q.push_back({c.X + (i & 1) * 8, c.Y + (i >> 1) * 8});
        }
        const int32_t id = kind * 1000 + edge * 50 + p;
        ASSERT_EQ(Draw(id), Expected(q, 16)) << "id " << id;
      }
  // Named cases: sea B centre with every quarter a deep edge; the single chips.
  EXPECT_EQ(Draw(1000 + 50 * 15), Expected(Cell({0, 80}), 16));
  EXPECT_EQ(Draw(2049), Expected(Cell({0, 96}), 16));
  EXPECT_EQ(Draw(49), Expected(Cell({0, 0}), 16));
}

TEST_F(ChipSetGraphicTest, EveryAutotilePatternOfEveryBlock) {
  Load();
  for (int a = 0; a < 12; ++a)
    for (int p = 0; p < 50; ++p) {
      std::vector<TPx> q;
      for (int i = 0; i < 4; ++i) {
        const int col = kAutoCells[p][2 * i] - '0', row = kAutoCells[p][2 * i + 1] - '0';
        q.push_back({kAutoBlocks[a].X + 16 * col + (i & 1) * 8,
                     kAutoBlocks[a].Y + 16 * row + (i >> 1) * 8});
      }
      const int32_t id = 4000 + 50 * a + p;
      ASSERT_EQ(Draw(id), Expected(q, 16)) << "id " << id;
      // Autotiles do not animate.
      ASSERT_EQ(Draw(id, 16, 36), Expected(q, 16)) << "id " << id;
    }
}

TEST_F(ChipSetGraphicTest, SeaAnimationFrames) {
  const struct {
    int order, speed, frame, column;
  } cases[] = {
      // fast "1-2-3-2"
      {0, 1, 0, 0},
      {0, 1, 11, 0},
      {0, 1, 12, 1},
      {0, 1, 24, 2},
      {0, 1, 36, 1},
      {0, 1, 48, 0},
      // slow "1-2-3-2"
      {0, 0, 23, 0},
      {0, 0, 24, 1},
      {0, 0, 72, 1},
      // "1-2-3"
      {1, 1, 24, 2},
      {1, 1, 36, 0},
      {1, 0, 48, 2},
      {1, 0, 72, 0},
      // A counter run below zero still picks a frame of the three.
      {0, 1, -12, 1},
      {1, 1, -12, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "order " << c.order << " speed " << c.speed << " frame " << c.frame);
    EXPECT_EQ(TZylChipSetGraphic::SeaFrameColumn(c.frame, c.order, c.speed), c.column);
  }
  record.SeaOrder = 0;
  record.SeaSpeed = 1;
  Load();
  // Every quarter moves 16 pixels right per frame column, deep edges too.
  const int32_t id = 1000 + 50 * 1 + 34; // sea B, pattern 34 (O H V C), deep edge TL
  for (int frame : {0, 12, 24, 36}) {
    const int dx = 16 * TZylChipSetGraphic::SeaFrameColumn(frame, 0, 1);
    const std::vector<TPx> q = {
        {0 + dx, 80}, {48 + 8 + dx, 32}, {48 + dx, 16 + 8}, {0 + 8 + dx, 64 + 8}};
    EXPECT_EQ(Draw(id, 16, frame), Expected(q, 16)) << frame;
  }
  EXPECT_EQ(Draw(2049, 16, 24), Expected(Cell({32, 96}), 16));
}

TEST_F(ChipSetGraphicTest, AnimatedChips) {
  Load();
  for (int k = 0; k < 3; ++k)
    for (int frame = 0; frame < 30; ++frame) {
      const int f = frame / 6 % 4;
      // Pattern bits on an animated chip are ignored.
      for (int id : {3000 + 50 * k, 3000 + 50 * k + 46})
        ASSERT_EQ(Draw(id, 16, frame), Expected(Cell({48 + 16 * k, 64 + 16 * f}), 16))
            << id << " frame " << frame;
    }
  EXPECT_EQ(Draw(3050, 16, 17), Expected(Cell({64, 64 + 32}), 16));
  // Past the three chips there is nothing, not a picture from elsewhere.
  for (int id : {3150, 3999})
    EXPECT_TRUE(Untouched(Draw(id))) << id;
}

TEST_F(ChipSetGraphicTest, PlainAndUpperChips) {
  Load();
  for (int k = 0; k < 144; ++k) {
    const TPx lower = k < 96 ? TPx{192 + 16 * (k % 6), 16 * (k / 6)}
                             : TPx{288 + 16 * (k % 6), 16 * ((k - 96) / 6)};
    ASSERT_EQ(Draw(5000 + k), Expected(Cell(lower), 16)) << k;
    const TPx upper = k < 48 ? TPx{288 + 16 * (k % 6), 128 + 16 * (k / 6)}
                             : TPx{384 + 16 * (k % 6), 16 * ((k - 48) / 6)};
    ASSERT_EQ(Draw(10000 + k), Expected(Cell(upper), 16)) << k;
  }
  // Upper ids past the last chip clamp to it.
  EXPECT_EQ(Draw(10150), Draw(10143));
  EXPECT_EQ(Draw(19999), Draw(10143));
}

TEST_F(ChipSetGraphicTest, IdentifiersOutsideEveryRangeDrawNothing) {
  Load();
  for (int id : {-1, -50000, 4600, 4999, 5144, 9999, 20000, 65535, 1 << 30})
    EXPECT_TRUE(Untouched(Draw(id))) << id;
  // Over every 16-bit value (what a damaged map file can hold), exactly the
  // gaps between the ranges draw nothing, and nothing reads past a table.
  for (int32_t id = 0; id < 65536; ++id) {
    const bool gap = (id >= 3150 && id < 4000) || (id >= 4600 && id < 5000) ||
                     (id >= 5144 && id < 10000) || id >= 20000;
    ASSERT_EQ(Untouched(Draw(id, 2)), gap) << id;
  }
  for (int size : {0, -16})
    EXPECT_TRUE(Untouched(Draw(5000, size))) << size;
  graphic.SetChipSet(nullptr);
  EXPECT_TRUE(Untouched(Draw(5000)));
}

TEST_F(ChipSetGraphicTest, BlankChipsAreSkippedOnlyWhenTransparent) {
  // Plain chip 0 and upper chip 0 empty, plain chip 1 with one pixel set.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      image.ScanLine(y)[192 + x] = 0;
      image.ScanLine(y)[208 + x] = 0;
      image.ScanLine(128 + y)[288 + x] = 0;
    }
  image.ScanLine(15)[223] = 7;
  Load();
  EXPECT_TRUE(graphic.Kind(18).Blank);
  EXPECT_FALSE(graphic.Kind(19).Blank);
  EXPECT_TRUE(graphic.Upper(0).Blank);
  EXPECT_FALSE(graphic.Upper(1).Blank);
  EXPECT_FALSE(graphic.Kind(0).Blank); // only plain chips are marked

  const uint16_t black = graphic.Sheet().ColorTable[0];
  EXPECT_EQ(Draw(5000), std::vector<uint16_t>(256, black));
  EXPECT_EQ(Draw(10000), std::vector<uint16_t>(256, black));
  graphic.SetTransparent(true);
  EXPECT_TRUE(Untouched(Draw(5000)));
  EXPECT_TRUE(Untouched(Draw(10000)));
  // Transparent drawing of a chip that is not blank skips only its index-0 pixels.
  const std::vector<uint16_t> one = Draw(5001);
  EXPECT_EQ(one[255], graphic.Sheet().ColorTable[7]);
  EXPECT_EQ(one[0], kUntouched);
}

TEST_F(ChipSetGraphicTest, LinkedKinds) {
  auto copyCell = [&](TPx from, TPx to) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        image.ScanLine(to.Y + y)[to.X + x] = image.ScanLine(from.Y + y)[from.X + x];
  };
  auto link = [](TPx block) { return TPx{block.X + 16, block.Y}; };
  copyCell(kAutoBlocks[0], link(kAutoBlocks[1])); // block 7 repeats block 6's icon
  copyCell(kAutoBlocks[5], link(kAutoBlocks[5])); // block 11 repeats its own
  copyCell(kAutoBlocks[2], link(kAutoBlocks[9])); // block 15 repeats block 8's,
  copyCell(kAutoBlocks[2], kAutoBlocks[1]);       // and so does block 7's icon: first wins
  Load();
  EXPECT_EQ(graphic.LinkedKind(7), 6);
  EXPECT_EQ(graphic.LinkedKind(11), 11);
  EXPECT_EQ(graphic.LinkedKind(15), 7);
  EXPECT_EQ(graphic.LinkedKind(6), -1);
  for (int k : {0, 2, 3, 5})
    EXPECT_EQ(graphic.LinkedKind(k), 0) << k;
  for (int k : {-1, 18, 161, 162, 5018})
    EXPECT_EQ(graphic.LinkedKind(k), -1) << k;
}

TEST_F(ChipSetGraphicTest, Sizes) {
  Load();
  const int32_t id = 4000 + 50 * 4 + 35; // four quarters from two cells
  std::vector<TPx> q;
  for (int i = 0; i < 4; ++i) {
    const int col = kAutoCells[35][2 * i] - '0', row = kAutoCells[35][2 * i + 1] - '0';
    q.push_back({96 + 16 * col + (i & 1) * 8, 16 * row + (i >> 1) * 8});
  }
  for (int size : {32, 16, 8, 4, 2})
    EXPECT_EQ(Draw(id, size), Expected(q, size)) << size;
  // An odd size draws quarters of size div 2; a whole cell fills 2 × (size div 2).
  const std::vector<uint16_t> odd = Draw(id, 5);
  EXPECT_EQ(odd[4], kUntouched);
  EXPECT_EQ(odd[5 * 4], kUntouched);
  EXPECT_NE(odd[3 * 5 + 3], kUntouched);
  const std::vector<uint16_t> whole = Draw(4000, 5);
  EXPECT_EQ(whole[4], kUntouched);
  EXPECT_NE(whole[3 * 5 + 3], kUntouched);
  // Plain chips fill the whole square.
  EXPECT_NE(Draw(5000, 5)[24], kUntouched);
}

TEST_F(ChipSetGraphicTest, DimmedAndFaded) {
  Load();
  const std::vector<TPx> q = Cell({192, 0});
  EXPECT_EQ(Draw(5000, 16, 0, true), Expected(q, 16, true));
  EXPECT_NE(Draw(5000, 16, 0, true), Draw(5000));
  const auto &t = graphic.DimSheet().Tone1();
  EXPECT_EQ((std::vector<int>{t.Red(), t.Green(), t.Blue(), t.Saturation()}),
            (std::vector<int>{90, 90, 90, 60}));
  graphic.SetFade(3);
  EXPECT_EQ(graphic.Sheet().Opacity, 165);
  EXPECT_EQ(graphic.DimSheet().Opacity, 165);
  graphic.SetTransparent(true);
  EXPECT_TRUE(graphic.DimSheet().Transparent);
}

TEST_F(ChipSetGraphicTest, LoadingImages) {
  // A small image leaves the rest blank.
  image = MakeTileset(200, 40);
  Load("Small");
  EXPECT_EQ(graphic.FileName(), "Small");
  EXPECT_EQ(graphic.Sheet().Width(), 480);
  EXPECT_EQ(Draw(5000), Expected(Cell({192, 0}), 16));
  EXPECT_TRUE(graphic.Kind(18 + 6 * 3).Blank); // y 48
  EXPECT_TRUE(graphic.Upper(143).Blank);

  // A large one is cut at 480 × 256.
  image = MakeTileset(600, 300);
  Load("Large");
  EXPECT_EQ(graphic.Sheet().Height(), 256);
  EXPECT_EQ(Draw(10143), Expected(Cell({464, 240}), 16));

  // The same name does not reload, even when the file changed.
  image = MakeTileset(480, 256);
  image.ScanLine(0)[192] = 9;
  SaveImageFile(image, project + "ChipSet/Large.png");
  graphic.LoadGraphic("Large");
  EXPECT_NE(graphic.Sheet().ScanLine(0)[192], 9);

  // Missing files, names that are no plain file name and files that are no
  // picture leave blank sheets.
  WriteText(project + "ChipSet/Junk.png", "not a picture");
  WriteText(project + "Outside.png", "x");
  for (const std::string name : {"Missing", "../Outside", "Junk", ""}) {
    graphic.LoadGraphic(name);
    EXPECT_EQ(graphic.FileName(), name);
    EXPECT_TRUE(graphic.Sheet().IsBlank(graphic.Sheet().BoundsRect())) << name;
    EXPECT_TRUE(graphic.DimSheet().IsBlank(graphic.DimSheet().BoundsRect())) << name;
  }

  // The runtime package is the second place to look.
  const std::string rtp = dir.Str() + "rtp/";
  fs::create_directories(rtp + "ChipSet");
  SaveImageFile(MakeTileset(480, 256), rtp + "ChipSet/Shared.png");
  WriteRegistryString("RuntimePackagePath", rtp);
  graphic.LoadGraphic("Shared");
  EXPECT_EQ(Draw(5000), Expected(Cell({192, 0}), 16));

  graphic.Clear();
  EXPECT_EQ(graphic.FileName(), "");
  EXPECT_EQ(graphic.ChipSet(), nullptr);
  EXPECT_TRUE(graphic.Sheet().IsBlank(graphic.Sheet().BoundsRect()));
}
