#pragma once
// Battle animation graphic: draws the cells of an animation's frames from
// its image (96 × 96 patterns, five per row) with zoom, tone and
// transparency, and keeps the per-frame flash tables of its timings.
//
// Typical use (the animation page):
//   graphic.SetAnimation(&record, false);
//   graphic.ApplyTargetFlash(targetSheet, i);   // the target's flash
//   graphic.ApplyTargetFlash(graphic.Sheet(), -1);
//   graphic.DrawFrame(board, baseX, i, baseY);
//   graphic.PlaySounds(i);                       // through SoundHook
//
// Every value from the record is clamped or skipped before it reaches a
// position, an index or a colour: frames and cells past their lists draw
// nothing, patterns the image does not hold draw nothing, a zoom of 0 or
// less draws nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/database/ZD_Animation.h"
#include "graphics/OrvaneSheet.h"

class TZylAnimationGraphic {
public:
  static constexpr int32_t kPatternSize = 96;
  static constexpr int32_t kPatternsPerRow = 5;

  struct TFlash {
    int32_t Red = 0, Green = 0, Blue = 0; // 0..31
    int32_t Strength = 0;                 // 0..31, 0 for none
    friend bool operator==(const TFlash &, const TFlash &) = default;
  };
  // Plays a sound file (a resolved, existing path) with volume, tempo and
  // balance; the window layer sets it, the library has no audio.
  using TSoundHook =
      std::function<void(const std::string &path, int32_t volume, int32_t tempo, int32_t balance)>;

  TZylAnimationGraphic();
  TZylAnimationGraphic(const TZylAnimationGraphic &) = delete;
  TZylAnimationGraphic &operator=(const TZylAnimationGraphic &) = delete;

  // Attaches the record (not owned; may be null), loads its graphic and
  // builds the flash tables.
  void SetAnimation(const TZylAnimationItem *record, bool noFlash);
  const TZylAnimationItem *Animation() const { return record_; }
  // Loads the image from the "Battle" folder unless name is the one loaded.
  void LoadGraphic(const std::string &name);
  const std::string &GraphicName() const { return graphicName_; }
  void BuildFlashTables(bool noFlash);
  const std::vector<TFlash> &TargetFlash() const { return targetFlash_; }
  const std::vector<TFlash> &ScreenFlash() const { return screenFlash_; }

  // Tone1 (target) or Tone2 (screen) of sheet takes the flash of a frame
  // index; an index outside the table resets that control.
  void ApplyTargetFlash(TOrvaneSheet &sheet, int32_t frameIndex) const;
  void ApplyScreenFlash(TOrvaneSheet &sheet, int32_t frameIndex) const;

  // Cell cellIndex of frame frameIndex (both positions in their lists),
  // centred on (x + cell x, y + cell y).
  void DrawCell(TOrvaneBoard &board, int32_t x, bool withScreenFlash, int32_t cellIndex,
                int32_t frameIndex, int32_t y);
  // Every used cell of the frame, in list order, with the screen flash.
  void DrawFrame(TOrvaneBoard &board, int32_t x, int32_t frameIndex, int32_t y);
  // Pattern number 1:1 with its top left at (x, y).
  void DrawPattern(TOrvaneBoard &board, int32_t x, int32_t pattern, int32_t y);
  // Opacity 255, both tone controls reset.
  void ResetColours();
  // The image's transparent colour (palette entry 0) in RGB565.
  uint16_t BackgroundColour() const;
  // Plays the sounds of the timings at frame number frameIndex + 1.
  void PlaySounds(int32_t frameIndex) const;

  // The 96 × 96 rectangle of a pattern; empty for a pattern the image does
  // not hold.
  TRect PatternRect(int32_t pattern) const;

  TOrvaneSheet &Sheet() { return sheet_; }
  TSoundHook SoundHook;

private:
  const TZylAnimationItem *record_ = nullptr;
  std::string graphicName_;
  bool loaded_ = false;
  TOrvaneSheet sheet_;
  std::vector<TFlash> targetFlash_, screenFlash_;
};

// The colour a black pixel takes under a flash (the screen flash over the
// black battle screen).
uint16_t FlashedBlack(const TZylAnimationGraphic::TFlash &flash);
