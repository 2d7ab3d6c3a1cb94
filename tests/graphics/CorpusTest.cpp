// Replays the fuzzing corpus (seeds and every input the fuzzers found that
// reached new code): each file either decodes, and then survives a write and
// read back unchanged, or is refused with one of the library's errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "core/StreamUtils.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/OrvanePng.h"
#include "graphics/OrvaneXyz.h"
#include "graphics/WinBitmap.h"

namespace {

namespace fs = std::filesystem;

// An absolute path from the build: __FILE__ may be relative under ccache.
const fs::path kCorpus = fs::path(TAVREL_TESTS_DIR) / "graphics" / "corpus";

template <typename Read, typename Write>
int Replay(const std::string &kind, Read read, Write write) {
  int files = 0;
  for (const auto &entry : fs::directory_iterator(kCorpus / kind)) {
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFileBytes(entry.path().string());
    TBitmap bitmap;
    try {
      TMemoryStream in(bytes);
      read(bitmap, in);
    } catch (const EZylError &) {
      continue;
    }
    TMemoryStream out;
    try {
      write(bitmap, out);
    } catch (const EInvalidGraphic &) {
      continue; // too large for the format
    }
    out.SetPosition(0);
    TBitmap back;
    read(back, out);
    EXPECT_TRUE(SameImage(back, bitmap));
    // The loader by content takes the same file the same way, or refuses an
    // empty picture.
    TBitmap byContent;
    try {
      LoadImageBytes(byContent, bytes);
      EXPECT_TRUE(SameImage(byContent, bitmap));
    } catch (const EInvalidGraphic &e) {
      EXPECT_TRUE(bitmap.Empty()) << e.what();
    }
  }
  return files;
}

} // namespace

TEST(ImageCorpus, PngInputsDecodeOrFailCleanly) {
  EXPECT_GT(Replay(
                "png", [](TBitmap &b, TStream &s) { ReadPng(b, s); },
                [](const TBitmap &b, TStream &s) { WritePng(b, s); }),
            0);
}

TEST(ImageCorpus, XyzInputsDecodeOrFailCleanly) {
  EXPECT_GT(Replay(
                "xyz", [](TBitmap &b, TStream &s) { ReadXyz(b, s); },
                [](const TBitmap &b, TStream &s) { WriteXyz(b, s); }),
            0);
}

TEST(ImageCorpus, BitmapInputsDecodeOrFailCleanly) {
  EXPECT_GT(Replay(
                "bmp", [](TBitmap &b, TStream &s) { ReadBmp(b, s); },
                [](const TBitmap &b, TStream &s) { WriteBmp(b, s); }),
            0);
}
