#include <gtest/gtest.h>

#include "data/database/ZD_AnimationEdit.h"

using namespace anim_edit;

namespace {

// An animation whose frames hold one used cell 1 each, x = frame number.
void MarkFrames(TZylAnimationItem &a) {
  for (int f = 0; f < a.FrameCount(); ++f) {
    TZylAnimationCellItem *c = a.Frames.Item(f)->TakeCellSlot();
    c->X = f + 1;
  }
}

std::vector<int> FrameMarks(TZylAnimationItem &a) {
  std::vector<int> marks;
  for (int f = 0; f < a.FrameCount(); ++f) {
    const TZylAnimationPatternItem *frame = a.Frames.Item(f);
    marks.push_back(frame->Cells.Count() ? frame->Cells.Item(0)->X : 0);
  }
  return marks;
}

// A saved animation: unchanged, so a save writes its encoded copy.
void Settle(TZylAnimationItem &a) {
  (void)a.SaveToBytes();
  ASSERT_FALSE(a.IsChanged());
}

} // namespace

TEST(AnimationEdit, InterpolationRoundsHalvesToEven) {
  struct Case {
    int last;         // frame of the second key cell
    int32_t from, to; // x at frame 1 and at the last frame
    std::vector<int32_t> between;
  };
  const Case cases[] = {
      {5, 0, 40, {10, 20, 30}}, {5, 0, 2, {0, 1, 2}}, // 0.5 -> 0, 1.0, 1.5 -> 2
      {5, 0, -2, {0, -1, -2}},  {3, 0, 3, {2}},       // 1.5 -> 2
      {3, 0, 1, {0}},                                 // 0.5 -> 0
      {3, 1, 4, {2}},                                 // 2.5 -> 2
  };
  for (const Case &c : cases) {
    TZylAnimationItem a(1);
    a.Frames.Item(0)->TakeCellSlot()->X = c.from;
    a.Frames.Item(c.last - 1)->TakeCellSlot()->X = c.to;
    Settle(a);
    TComplement params;
    params.FirstFrame = c.last; // the order of the two frames does not matter
    params.LastFrame = 1;
    ASSERT_TRUE(Complement(a, params));
    EXPECT_TRUE(a.IsChanged());
    for (size_t k = 0; k < c.between.size(); ++k) {
      const TZylAnimationPatternItem *frame = a.Frames.Item(static_cast<int>(k) + 1);
      ASSERT_EQ(frame->Cells.Count(), 1);
      EXPECT_EQ(frame->Cells.Item(0)->X, c.between[k]) << c.last << " " << c.to << " " << k;
      EXPECT_EQ(frame->Cells.Item(0)->InUse, 1);
    }
    EXPECT_EQ(a.Frames.Item(c.last - 1)->Cells.Item(0)->X, c.to);
  }
}

TEST(AnimationEdit, InterpolationFillsUpCellsAndKeepsUncheckedFields) {
  TZylAnimationItem a(1);
  // Cell 3 only: frames in between get two empty slots before it.
  for (int f : {0, 4}) {
    auto &cells = a.Frames.Item(f)->Cells;
    for (int i = 0; i < 3; ++i)
      cells.AddItem();
    cells.Item(2)->Zoom = f == 0 ? 100 : 200;
    cells.Item(2)->Red = f == 0 ? 0 : 200;
  }
  a.Frames.Item(2)->TakeCellSlot()->Red = 7; // cell 1 of frame 3 is left alone
  TComplement params;
  params.FirstFrame = 1;
  params.LastFrame = 5;
  params.FirstCell = params.LastCell = 3;
  params.Tone = false;
  ASSERT_TRUE(Complement(a, params));
  const auto &mid = a.Frames.Item(2)->Cells;
  ASSERT_EQ(mid.Count(), 3);
  EXPECT_EQ(mid.Item(0)->Red, 7);
  EXPECT_EQ(mid.Item(1)->InUse, 0);
  EXPECT_EQ(mid.Item(2)->InUse, 1);
  EXPECT_EQ(mid.Item(2)->Zoom, 150);
  EXPECT_EQ(mid.Item(2)->Red, 100); // tone not interpolated: a fresh cell's value

  // Equal frames, or a missing key cell, change nothing.
  params.LastFrame = 1;
  EXPECT_FALSE(Complement(a, params));
  params.LastFrame = 5;
  params.FirstCell = params.LastCell = 4;
  EXPECT_FALSE(Complement(a, params));
}

TEST(AnimationEdit, FrameOperationsNeverReadAnOverwrittenFrame) {
  struct Case {
    int frames, first, last, dest, op;
    std::vector<int> marks;
  };
  const Case cases[] = {
      {6, 1, 5, 3, TFrameTool::opCopy, {1, 2, 1, 2, 3, 4}},
      {6, 3, 5, 1, TFrameTool::opCopy, {3, 4, 5, 4, 5, 6}},
      {6, 2, 2, 2, TFrameTool::opCopy, {1, 2, 3, 4, 5, 6}},
      {6, 5, kLastFrame, 1, TFrameTool::opCopy, {5, 6, 3, 4, 5, 6}},
      {6, 4, 2, 1, TFrameTool::opClear, {1, 0, 0, 0, 5, 6}},
  };
  for (const Case &c : cases) {
    TZylAnimationItem a(1);
    a.SetFrameCount(c.frames);
    MarkFrames(a);
    Settle(a);
    ApplyFrameTool(a, {c.first, c.last, c.dest, c.op});
    EXPECT_EQ(FrameMarks(a), c.marks) << c.first << ".." << c.last << " -> " << c.dest;
    EXPECT_TRUE(a.IsChanged());
  }
}

TEST(AnimationEdit, InsertAndDeleteFramesMoveTimings) {
  TZylAnimationItem a(1);
  MarkFrames(a); // 20 frames
  for (int frame : {2, 3, 5})
    a.Timings.AddItem()->Frame = frame;

  InsertFrame(a, 2); // at frame 3
  EXPECT_EQ(a.FrameCount(), 21);
  EXPECT_EQ(FrameMarks(a)[2], 3);
  EXPECT_EQ(FrameMarks(a)[3], 3);
  EXPECT_EQ(FrameMarks(a)[20], 20);
  EXPECT_EQ(a.Timings.Item(0)->Frame, 2);
  EXPECT_EQ(a.Timings.Item(1)->Frame, 4);
  EXPECT_EQ(a.Timings.Item(2)->Frame, 6);

  DeleteFrame(a, 2); // frame 3 again
  EXPECT_EQ(a.FrameCount(), 20);
  EXPECT_EQ(FrameMarks(a)[2], 3);
  EXPECT_EQ(FrameMarks(a)[3], 4);
  EXPECT_EQ(a.Timings.Item(1)->Frame, 3);
  EXPECT_EQ(a.Timings.Item(2)->Frame, 5);
  DeleteFrame(a, 2);
  EXPECT_EQ(a.Timings.Item(2)->Frame, 4); // a timing at 5 moves to 4

  // The last frame cannot go, and the count stops at its maximum.
  TZylAnimationItem one(2);
  one.SetFrameCount(1);
  DeleteFrame(one, 0);
  EXPECT_EQ(one.FrameCount(), 1);
  one.SetFrameCount(TZylAnimationItem::kMaxFrames);
  InsertFrame(one, 0);
  EXPECT_EQ(one.FrameCount(), TZylAnimationItem::kMaxFrames);
}

TEST(AnimationEdit, SnappingAndDragging) {
  struct Snap {
    int32_t v, step, want;
  };
  const Snap snaps[] = {{4, 8, 0},   {5, 8, 8},     {-4, 8, -8},     {-3, 8, 0}, {12, 8, 8},
                        {13, 8, 16}, {330, 8, 320}, {-999, 1, -320}, {7, 1, 7}};
  for (const Snap &s : snaps)
    EXPECT_EQ(SnapCoord(s.v, s.step), s.want) << s.v << " step " << s.step;

  // Dragging right stops at the edge; a far target does not run away.
  int32_t drag = 0, cell = 300;
  DragToward(drag, cell, 100000, 1);
  EXPECT_EQ(cell, 320);
  drag = 0, cell = 0;
  DragToward(drag, cell, 21, 8);
  EXPECT_EQ(cell, 24);
  EXPECT_EQ(drag, 24);
  drag = 0, cell = 0;
  DragToward(drag, cell, 3, 8); // within half a step: no move
  EXPECT_EQ(cell, 0);
}

TEST(AnimationEdit, CellCommands) {
  TZylAnimationPatternItem frame(1);
  TZylAnimationCellItem source(0);
  source.Zoom = 150;
  // Pasting twice at one point puts the second copy 8 right and down.
  EXPECT_EQ(PasteCell(frame, source, 5, 5, 8), 0);
  EXPECT_EQ(PasteCell(frame, source, 5, 5, 8), 1);
  EXPECT_EQ(frame.Cells.Item(0)->X, 8);
  EXPECT_EQ(frame.Cells.Item(1)->X, 16);
  EXPECT_EQ(frame.Cells.Item(1)->Y, 16);
  EXPECT_EQ(frame.Cells.Item(1)->Zoom, 150);

  // Raising the last cell appends an empty slot; lowering drops it again.
  EXPECT_EQ(RaiseCell(frame, 1), 2);
  ASSERT_EQ(frame.Cells.Count(), 3);
  EXPECT_EQ(frame.Cells.Item(1)->InUse, 0);
  EXPECT_EQ(frame.Cells.Item(2)->X, 16);
  EXPECT_EQ(LowerCell(frame, 2), 1);
  EXPECT_EQ(frame.Cells.Count(), 2);
  EXPECT_EQ(frame.Cells.Item(1)->X, 16);

  // A full frame takes nothing.
  for (int i = 0; i < 6; ++i)
    PasteCell(frame, source, 0, 0, 1);
  EXPECT_FALSE(CanTakeCell(frame));
  EXPECT_EQ(PasteCell(frame, source, 0, 0, 1), -1);
  EXPECT_EQ(RaiseCell(frame, 7), 7);

  // Deleting the only used cell before empty slots leaves no cells.
  TZylAnimationPatternItem lone(2);
  lone.Cells.AddItem();
  lone.Cells.AddItem()->InUse = 0;
  EXPECT_EQ(DeleteCell(lone, 0), -1);
  EXPECT_EQ(lone.Cells.Count(), 0);
}

TEST(AnimationEdit, BaseLineChangesKeepCellsOnScreen) {
  struct Case {
    uint8_t scope, base; // before
    bool changeScope;    // else the base line changes
    uint8_t to;
    int32_t y; // the cell's y after, from 0, target 100 high
  };
  const Case cases[] = {
      {0, 0, false, 2, -100}, {0, 2, false, 0, 100}, {0, 1, false, 2, -50},
      {0, 0, true, 1, -50},   {1, 0, true, 0, 50},   {1, 1, true, 0, 0},
  };
  for (const Case &c : cases) {
    TZylAnimationItem a(1);
    a.Scope = c.scope;
    a.VerticalBase = c.base;
    a.Frames.Item(3)->TakeCellSlot();
    Settle(a);
    if (c.changeScope)
      SetScope(a, c.to, 100);
    else
      SetVerticalBase(a, c.to, 100);
    EXPECT_EQ(a.Frames.Item(3)->Cells.Item(0)->Y, c.y)
        << int(c.scope) << int(c.base) << c.changeScope << int(c.to);
    EXPECT_TRUE(a.IsChanged());
  }
}

TEST(AnimationEdit, BatchSettingsAndTimings) {
  TZylAnimationItem a(1);
  for (int f : {0, 1})
    for (int i = 0; i < 2; ++i)
      a.Frames.Item(f)->TakeCellSlot();
  TManyCell m;
  m.Frames[1] = 1;
  m.Cells[1] = true;
  m.UsePattern = true;
  m.Pattern = 25;
  m.UseTone = true;
  m.Red = 0;
  ApplyManyCell(a, m);
  EXPECT_EQ(a.Frames.Item(1)->Cells.Item(1)->Pattern, 24);
  EXPECT_EQ(a.Frames.Item(1)->Cells.Item(1)->Red, 0);
  EXPECT_EQ(a.Frames.Item(1)->Cells.Item(0)->Pattern, 0);
  EXPECT_EQ(a.Frames.Item(0)->Cells.Item(1)->Pattern, 0);
  EXPECT_EQ(a.Frames.Item(1)->Cells.Item(1)->Zoom, 100);

  // Timings stay sorted; the list stops at its limit.
  TZylAnimationTimingItem t(0);
  t.Frame = 9;
  EXPECT_EQ(AddTiming(a, t), 0);
  t.Frame = 3;
  EXPECT_EQ(AddTiming(a, t), 0);
  EXPECT_EQ(a.Timings.Item(1)->Frame, 9);
  EXPECT_EQ(a.Timings.Item(1)->ID, 2);
  while (a.Timings.Count() < TZylAnimationTiming::kMaxTimings)
    a.Timings.AddItem();
  EXPECT_EQ(AddTiming(a, t), -1);
}
