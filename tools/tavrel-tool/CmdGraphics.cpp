// render-char, render-face, render-anim: one character frame, one face,
// one frame of a battle animation as the animation page's play shows it.
// A material that is missing gives the background, never an error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ToolCommands.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_Monster.h"
#include "graphics/GR_Animation.h"
#include "graphics/GR_CharSet.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace fs = std::filesystem;

namespace {

// Base 10; the whole text must be used and the value must fit int32 even where long is wider:
// "12a" and "" are refused, while leading spaces are skipped by strtol.
int32_t ParseNumber(const std::string &text, const char *what) {
  char *end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < INT32_MIN || v > INT32_MAX)
    throw TToolError{std::string("not a number for ") + what + ": " + text};
  return static_cast<int32_t>(v);
}

// The positional arguments, --rtp DIR and the flags named in flags.
struct TArgs {
  std::vector<std::string> Pos;
  std::string Rtp;
  std::vector<std::string> Flags;
  bool Has(const std::string &flag) const {
    return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
  }
};

// --rtp takes the next argument, is checked to exist and is made absolute with a trailing
// delimiter; a later --rtp replaces an earlier one. A trailing --rtp with no value, or any other
// "--" word not in flags, is refused; everything else is positional in order.
TArgs ParseArgs(const std::vector<std::string> &args, const std::vector<std::string> &flags) {
  TArgs out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (a == "--rtp" && i + 1 < args.size()) {
      out.Rtp = args[++i];
      if (!FolderExists(out.Rtp))
        throw TToolError{"no such runtime package folder: " + out.Rtp};
      out.Rtp = IncludeTrailingDelimiter(fs::absolute(out.Rtp).string());
    } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
      out.Flags.push_back(a);
    } else if (a.rfind("--", 0) == 0) {
      throw TToolError{"unknown or incomplete option: " + a};
    } else {
      out.Pos.push_back(a);
    }
  }
  return out;
}

// The material lookup with the project, and with --rtp a throwaway settings
// store naming that package, so the user's settings are never touched.
class TMaterialScope {
public:
  // Sets process-wide lookup state for this object's lifetime: with --rtp a fresh temporary config
  // folder holding only the package path, then the project path.
  TMaterialScope(const std::string &projectArg, const std::string &rtp) {
    project_ = IncludeTrailingDelimiter(fs::absolute(projectArg).string());
    if (!FolderExists(project_))
      throw TToolError{"no such project folder: " + project_};
    if (!rtp.empty()) {
      std::string tmpl = (fs::temp_directory_path() / "tavrel-render-XXXXXX").string();
      // mkdtemp replaces the XXXXXX in the buffer in place, which is why tmpl itself becomes the
      // folder name.
      if (!mkdtemp(tmpl.data()))
        throw TToolError{"cannot make a temporary folder"};
      config_ = tmpl;
      SetConfigFolder(config_ + "/");
      WriteRegistryString("RuntimePackagePath", rtp);
    }
    SetProjectPath(project_);
  }
  // Clears the project path, then the config folder, then deletes the temporary folder; removal
  // errors are ignored.
  ~TMaterialScope() {
    SetProjectPath({});
    if (!config_.empty()) {
      SetConfigFolder({});
      std::error_code ec;
      fs::remove_all(config_, ec);
    }
  }
  // Not copyable, so the temporary folder is deleted once.
  TMaterialScope(const TMaterialScope &) = delete;
  TMaterialScope &operator=(const TMaterialScope &) = delete;
  const std::string &Project() const { return project_; }

private:
  std::string project_, config_;
};

// A found file, or empty: the bare name of a missing one is no path.
std::string FoundMaterial(const std::string &name, const char *folder) {
  // Only an absolute path counts as found; the empty result then loads as nothing, which leaves
  // the background.
  const std::string path = ResolveMaterialPath(name, folder, ImageExtensions());
  return !path.empty() && path.front() == '/' ? path : std::string();
}

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low bits: 31 gives 248 | 7 =
// 255, 16 gives 128 | 4 = 132, 0 stays 0.
uint8_t Expand5(uint16_t v) {
  return static_cast<uint8_t>(v << 3 | v >> 2);
}
// Same for 6 bits: 63 gives 252 | 3 = 255, 32 gives 128 | 2 = 130.
uint8_t Expand6(uint16_t v) {
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

// Board pixels are 16-bit 5-6-5: bits 0-4 go to byte 0, bits 5-10 to byte 1 and bits 11-15 to byte
// 2, so 0xFFFF gives 255, 255, 255.
void SaveBoard(const TOrvaneBoard &board, const std::string &path) {
  TBitmap out;
  out.Assign(TPixelFormat::pf24bit, board.Width(), board.Height());
  for (int32_t y = 0; y < board.Height(); ++y) {
    const uint16_t *src = board.ScanLine(y);
    uint8_t *dst = out.ScanLine(y);
    for (int32_t x = 0; x < board.Width(); ++x, dst += 3) {
      dst[0] = Expand5(src[x] & 31);
      dst[1] = Expand6(src[x] >> 5 & 63);
      dst[2] = Expand5(src[x] >> 11);
    }
  }
  SaveImageFile(out, path);
}

int RenderChar(const std::vector<std::string> &args) {
  const TArgs a = ParseArgs(args, {});
  if (a.Pos.size() != 6)
    throw TToolError{"usage: tavrel-tool render-char PROJECT NAME INDEX DIRECTION PATTERN "
                     "OUT.png [--rtp DIR]"};
  // Numbers are parsed before the scope is built, so a bad number fails before any temporary
  // folder is made.
  const int32_t index = ParseNumber(a.Pos[2], "INDEX");
  const int32_t direction = ParseNumber(a.Pos[3], "DIRECTION");
  const int32_t pattern = ParseNumber(a.Pos[4], "PATTERN");
  TMaterialScope scope(a.Pos[0], a.Rtp);
  TOrvaneSheet sheet;
  sheet.SetSize(TZylCharSetGraphic::kSheetWidth, TZylCharSetGraphic::kSheetHeight);
  // The sheet is sized before loading, and the frame is drawn at 0, 0 on a board exactly one frame
  // large.
  sheet.LoadFromFile(FoundMaterial(a.Pos[1], "CharSet"), false);
  TOrvaneBoard board;
  board.SetSize(TZylCharSetGraphic::kFrameWidth, TZylCharSetGraphic::kFrameHeight);
  TZylCharSetGraphic::DrawFrame(board, 0, 0, sheet, index, direction, pattern);
  SaveBoard(board, a.Pos[5]);
  return 0;
}

int RenderFace(const std::vector<std::string> &args) {
  const TArgs a = ParseArgs(args, {"--mirror"});
  if (a.Pos.size() != 4)
    throw TToolError{
        "usage: tavrel-tool render-face PROJECT NAME INDEX OUT.png [--mirror] [--rtp DIR]"};
  const int32_t index = ParseNumber(a.Pos[2], "INDEX");
  TMaterialScope scope(a.Pos[0], a.Rtp);
  TOrvaneSheet face;
  // LoadFacePreview cuts the chosen face into face; the 48 x 48 board is filled from its whole
  // rectangle.
  LoadFacePreview(face, FoundMaterial(a.Pos[1], "FaceSet"), index, a.Has("--mirror"));
  TOrvaneBoard board;
  board.SetSize(48, 48);
  board.DrawSheet(0, 0, face.BoundsRect(), face);
  SaveBoard(board, a.Pos[3]);
  return 0;
}

int RenderAnim(const std::vector<std::string> &args) {
  const TArgs a = ParseArgs(args, {});
  if (a.Pos.size() != 4)
    throw TToolError{"usage: tavrel-tool render-anim PROJECT ANIMID FRAME OUT.png [--rtp DIR]"};
  const int32_t animID = ParseNumber(a.Pos[1], "ANIMID");
  // Frames count from 1 as in the frame list.
  const int64_t frameNumber = ParseNumber(a.Pos[2], "FRAME");
  // FRAME 1 is index 0; the subtraction is done in 64 bits and clamped, so FRAME -2147483648 gives
  // INT32_MIN instead of overflowing. Index -1 and other out-of-range frames fall outside the
  // screen flash list and leave the background black.
  const auto i = static_cast<int32_t>(std::clamp<int64_t>(frameNumber - 1, INT32_MIN, INT32_MAX));
  TMaterialScope scope(a.Pos[0], a.Rtp);
  auto database = std::make_unique<TZylDataBase>();
  database->LoadFromProject(scope.Project());
  const TZylAnimationItem *animation = database->Animation().FindItem(animID);
  if (!animation)
    throw TToolError{"the database has no animation " + std::to_string(animID)};

  TZylAnimationGraphic graphic;
  graphic.SetAnimation(animation, false);

  // The editor's target enemy, as the animation page takes it.
  TOrvaneSheet target;
  target.AutoSize = true;
  target.Transparent = true;
  // An ID outside 1..Count falls back to 1; if FindItem still finds nothing the target stays empty
  // and only the frame's cells are drawn.
  int32_t enemyID = database->System().EditorTargetMonster;
  if (enemyID < 1 || enemyID > database->Monster().Count())
    enemyID = 1;
  if (const TZylMonsterItem *enemy = database->Monster().FindItem(enemyID)) {
    target.LoadFromFile(FoundMaterial(enemy->Graphic, "Monster"), false);
    // Brings any hue into 0..359: -30 gives 330, 390 gives 30.
    const int64_t hue = (int64_t(enemy->Hue) % 360 + 360) % 360;
    if (hue != 0 && target.Width() > 0)
      target.RotateHue(static_cast<int32_t>(hue));
  }

  // The drawing area at its first scroll position: the base point is
  // (160, 80) and the target is centred on it; the head and feet base lines
  // move the base point, not the target.
  const int32_t w = target.Width(), h = target.Height();
  const int32_t baseX = 160;
  int32_t baseY = 80;
  // Only with Scope 0 do the base lines move the base point: with a target 64 high, VerticalBase 0
  // gives baseY 48 and 2 gives 112, any other case stays at 80.
  if (animation->Scope == 0 && animation->VerticalBase == 0)
    baseY -= h / 2;
  else if (animation->Scope == 0 && animation->VerticalBase == 2)
    baseY += h / 2;

  TOrvaneBoard board;
  board.SetSize(320, 160);
  const auto &screen = graphic.ScreenFlash();
  // The background is the screen flash colour of frame i, or black when i has no entry.
  board.FillRect(board.BoundsRect(), i >= 0 && static_cast<size_t>(i) < screen.size()
                                         ? FlashedBlack(screen[static_cast<size_t>(i)])
                                         : uint16_t(0));
  // Both tones are reset before the frame's flashes are applied, so the target starts from its
  // plain colours.
  target.Tone1().Reset(false);
  target.Tone2().Reset(false);
  target.UpdateColorTable();
  graphic.ApplyTargetFlash(target, i);
  graphic.ApplyScreenFlash(target, i);
  // The target stays centred on (160, 80) whatever base line was chosen above.
  board.DrawSheet(160 - w / 2, 80 - h / 2, target.BoundsRect(), target);
  // Colours are reset after the target is drawn and before the frame's cells are drawn over it.
  graphic.ResetColours();
  graphic.DrawFrame(board, baseX, i, baseY);
  SaveBoard(board, a.Pos[3]);
  return 0;
}

TToolRegistrar renderCharCmd(
    {"render-char", "PROJECT NAME INDEX DIRECTION PATTERN OUT.png [--rtp DIR]",
     "draws one 24 x 32 frame of a character sheet (block 0..7, direction 0 up, 1 right, 2 "
     "down, 3 left, pattern 0..2)",
     RenderChar});
TToolRegistrar renderFaceCmd({"render-face", "PROJECT NAME INDEX OUT.png [--mirror] [--rtp DIR]",
                              "draws one 48 x 48 face (0..15) of a face sheet", RenderFace});
TToolRegistrar renderAnimCmd(
    {"render-anim", "PROJECT ANIMID FRAME OUT.png [--rtp DIR]",
     "draws frame FRAME (from 1) of a battle animation as the animation page plays it: the "
     "screen flash, the editor's target enemy with its flashes, the frame's cells",
     RenderAnim});

} // namespace
