#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>

#include "data/database/ZD_DataBase.h"
#include "graphics/ImageFile.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

int RunTool(const TTempDir &dir, const std::string &args) {
  const std::string cmd = std::string("XDG_CONFIG_HOME='") + dir.Str() + "config' \"" +
                          TAVREL_TOOL_PATH + "\" " + args + " >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Palette entry i: a colour whose RGB565 form is unique for i < 256.
TPaletteEntry Colour(int i) {
  return {uint8_t((i & 31) << 3), uint8_t((i >> 5) << 5), uint8_t(255 - i), 0};
}

// The RGB a picture written by the tool holds for a colour: through RGB565
// and back.
std::array<uint8_t, 3> Shown(const TPaletteEntry &c) {
  const int r = c.Red >> 3, g = c.Green >> 2, b = c.Blue >> 3;
  return {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2)};
}

std::array<uint8_t, 3> Pixel(const TBitmap &b, int x, int y) {
  const uint8_t *p = b.ScanLine(y) + 3 * x;
  return {p[2], p[1], p[0]}; // stored blue, green, red
}

// An 8-bit sheet where every pixel has its own index pattern.
TBitmap Sheet(int w, int h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = Colour(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.ScanLine(y)[x] = uint8_t((x * 7 + y * 11) % 256);
  return b;
}

struct RenderGraphicsTool : ::testing::Test {
  void SetUp() override {
    project = dir.Str() + "Game/";
    rtp = dir.Str() + "rtp/";
    for (const char *f : {"CharSet", "FaceSet", "Battle", "Monster"}) {
      fs::create_directories(project + f);
      fs::create_directories(rtp + f);
    }
  }
  // The tool's picture; fails the test when it is missing.
  TBitmap Out(const std::string &name) {
    TBitmap b;
    LoadImageFile(b, dir.Str() + name);
    return b;
  }
  TTempDir dir;
  std::string project, rtp;
};

} // namespace

TEST_F(RenderGraphicsTool, CharacterFramesAndFacesAreCutFromTheirSheets) {
  const TBitmap chars = Sheet(288, 256);
  SaveImageFile(chars, rtp + "CharSet/Walker.png");
  const TBitmap faces = Sheet(192, 192);
  SaveImageFile(faces, project + "FaceSet/Faces.png");
  struct Case {
    std::string Args;
    int Width, Height;
    // The source pixel of output pixel (x, y); -1 for the black background.
    std::function<std::pair<int, int>(int, int)> Source;
    const TBitmap *From;
  };
  const Case cases[] = {
      {"render-char '" + project + "' Walker 5 3 2 OUT.png --rtp '" + rtp + "'", 24, 32,
       [](int x, int y) {
         return std::pair{72 + 48 + x, 128 + 96 + y};
       },
       &chars},
      {"render-char '" + project + "' walker 0 0 0 OUT.png --rtp '" + rtp + "'", 24, 32,
       [](int x, int y) {
         return std::pair{x, y};
       },
       &chars},
      // Out-of-range numbers are clamped: block 7, direction 3, pattern 0.
      {"render-char '" + project + "' Walker 42 9 -3 OUT.png --rtp '" + rtp + "'", 24, 32,
       [](int x, int y) {
         return std::pair{216 + x, 128 + 96 + y};
       },
       &chars},
      // Without the package the file is not found: the background.
      {"render-char '" + project + "' Walker 5 3 2 OUT.png", 24, 32,
       [](int, int) {
         return std::pair{-1, -1};
       },
       &chars},
      {"render-face '" + project + "' Faces 6 OUT.png", 48, 48,
       [](int x, int y) {
         return std::pair{96 + x, 48 + y};
       },
       &faces},
      {"render-face '" + project + "' Faces 6 OUT.png --mirror", 48, 48,
       [](int x, int y) {
         return std::pair{96 + 47 - x, 48 + y};
       },
       &faces},
      {"render-face '" + project + "' Nobody 6 OUT.png", 48, 48,
       [](int, int) {
         return std::pair{-1, -1};
       },
       &faces},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Args);
    fs::remove(dir.Str() + "OUT.png");
    std::string args = c.Args;
    args.replace(args.find("OUT.png"), 7, "'" + dir.Str() + "OUT.png'");
    ASSERT_EQ(RunTool(dir, args), 0);
    const TBitmap out = Out("OUT.png");
    ASSERT_EQ(out.Width(), c.Width);
    ASSERT_EQ(out.Height(), c.Height);
    for (int y = 0; y < c.Height; ++y)
      for (int x = 0; x < c.Width; ++x) {
        const auto [sx, sy] = c.Source(x, y);
        const std::array<uint8_t, 3> want = sx < 0
                                                ? std::array<uint8_t, 3>{0, 0, 0}
                                                : Shown(c.From->Palette[c.From->ScanLine(sy)[sx]]);
        ASSERT_EQ(Pixel(out, x, y), want) << x << "," << y;
      }
  }
  EXPECT_NE(RunTool(dir, "render-char '" + project + "' Walker x 0 0 '" + dir.Str() + "o.png'"), 0);
  EXPECT_NE(RunTool(dir, "render-face '" + dir.Str() + "none' Faces 0 '" + dir.Str() + "o.png'"),
            0);
}

TEST_F(RenderGraphicsTool, AnimationFrameShowsTargetCellsAndScreenFlash) {
  // Pattern 0 of the graphic: index 1 with index 0 (transparent) in its
  // top-left quarter; pattern 1: index 2.
  TBitmap battle;
  battle.Assign(TPixelFormat::pf8bit, 192, 96);
  battle.Palette[1] = {248, 0, 0, 0};
  battle.Palette[2] = {0, 252, 0, 0};
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 192; ++x)
      battle.ScanLine(y)[x] = x >= 96 ? 2 : (x < 48 && y < 48 ? 0 : 1);
  SaveImageFile(battle, project + "Battle/Blast.png");
  TBitmap slime;
  slime.Assign(TPixelFormat::pf8bit, 40, 30);
  slime.Palette[1] = {0, 0, 248, 0};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      slime.ScanLine(y)[x] = 1;
  SaveImageFile(slime, project + "Monster/Slime.png");

  TZylDataBase db;
  db.Monster().FindOrCreateItem(1)->Graphic = "Slime";
  db.System().EditorTargetMonster = 1;
  TZylAnimationItem *anim = db.Animation().FindOrCreateItem(4);
  anim->Graphic = "Blast";
  anim->Scope = 0;
  anim->VerticalBase = 2; // feet: the base point is the target's bottom edge
  for (int f : {1, 4}) {
    TZylAnimationCellItem *cell = anim->Frames.Item(f)->Cells.FindOrCreateItem(1);
    cell->X = 60;
    cell->Y = -20;
  }
  TZylAnimationTimingItem *t = anim->Timings.FindOrCreateItem(1);
  t->Frame = 5;
  t->FlashScope = 2;
  t->FlashRed = 31;
  t->FlashGreen = 0;
  t->FlashBlue = 0;
  t->FlashStrength = 12;
  anim->MarkChanged();
  db.SaveToProject(project);

  // Frame 2: no flash yet. Base point (160, 95); the cell's centre (220, 75).
  ASSERT_EQ(RunTool(dir, "render-anim '" + project + "' 4 2 '" + dir.Str() + "a.png'"), 0);
  TBitmap out = Out("a.png");
  ASSERT_EQ(out.Width(), 320);
  ASSERT_EQ(out.Height(), 160);
  const std::array<uint8_t, 3> black{0, 0, 0}, blue{0, 0, 255}, red{255, 0, 0};
  EXPECT_EQ(Pixel(out, 0, 0), black);
  EXPECT_EQ(Pixel(out, 140, 65), blue);  // the target's top left
  EXPECT_EQ(Pixel(out, 171, 94), blue);  // its bottom row, left of the cell
  EXPECT_EQ(Pixel(out, 140, 95), black); // below it
  EXPECT_EQ(Pixel(out, 172, 27), black); // the cell's transparent quarter
  EXPECT_EQ(Pixel(out, 220, 27), red);   // the cell, from (172, 27)
  EXPECT_EQ(Pixel(out, 267, 122), red);
  EXPECT_EQ(Pixel(out, 268, 122), black);
  EXPECT_EQ(Pixel(out, 175, 70), blue); // the target under the transparent part
  EXPECT_EQ(Pixel(out, 177, 80), red);  // and under the cell

  // Frame 5: the screen flash at 7/6 of 12 = 14 of 32 turns black red.
  ASSERT_EQ(RunTool(dir, "render-anim '" + project + "' 4 5 '" + dir.Str() + "b.png'"), 0);
  out = Out("b.png");
  const int r = 14 * 31 / 32;
  EXPECT_EQ(Pixel(out, 0, 0), (std::array<uint8_t, 3>{uint8_t(r << 3 | r >> 2), 0, 0}));
  // Frames outside the animation: the screen and the target, no cells.
  ASSERT_EQ(RunTool(dir, "render-anim '" + project + "' 4 99 '" + dir.Str() + "c.png'"), 0);
  out = Out("c.png");
  EXPECT_EQ(Pixel(out, 140, 65), blue);
  EXPECT_EQ(Pixel(out, 220, 100), black);
  EXPECT_NE(RunTool(dir, "render-anim '" + project + "' 77 1 '" + dir.Str() + "d.png'"), 0);
}
