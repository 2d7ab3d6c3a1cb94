/*
 * Drives the tool's convert-image subcommand. The input's format is read from its content,
 * whatever its extension. The output's format follows the target extension, also in upper case. A
 * junk input fails without writing an output, and a missing target fails too. The second test
 * checks that quantising a true-colour gradient into an 8-bit XYZ picture stays within 12 levels
 * per channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageTestUtil.h"
#include "support/TestUtil.h"

namespace {

// All output is discarded; only the exit status is used, and it is -1 when the tool did not exit
// normally.
int RunTool(const std::string &args) {
  const std::string cmd = std::string(TAVREL_TOOL_PATH) + " " + args + " >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace

TEST(ConvertImage, ConvertsByContentToTheTargetExtension) {
  TTempDir dir;
  const TBitmap b = PatternIndexed(12, 7);
  SaveImageFile(b, dir.Str() + "in.bmp");
  ASSERT_EQ(RunTool("convert-image " + dir.Str() + "in.bmp " + dir.Str() + "out.xyz"), 0);
  // The .xyz written above is read back as input here, and the upper-case .PNG still selects PNG.
  ASSERT_EQ(RunTool("convert-image " + dir.Str() + "out.xyz " + dir.Str() + "out.PNG"), 0);
  const auto png = ReadFileBytes(dir.Str() + "out.PNG");
  ASSERT_GE(png.size(), 4u);
  // A PNG file begins with byte 0x89 followed by "PNG", so byte 1 is 'P'.
  EXPECT_EQ(png[1], 'P');
  TBitmap back;
  LoadImageFile(back, dir.Str() + "out.PNG");
  EXPECT_TRUE(SameImage(back, b));

  WriteText(dir.Path() / "junk.png", "not a picture");
  EXPECT_EQ(RunTool("convert-image " + dir.Str() + "junk.png " + dir.Str() + "x.png"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
  // Without a target argument the tool fails with status 1.
  EXPECT_EQ(RunTool("convert-image " + dir.Str() + "in.bmp"), 1);
}

// A true-colour picture written as XYZ keeps its colours close: a fixed
// 3-3-2 palette would be off by tens of levels on a smooth gradient.
TEST(ConvertImage, TrueColourToXyzIsQuantisedWell) {
  TTempDir dir;
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, 64, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t *p = b.ScanLine(y) + 3 * x; // blue, green, red
      // Blue runs 100..145 down the rows, green 60..123 across, and red 140..186 over both. That
      // gives 1024 distinct colours, more than a 256-entry palette can hold exactly.
      p[0] = static_cast<uint8_t>(100 + y * 3);
      p[1] = static_cast<uint8_t>(60 + x);
      p[2] = static_cast<uint8_t>(140 + x / 2 + y);
    }
  SaveImageFile(b, dir.Str() + "in.png");
  ASSERT_EQ(RunTool("convert-image " + dir.Str() + "in.png " + dir.Str() + "out.xyz"), 0);
  TBitmap back;
  LoadImageFile(back, dir.Str() + "out.xyz");
  ASSERT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
  int worst = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) {
      // Each pixel's palette colour is compared with its source pixel; worst keeps the largest
      // channel difference found anywhere.
      const TPaletteEntry &c = back.Palette[back.ScanLine(y)[x]];
      const uint8_t *p = b.ScanLine(y) + 3 * x;
      worst = std::max({worst, std::abs(c.Blue - p[0]), std::abs(c.Green - p[1]),
                        std::abs(c.Red - p[2])});
    }
  EXPECT_LE(worst, 12);
}
