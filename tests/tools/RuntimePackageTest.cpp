// The generated runtime package, the template database and the runtime,
// run as the build and the editor run them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/ImageFile.h"
#include "graphics/OrvaneSheet.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// The command's output is discarded; the result is its exit status, or -1 when it did not exit
// normally.
int RunCommand(const std::string &cmd) {
  const int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// One package for the whole suite: generating it is the slow part.
class RuntimePackage : public ::testing::Test {
protected:
  // Runs once before the suite's first test. The shared temp dir lives on the heap because it
  // belongs to the suite, not to any one test. If the first ASSERT fails, the function returns
  // before the database is generated.
  static void SetUpTestSuite() {
    dir_ = new TTempDir;
    // Two separate generator runs: --rtp fills the package folder, and --database writes the
    // template database file beside it.
    ASSERT_EQ(RunCommand(std::string(TAVREL_RTP_GENERATOR_PATH) + " --rtp " + Rtp()), 0);
    ASSERT_EQ(RunCommand(std::string(TAVREL_RTP_GENERATOR_PATH) + " --database " + Db()), 0);
  }
  // Runs after the suite's last test. Resetting the pointer to null leaves no dangling pointer
  // behind.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The path ends in "/", so callers can append "ChipSet/..." directly.
  static std::string Rtp() { return dir_->Str() + "rtp/"; }
  static std::string Db() { return dir_->Str() + "TAV_RT.zdb"; }
  static TTempDir *dir_;
};
TTempDir *RuntimePackage::dir_ = nullptr;

TBitmap Image(const std::string &path) {
  TBitmap b;
  LoadImageFile(b, path);
  return b;
}

} // namespace

// Every listed picture must be an 8-bit paletted image of exactly its folder's size.
TEST_F(RuntimePackage, PicturesHaveTheSizesTheirFoldersRequire) {
  struct Case {
    const char *File;
    int W, H;
  };
  const Case cases[] = {
      {"ChipSet/Field.png", 480, 256},     {"ChipSet/Town.png", 480, 256},
      {"CharSet/Heroes.png", 288, 256},    {"CharSet/People.png", 288, 256},
      {"CharSet/Vehicles.png", 288, 256},  {"FaceSet/Faces.png", 192, 192},
      {"System/System.png", 160, 80},      {"Title/Title.png", 320, 240},
      {"GameOver/GameOver.png", 320, 240}, {"Backdrop/Grassland.png", 320, 160},
      {"Backdrop/Cave.png", 320, 160},     {"Panorama/Sky.png", 320, 240},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.File);
    const TBitmap b = Image(Rtp() + c.File);
    EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(b.Width(), c.W);
    EXPECT_EQ(b.Height(), c.H);
  }
  for (const char *m : {"Slime", "Bat", "Goblin", "Wolf"}) {
    const TBitmap b = Image(Rtp() + "Monster/" + m + ".png");
    // Monster pictures may vary in size, but only within 16..320 wide and 16..160 high.
    EXPECT_TRUE(b.Width() >= 16 && b.Width() <= 320 && b.Height() >= 16 && b.Height() <= 160) << m;
  }
  const TBitmap battle = Image(Rtp() + "Battle/Strike.png");
  EXPECT_TRUE(battle.Width() <= 480 && battle.Height() <= 480);
  EXPECT_TRUE(fs::is_directory(Rtp() + "Movie"));
}

// Each tileset is checked for index 0 in the opaque lower areas and for any empty upper chip other
// than chip 0. Then Field's autotile blocks are checked for which block each one links to.
TEST_F(RuntimePackage, TilesetsFillEveryAreaAndLinkWhereKindsBelongTogether) {
  for (const char *name : {"Field", "Town"}) {
    SCOPED_TRACE(name);
    TOrvaneSheet s;
    s.SetSize(480, 256);
    s.LoadFromFile(Rtp() + "ChipSet/" + name + ".png", true);
    // The lower layer is drawn opaque: sea, animated chips, autotiles and
    // lower chips (x < 288, and x 288..383 above y 128) hold no index 0.
    EXPECT_FALSE(s.IsBlank(Bounds(0, 0, 288, 256)));
    // The loop covers x < 288 at every y, plus x 288..383 for y < 128. For example, (300, 100) is
    // checked but (300, 130) is not, since that pixel belongs to the upper chips.
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 384; ++x)
        if (x < 288 || y < 128) {
          ASSERT_NE(s.ScanLine(y)[x], 0) << x << "," << y;
        }
    // Upper chip 0 is empty; every other upper chip holds something.
    EXPECT_TRUE(s.IsBlank(Bounds(288, 128, 16, 16)));
    // Chips 1..47 fill a 6-wide grid starting at (288, 128), and chips 48..143 a 6-wide grid
    // starting at (384, 0). For example, chip 7 is at (304, 144), chip 50 at (416, 0), and chip
    // 143 at (464, 240).
    for (int u = 1; u < 144; ++u) {
      const TRect r = u < 48 ? Bounds(288 + 16 * (u % 6), 128 + 16 * (u / 6), 16, 16)
                             : Bounds(384 + 16 * (u % 6), 16 * ((u - 48) / 6), 16, 16);
      EXPECT_FALSE(s.IsBlank(r)) << "upper chip " << u;
    }
  }
  // Field: forest joins deep forest, hills join mountains, snowfields join
  // snowy peaks; the link cell of every other block repeats its own icon.
  TOrvaneSheet s;
  s.SetSize(480, 256);
  s.LoadFromFile(Rtp() + "ChipSet/Field.png", true);
  // Each pair of numbers is the top-left corner of one autotile block. A block's link cell is the
  // 16 x 16 cell 16 pixels to the right of that corner.
  const TPoint blocks[12] = {{0, 128}, {48, 128}, {0, 192},  {48, 192},  {96, 0},   {144, 0},
                             {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  const int links[12] = {0, 2, 2, 4, 4, 5, 6, 11, 8, 9, 10, 11};
  for (int a = 0; a < 12; ++a) {
    // The search takes the first block whose top-left cell matches, so an icon shared by several
    // blocks reports the lowest index. It gives -1 when nothing matches. In links, block 1 must
    // match block 2's icon, while block 0 matches itself.
    int linked = -1;
    for (int j = 0; j < 12 && linked < 0; ++j)
      if (s.SameArea(Bounds(blocks[a].X + 16, blocks[a].Y, 16, 16),
                     Bounds(blocks[j].X, blocks[j].Y, 16, 16)))
        linked = j;
    EXPECT_EQ(linked, links[a]) << "autotile " << a;
  }
}

TEST_F(RuntimePackage, TemplateDataBaseNamesMaterialsThePackageHolds) {
  TZylDataBase db;
  db.LoadFromFile(Db());
  // A damaged read would make every later count meaningless, so the test stops here.
  ASSERT_FALSE(db.LastReadDamaged());
  // Builds the package path for a file named by the database, for example Rtp() +
  // "ChipSet/Field.png".
  auto has = [&](const std::string &folder, const std::string &name, const char *ext) {
    return fs::exists(Rtp() + folder + "/" + name + ext);
  };
  ASSERT_EQ(db.ChipSet().Count(), 2);
  for (int i = 0; i < db.ChipSet().Count(); ++i) {
    const TZylChipSetItem &c = *db.ChipSet().Item(i);
    EXPECT_FALSE(c.Name.empty());
    EXPECT_TRUE(has("ChipSet", c.Graphic, ".png")) << c.Graphic;
    EXPECT_EQ(c.UpperPass(0), TZylChipSetItem::kUpperZero);
    EXPECT_EQ(c.LowerPass(18), 0x0F); // plain grass to walk on
    // Every lower slot's terrain must be a valid 1-based index into the Ground list.
    for (int slot = 0; slot < TZylChipSetItem::kLowerSlots; ++slot)
      EXPECT_TRUE(c.Terrain(slot) >= 1 && c.Terrain(slot) <= db.Ground().Count()) << slot;
  }
  ASSERT_EQ(db.Player().Count(), 4);
  for (int i = 0; i < db.Player().Count(); ++i) {
    const TZylPlayerItem &p = *db.Player().Item(i);
    EXPECT_TRUE(has("CharSet", p.CharSet, ".png"));
    EXPECT_TRUE(has("FaceSet", p.FaceSet, ".png"));
    EXPECT_GT(p.Param(0, 50), p.Param(0, 1));
  }
  EXPECT_GE(db.Skill().Count(), 4);
  EXPECT_GE(db.Item().Count(), 4);
  for (int i = 0; i < db.Monster().Count(); ++i)
    EXPECT_TRUE(has("Monster", db.Monster().Item(i)->Graphic, ".png"));
  EXPECT_GE(db.MonGroup().Count(), 3);
  const TZylSystem &s = db.System();
  EXPECT_TRUE(has("System", s.SystemGraphic, ".png"));
  EXPECT_TRUE(has("Title", s.TitleGraphic, ".png"));
  EXPECT_TRUE(has("GameOver", s.GameOverGraphic, ".png"));
  // The airship's name must also name a CharSet picture in the package.
  EXPECT_TRUE(has("CharSet", s.AirshipName, ".png"));
  for (const TZylMusic &m : s.Music)
    EXPECT_TRUE(has("Music", m.Name, ".mid")) << m.Name;
  for (const TZylSound &m : s.Sounds)
    EXPECT_TRUE(has("Sound", m.Name, ".wav")) << m.Name;
  EXPECT_FALSE(db.Vocabulary().Fight.empty());
}

TEST_F(RuntimePackage, MusicAndSoundAreStandardFiles) {
  for (const char *m : {"Title", "Field", "Town", "Battle"}) {
    const std::string bytes = ReadText(Rtp() + "Music/" + m + ".mid");
    EXPECT_EQ(bytes.substr(0, 4), "MThd") << m;
    EXPECT_NE(bytes.find("MTrk"), std::string::npos);
    // A standard MIDI file begins with "MThd", holds at least one "MTrk" chunk, and the test
    // requires it to end with the end-of-track meta event FF 2F 00.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\xFF\x2F\x00", 3)) << m;
  }
  for (const char *s : {"Cursor", "Decision", "Cancel", "Buzzer", "Attack", "Damage"}) {
    const std::string bytes = ReadText(Rtp() + "Sound/" + s + ".wav");
    // The file must be longer than the 44-byte canonical WAV header; this also keeps the substr
    // calls and bytes[6] within range.
    ASSERT_GT(bytes.size(), 44u) << s;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // The little-endian RIFF size is read from bytes 4..6. It counts everything after the first 8
    // bytes, so a size of 1000 means a 1008-byte file.
    const uint32_t riff = static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8 |
                          static_cast<uint8_t>(bytes[6]) << 16;
    EXPECT_EQ(riff + 8, bytes.size()) << s;
  }
}

// A new project runs in the runtime with the test play and battle test
// command lines; a broken one is refused.
TEST_F(RuntimePackage, NewProjectStartsInTheRuntime) {
  TTempDir base;
  // QT_QPA_PLATFORM=offscreen lets the Qt runtime start without a display; the config folder is
  // this test's own.
  const std::string env = "XDG_CONFIG_HOME=" + base.Str() + "config QT_QPA_PLATFORM=offscreen ";
  // The package is registered first, then new-project creates base/Game.
  ASSERT_EQ(RunCommand(env + TAVREL_TOOL_PATH + " runtime-package " + Rtp()), 0);
  ASSERT_EQ(RunCommand(env + TAVREL_TOOL_PATH + " new-project " + base.Str() + " Game Demo"), 0);
  const std::string project = base.Str() + "Game/";

  // A few chips on map 1: sea, an autotile, plain chips and an upper chip.
  TZylMap map;
  // Map 1 comes from the new project. Only rows 0..2 across x 0..9 are overwritten before it is
  // saved back.
  map.LoadFromProject(project, 1);
  for (int x = 0; x < 10; ++x) {
    map.Lower.SetCell(x, 0, 0);
    map.Lower.SetCell(x, 1, 4000 + 50 + 0);
    map.Lower.SetCell(x, 2, 5000 + x);
    map.Upper.SetCell(x, 2, static_cast<uint16_t>(10001 + x));
  }
  map.SaveToProject(project, 1);

  // The runtime is started from inside the project folder and uses the same environment.
  const std::string runtime = "cd " + project + " && " + env + project + "TAV_RT.exe ";
  const std::string shot = base.Str() + "shot.png";
  ASSERT_EQ(RunCommand(runtime + "TestPlay HideTitle Window --screenshot " + shot), 0);
  // If TAVREL_KEEP_RUNTIME_SHOT names a path, the screenshot is kept there for inspection.
  if (const char *keep = std::getenv("TAVREL_KEEP_RUNTIME_SHOT"))
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
  EXPECT_EQ(RunCommand(runtime + "BattleTest HideTitle Window 1 --screenshot " + shot), 0);
  // The runtime signals failure with its exit status: 1 when battle group 99 cannot be used, and 2
  // for malformed command lines, such as an unknown word or a BattleTest with no group number.
  EXPECT_EQ(RunCommand(runtime + "BattleTest HideTitle Window 99 --screenshot " + shot), 1);
  EXPECT_EQ(RunCommand(runtime + "TestPlay Sideways Window"), 2);
  EXPECT_EQ(RunCommand(runtime + "BattleTest HideTitle Window"), 2);
  // After TAV_RT.zmt is removed, the project counts as broken, so the runtime must refuse it with
  // status 1.
  fs::remove(project + "TAV_RT.zmt");
  EXPECT_EQ(RunCommand(runtime + "TestPlay HideTitle Window --screenshot " + shot), 1);
}
