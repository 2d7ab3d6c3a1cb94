#pragma once
// The editing operations of the battle animation page, without a window:
// frame insert, delete and copy, the cell commands (snap, paste, raise,
// lower), the base-line compensation, interpolation between frames, batch
// cell settings and frame operations. Each one marks the animation changed,
// because an unchanged animation is saved from its encoded copy.
//
// Frames are addressed by position (0-based); frame numbers shown to the
// user and stored in timings are position + 1.
#include <array>
#include <cstdint>
#include <vector>

#include "data/database/ZD_Animation.h"

namespace anim_edit {

// Cells move within this distance of the base point.
constexpr int32_t kCellRange = 320;
// A remembered frame spin value that means "the last frame".
constexpr int32_t kLastFrame = 65535;
// Frames can be inserted only below this count (the count dialog allows
// up to TZylAnimationItem::kMaxFrames).
constexpr int kInsertLimit = 99;
constexpr int kBatchFrames = 1000;

TZylAnimationPatternItem *FrameAt(TZylAnimationItem &anim, int pos);
// A frame takes a new cell while it has fewer than eight or an empty slot.
bool CanTakeCell(const TZylAnimationPatternItem &frame);

// The frame at pos is doubled: it and every later frame move one place on.
// Timings at its number or later follow.
void InsertFrame(TZylAnimationItem &anim, int pos);
// Later frames move one place back over pos; timings after it follow.
void DeleteFrame(TZylAnimationItem &anim, int pos);
// The frame at pos becomes a copy of the one before it.
void CopyPreviousFrame(TZylAnimationItem &anim, int pos);

// Rounds v to the nearest multiple of step (halves down) inside the cell
// range.
int32_t SnapCoord(int32_t v, int32_t step);
void SnapCell(TZylAnimationCellItem &cell, int32_t step);
// One drag axis: moves drag and cell in steps toward target while drag is
// more than step/2 away and the cell stays within -319..320.
void DragToward(int32_t &drag, int32_t &cell, int32_t target, int32_t step);

// Puts a copy of cell into a free slot at (x, y), snapped, moved by
// (8, 8) while another used cell has the same place and zoom. Returns the
// slot's position, or -1 when the frame is full.
int PasteCell(TZylAnimationPatternItem &frame, const TZylAnimationCellItem &cell, int32_t x,
              int32_t y, int32_t step);
// Empties the cell and trims empty slots from the end; returns the new
// selection (the last remaining position, -1 when none).
int DeleteCell(TZylAnimationPatternItem &frame, int index);
// Swaps with the next (raise: drawn later) or previous cell; returns the
// new selection, or index unchanged when it cannot move.
int RaiseCell(TZylAnimationPatternItem &frame, int index);
int LowerCell(TZylAnimationPatternItem &frame, int index);

// Base-line compensation: the factor k for a change of scope and base
// line, then every cell's y gains height * k / 2 (truncating), so cells
// keep their place on the screen when the base point moves.
int BaseLineFactor(int oldScope, int oldBase, int newScope, int newBase);
void ShiftCells(TZylAnimationItem &anim, int32_t height, int k);
// Changes scope and base line with the compensation above.
void SetScope(TZylAnimationItem &anim, uint8_t scope, int32_t height);
void SetVerticalBase(TZylAnimationItem &anim, uint8_t base, int32_t height);

// A spin value from the remembered ones (kLastFrame = the last frame),
// clamped to 1..count.
int32_t ResolveFrame(int32_t value, int count);

struct TComplement {
  int32_t FirstFrame = 1, LastFrame = kLastFrame;
  int32_t FirstCell = 1, LastCell = 8;
  bool Pattern = true, Position = true, Tone = true;
};
// Fills the frames between two frames' cells by linear interpolation,
// rounding halves to even. Returns false when nothing could change.
bool Complement(TZylAnimationItem &anim, const TComplement &c);

struct TManyCell {
  std::vector<uint8_t> Frames = std::vector<uint8_t>(kBatchFrames, 0);
  std::array<bool, 8> Cells{};
  bool UsePattern = false, UseZoom = false, UseTransparency = false, UseTone = false;
  int32_t Pattern = 1; // as shown, 1..25
  int32_t Zoom = 100, Transparency = 0;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
};
void ApplyManyCell(TZylAnimationItem &anim, const TManyCell &m);

struct TFrameTool {
  enum { opCopy = 0, opClear = 1 };
  int32_t FirstFrame = 1, LastFrame = kLastFrame, Destination = 1;
  int Operation = opCopy;
};
// Copies frames first..last to destination (never reading a frame after
// overwriting it; frames past the end are skipped) or clears them.
void ApplyFrameTool(TZylAnimationItem &anim, const TFrameTool &t);

// Decodes the first record of the clipboard's block of that format into
// scratch (a fresh record) and checks the block whole: false when there is
// none, its stated size is wrong or the record does not decode. Callers
// copy scratch into the data only on true.
bool ReadClipRecord(int format, TCatalogBaseItem &scratch);

// Appends a timing (when the list holds fewer than the limit), sorts and
// renumbers; returns its position after sorting, or -1.
int AddTiming(TZylAnimationItem &anim, const TZylAnimationTimingItem &timing);
// Sorts after an edit and returns the position the edited timing went to.
int SortTimings(TZylAnimationItem &anim, const TZylAnimationTimingItem *edited);

} // namespace anim_edit
