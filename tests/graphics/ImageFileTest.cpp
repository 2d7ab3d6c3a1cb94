/*
 * Tests SaveImageFile and LoadImageFile. The writer picks PNG, the XYZ format or BMP from the
 * path's extension, ignoring case and falling back to BMP. The reader decides by the file's
 * content, whatever the extension. Magic returns at most the first four bytes of a file, so the
 * tests can tell the formats apart.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/AtomicFile.h"
#include "core/StreamUtils.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/OrvanePng.h"
#include "graphics/OrvaneXyz.h"
#include "graphics/WinBitmap.h"
#include "support/TestUtil.h"

namespace {

std::string Magic(const std::string &path) {
  const auto bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.begin() + std::min<size_t>(4, bytes.size()));
}

} // namespace

TEST(ImageFile, SavesByExtensionCaseIgnored) {
  TTempDir dir;
  const TBitmap b = PatternIndexed(9, 5);
  const struct {
    const char *name, *magic;
  } cases[] = {
      {"a.png", "\x89PNG"}, {"b.PNG", "\x89PNG"}, {"c.Xyz", "XYZ1"},
      {"d.bmp", "BM"},      {"noext", "BM"},      {"dir.png/e", "BM"},
  };
  // A directory named dir.png means the last case's only extension belongs to the directory and
  // not to file e, so e is written as BMP.
  std::filesystem::create_directory(dir.Path() / "dir.png");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Str() + c.name;
    SaveImageFile(b, path);
    EXPECT_EQ(Magic(path).substr(0, std::strlen(c.magic)), c.magic);
    TBitmap back;
    LoadImageFile(back, path);
    EXPECT_TRUE(SameImage(back, b));
  }
}

TEST(ImageFile, LoadsByContentWhateverTheExtension) {
  TTempDir dir;
  const TBitmap b = PatternIndexed(4, 4);
  WriteXyz(b, dir.Str() + "xyz.bmp");
  TMemoryStream bmp;
  WriteBmp(b, bmp);
  bmp.SaveToFile(dir.Str() + "bmp.xyz");
  WritePng(b, dir.Str() + "png.xyz");
  for (const char *name : {"xyz.bmp", "bmp.xyz", "png.xyz"}) {
    TBitmap back;
    LoadImageFile(back, dir.Str() + name);
    EXPECT_TRUE(SameImage(back, b)) << name;
  }
}

TEST(ImageFile, EmptyPictureIsRefused) {
  TTempDir dir;
  TBitmap empty;
  // With zero width and height 7, saving succeeds, but loading either format back must raise
  // kEmptyBitmap.
  empty.Assign(TPixelFormat::pf8bit, 0, 7);
  for (const char *name : {"e.png", "e.xyz"}) {
    SaveImageFile(empty, dir.Str() + name);
    TBitmap back;
    try {
      LoadImageFile(back, dir.Str() + name);
      ADD_FAILURE() << name;
    } catch (const EInvalidGraphic &e) {
      EXPECT_STREQ(e.what(), kEmptyBitmap);
    }
  }
  TBitmap back;
  // A file that does not exist fails with EFileError, a different type from the empty-picture
  // error.
  EXPECT_THROW(LoadImageFile(back, dir.Str() + "missing.png"), EFileError);
}
