/*
 * Exercises material import, export and deletion against a temporary project folder and runtime
 * package. Before each test the fixture points the configuration folder, the runtime package path
 * setting and the project path at fresh folders under a TTempDir. Afterwards it clears the project
 * and configuration paths, so global state the material functions read does not carry over between
 * tests. Source pictures are built in memory by ThreeColours, saved to the source folder and
 * imported through ImportMaterial, then read back with LoadImageFile. ColourAt compares colours
 * whether the result is paletted or 24-bit. Results are checked on disk with Files and through
 * ListMaterials and ResolveMaterialPath, so each test covers both what was written and what a
 * lookup finds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "core/ZylError.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/MaterialFiles.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A 24-bit picture in three colours: a white frame row on top, red left
// half, blue right half.
TBitmap ThreeColours(int32_t w, int32_t h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Each 24-bit row holds three bytes per pixel in blue, green, red order, so pixel x starts
      // at byte offset 3 * x of its scan line.
      uint8_t *p = b.ScanLine(y) + 3 * x;
      // Row 0 is white across both halves, so the top-left pixel is white; the import tests expect
      // that colour to end up as palette index 0.
      if (y == 0)
        p[0] = p[1] = p[2] = 255;
      else if (x < w / 2)
        p[0] = 0, p[1] = 0, p[2] = 200; // red (stored blue first)
      else
        p[0] = 200, p[1] = 0, p[2] = 0;
    }
  return b;
}

// The colour of pixel (x, y) as red, green, blue, whatever the depth.
std::array<int, 3> ColourAt(const TBitmap &b, int32_t x, int32_t y) {
  // Paletted pictures hold one index byte per pixel, which is looked up in the palette; any other
  // format is read as 24-bit blue, green, red triples.
  if (b.PixelFormat() == TPixelFormat::pf8bit) {
    const TPaletteEntry &e = b.Palette[b.ScanLine(y)[x]];
    return {e.Red, e.Green, e.Blue};
  }
  const uint8_t *p = b.ScanLine(y) + 3 * x;
  // The stored bytes are reversed so that red comes first, matching the palette branch.
  return {p[2], p[1], p[0]};
}

// A project folder with the material folders, and a runtime package.
class MaterialFiles : public ::testing::Test {
protected:
  // The configuration folder is set before WriteRegistryString stores the runtime package path,
  // and the project path is set last, once its folders exist.
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    project = dir.Str() + "Game/";
    rtp = dir.Str() + "rtp/";
    source = dir.Str() + "source/";
    // Every material folder is created in both the project and the runtime package, so imports
    // find their target folder and lookups can fall back to the package; the Movie case below
    // removes one on purpose.
    for (const auto &f : MaterialFolders()) {
      fs::create_directories(project + f.Name);
      fs::create_directories(rtp + f.Name);
    }
    fs::create_directories(source);
    // The package path is stored with its trailing slash here, while the ProjectEnv fixture stores
    // it without one, so both spellings are exercised.
    WriteRegistryString("RuntimePackagePath", rtp);
    SetProjectPath(project);
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }
  // Saves the picture into the source folder and returns the full path that an import should read
  // from.
  std::string Source(const std::string &file, const TBitmap &b) {
    SaveImageFile(b, source + file);
    return source + file;
  }
  // Returns the plain file names in a project material folder, sorted so that comparisons do not
  // depend on directory iteration order; std::sort on strings orders by byte value, so uppercase
  // names come first.
  std::vector<std::string> Files(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(project + folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir dir;
  std::string project, rtp, source;
  // This transparent colour chooser accepts the picture unchanged, for tests that do not care
  // which colour becomes transparent.
  const TTransparentChooser keep = [](TBitmap &) { return true; };
};

} // namespace

// Each output format is checked by its leading bytes, by a reload at full size and 8-bit depth,
// and by exact colours, because only three colours have to fit the palette.
TEST_F(MaterialFiles, ImportWritesAnIndexedImageInTheChosenFormat) {
  const std::string bmp = Source("Hero.bmp", ThreeColours(288, 256));
  const struct {
    TImportFormat format;
    const char *file, *magic;
  } cases[] = {{TImportFormat::Png, "Hero.png", "\x89PNG"},
               {TImportFormat::Xyz, "Hero.xyz", "XYZ1"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    // asked counts calls to the chooser, which must run exactly once and must see the picture
    // already converted to 8-bit.
    int asked = 0;
    EXPECT_EQ(ImportMaterial("CharSet", bmp, c.format,
                             [&](TBitmap &image) {
                               ++asked;
                               EXPECT_EQ(image.PixelFormat(), TPixelFormat::pf8bit);
                               return true;
                             }),
              "Hero");
    EXPECT_EQ(asked, 1);
    const auto bytes = ReadFileBytes(project + "CharSet/" + c.file);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), c.magic);
    TBitmap back;
    LoadImageFile(back, project + "CharSet/" + c.file);
    ASSERT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
    ASSERT_EQ(back.Width(), 288);
    ASSERT_EQ(back.Height(), 256);
    // Exact colours; the top-left colour is the transparent index 0.
    EXPECT_EQ(back.ScanLine(0)[0], 0);
    EXPECT_EQ(ColourAt(back, 5, 0), (std::array<int, 3>{255, 255, 255}));
    // Pixel (5, 9) is in the left half below the white row and is stored as blue 0, green 0, red
    // 200, so ColourAt returns {200, 0, 0}.
    EXPECT_EQ(ColourAt(back, 5, 9), (std::array<int, 3>{200, 0, 0}));
    EXPECT_EQ(ColourAt(back, 200, 9), (std::array<int, 3>{0, 0, 200}));
    // Both passes import under the same name Hero, and each time the listing shows a single entry.
    EXPECT_EQ(ListMaterials("CharSet", ImageExtensions()), std::vector<std::string>{"Hero"});
  }
  // Folders without the transparent colour dialog save at once.
  int asked = 0;
  // Title is a folder whose import skips the chooser, so asked stays 0 and the file is written
  // straight away.
  EXPECT_EQ(ImportMaterial("Title", Source("Logo.bmp", ThreeColours(320, 240)), TImportFormat::Png,
                           [&](TBitmap &) { return ++asked, true; }),
            "Logo");
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(FileExists(project + "Title/Logo.png"));
}

// Each case imports a freshly written Pic.bmp of the given size. Rejected sizes must throw
// EZylError carrying kBadBitmapSize and leave the folder empty.
TEST_F(MaterialFiles, EachFolderTakesOnlyItsSizes) {
  const struct {
    const char *folder;
    int32_t w, h;
    bool accepted;
  } cases[] = {
      {"CharSet", 288, 256, true},  {"CharSet", 480, 256, false}, {"ChipSet", 480, 256, true},
      {"ChipSet", 480, 255, false}, {"Backdrop", 320, 160, true}, {"Backdrop", 320, 161, false},
      {"Battle", 480, 480, true},   {"Battle", 1, 1, true},       {"Battle", 481, 10, false},
      {"Monster", 16, 16, true},    {"Monster", 320, 160, true},  {"Monster", 15, 16, false},
      {"Monster", 16, 161, false},  {"Panorama", 80, 80, true},   {"Panorama", 640, 480, true},
      {"Panorama", 79, 100, false}, {"Picture", 640, 480, true},  {"Picture", 640, 481, false},
      {"FaceSet", 192, 192, true},  {"System", 160, 80, true},    {"System", 80, 160, false},
      {"GameOver", 320, 240, true}, {"Title", 240, 320, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    const std::string file = Source("Pic.bmp", ThreeColours(c.w, c.h));
    // Folders repeat across cases, so the previous accepted output is removed first; otherwise the
    // emptiness check after a rejection would see it.
    fs::remove(project + c.folder + "/Pic.png");
    if (c.accepted) {
      EXPECT_EQ(ImportMaterial(c.folder, file, TImportFormat::Png, keep), "Pic");
      EXPECT_TRUE(FileExists(project + c.folder + "/Pic.png"));
    } else {
      try {
        ImportMaterial(c.folder, file, TImportFormat::Png, keep);
        ADD_FAILURE() << "accepted";
      } catch (const EZylError &e) {
        EXPECT_STREQ(e.what(), kBadBitmapSize);
      }
      EXPECT_TRUE(Files(c.folder).empty());
    }
  }
}

// SwapTransparentIndex(b, 5) exchanges palette entries 0 and 5 and rewrites the pixels so that
// each one keeps its colour. The pixels {0, 5, 3, 0} become {5, 0, 3, 5}, and entry 0 now holds
// the old entry 5, {5, 250, 7, 0}.
TEST_F(MaterialFiles, TransparentChoiceSwapsWithIndexZero) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, 4, 1);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i), uint8_t(255 - i), 7, 0};
  const uint8_t pixels[] = {0, 5, 3, 0};
  std::copy(pixels, pixels + 4, b.ScanLine(0));
  SwapTransparentIndex(b, 5);
  EXPECT_EQ(b.Palette[0], (TPaletteEntry{5, 250, 7, 0}));
  EXPECT_EQ(b.Palette[5], (TPaletteEntry{0, 255, 7, 0}));
  EXPECT_EQ(std::vector<uint8_t>(b.ScanLine(0), b.ScanLine(0) + 4),
            (std::vector<uint8_t>{5, 0, 3, 5}));

  // Through an import: the chosen colour (blue) becomes index 0 on disk;
  // a cancelled dialog writes nothing.
  const std::string bmp = Source("Face.bmp", ThreeColours(192, 192));
  // A chooser that returns false cancels the import: it returns an empty name and writes nothing.
  EXPECT_EQ(ImportMaterial("FaceSet", bmp, TImportFormat::Png, [](TBitmap &) { return false; }),
            "");
  EXPECT_TRUE(Files("FaceSet").empty());
  // The chooser takes the index at pixel (150, 100), which lies in the blue right half, and swaps
  // it into index 0.
  ImportMaterial("FaceSet", bmp, TImportFormat::Png, [](TBitmap &image) {
    SwapTransparentIndex(image, image.ScanLine(100)[150]);
    return true;
  });
  TBitmap back;
  LoadImageFile(back, project + "FaceSet/Face.png");
  EXPECT_EQ(back.ScanLine(100)[150], 0);
  EXPECT_EQ(ColourAt(back, 150, 100), (std::array<int, 3>{0, 0, 200}));
  // The white frame lost index 0 to blue but keeps its colour.
  EXPECT_EQ(ColourAt(back, 0, 0), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(MaterialFiles, ManyColoursAreQuantisedCloselyNotCut) {
  // 1024 close colours: a fixed 3-3-2 palette would lump them together.
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, 64, 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      uint8_t *p = b.ScanLine(y) + 3 * x;
      p[2] = static_cast<uint8_t>(96 + x / 2); // red
      p[1] = static_cast<uint8_t>(96 + y / 2); // green
      p[0] = static_cast<uint8_t>(80 + (x + y) % 4);
    }
  TBitmap q = b;
  ConvertToIndexed(q);
  ASSERT_EQ(q.PixelFormat(), TPixelFormat::pf8bit);
  ASSERT_EQ(q.Width(), 64);
  // The mean absolute channel error must stay under 1.5 and no single channel may be off by more
  // than 8.
  double error = 0;
  int worst = 0;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const auto a = ColourAt(b, x, y), c = ColourAt(q, x, y);
      for (int k = 0; k < 3; ++k) {
        error += std::abs(a[k] - c[k]);
        worst = std::max(worst, std::abs(a[k] - c[k]));
      }
    }
  EXPECT_LT(error / (64 * 64 * 3), 1.5);
  EXPECT_LE(worst, 8);
  EXPECT_EQ(q.ScanLine(0)[0], 0); // the top-left colour is index 0
}

// Each case seeds CharSet with placeholder files and imports Hero in one format. Same-named files
// in other image formats are removed whatever their case, except in the last case, and the new
// file takes the source's spelling Hero. Unrelated names such as Other.bmp stay.
TEST_F(MaterialFiles, ImportReplacesWhatALookupWouldFindFirst) {
  const std::string bmp = Source("Hero.bmp", ThreeColours(288, 256));
  const struct {
    std::vector<const char *> before;
    TImportFormat format;
    std::vector<std::string> after;
  } cases[] = {
      {{"Hero.bmp"}, TImportFormat::Png, {"Hero.png"}},
      {{"Hero.bmp", "Hero.png", "Other.bmp"}, TImportFormat::Xyz, {"Hero.xyz", "Other.bmp"}},
      {{"HERO.BMP", "hero.Png"}, TImportFormat::Png, {"Hero.png"}},
      // A later extension is found after the new file anyway: kept.
      {{"Hero.xyz"}, TImportFormat::Png, {"Hero.png", "Hero.xyz"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.before.front());
    fs::remove_all(project + "CharSet");
    fs::create_directories(project + "CharSet");
    for (const char *f : c.before)
      WriteText(project + "CharSet/" + f, "old");
    ImportMaterial("CharSet", bmp, TImportFormat(c.format), keep);
    EXPECT_EQ(Files("CharSet"), c.after);
    // The reload fails on a leftover placeholder holding the text old, so it shows that
    // ResolveMaterialPath reaches the picture just imported.
    TBitmap found;
    EXPECT_NO_THROW(
        LoadImageFile(found, ResolveMaterialPath("Hero", "CharSet", ImageExtensions())));
  }
}

// Media files are copied byte for byte and keep the source's extension. The old Theme.mid with the
// same name is removed, while Battle.wav is left untouched.
TEST_F(MaterialFiles, MediaFilesAreCopiedAndTakeEffect) {
  WriteText(project + "Music/Theme.mid", "old midi");
  WriteText(project + "Music/Battle.wav", "other");
  WriteText(source + "Theme.wav", "RIFF new");
  // The source is made read-only so that the permission check below means something.
  chmod((source + "Theme.wav").c_str(), 0444);
  EXPECT_EQ(ImportMaterial("Music", source + "Theme.wav", TImportFormat::Png, keep), "Theme");
  EXPECT_EQ(Files("Music"), (std::vector<std::string>{"Battle.wav", "Theme.wav"}));
  EXPECT_EQ(ReadText(ResolveMaterialPath("Theme", "Music", MusicExtensions())), "RIFF new");
  struct stat st {};
  ASSERT_EQ(stat((project + "Music/Theme.wav").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR); // a read-only source gives a writable copy

  // Importing again replaces the copy.
  chmod((source + "Theme.wav").c_str(), 0644);
  WriteText(source + "Theme.wav", "RIFF newer");
  ImportMaterial("Music", source + "Theme.wav", TImportFormat::Png, keep);
  EXPECT_EQ(ReadText(project + "Music/Theme.wav"), "RIFF newer");

  // A file that cannot be copied is reported.
  const std::string missing[] = {source + "Nothing.wav"};
  try {
    ImportMaterial("Sound", missing[0], TImportFormat::Png, keep);
    ADD_FAILURE() << "no error";
  } catch (const EFileError &e) {
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // kCopyFailed, whatever detail follows.
    EXPECT_EQ(std::string(e.what()).rfind(kCopyFailed, 0), 0u) << e.what();
  }
  // With the project's Movie folder removed, the copy has nowhere to go and EFileError is
  // expected.
  fs::remove_all(project + "Movie");
  WriteText(source + "Intro.avi", "AVI");
  EXPECT_THROW(ImportMaterial("Movie", source + "Intro.avi", TImportFormat::Png, keep), EFileError);
}

// The material name returned and listed is the Sjis form of the stem, while the file on disk keeps
// the source's spelling.
TEST_F(MaterialFiles, NamesMustServeInTheData) {
  WriteText(source + "勇者.wav", "RIFF");
  EXPECT_EQ(ImportMaterial("Sound", source + "勇者.wav", TImportFormat::Png, keep), Sjis("勇者"));
  EXPECT_EQ(ListMaterials("Sound", SoundExtensions()), std::vector<std::string>{Sjis("勇者")});
  // Names that cannot serve in the data, including an empty stem, are rejected with EZylError, and
  // none of them leaves a file behind.
  for (const char *bad : {"\xF0\x9F\x98\x80.wav", ".wav", "\xff\xfe.wav"}) {
    SCOPED_TRACE(bad);
    WriteText(source + bad, "RIFF");
    EXPECT_THROW(ImportMaterial("Sound", source + bad, TImportFormat::Png, keep), EZylError);
  }
  EXPECT_EQ(Files("Sound"), std::vector<std::string>{"勇者.wav"});
}

// Bad bytes behind a picture signature and a file with no recognisable content both fail to load
// and throw EZylError, and nothing is written to Picture.
TEST_F(MaterialFiles, UnreadableImagesWriteNothing) {
  WriteText(source + "Junk.png", "\x89PNG not really");
  WriteText(source + "Junk.bmp", "nothing");
  for (const char *f : {"Junk.png", "Junk.bmp"}) {
    SCOPED_TRACE(f);
    EXPECT_THROW(ImportMaterial("Picture", source + f, TImportFormat::Png, keep), EZylError);
  }
  EXPECT_TRUE(Files("Picture").empty());
}

// Slime exists in both the project and the package, so the listing shows the project copy unmarked
// and hides the package one, while Bat carries the mark.
TEST_F(MaterialFiles, ExportAndDeleteFromProjectAndRuntimePackage) {
  TBitmap indexed = ThreeColours(16, 16);
  ConvertToIndexed(indexed);
  SaveImageFile(indexed, project + "Monster/Slime.xyz");
  SaveImageFile(indexed, rtp + "Monster/Bat.png");
  SaveImageFile(indexed, rtp + "Monster/Slime.png");
  const auto list = ListMaterials("Monster", ImageExtensions());
  ASSERT_EQ(list, (std::vector<std::string>{"Slime", "Bat <RTP>"}));

  // Exporting converts to the chosen extension's format.
  const struct {
    const char *entry, *dest, *magic;
  } exports[] = {
      {"Slime", "out.bmp", "BM"}, {"Bat <RTP>", "bat.PNG", "\x89P"}, {"Slime", "noext", "BM"}};
  for (const auto &c : exports) {
    SCOPED_TRACE(c.dest);
    ExportMaterial("Monster", c.entry, source + c.dest);
    const auto bytes = ReadFileBytes(source + c.dest);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), c.magic);
    TBitmap back;
    LoadImageFile(back, source + c.dest);
    // ThreeColours(16, 16) is blue from x = 8 onward, so pixel (12, 5) must read back exactly {0,
    // 0, 200} in every format.
    EXPECT_EQ(ColourAt(back, 12, 5), (std::array<int, 3>{0, 0, 200}));
  }
  // A true-colour picture exported as XYZ keeps close colours.
  TBitmap rich;
  rich.Assign(TPixelFormat::pf24bit, 32, 32);
  // Bits() is filled as one run of 32 x 32 pixels, three bytes each: blue is 60 plus the column,
  // green is 60 plus the row, and red is fixed at 100.
  for (int32_t i = 0; i < 32 * 32; ++i) {
    rich.Bits()[3 * i] = static_cast<uint8_t>(60 + i % 32);
    rich.Bits()[3 * i + 1] = static_cast<uint8_t>(60 + i / 32);
    rich.Bits()[3 * i + 2] = 100;
  }
  SaveImageFile(rich, rtp + "Picture/Rich.png");
  ExportMaterial("Picture", "Rich <RTP>", source + "rich.xyz");
  TBitmap xyz;
  LoadImageFile(xyz, source + "rich.xyz");
  int worst = 0;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      for (int k = 0; k < 3; ++k)
        worst = std::max(worst, std::abs(ColourAt(xyz, x, y)[k] - ColourAt(rich, x, y)[k]));
  // Exporting as XYZ quantises the true-colour picture, and every channel must stay within 8 of
  // the original.
  EXPECT_LE(worst, 8);
  WriteText(rtp + "Sound/Bell.wav", "RIFF bell");
  ExportMaterial("Sound", "Bell <RTP>", source + "bell.wav");
  EXPECT_EQ(ReadText(source + "bell.wav"), "RIFF bell");
  // Exporting a name that resolves nowhere throws and does not create the destination file.
  EXPECT_THROW(ExportMaterial("Sound", "Gone", source + "gone.wav"), EFileError);
  EXPECT_FALSE(FileExists(source + "gone.wav"));

  // Only the project's own files are deleted.
  EXPECT_EQ(DeletableMaterialFile("Monster", "Bat <RTP>"), "");
  EXPECT_EQ(DeletableMaterialFile("Monster", "Bat"), "");
  EXPECT_EQ(DeletableMaterialFile("Monster", "Gone"), "");
  EXPECT_EQ(DeletableMaterialFile("Monster", "../Monster/Slime"), "");
  const std::string slime = DeletableMaterialFile("Monster", "Slime");
  EXPECT_EQ(slime, project + "Monster/Slime.xyz");
  // The first delete succeeds; the second finds no file and returns false.
  EXPECT_TRUE(DeleteMaterialFile(slime));
  EXPECT_FALSE(DeleteMaterialFile(slime));
  // With the project Slime gone, the package copy shows through, marked and sorted after Bat.
  EXPECT_EQ(ListMaterials("Monster", ImageExtensions()),
            (std::vector<std::string>{"Bat <RTP>", "Slime <RTP>"}));
  EXPECT_TRUE(FileExists(rtp + "Monster/Slime.png"));
}

// Filters are description|pattern| pairs. Export offers only the format of the source file's
// extension, matched regardless of case as Intro.AVI shows. Images are the exception: their
// default export extension is .bmp even for an XYZ source.
TEST_F(MaterialFiles, DialogFilters) {
  EXPECT_EQ(ImportFilter(TMaterialKind::Image),
            "画像ファイル (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|");
  EXPECT_EQ(ImportDefaultExtension(TMaterialKind::Music), ".mid");
  EXPECT_EQ(ExportFilter(TMaterialKind::Movie, "/a/Intro.AVI"), "AVIファイル (*.avi)|*.avi|");
  EXPECT_EQ(ExportFilter(TMaterialKind::Movie, "/a/Intro.mpg"), "MPEGファイル (*.mpg)|*.mpg|");
  EXPECT_EQ(ExportFilter(TMaterialKind::Music, "/a/T.wav"), "WAVEファイル (*.wav)|*.wav|");
  EXPECT_EQ(ExportDefaultExtension(TMaterialKind::Music, "/a/T.mid"), ".mid");
  EXPECT_EQ(ExportDefaultExtension(TMaterialKind::Image, "/a/T.xyz"), ".bmp");
  // MaterialRules and MaterialFolders are compared index by index and must name the same 14
  // folders in the same order.
  ASSERT_EQ(MaterialRules().size(), 14u);
  for (size_t i = 0; i < MaterialRules().size(); ++i)
    EXPECT_STREQ(MaterialRules()[i].Folder, MaterialFolders()[i].Name);
}
