/*
 * Draws one battle animation record onto a board and plays its sounds. SetAnimation takes the
 * record, loads its battle graphic into one shared sheet and rebuilds the per-frame flash tables;
 * until a record is set, DrawCell, DrawFrame and PlaySounds do nothing. Each drawn cell rewrites
 * the sheet's two tones and its opacity, and those settings stay until the next cell or
 * ResetColours. Frame indices are 0-based, while timing frames are 1-based.
 */
#include "graphics/GR_Animation.h"

#include <algorithm>

#include "project/RuntimeData.h"

namespace {

// Clamps in 64 bits before narrowing, so a huge stored value cannot wrap.
int32_t Clamp(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

void ApplyFlash(const std::vector<TZylAnimationGraphic::TFlash> &table, TOrvaneColorControl &tone,
                int32_t frameIndex) {
  // A frame outside the table gets a reset tone instead of an old flash; with no record the table
  // holds only the spare entries, all left at their defaults.
  if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= table.size()) {
    tone.Reset(true);
    return;
  }
  const auto &f = table[static_cast<size_t>(frameIndex)];
  tone.SetFlash(f.Red, f.Green, f.Blue, f.Strength, true);
}

// Offsets and zoom far beyond any screen are cut to sizes that still lie
// off every board but keep the arithmetic of the drawing in range.
constexpr int64_t kFarAway = 1 << 20;
constexpr int64_t kMaxZoom = 10000; // percent

} // namespace

// Gives the RGB565 colour that black turns into under a flash. Each 0..31 component is scaled by
// Strength/32, and green is doubled to fill its 6 bits. Red 31 at strength 32 gives 31 << 11,
// which is 0xF800; at strength 16, red becomes 15.
uint16_t FlashedBlack(const TZylAnimationGraphic::TFlash &f) {
  const int32_t k = std::clamp(f.Strength, 0, 32);
  const int32_t r = k * std::clamp(f.Red, 0, 31) / 32;
  const int32_t g = k * 2 * std::clamp(f.Green, 0, 31) / 32;
  const int32_t b = k * std::clamp(f.Blue, 0, 31) / 32;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TZylAnimationGraphic::TZylAnimationGraphic() {
  sheet_.AutoSize = true;
  sheet_.Transparent = true;
}

void TZylAnimationGraphic::SetAnimation(const TZylAnimationItem *record, bool noFlash) {
  record_ = record;
  LoadGraphic(record ? record->Graphic : std::string());
  BuildFlashTables(noFlash);
}

void TZylAnimationGraphic::LoadGraphic(const std::string &name) {
  // loaded_ makes the first call load even when the name matches the empty default.
  if (loaded_ && name == graphicName_)
    return;
  loaded_ = true;
  graphicName_ = name;
  // The old image and palette are dropped first, so a name that resolves to nothing leaves an
  // empty sheet rather than the previous graphic.
  sheet_.FreeImage();
  sheet_.Palette = {};
  const std::string path = ResolveMaterialPath(name, "Battle", ImageExtensions());
  // The bare name of a missing file is no path: nothing to load then.
  if (!path.empty() && path.front() == '/')
    sheet_.LoadFromFile(path, false);
  sheet_.UpdateColorTable();
  sheet_.Transparent = true;
}

void TZylAnimationGraphic::BuildFlashTables(bool noFlash) {
  const int64_t frames = record_ ? record_->FrameCount() : 0;
  // Ten spare entries past the frame count leave room for the tail written for timings near the
  // end.
  const auto n = static_cast<size_t>(frames + 10);
  targetFlash_.assign(n, {});
  screenFlash_.assign(n, {});
  if (noFlash || !record_)
    return;
  for (int t = 0; t < record_->Timings.Count(); ++t) {
    const TZylAnimationTimingItem *timing = record_->Timings.Item(t);
    if (!timing || (timing->FlashScope != 1 && timing->FlashScope != 2))
      continue;
    // Scope 1 feeds the target flash and 2 the screen flash. Timings are applied in order, so a
    // later one overwrites any frames they share.
    auto &table = timing->FlashScope == 1 ? targetFlash_ : screenFlash_;
    const int64_t f = timing->Frame;
    const int64_t intensity = std::clamp<int64_t>(timing->FlashStrength, 0, 31);
    // Six frames from the one before the timing's own on; only those the
    // table has (a frame 0 or one past the end would write outside it).
    for (int64_t j = f - 1; j <= f + 4; ++j) {
      if (j < 0 || j >= static_cast<int64_t>(n))
        continue;
      TFlash &e = table[static_cast<size_t>(j)];
      e.Red = Clamp(timing->FlashRed, 0, 31);
      e.Green = Clamp(timing->FlashGreen, 0, 31);
      e.Blue = Clamp(timing->FlashBlue, 0, 31);
      // Fades out over the frames. With f = 5 and intensity 31, entries 4..9 get 31, 31, 25, 20,
      // 15 and 10; the entry before the timing's own works out to 7/6 of the intensity and is
      // capped at 31.
      e.Strength = Clamp(std::min<int64_t>(31, (f - j + 6) * intensity / 6), 0, 31);
    }
  }
}

void TZylAnimationGraphic::ApplyTargetFlash(TOrvaneSheet &sheet, int32_t frameIndex) const {
  ApplyFlash(targetFlash_, sheet.Tone1(), frameIndex);
}

void TZylAnimationGraphic::ApplyScreenFlash(TOrvaneSheet &sheet, int32_t frameIndex) const {
  ApplyFlash(screenFlash_, sheet.Tone2(), frameIndex);
}

TRect TZylAnimationGraphic::PatternRect(int32_t pattern) const {
  if (pattern < 0)
    return {};
  // Patterns run row by row across the sheet. The 64-bit arithmetic keeps a large pattern number
  // from overflowing, and a pattern whose top-left corner lies off the sheet gives an empty rect.
  const int64_t x = int64_t(pattern % kPatternsPerRow) * kPatternSize;
  const int64_t y = int64_t(pattern / kPatternsPerRow) * kPatternSize;
  if (x >= sheet_.Width() || y >= sheet_.Height())
    return {};
  return Bounds(static_cast<int32_t>(x), static_cast<int32_t>(y), kPatternSize, kPatternSize);
}

void TZylAnimationGraphic::DrawCell(TOrvaneBoard &board, int32_t x, bool withScreenFlash,
                                    int32_t cellIndex, int32_t frameIndex, int32_t y) {
  if (!record_ || frameIndex < 0 || frameIndex >= record_->Frames.Count())
    return;
  const TZylAnimationPatternItem *frame = record_->Frames.Item(frameIndex);
  if (!frame || cellIndex < 0 || cellIndex >= frame->Cells.Count())
    return;
  const TZylAnimationCellItem *cell = frame->Cells.Item(cellIndex);
  if (!cell || cell->Zoom <= 0)
    return;
  const TRect source = PatternRect(cell->Pattern);
  if (source.IsEmpty())
    return;
  // Without screen flash the second tone is reset, so a flash set for an earlier cell does not
  // carry over.
  if (withScreenFlash)
    ApplyScreenFlash(sheet_, frameIndex);
  else
    sheet_.Tone2().Reset(true);
  sheet_.Tone1().SetTone(Clamp(cell->Red, 0, 200), Clamp(cell->Green, 0, 200),
                         Clamp(cell->Blue, 0, 200), Clamp(cell->Saturation, 0, 200), true);
  // Transparency 0..100 maps to opacity 255..0; 25 gives 191.
  sheet_.Opacity = (100 - Clamp(cell->Transparency, 0, 100)) * 255 / 100;
  sheet_.Transparent = true;
  const double cx =
      static_cast<double>(std::clamp<int64_t>(int64_t(x) + cell->X, -kFarAway, kFarAway));
  const double cy =
      static_cast<double>(std::clamp<int64_t>(int64_t(y) + cell->Y, -kFarAway, kFarAway));
  const double zoom = static_cast<double>(std::min<int64_t>(cell->Zoom, kMaxZoom)) / 100.0;
  board.DrawSheetZoomed(cx, cy, zoom, 48, 48, source, sheet_);
}

void TZylAnimationGraphic::DrawFrame(TOrvaneBoard &board, int32_t x, int32_t frameIndex,
                                     int32_t y) {
  if (!record_ || frameIndex < 0 || frameIndex >= record_->Frames.Count())
    return;
  const TZylAnimationPatternItem *frame = record_->Frames.Item(frameIndex);
  if (!frame)
    return;
  // Only cells marked InUse are drawn, each with this frame's screen flash, in cell order.
  for (int c = 0; c < frame->Cells.Count(); ++c)
    if (const TZylAnimationCellItem *cell = frame->Cells.Item(c); cell && cell->InUse)
      DrawCell(board, x, true, c, frameIndex, y);
}

void TZylAnimationGraphic::DrawPattern(TOrvaneBoard &board, int32_t x, int32_t pattern, int32_t y) {
  const TRect source = PatternRect(pattern);
  // Uses whatever tones and opacity the sheet was last given; call ResetColours first to draw at
  // opacity 255 with reset tones.
  if (!source.IsEmpty())
    board.DrawSheet(x, y, source, sheet_);
}

void TZylAnimationGraphic::ResetColours() {
  sheet_.Opacity = 255;
  sheet_.Tone1().Reset(false);
  sheet_.Tone2().Reset(false);
  sheet_.UpdateColorTable();
}

uint16_t TZylAnimationGraphic::BackgroundColour() const {
  // Palette entry 0 of the loaded sheet, which LoadGraphic clears before each load, converted to
  // RGB565.
  const auto &p = sheet_.Palette[0];
  return Rgb565(p.Red, p.Green, p.Blue);
}

void TZylAnimationGraphic::PlaySounds(int32_t frameIndex) const {
  if (!record_ || !SoundHook)
    return;
  // Timing frames are 1-based, so frame index 0 plays the timings at frame 1. Sounds named
  // kOffName, or whose name does not resolve to an absolute path, are skipped.
  const int64_t number = int64_t(frameIndex) + 1;
  for (int t = 0; t < record_->Timings.Count(); ++t) {
    const TZylAnimationTimingItem *timing = record_->Timings.Item(t);
    if (!timing || timing->Frame != number || timing->Sound.Name == kOffName)
      continue;
    const std::string path = ResolveMaterialPath(timing->Sound.Name, "Sound", SoundExtensions());
    if (!path.empty() && path.front() == '/')
      SoundHook(path, timing->Sound.Volume, timing->Sound.Tempo, timing->Sound.Balance);
  }
}
