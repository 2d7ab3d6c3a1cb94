/*
 * Tests the tool's render-map command: SetUp builds a temporary runtime package holding one
 * tileset, a project whose database points chipset 3 at it, and a 4 x 2 map 7 using that chipset.
 * Each test runs the tool as a child process and reads its PNG back as RGB565. Reference draws the
 * same cells in this process through TZylChipSetGraphic, which needs the process-wide config
 * folder, package path and project path set first; TearDown clears these afterwards. The second
 * test covers a missing graphic, a graphic placed in the project, and inputs the tool must refuse
 * with status 1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// The child's config goes under the temp dir through XDG_CONFIG_HOME, so nothing is written to the
// user's real settings. Its stderr is saved to a file and handed back in err. A child that does
// not exit normally, for example one killed by a signal, gives -1.
int RunTool(const TTempDir &dir, const std::string &args, std::string &err) {
  const std::string errFile = dir.Str() + "stderr";
  const std::string cmd = std::string("XDG_CONFIG_HOME='") + dir.Str() + "config' \"" +
                          TAVREL_TOOL_PATH + "\" " + args + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(cmd.c_str());
  err = ReadText(errFile);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A tileset whose pixels all differ from their neighbours, in colours with
// distinct RGB565 values.
TBitmap Tileset() {
  // Index (x * 7 + y * 13) % 255 + 1 lies in 1..255, so index 0 never appears. Horizontal
  // neighbours differ by 7 and vertical ones by 13, and neither is a multiple of 255, so no
  // neighbours are equal. For example, (0, 0) gives index 1 and (1, 0) gives 8.
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, 480, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 480; ++x)
      b.ScanLine(y)[x] = uint8_t((x * 7 + y * 13) % 255 + 1);
  // Red keeps the top 5 bits and green the top 6 bits in RGB565, so entry i maps to red i & 31 and
  // green i >> 5, a value no other index shares. For example, i = 37 gives red 40 and green 4,
  // which in RGB565 are red 5 and green 1.
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t((i & 31) << 3), uint8_t((i >> 5) << 2), 0, 0};
  return b;
}

struct RenderMapTool : ::testing::Test {
  void SetUp() override {
    project = dir.Str() + "Game/";
    rtp = dir.Str() + "rtp/";
    fs::create_directories(project);
    fs::create_directories(rtp + "ChipSet");
    SaveImageFile(Tileset(), rtp + "ChipSet/Tiles.png");

    TZylDataBase db;
    TZylChipSetItem *set = db.ChipSet().FindOrCreateItem(3);
    set->Graphic = "Tiles";
    set->SeaSpeed = 1;
    db.SaveToProject(project);

    map.TileSetID = 3;
    map.SetWidth(4);
    map.SetHeight(2);
    // Cell i goes to column i % 4 and row i / 4; for example, i = 5 sets (1, 1) to lower 5000 and
    // upper 10050.
    const uint16_t lower[8] = {0, 1049, 2046, 3050, 4046, 5000, 5143, 4600};
    const uint16_t upper[8] = {10000, 10001, 10143, 10000, 20000, 10050, 10000, 10000};
    for (int i = 0; i < 8; ++i) {
      map.Lower.SetCell(i % 4, i / 4, lower[i]);
      map.Upper.SetCell(i % 4, i / 4, upper[i]);
    }
    map.SaveToProject(project, 7);
  }
  // Reference changes process-wide settings; resetting them here keeps later tests from inheriting
  // this project and its config folder.
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }

  // The same map drawn in this process, as RGB565.
  std::vector<uint16_t> Reference(int zoom, int frame) {
    // The reference uses its own "ref/" config folder, which keeps the tool's config folder free
    // of the package path that the first test checks.
    SetConfigFolder(dir.Str() + "ref/");
    WriteRegistryString("RuntimePackagePath", rtp);
    SetProjectPath(project);
    // Reference builds a chipset item with the same graphic and SeaSpeed as SetUp's database entry
    // instead of loading the database.
    TZylChipSetItem set(3);
    set.Graphic = "Tiles";
    set.SeaSpeed = 1;
    TZylChipSetGraphic graphic;
    graphic.SetChipSet(&set);
    TOrvaneBoard board;
    // One map cell covers zoom x zoom pixels; at zoom 16 the board is 64 x 32.
    board.SetSize(4 * zoom, 2 * zoom);
    for (const TZylMapLayer *layer : {&map.Lower, &map.Upper}) {
      // The lower layer is drawn opaque first and the upper layer transparent over it. Reversing
      // the order would hide the upper chips.
      graphic.SetTransparent(layer == &map.Upper);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
          graphic.DrawChip(board, x * zoom, y * zoom, layer->GetCell(x, y), false, zoom, frame);
    }
    // The pixels are flattened row by row, the same layout Picture produces, so the two vectors
    // compare element by element.
    std::vector<uint16_t> out;
    for (int y = 0; y < board.Height(); ++y)
      out.insert(out.end(), board.ScanLine(y), board.ScanLine(y) + board.Width());
    return out;
  }
  static std::vector<uint16_t> Picture(const std::string &file) {
    TBitmap b;
    LoadImageFile(b, file);
    std::vector<uint16_t> out;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) {
        // The loaded 24-bit rows hold blue, green, red, so p[2] is the red component.
        const uint8_t *p = b.ScanLine(y) + 3 * x;
        out.push_back(Rgb565(p[2], p[1], p[0]));
      }
    return out;
  }

  TTempDir dir;
  std::string project, rtp;
  TZylMap map;
};

} // namespace

TEST_F(RenderMapTool, DrawsBothLayersFromTheRuntimePackage) {
  std::string err;
  for (int zoom : {32, 16, 4})
    for (int frame : {0, 12}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " frame " << frame);
      const std::string out = dir.Str() + "out.png";
      ASSERT_EQ(RunTool(dir,
                        "render-map '" + project + "' 7 '" + out + "' --zoom " +
                            std::to_string(zoom) + " --frame " + std::to_string(frame) +
                            " --rtp '" + rtp + "'",
                        err),
                0)
          << err;
      EXPECT_EQ(err, "");
      const std::vector<uint16_t> ref = Reference(zoom, frame);
      // An all-black reference would also result if both sides failed to find the tileset; this
      // check keeps that case from passing.
      EXPECT_NE(ref, std::vector<uint16_t>(ref.size(), 0));
      EXPECT_EQ(Picture(out), ref);
    }
  // The package path given for one run is not kept.
  EXPECT_FALSE(fs::exists(dir.Str() + "config/Kestrin/Tavrel.conf"));
}

TEST_F(RenderMapTool, ProjectImageFirstMissingImageWarnsAndBadInputFails) {
  std::string err;
  const std::string out = dir.Str() + "out.png";
  // Without a package the graphic is missing: black, with a warning.
  ASSERT_EQ(RunTool(dir, "render-map '" + project + "' 7 '" + out + "' --zoom 8", err), 0);
  EXPECT_NE(err.find("not found"), std::string::npos) << err;
  // At zoom 8 the 4 x 2 map is 32 x 16 pixels, and with the graphic missing every one of them is
  // 0.
  EXPECT_EQ(Picture(out), std::vector<uint16_t>(32 * 16, 0));

  // The project copy is the same file as the package one, so Reference matches whichever folder
  // the tool read it from.
  fs::create_directories(project + "ChipSet");
  fs::copy_file(rtp + "ChipSet/Tiles.png", project + "ChipSet/Tiles.png");
  ASSERT_EQ(RunTool(dir, "render-map '" + project + "' 7 '" + out + "' --zoom 8", err), 0);
  EXPECT_EQ(Picture(out), Reference(8, 0));

  for (const std::string &args :
       {"render-map '" + project + "' 8 '" + out + "'",                // no such map
        "render-map '" + project + "' 7 '" + out + "' --zoom 12",      // no such zoom
        "render-map '" + project + "' x '" + out + "'",                // not a number
        "render-map '" + project + "' 7 '" + out + "' --rtp /no/such", // no such package
        "render-map '" + project + "' 7"}) {
    SCOPED_TRACE(args);
    // The last command has no output path. Each bad input must exit with exactly 1, not just any
    // nonzero status.
    EXPECT_EQ(RunTool(dir, args, err), 1);
  }
}
