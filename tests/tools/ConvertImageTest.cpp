#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageTestUtil.h"
#include "support/TestUtil.h"

namespace {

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
  ASSERT_EQ(RunTool("convert-image " + dir.Str() + "out.xyz " + dir.Str() + "out.PNG"), 0);
  const auto png = ReadFileBytes(dir.Str() + "out.PNG");
  ASSERT_GE(png.size(), 4u);
  EXPECT_EQ(png[1], 'P');
  TBitmap back;
  LoadImageFile(back, dir.Str() + "out.PNG");
  EXPECT_TRUE(SameImage(back, b));

  WriteText(dir.Path() / "junk.png", "not a picture");
  EXPECT_EQ(RunTool("convert-image " + dir.Str() + "junk.png " + dir.Str() + "x.png"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
  EXPECT_EQ(RunTool("convert-image " + dir.Str() + "in.bmp"), 1);
}
