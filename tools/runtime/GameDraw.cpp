/*
 * Renders a TGame onto a fixed-size 16-bit board once per call of Draw, choosing what to draw by
 * the current scene. On the map it draws panorama, tiles and characters, then recolours the
 * finished pixels for shake, tone, flash and brightness, then adds the timer and the message
 * window. Images are fetched by folder and name through Material, which caches them and returns an
 * empty sheet when no file is found, so callers check Width before drawing. Window frames, the
 * cursor and text colours all come from the database's system graphic. The game is only read,
 * except that the ChipsChanged and PanoramaChanged flags are cleared once handled.
 */
#include "GameDraw.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "core/SjisText.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace {

// Looks the pixel up through the sheet's palette; a point past the right or bottom edge, which
// includes any point of an unloaded empty sheet, gives fallback instead.
uint16_t SheetColor(const TOrvaneSheet &s, int32_t x, int32_t y, uint16_t fallback) {
  if (x >= s.Width() || y >= s.Height())
    return fallback;
  const TPaletteEntry &p = s.Palette[s.ScanLine(y)[x]];
  return Rgb565(p.Red, p.Green, p.Blue);
}

// Draws source of sheet into dest with 8-pixel corners kept and the rest stretched.
void DrawNineSlice(TOrvaneBoard &board, TOrvaneSheet &sheet, const TRect &src, const TRect &dest) {
  constexpr int32_t c = 8;
  // Below 16 pixels on a side the two corners would overlap, so the whole source is stretched.
  // Example: a 40x24 destination is cut at 8 and 32 across and at 8 and 16 down.
  if (dest.Width() < 2 * c || dest.Height() < 2 * c) {
    board.StretchDrawSheet(dest, sheet, src);
    return;
  }
  // Column and row edges; corners copy 8 to 8 pixels, edge parts stretch along one axis and the
  // middle along both.
  const int32_t sx[4] = {src.Left, src.Left + c, src.Right - c, src.Right};
  const int32_t sy[4] = {src.Top, src.Top + c, src.Bottom - c, src.Bottom};
  const int32_t dx[4] = {dest.Left, dest.Left + c, dest.Right - c, dest.Right};
  const int32_t dy[4] = {dest.Top, dest.Top + c, dest.Bottom - c, dest.Bottom};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      board.StretchDrawSheet({dx[i], dy[j], dx[i + 1], dy[j + 1]}, sheet,
                             {sx[i], sy[j], sx[i + 1], sy[j + 1]});
}

} // namespace

TGameDraw::TGameDraw(TGame &game) : game_(game) {
  font_.Open(12);
}

TGameDraw::~TGameDraw() = default;

// Empty, "(OFF)" and unresolvable names still get a cached empty sheet, so the path search is not
// repeated every frame.
TOrvaneSheet &TGameDraw::Material(const std::string &folder, const std::string &name) {
  const std::string key = folder + "/" + name;
  auto it = materials_.find(key);
  if (it != materials_.end())
    return *it->second;
  auto sheet = std::make_unique<TOrvaneSheet>();
  sheet->AutoSize = true;
  if (!name.empty() && name != "(OFF)") {
    const std::string path = ResolveMaterialPath(name, folder, ImageExtensions());
    if (!path.empty() && FileExists(path))
      sheet->LoadFromFile(path, false);
  }
  sheet->Transparent = true;
  // The cache is bounded by dropping every entry once it holds more than 64, then adding the new
  // one.
  if (materials_.size() > 64)
    materials_.clear();
  return *materials_.emplace(key, std::move(sheet)).first->second;
}

// Text and shadow colours are sampled from fixed pixels (2,56) and (128,32) of the system graphic,
// with near white and near black when it is missing or too small.
uint16_t TGameDraw::TextColor() {
  return SheetColor(Material("System", game_.DataBase().System().SystemGraphic), 2, 56,
                    Rgb565(248, 248, 248));
}

uint16_t TGameDraw::ShadowColor() {
  return SheetColor(Material("System", game_.DataBase().System().SystemGraphic), 128, 32,
                    Rgb565(16, 16, 24));
}

void TGameDraw::Text(TOrvaneBoard &board, int32_t x, int32_t y, const std::string &sjis) {
  const std::string utf8 = SjisToUtf8(sjis);
  // Shadow first, one pixel right and down, so the text covers all but its edge.
  font_.Draw(board, x + 1, y + 1, utf8, ShadowColor());
  font_.Draw(board, x, y, utf8, TextColor());
}

void TGameDraw::DrawWindow(TOrvaneBoard &board, const TRect &r, bool background) {
  TOrvaneSheet &sys = Material("System", game_.DataBase().System().SystemGraphic);
  // The wallpaper square at 0..32 and the frame square at 32..64 must both exist; otherwise a flat
  // fill stands in.
  if (sys.Width() < 64 || sys.Height() < 32) {
    if (background)
      board.FillRect(r, Rgb565(24, 32, 104));
    return;
  }
  if (background) {
    const TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    // The cached system sheet is shared with the frame and cursor, so its transparency is switched
    // off only for the wallpaper and restored after.
    sys.Transparent = false;
    // Mode 1 tiles the 32x32 wallpaper, clipping the last column and row to the inner rectangle;
    // other modes stretch one square over it.
    if (game_.DataBase().System().WallpaperMode == 1) {
      for (int32_t y = inner.Top; y < inner.Bottom; y += 32)
        for (int32_t x = inner.Left; x < inner.Right; x += 32)
          board.DrawSheet(
              x, y, Bounds(0, 0, std::min(32, inner.Right - x), std::min(32, inner.Bottom - y)),
              sys);
    } else {
      board.StretchDrawSheet(inner, sys, Bounds(0, 0, 32, 32));
    }
    sys.Transparent = true;
  }
  DrawNineSlice(board, sys, Bounds(32, 0, 32, 32), r);
}

// The cursor square at (64,0) is drawn at opacity 160, then the shared sheet is set back to 255.
void TGameDraw::DrawCursor(TOrvaneBoard &board, const TRect &r) {
  TOrvaneSheet &sys = Material("System", game_.DataBase().System().SystemGraphic);
  if (sys.Width() < 96 || sys.Height() < 32)
    return;
  sys.Opacity = 160;
  DrawNineSlice(board, sys, Bounds(64, 0, 32, 32), r);
  sys.Opacity = 255;
}

void TGameDraw::Draw(TOrvaneBoard &board) {
  // Resized on first use or after a size change, then cleared each frame.
  if (board.Width() != kWidth || board.Height() != kHeight)
    board.SetSize(kWidth, kHeight);
  board.Clear();
  switch (game_.Scene()) {
  case TGameScene::Title:
    DrawTitle(board);
    break;
  case TGameScene::GameOver: {
    TOrvaneSheet &s = Material("GameOver", game_.DataBase().System().GameOverGraphic);
    s.Transparent = false;
    if (s.Width() > 0)
      board.StretchDrawSheet(Bounds(0, 0, kWidth, kHeight), s, s.BoundsRect());
    break;
  }
  case TGameScene::BattleTest:
    DrawBattleTest(board);
    break;
  // Effects run before the message so tone, flash and shake touch the map but not the window,
  // timer or text.
  case TGameScene::Map:
    DrawMap(board);
    DrawEffects(board);
    DrawMessage(board);
    break;
  case TGameScene::Quit:
    break;
  }
}

void TGameDraw::DrawTitle(TOrvaneBoard &board) {
  TOrvaneSheet &s = Material("Title", game_.DataBase().System().TitleGraphic);
  s.Transparent = false;
  if (s.Width() > 0)
    board.StretchDrawSheet(Bounds(0, 0, kWidth, kHeight), s, s.BoundsRect());
  const TZylVocabulary &v = game_.DataBase().Vocabulary();
  const TRect r = Bounds(112, 164, 96, 48);
  DrawWindow(board, r);
  // Each TitleCursor step moves the 18-pixel cursor 16 down; cursor 1 covers top+22, around the
  // second line at top+24.
  DrawCursor(board, Bounds(r.Left + 4, r.Top + 6 + game_.TitleCursor * 16, r.Width() - 8, 18));
  Text(board, r.Left + 12, r.Top + 8, v.NewGame);
  Text(board, r.Left + 12, r.Top + 24, v.QuitGame);
}

void TGameDraw::DrawBattleTest(TOrvaneBoard &board) {
  const TZylMonGroupItem *troop = game_.DataBase().MonGroup().FindItem(game_.Options().Troop);
  if (!troop)
    return;
  for (int i = 0; i < troop->Members.Count(); ++i) {
    const TZylMonGroupMonsterItem *m = troop->Members.Item(i);
    const TZylMonsterItem *monster = game_.DataBase().Monster().FindItem(m->Monster);
    if (!monster)
      continue;
    TOrvaneSheet &s = Material("Monster", monster->Graphic);
    // Monsters are centred on their troop X and Y.
    board.DrawSheet(m->X - s.Width() / 2, m->Y - s.Height() / 2, s.BoundsRect(), s);
  }
  const TRect r = Bounds(0, 160, kWidth, 80);
  DrawWindow(board, r);
  Text(board, 12, 170, troop->Name);
  // "The decision key ends the test as a win."
  Text(board, 12, 204, Sjis("決定キー：勝利としてテストを終了"));
}

void TGameDraw::DrawCharacter(TOrvaneBoard &board, const TGameCharacter &c) {
  if (c.Hidden)
    return;
  // The cell being entered minus the part of the step still left. Example: StepDX 1 with Remain 64
  // of 128 puts the character 16*64/128 = 8 pixels short, halfway.
  int32_t px = c.X * 16 - c.StepDX * 16 * c.Remain / TGameCharacter::kStepUnits - game_.ViewX();
  int32_t py = c.Y * 16 - c.StepDY * 16 * c.Remain / TGameCharacter::kStepUnits - game_.ViewY();
  const TZylMap *map = game_.Map();
  const int32_t mw = game_.MapWidth() * 16, mh = game_.MapHeight() * 16;
  // On looping axes the position is folded into -32 .. width-33, so a character beside the seam
  // shows on the side in view.
  if (map->Lower.WrapX && mw > 0)
    px = ((px + 32) % mw + mw) % mw - 32;
  if (map->Lower.WrapY && mh > 0)
    py = ((py + 32) % mh + mh) % mh - 32;
  if (c.Jumping) {
    // A sine arc over the step lifts a jump up to 12 pixels, reached at Remain 64.
    const double t = 1.0 - static_cast<double>(c.Remain) / TGameCharacter::kStepUnits;
    py -= static_cast<int32_t>(std::sin(t * 3.14159265) * 12);
  }
  // Characters more than 32 pixels off screen are skipped.
  if (px < -32 || py < -32 || px > kWidth + 32 || py > kHeight + 32)
    return;
  // Translucency 0..7 gives opacity 255 down to 31.
  const int32_t opacity = 255 - c.Translucency * 32;
  if (!c.CharSet.empty()) {
    TOrvaneSheet *sheet = chars_.SheetOf(c.CharSet);
    if (!sheet)
      return;
    sheet->Transparent = true;
    sheet->Opacity = opacity;
    TZylCharSetGraphic::DrawFrame(board, px - 4, py - 16, *sheet, c.CharIndex, c.Direction,
                                  c.Pattern);
    sheet->Opacity = 255;
  } else if (c.TileIndex > 0 && c.TileIndex < kUpperChipCount) {
    chips_.SetTransparent(true);
    chips_.DrawChip(board, px, py, kUpperChipBase + c.TileIndex, false, 16, game_.AnimationFrame());
  }
}

void TGameDraw::DrawMap(TOrvaneBoard &board) {
  const TZylMap *map = game_.Map();
  if (!map)
    return;
  // The chip set is swapped only when the tile set changes or the game flags replaced chips.
  if (chipSetID_ != game_.TileSetID || game_.ChipsChanged) {
    chips_.SetChipSet(game_.DataBase().ChipSet().FindItem(game_.TileSetID));
    chipSetID_ = game_.TileSetID;
    game_.ChipsChanged = false;
  }
  if (game_.PanoramaChanged)
    game_.PanoramaChanged = false;
  const bool panorama = !game_.PanoramaName.empty();
  if (panorama) {
    TOrvaneSheet &p = Material("Panorama", game_.PanoramaName);
    p.Transparent = false;
    if (p.Width() > 0 && p.Height() > 0) {
      // The panorama scrolls at half the view's speed plus an eighth of its scroll values, wrapped
      // into 0..size-1 and tiled from minus that offset.
      const int32_t ox =
          ((game_.ViewX() / 2 + game_.PanoramaScrollX / 8) % p.Width() + p.Width()) % p.Width();
      const int32_t oy =
          ((game_.ViewY() / 2 + game_.PanoramaScrollY / 8) % p.Height() + p.Height()) % p.Height();
      for (int32_t y = -oy; y < kHeight; y += p.Height())
        for (int32_t x = -ox; x < kWidth; x += p.Width())
          board.DrawSheet(x, y, p.BoundsRect(), p);
    }
  }
  const int32_t vx = game_.ViewX(), vy = game_.ViewY();
  // Floor division, so a negative view still starts at the cell under the screen's corner: vx -5
  // gives cx0 -1.
  const int32_t cx0 = vx >= 0 ? vx / 16 : -((-vx + 15) / 16),
                cy0 = vy >= 0 ? vy / 16 : -((-vy + 15) / 16);
  const TZylChipSetItem *cs = game_.ChipSet();
  // Upper chips whose passage has bit 0x10 are held for the second pass, over the hero's layer.
  auto starred = [&](int32_t upper) {
    return cs && IsUpperChip(upper) && (cs->UpperPass(upper - kUpperChipBase) & 0x10);
  };
  const int32_t frame = game_.AnimationFrame();
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t cy = cy0; cy <= cy0 + 15; ++cy)
      for (int32_t cx = cx0; cx <= cx0 + 20; ++cx) {
        const int32_t lower = map->Lower.GetCell(cx, cy), upper = map->Upper.GetCell(cx, cy);
        if (lower < 0)
          continue;
        const int32_t px = cx * 16 - vx, py = cy * 16 - vy;
        if (pass == 0) {
          // Lower chips are opaque unless a panorama must show through.
          chips_.SetTransparent(panorama);
          chips_.DrawChip(board, px, py, lower, false, 16, frame);
          if (!starred(upper)) {
            chips_.SetTransparent(true);
            chips_.DrawChip(board, px, py, upper, false, 16, frame);
          }
        } else if (starred(upper)) {
          chips_.SetTransparent(true);
          chips_.DrawChip(board, px, py, upper, false, 16, frame);
        }
      }
    if (pass == 0) {
      // Below the hero, then the hero's layer from the top of the screen down.
      for (const auto &e : game_.Events)
        if (e->Page && !e->Erased && e->Priority == 0)
          DrawCharacter(board, *e);
      std::vector<const TGameCharacter *> layer;
      for (const auto &e : game_.Events)
        if (e->Page && !e->Erased && e->Priority == 1)
          layer.push_back(e.get());
      if (game_.HeroVisible && !game_.Party.empty())
        layer.push_back(&game_.Hero);
      // Ordered by position in 128ths of a cell, matching the step offset used in drawing, so
      // characters lower on screen draw later; the stable sort leaves ties in event order with the
      // hero last.
      std::stable_sort(layer.begin(), layer.end(), [](const auto *a, const auto *b) {
        return a->Y * 128 - a->StepDY * a->Remain < b->Y * 128 - b->StepDY * b->Remain;
      });
      for (const TGameCharacter *c : layer)
        DrawCharacter(board, *c);
    }
  }
  for (const auto &e : game_.Events)
    if (e->Page && !e->Erased && e->Priority == 2)
      DrawCharacter(board, *e);
}

void TGameDraw::DrawEffects(TOrvaneBoard &board) {
  const TGameScreen &s = game_.Screen;
  const bool tone = s.Tone != std::array<int32_t, 4>{100, 100, 100, 100};
  // The flash fades with time left: strength 31 with 10 of 20 frames left gives 15.
  const int32_t flash =
      s.FlashFrames > 0 ? s.FlashStrength * s.FlashFrames / std::max(1, s.FlashTotal) : 0;
  // Each row is shifted by ShakeOffset from a copy of itself, since shifting in place would read
  // pixels already moved; uncovered pixels become 0.
  if (s.ShakeOffset != 0) {
    const int32_t dx = s.ShakeOffset;
    for (int32_t y = 0; y < board.Height(); ++y) {
      uint16_t *row = board.ScanLine(y);
      std::vector<uint16_t> copy(row, row + board.Width());
      for (int32_t x = 0; x < board.Width(); ++x) {
        const int32_t from = x - dx;
        row[x] = from >= 0 && from < board.Width() ? copy[static_cast<size_t>(from)] : 0;
      }
    }
  }
  // Without tone, flash or dimming the per-pixel pass is skipped.
  if (!tone && flash == 0 && s.Brightness >= 32)
    return;
  for (int32_t y = 0; y < board.Height(); ++y) {
    uint16_t *row = board.ScanLine(y);
    for (int32_t x = 0; x < board.Width(); ++x) {
      // Unpacks 5-6-5 bits to 0..255 scale.
      int32_t r = (row[x] >> 11) << 3, g = ((row[x] >> 5) & 63) << 2, b = (row[x] & 31) << 3;
      if (tone) {
        // Tone[3] scales saturation around a weighted grey (0 gives grey, 100 unchanged);
        // Tone[0..2] then scale red, green and blue by percent.
        const int32_t grey = (r * 30 + g * 59 + b * 11) / 100;
        r = grey + (r - grey) * s.Tone[3] / 100;
        g = grey + (g - grey) * s.Tone[3] / 100;
        b = grey + (b - grey) * s.Tone[3] / 100;
        r = r * s.Tone[0] / 100;
        g = g * s.Tone[1] / 100;
        b = b * s.Tone[2] / 100;
      }
      if (flash > 0) {
        // Moves each channel toward FlashColor*8 by flash 32nds.
        r += (s.FlashColor[0] * 8 - r) * flash / 32;
        g += (s.FlashColor[1] * 8 - g) * flash / 32;
        b += (s.FlashColor[2] * 8 - b) * flash / 32;
      }
      // Brightness 0..32 dims toward black; clamping keeps tone values over 100 within a byte.
      r = std::clamp(r * s.Brightness / 32, 0, 255);
      g = std::clamp(g * s.Brightness / 32, 0, 255);
      b = std::clamp(b * s.Brightness / 32, 0, 255);
      row[x] = Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    }
  }
}

void TGameDraw::DrawMessage(TOrvaneBoard &board) {
  if (game_.TimerVisible) {
    // Rounded up to whole seconds: 61 frames show "00:02".
    const int32_t seconds = (game_.TimerFrames + 59) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    Text(board, 8, 4, text);
  }
  const TGameMessage &m = game_.Message;
  if (!m.Active)
    return;
  int32_t top = m.Position == 0 ? 0 : m.Position == 1 ? 80 : 160;
  if (m.AutoMove) {
    // Keep the hero in sight.
    const int32_t heroY = game_.Hero.Y * 16 - game_.ViewY();
    // When the hero's row, widened 16 pixels each way, meets the window, a middle or bottom window
    // jumps to the top and a top one to the bottom.
    if (heroY + 16 > top && heroY - 16 < top + 80)
      top = top >= 80 ? 0 : 160;
  }
  const TRect r = Bounds(0, top, kWidth, 80);
  if (!m.Transparent)
    DrawWindow(board, r);
  int32_t textLeft = 12;
  // Faces show only with text, not with choices.
  if (!m.FaceSet.empty() && m.Choices.empty()) {
    // One face, mirrored when asked, kept while it stays the same.
    const std::string key =
        m.FaceSet + "/" + std::to_string(m.FaceIndex) + (m.FaceMirror ? "m" : "");
    // The face is reloaded only when set, index or mirroring changes; a missing file loads with an
    // empty path.
    if (key != faceKey_) {
      faceKey_ = key;
      std::string path = ResolveMaterialPath(m.FaceSet, "FaceSet", ImageExtensions());
      if (!FileExists(path))
        path.clear();
      LoadFacePreview(face_, path, m.FaceIndex, m.FaceMirror);
      face_.Transparent = true;
    }
    const int32_t fx = m.FaceRight ? kWidth - 56 : 8;
    board.DrawSheet(fx, top + 16, face_.BoundsRect(), face_);
    // Text moves right only for a left face.
    if (!m.FaceRight)
      textLeft = 64;
  }
  if (m.Choices.empty()) {
    // At most four lines are drawn.
    for (size_t i = 0; i < m.Lines.size() && i < 4; ++i)
      Text(board, r.Left + textLeft, top + 8 + static_cast<int32_t>(i) * 16, m.Lines[i]);
    return;
  }
  // With choices the lines are not drawn; the cursor follows Cursor at 16 pixels a row and at most
  // four choices show.
  DrawCursor(board, Bounds(8, top + 6 + m.Cursor * 16, kWidth - 16, 18));
  for (size_t i = 0; i < m.Choices.size() && i < 4; ++i)
    Text(board, 20, top + 8 + static_cast<int32_t>(i) * 16, m.Choices[i]);
}
