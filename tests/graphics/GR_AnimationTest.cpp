/*
 * Exercises TZylAnimationGraphic against a temporary project holding a 192 × 96 battle image and a
 * sound file. The battle image holds two 96 × 96 patterns, red on the left and green on the right.
 * Each test fills the fixture's animation record with timings and cells, calls SetAnimation, then
 * checks the flash tables, the area and colour drawn onto a 300 × 300 board, or the calls made
 * through SoundHook. Timings are added before SetAnimation because the flash tables are built
 * there. Drawn() reports which part of the board changed from the ground colour.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/database/ZD_Animation.h"
#include "graphics/GR_Animation.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// Marker colour for untouched board pixels; it differs from the red and green the image draws, so
// any other value means the graphic wrote there.
constexpr uint16_t kGround = 0x1234;

// A battle graphic of two patterns: pattern 0 all index 1 (pure red),
// pattern 1 all index 2 (pure green); index 0 (blue) nowhere.
class AnimationGraphic : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    for (const char *f : {"Battle", "Sound"})
      fs::create_directories(dir.Str() + "Game/" + f);
    // The project path ends at Game/, so the graphic "Blast" is found under Battle/ and the sound
    // "Hit" resolves to Game/Sound/Hit.wav, as the sound test expects.
    SetProjectPath(dir.Str() + "Game/");
    TBitmap b;
    // Two 96 × 96 patterns side by side: pattern 0 covers columns 0 to 95 and pattern 1 covers
    // columns 96 to 191.
    b.Assign(TPixelFormat::pf8bit, 192, 96);
    b.Palette[0] = {0, 0, 255, 0};
    b.Palette[1] = {255, 0, 0, 0};
    b.Palette[2] = {0, 255, 0, 0};
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 192; ++x)
        b.ScanLine(y)[x] = x < 96 ? 1 : 2;
    SaveImageFile(b, dir.Str() + "Game/Battle/Blast.png");
    // The sound file only has to exist; a timing that names "Gone" has no file and is never passed
    // to the hook.
    std::ofstream(dir.Str() + "Game/Sound/Hit.wav") << "x";
    record.Graphic = "Blast";
    board.SetSize(300, 300);
    board.FillRect(board.BoundsRect(), kGround);
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }
  TZylAnimationCellItem *AddCell(int frame) {
    TZylAnimationPatternItem *f = record.Frames.Item(frame);
    // Cell ids start at 1, so Count() + 1 is always a fresh id and each call appends a new cell to
    // the 0-based frame.
    return f->Cells.FindOrCreateItem(f->Cells.Count() + 1);
  }
  TZylAnimationTimingItem *AddTiming(int32_t frame, uint8_t scope, int32_t strength) {
    TZylAnimationTimingItem *t = record.Timings.FindOrCreateItem(record.Timings.Count() + 1);
    t->Frame = frame;
    t->FlashScope = scope;
    t->FlashStrength = strength;
    return t;
  }
  // The bounding box of the pixels that are no longer the ground colour.
  TRect Drawn() const {
    // The box starts inverted so that the first changed pixel sets all four edges; if nothing
    // changed, an empty TRect is returned, which the tests compare against.
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < board.Height(); ++y)
      for (int x = 0; x < board.Width(); ++x)
        if (board.ScanLine(y)[x] != kGround) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          // Right and Bottom are exclusive, hence the + 1.
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r.Left == INT32_MAX ? TRect{} : r;
  }

  TTempDir dir;
  TZylAnimationItem record{1};
  TZylAnimationGraphic graphic;
  TOrvaneBoard board;
};

} // namespace

TEST_F(AnimationGraphic, FlashTablesCoverSixFramesInsideTheTableOnly) {
  AddTiming(3, 2, 31);                                   // screen
  AddTiming(0, 1, 12);                                   // target, at a frame that does not exist
  AddTiming(-2147483647 - 1, 1, 31);                     // far before the table
  AddTiming(2147483647, 2, 31);                          // far past it
  TZylAnimationTimingItem *wild = AddTiming(20, 1, 900); // last frame, wild values
  wild->FlashRed = -5;
  wild->FlashGreen = 99;
  wild->FlashBlue = 7;
  graphic.SetAnimation(&record, false);
  const auto &screen = graphic.ScreenFlash();
  const auto &target = graphic.TargetFlash();
  ASSERT_EQ(screen.size(), 30u); // 20 frames + 10
  ASSERT_EQ(target.size(), 30u);
  // A flash at 1-based frame f fills table slots f − 1 to f + 4 with the strength times 7/6, 6/6,
  // 5/6, 4/6, 3/6 and 2/6, capped at 31. For example, 31 gives 31, 31, 25, 20, 15, 10 in slots 2
  // to 7. The timings at frames INT32_MIN and INT32_MAX leave the table untouched.
  const int32_t screenStrength[30] = {0, 0, 31, 31, 25, 20, 15, 10};
  for (int j = 0; j < 30; ++j)
    EXPECT_EQ(screen[j].Strength, screenStrength[j]) << j;
  EXPECT_EQ(screen[2].Red, 31);
  // Frame 0 would start at slot −1, which is dropped: 12 × 7/6 = 14 is lost and slots 0 to 4 hold
  // 12, 10, 8, 6, 4.
  const int32_t targetStrength[30] = {12, 10, 8, 6, 4};
  for (int j = 0; j < 19; ++j)
    EXPECT_EQ(target[j].Strength, targetStrength[j]) << j;
  // Frame 20 clamps its intensity and colour: 7/6 of 31 is capped.
  const int32_t lastStrength[] = {31, 31, 25, 20, 15, 10};
  for (int j = 19; j < 25; ++j) {
    // The strength 900 is first clamped to 31 and then scaled; red −5 becomes 0, green 99 becomes
    // 31, and blue 7 is kept.
    EXPECT_EQ(target[j], (TZylAnimationGraphic::TFlash{0, 31, 7, lastStrength[j - 19]})) << j;
  }
  EXPECT_EQ(target[25].Strength, 0);

  // Without flashes everything is zero; tables follow the frame count.
  graphic.BuildFlashTables(true);
  for (const auto &e : graphic.ScreenFlash())
    EXPECT_EQ(e.Strength, 0);
  record.SetFrameCount(3);
  // The record's timings are unchanged, so rebuilding without the flag brings them back. With 3
  // frames the table has 3 + 10 = 13 slots, and slot 7 keeps 31 × 2/6 = 10 from the frame-3
  // timing.
  graphic.BuildFlashTables(false);
  EXPECT_EQ(graphic.ScreenFlash().size(), 13u);
  EXPECT_EQ(graphic.ScreenFlash()[7].Strength, 10);
}

TEST_F(AnimationGraphic, ApplyingAFlashOutsideTheTableResetsTheControl) {
  AddTiming(1, 1, 31)->FlashRed = 20;
  graphic.SetAnimation(&record, false);
  TOrvaneSheet sheet;
  // Slot 0 holds the frame-1 flash at 31 × 7/6, capped at 31, with red 20.
  graphic.ApplyTargetFlash(sheet, 0);
  EXPECT_EQ(sheet.Tone1().FlashStrength(), 31);
  EXPECT_EQ(sheet.Tone1().FlashRed(), 20);
  for (int32_t index : {-1, 30, 2147483647}) {
    // Setting a real flash first makes the zero below prove a reset, not a leftover.
    graphic.ApplyTargetFlash(sheet, 0);
    graphic.ApplyTargetFlash(sheet, index);
    EXPECT_EQ(sheet.Tone1().FlashStrength(), 0) << index;
  }
}

TEST_F(AnimationGraphic, CellsAreCentredAndScaledAboutTheirPosition) {
  struct Case {
    const char *What;
    int32_t Pattern, Zoom, Transparency;
    TRect Expected;
    uint16_t Colour;
  };
  const uint16_t red = Rgb565(255, 0, 0), green = Rgb565(0, 255, 0);
  // The board origin (100, 100) plus the cell offset (10, 20) gives the centre (110, 120). At 100
  // % the 96-pixel pattern spans 62 to 158 across; at 200 % it is 192 wide from 14; at 50 % it is
  // 48 wide from 86. Transparency of 100 or more hides the cell, and a negative value draws it
  // opaque.
  const Case cases[] = {
      {"100%", 0, 100, 0, Bounds(62, 72, 96, 96), red},
      {"200%", 1, 200, 0, Bounds(14, 24, 192, 192), green},
      {"50%", 0, 50, 0, Bounds(86, 96, 48, 48), red},
      {"transparent", 0, 100, 100, TRect{}, 0},
      {"beyond transparent", 0, 100, 250, TRect{}, 0},
      {"below opaque", 0, 100, -40, Bounds(62, 72, 96, 96), red},
      {"zoom 0", 0, 0, 0, TRect{}, 0},
      {"negative zoom", 0, -100, 0, TRect{}, 0},
      {"pattern not in the image", 7, 100, 0, TRect{}, 0},
      {"negative pattern", -1, 100, 0, TRect{}, 0},
  };
  graphic.SetAnimation(&record, false);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.What);
    // The board is cleared per case so Drawn() sees only this case's cell.
    board.FillRect(board.BoundsRect(), kGround);
    // Id 1 is reused, so each case edits the same single cell of frame 0.
    TZylAnimationCellItem *cell = record.Frames.Item(0)->Cells.FindOrCreateItem(1);
    cell->Pattern = c.Pattern;
    cell->X = 10;
    cell->Y = 20;
    cell->Zoom = c.Zoom;
    cell->Transparency = c.Transparency;
    graphic.DrawCell(board, 100, false, 0, 0, 100);
    EXPECT_EQ(Drawn(), c.Expected);
    if (!c.Expected.IsEmpty()) {
      EXPECT_EQ(board.ScanLine(c.Expected.Top)[c.Expected.Left], c.Colour);
    }
  }
}

TEST_F(AnimationGraphic, FramesAndCellsPastTheirListsDrawNothing) {
  graphic.SetAnimation(&record, false);
  TZylAnimationCellItem *used = AddCell(0);
  // Huge offset and zoom must neither wrap around into view nor overflow the size arithmetic.
  used->X = 2000000000; // far off the board, no overflow
  used->Y = -2000000000;
  used->Zoom = 2000000000;
  TZylAnimationCellItem *empty = AddCell(0);
  empty->InUse = 0;
  // Cell index 1 is the unused slot; cell 2, cell −1, frame −1, frame 20 (the record has frames 0
  // to 19) and frame 99999 lie past their lists.
  for (const auto &[cell, frame] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, -1}, {2, 0}, {-1, 0}, {0, 20}, {0, 99999}})
    graphic.DrawCell(board, 150, true, cell, frame, 150);
  graphic.DrawFrame(board, 150, 0, 150);
  graphic.DrawFrame(board, 150, -5, 150);
  graphic.DrawFrame(board, 150, 20, 150);
  EXPECT_EQ(Drawn(), TRect{});
  // The empty slot is skipped by DrawFrame; the used one is drawn.
  used->X = 0;
  used->Y = 0;
  used->Zoom = 100;
  // Were the unused slot drawn, 300 % would cover almost the whole board; the expected box is only
  // the used cell's 96 × 96 around (150, 150).
  empty->Zoom = 300;
  graphic.DrawFrame(board, 150, 0, 150);
  EXPECT_EQ(Drawn(), Bounds(102, 102, 96, 96));
}

TEST_F(AnimationGraphic, ScreenFlashTintsCellsAndPatternsDrawPlain) {
  // Scope 2 feeds the screen table, as in the first test; the strength 32 is overwritten with 31
  // below.
  TZylAnimationTimingItem *t = AddTiming(1, 2, 32);
  t->FlashRed = 0;
  t->FlashGreen = 0;
  t->FlashBlue = 31;
  t->FlashStrength = 31;
  graphic.SetAnimation(&record, false);
  AddCell(0);
  graphic.DrawFrame(board, 150, 0, 150);
  // 7/6 of 31 capped at 31: blue mixed 31/32 into red.
  const uint16_t c = board.ScanLine(150)[150];
  // Red's 5-bit 31 keeps 1/32 of itself, giving 0, and blue gains 31 × 31/32, giving 30.
  EXPECT_EQ(c >> 11, (31 * 1) / 32);
  EXPECT_EQ(c & 31, 31 * 31 / 32);
  // Without the screen flash, and for the pattern strip, the image's own red.
  board.FillRect(board.BoundsRect(), kGround);
  graphic.DrawCell(board, 150, false, 0, 0, 150);
  EXPECT_EQ(board.ScanLine(150)[150], Rgb565(255, 0, 0));
  graphic.ResetColours();
  graphic.DrawPattern(board, 0, 1, 0);
  EXPECT_EQ(board.ScanLine(0)[0], Rgb565(0, 255, 0));
  // The background is palette entry 0 (blue), which no pixel of the image uses.
  EXPECT_EQ(graphic.BackgroundColour(), Rgb565(0, 0, 255));

  // A missing graphic: nothing to draw, a black background.
  record.Graphic = "Gone";
  graphic.SetAnimation(&record, false);
  board.FillRect(board.BoundsRect(), kGround);
  graphic.DrawFrame(board, 150, 0, 150);
  EXPECT_EQ(Drawn(), TRect{});
  EXPECT_EQ(graphic.BackgroundColour(), 0);
}

TEST_F(AnimationGraphic, SoundsOfTheFramePlayThroughTheHook) {
  struct TCall {
    std::string Path;
    int32_t Volume, Tempo, Balance;
  };
  std::vector<TCall> calls;
  graphic.SoundHook = [&](const std::string &path, int32_t v, int32_t t, int32_t b) {
    calls.push_back({path, v, t, b});
  };
  const struct {
    int32_t Frame;
    const char *Sound;
  } timings[] = {{2, "Hit"}, {2, "(OFF)"}, {2, "Gone"}, {3, "Hit"}, {2, "../Game/Sound/Hit"}};
  for (const auto &t : timings) {
    TZylAnimationTimingItem *item = AddTiming(t.Frame, 0, 0);
    item->Sound.Name = t.Sound;
    item->Sound.Volume = 70;
    item->Sound.Tempo = 120;
    item->Sound.Balance = 30;
  }
  graphic.SetAnimation(&record, false);
  // Index 1 is 1-based frame 2; the frame-3 sound belongs to index 2 and is not played here.
  graphic.PlaySounds(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Path, dir.Str() + "Game/Sound/Hit.wav");
  EXPECT_EQ(calls[0].Volume, 70);
  EXPECT_EQ(calls[0].Tempo, 120);
  EXPECT_EQ(calls[0].Balance, 30);
  graphic.PlaySounds(-1);
  // Indices outside the frame list play nothing, so the count stays at one.
  graphic.PlaySounds(2147483647);
  EXPECT_EQ(calls.size(), 1u);
}
