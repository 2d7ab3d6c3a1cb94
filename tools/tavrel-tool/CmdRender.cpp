// render-map: draws both layers of a map from its tileset as the map view
// does, without overlays, and writes the picture as PNG (or by extension).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ToolCommands.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace fs = std::filesystem;

namespace {

// strtol reads base 10. Empty text, trailing characters such as the "x" in "16x", and values
// outside int32 are rejected.
int32_t ParseInt(const std::string &text, const char *what) {
  char *end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < INT32_MIN || v > INT32_MAX)
    throw TToolError{std::string("not a number for ") + what + ": " + text};
  return static_cast<int32_t>(v);
}

// --rtp: the material lookup reads the runtime package from the settings
// store, so a run with its own package gets a throwaway store of its own
// and the user's settings are never touched.
class TScopedRuntimePackage {
public:
  // mkdtemp fills in the XXXXXX and creates the folder. The configuration store is pointed at that
  // folder, with a trailing slash, before the package path is written, so the write lands in the
  // throwaway store.
  explicit TScopedRuntimePackage(const std::string &rtp) {
    std::string tmpl = (fs::temp_directory_path() / "tavrel-render-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
      throw TToolError{"cannot make a temporary folder"};
    folder_ = tmpl;
    SetConfigFolder(folder_ + "/");
    WriteRegistryString("RuntimePackagePath", rtp);
  }
  // The config folder is reset first. The folder is then removed with an error_code, so a failed
  // removal does not throw from the destructor.
  ~TScopedRuntimePackage() {
    SetConfigFolder({});
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  TScopedRuntimePackage(const TScopedRuntimePackage &) = delete;
  TScopedRuntimePackage &operator=(const TScopedRuntimePackage &) = delete;

private:
  std::string folder_;
};

// Widens a 5-bit channel to 8 bits by copying its top bits into the low bits. 31 gives 248|7 =
// 255, and 16 gives 128|4 = 132.
uint8_t Expand5(uint16_t v) {
  return static_cast<uint8_t>(v << 3 | v >> 2);
}
// Widens a 6-bit channel the same way. 63 gives 252|3 = 255, and 32 gives 128|2 = 130.
uint8_t Expand6(uint16_t v) {
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

int RenderMap(const std::vector<std::string> &args) {
  std::vector<std::string> pos;
  int32_t zoom = 16, frame = 0;
  std::string rtp;
  bool hasRtp = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // An option needs a value after it. A trailing "--zoom" with nothing after it falls through to
    // the next branch and is reported as incomplete.
    if ((a == "--zoom" || a == "--frame" || a == "--rtp") && i + 1 < args.size()) {
      const std::string &v = args[++i];
      if (a == "--zoom")
        zoom = ParseInt(v, "--zoom");
      else if (a == "--frame")
        frame = ParseInt(v, "--frame");
      else {
        rtp = v;
        hasRtp = true;
      }
    } else if (a.rfind("--", 0) == 0) {
      throw TToolError{"unknown or incomplete option: " + a};
    } else {
      pos.push_back(a);
    }
  }
  if (pos.size() != 3)
    throw TToolError{
        "usage: tavrel-tool render-map PROJECT MAPID OUT.png [--zoom 32|16|8|4] [--frame N] "
        "[--rtp DIR]"};
  if (zoom != 32 && zoom != 16 && zoom != 8 && zoom != 4)
    throw TToolError{"--zoom must be 32, 16, 8 or 4"};
  const std::string project = IncludeTrailingDelimiter(fs::absolute(pos[0]).string());
  const int32_t mapID = ParseInt(pos[1], "MAPID");
  if (!FolderExists(project))
    throw TToolError{"no such project folder: " + project};
  // The package folder is checked and made absolute before the scoped store records it.
  if (hasRtp) {
    if (!FolderExists(rtp))
      throw TToolError{"no such runtime package folder: " + rtp};
    rtp = fs::absolute(rtp).string();
  }

  TZylMap map;
  map.LoadFromProject(project, mapID);
  auto database = std::make_unique<TZylDataBase>();
  database->LoadFromProject(project);
  const TZylChipSetItem *chipSet = database->ChipSet().FindItem(map.TileSetID);
  if (!chipSet)
    throw TToolError{"the database has no tileset " + std::to_string(map.TileSetID)};

  // The project path is set before the tileset is loaded, so the graphic can be looked up in the
  // project's folders.
  SetProjectPath(project);
  TZylChipSetGraphic graphic;
  {
    // The throwaway store exists only while SetChipSet loads the graphic. It is destroyed at the
    // closing brace, which restores the settings folder.
    std::unique_ptr<TScopedRuntimePackage> scoped;
    if (hasRtp)
      scoped = std::make_unique<TScopedRuntimePackage>(rtp);
    graphic.SetChipSet(chipSet);
  }
  // A blank sheet only produces a warning, and the picture is still written.
  if (graphic.Sheet().IsBlank(graphic.Sheet().BoundsRect()))
    std::fprintf(stderr, "warning: tileset graphic \"%s\" not found or empty\n",
                 chipSet->Graphic.c_str());

  // One band of map rows at a time, so only the picture is held whole.
  const int32_t w = map.Width, h = map.Height;
  TBitmap out;
  // The output is 24-bit at zoom pixels per cell, so a 20x15 map at 16 gives 320x240.
  out.Assign(TPixelFormat::pf24bit, w * zoom, h * zoom);
  TOrvaneBoard band;
  // A band covers about 1024 pixel rows: 32 map rows at zoom 32, or 256 at zoom 4. The max keeps
  // the band at least one row.
  const int32_t bandRows = std::max(1, 1024 / zoom);
  for (int32_t top = 0; top < h; top += bandRows) {
    // The last band may be shorter. A 50-row map at zoom 32 draws bands of 32 and then 18 rows.
    const int32_t rows = std::min(bandRows, h - top);
    band.SetSize(w * zoom, rows * zoom);
    // The lower layer is drawn opaque first, then the upper layer is drawn transparent over it.
    // Swapping the order would hide the lower layer.
    graphic.SetTransparent(false);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < w; ++x)
        graphic.DrawChip(band, x * zoom, y * zoom, map.Lower.GetCell(x, top + y), false, zoom,
                         frame);
    graphic.SetTransparent(true);
    for (int32_t y = 0; y < rows; ++y)
      for (int32_t x = 0; x < w; ++x)
        graphic.DrawChip(band, x * zoom, y * zoom, map.Upper.GetCell(x, top + y), false, zoom,
                         frame);
    // Each 16-bit band pixel is split into bits 0-4, 5-10 and 11-15, widened to 8 bits, and
    // written to output row top*zoom + y.
    for (int32_t y = 0; y < band.Height(); ++y) {
      const uint16_t *src = band.ScanLine(y);
      uint8_t *dst = out.ScanLine(top * zoom + y);
      for (int32_t x = 0; x < band.Width(); ++x, dst += 3) {
        const uint16_t v = src[x];
        dst[0] = Expand5(v & 31);
        dst[1] = Expand6(v >> 5 & 63);
        dst[2] = Expand5(v >> 11);
      }
    }
  }
  // The file format follows OUT's extension.
  SaveImageFile(out, pos[2]);
  std::printf("%s: %dx%d, map %d, tileset %d \"%s\"\n", pos[2].c_str(), out.Width(), out.Height(),
              mapID, map.TileSetID, chipSet->Graphic.c_str());
  return 0;
}

TToolRegistrar renderMapCmd(
    {"render-map", "PROJECT MAPID OUT.png [--zoom 32|16|8|4] [--frame N] [--rtp DIR]",
     "draws both layers of a project's map from its tileset (the view at that cell size and sea "
     "frame, without overlays); the tileset image comes from the project, else the runtime "
     "package (the configured one, or DIR)",
     RenderMap});

} // namespace
