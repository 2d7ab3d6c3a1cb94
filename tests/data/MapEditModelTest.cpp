#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/Clipboard.h"
#include "data/MapEditModel.h"
#include "data/ZD_MapTree.h"
#include "graphics/ChipId.h"
#include "support/TestUtil.h"

namespace {

constexpr uint16_t kPlain = 5000;

// A 20 x 15 map of one plain lower chip, edited in the lower layer with a
// one-chip brush.
class MapEditModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fill(kPlain);
    model.Mode = emLower;
    model.OnRedrawCell = [this](int32_t x, int32_t y) { redrawn.insert({x, y}); };
    model.SetMap(&map, &tree);
  }
  void Fill(uint16_t lower, uint16_t upper = 10000) {
    for (int32_t y = 0; y < map.Height; ++y)
      for (int32_t x = 0; x < map.Width; ++x) {
        map.Lower.SetCell(x, y, lower);
        map.Upper.SetCell(x, y, upper);
      }
  }
  void SetBrush(int mode, std::initializer_list<std::initializer_list<uint16_t>> rows) {
    TZylCurrentChip &b = model.Brushes[static_cast<size_t>(mode)];
    b.Reset();
    int r = 0;
    for (const auto &row : rows) {
      int c = 0;
      for (uint16_t v : row)
        b.Chip(c++, r) = v;
      b.Width = c;
      ++r;
    }
    b.Height = r;
  }
  // One pen stroke of single stamps.
  void Paint(uint16_t chip, std::initializer_list<std::pair<int, int>> cells) {
    SetBrush(model.Mode, {{chip}});
    bool first = true;
    for (auto [x, y] : cells) {
      if (first)
        model.BeginStroke(x, y);
      first = false;
      model.StampBrush(x, y);
    }
    model.EndStroke();
  }
  int32_t Lower(int x, int y) const { return map.Lower.GetCell(x, y); }
  int32_t Upper(int x, int y) const { return map.Upper.GetCell(x, y); }

  TZylMap map;
  TZylMapTree tree;
  TZylMapEditModel model;
  std::set<std::pair<int, int>> redrawn;
};

} // namespace

TEST_F(MapEditModelTest, AutotileBordersFromNeighbours) {
  Paint(4049, {{5, 5}});
  EXPECT_EQ(Lower(5, 5), 4046); // all four sides differ
  EXPECT_TRUE(redrawn.count({5, 5}));
  EXPECT_TRUE(map.Modified);

  // A second cell to its right: each shows the shared side as open.
  Paint(4049, {{6, 5}});
  EXPECT_EQ(Lower(5, 5), 4043);
  EXPECT_EQ(Lower(6, 5), 4045);
  EXPECT_EQ(Lower(7, 5), kPlain); // plain neighbours keep their chip

  // Neighbours only change the sides facing the painted cell: a ring of
  // pattern 0 in plain ground keeps its outer sides open.
  Fill(kPlain);
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x)
      map.Lower.SetCell(x, y, 4000);
  map.Lower.SetCell(5, 5, kPlain);
  Paint(4049, {{5, 5}});
  for (int y = 4; y <= 6; ++y)
    for (int x = 4; x <= 6; ++x)
      EXPECT_EQ(Lower(x, y), 4000) << x << "," << y;

  // A 3 x 3 rectangle: corners, sides and a plain centre.
  Fill(kPlain);
  SetBrush(emLower, {{4049}});
  model.BeginStroke(2, 2);
  model.BeginShape(2, 2, false);
  model.ShapeTo(4, 4);
  model.EndStroke();
  const int32_t want[3][3] = {{4034, 4020, 4036}, {4016, 4000, 4024}, {4040, 4028, 4038}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Lower(2 + x, 2 + y), want[y][x]) << x << "," << y;
}

TEST_F(MapEditModelTest, ShiftAndCtrl) {
  Paint(4049, {{6, 5}});
  ASSERT_EQ(Lower(6, 5), 4046);
  model.ShiftDown = true;
  Paint(4049, {{5, 5}});
  EXPECT_EQ(Lower(5, 5), 4000); // pattern 49 only loses its 49
  EXPECT_EQ(Lower(6, 5), 4046); // neighbour untouched
  model.ShiftDown = false;

  // At the left edge of a field of the same autotile: the outside counts as
  // the same kind, or as a border with Ctrl.
  struct TCase {
    bool ctrl;
    int32_t want;
  };
  for (const TCase c : {TCase{false, 4000}, TCase{true, 4016}}) {
    Fill(4000);
    model.CtrlDown = c.ctrl;
    Paint(4049, {{0, 5}});
    EXPECT_EQ(Lower(0, 5), c.want) << c.ctrl;
  }
}

TEST_F(MapEditModelTest, LoopingMapResolvesAcrossTheSeam) {
  map.SetScrollType(stHorizontal);
  model.SetMap(&map, &tree);
  Paint(4049, {{19, 5}});
  ASSERT_EQ(Lower(19, 5), 4046);
  Paint(4049, {{0, 5}});
  EXPECT_EQ(Lower(0, 5), 4045);  // its left neighbour is column 19
  EXPECT_EQ(Lower(19, 5), 4043); // and that one was re-resolved
  // Not looping vertically: the row above the top is outside.
  Paint(4049, {{8, 0}});
  EXPECT_EQ(Lower(8, 0), 4044); // up counts as the same: left, right, down differ
}

TEST_F(MapEditModelTest, SeaKindsAndDeepEdges) {
  // Deep sea in the top-left corner: outside counts as shallow sea.
  Fill(2000);
  Paint(2049, {{0, 0}});
  EXPECT_EQ(Lower(0, 0), 2000 + 50 * 1);
  Paint(2049, {{19, 14}});
  EXPECT_EQ(Lower(19, 14), 2000 + 50 * 8);

  // Sea A with deep sea above and left and an animated chip up-left.
  Fill(kPlain);
  map.Lower.SetCell(5, 4, 2000);
  map.Lower.SetCell(4, 5, 2000);
  map.Lower.SetCell(4, 4, 3000);
  Paint(49, {{5, 5}});
  EXPECT_EQ(Lower(5, 5), 0 + 50 * 1 + 38); // down and right differ

  // Sea A next to sea B draws no border between them.
  Fill(kPlain);
  Paint(49, {{5, 5}});
  Paint(1049, {{6, 5}});
  EXPECT_EQ(Lower(5, 5), 43);
  EXPECT_EQ(Lower(6, 5), 1045);
}

TEST_F(MapEditModelTest, LinkedAutotilesJoin) {
  // Kind 7's link cell repeats kind 6's icon.
  struct TCase {
    bool linked;
    int32_t want;
  };
  for (const TCase c : {TCase{false, 4046}, TCase{true, 4043}}) {
    Fill(kPlain);
    map.Lower.SetCell(6, 5, 4050 + 46);
    if (c.linked)
      model.LinkedKind = [](int32_t k) { return k == 7 ? 6 : -1; };
    else
      model.LinkedKind = nullptr;
    Paint(4049, {{5, 5}});
    EXPECT_EQ(Lower(5, 5), c.want) << c.linked;
    EXPECT_EQ(Lower(6, 5), 4096) << c.linked; // the link is one way
  }
}

TEST_F(MapEditModelTest, BrushPatternAnchoredAtStrokeStart) {
  SetBrush(emLower, {{5001, 5002}, {5003, 5004}});
  model.BeginStroke(3, 4);
  model.StampBrush(3, 4);
  model.DrawLine(3, 4, 10, 7);
  model.DrawLine(10, 7, 1, 12);
  model.EndStroke();
  int painted = 0;
  for (int y = 0; y < map.Height; ++y)
    for (int x = 0; x < map.Width; ++x) {
      if (Lower(x, y) == kPlain)
        continue;
      ++painted;
      const int col = ((x - 3) % 2 + 2) % 2, row = ((y - 4) % 2 + 2) % 2;
      EXPECT_EQ(Lower(x, y), 5001 + col + 2 * row) << x << "," << y;
    }
  EXPECT_GT(painted, 20);
  // Both ends of both lines are covered by a stamp.
  for (auto [x, y] : {std::pair{3, 4}, {10, 7}, {1, 12}})
    EXPECT_NE(Lower(x, y), kPlain) << x << "," << y;
}

TEST_F(MapEditModelTest, LineStepsAlongTheLongerAxis) {
  SetBrush(emLower, {{5001}});
  model.BeginStroke(0, 0);
  model.DrawLine(2, 1, 9, 4); // 8 cells along x, 3 steps in y
  model.EndStroke();
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 15; ++y)
      if (Lower(x, y) == 5001)
        cells.push_back({x, y});
  const std::vector<std::pair<int, int>> want = {{2, 1}, {3, 1}, {4, 2}, {5, 2},
                                                 {6, 3}, {7, 3}, {8, 4}, {9, 4}};
  EXPECT_EQ(cells, want);
}

TEST_F(MapEditModelTest, UndoAndCancel) {
  for (uint16_t v = 1; v <= 4; ++v)
    Paint(static_cast<uint16_t>(5000 + v), {{v, 0}});
  // Four strokes: only the last three come back.
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(Lower(4, 0), kPlain);
  ASSERT_TRUE(model.Undo());
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(Lower(2, 0), kPlain);
  EXPECT_EQ(Lower(1, 0), 5001);
  EXPECT_FALSE(model.Undo());
  EXPECT_EQ(Lower(1, 0), 5001);

  // A cancelled stroke puts the map back and leaves nothing to undo.
  model.BeginStroke(0, 0);
  SetBrush(emLower, {{4049}});
  model.DrawLine(0, 0, 19, 14);
  model.CancelStroke();
  EXPECT_EQ(Lower(1, 0), 5001);
  EXPECT_EQ(Lower(10, 7), kPlain);
  EXPECT_FALSE(model.Undo());

  // Opening a map forgets the undo steps.
  Paint(5009, {{0, 0}});
  model.SetMap(&map, &tree);
  EXPECT_FALSE(model.Undo());
}

TEST_F(MapEditModelTest, DragShapeRestoresWhatItLeaves) {
  SetBrush(emLower, {{4049}});
  model.BeginStroke(2, 2);
  model.BeginShape(2, 2, false);
  model.ShapeTo(8, 8);
  model.ShapeTo(4, 3);
  model.EndStroke();
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool in = x >= 2 && x <= 4 && y >= 2 && y <= 3;
      EXPECT_EQ(ChipKind(Lower(x, y)), in ? 6 : 18) << x << "," << y;
    }
}

TEST_F(MapEditModelTest, FillsPerLayer) {
  // Lower: every connected cell of the clicked kind, whatever its pattern;
  // a cell touching only by a corner stays.
  map.Lower.SetCell(3, 3, 4000);
  map.Lower.SetCell(4, 3, 4046);
  map.Lower.SetCell(4, 4, 4010);
  map.Lower.SetCell(5, 5, 4000); // diagonal only
  SetBrush(emLower, {{5007}});
  model.BeginStroke(3, 3);
  model.FillRegion(3, 3);
  model.EndStroke();
  for (auto [x, y] : {std::pair{3, 3}, {4, 3}, {4, 4}})
    EXPECT_EQ(Lower(x, y), 5007) << x << "," << y;
  EXPECT_EQ(Lower(5, 5), 4001); // only its side facing the fill was re-resolved
  EXPECT_EQ(Lower(0, 0), kPlain);

  // Filling the plain ground with an autotile: the whole map but the island.
  SetBrush(emLower, {{4049}});
  model.BeginStroke(0, 0);
  model.FillRegion(0, 0);
  model.EndStroke();
  EXPECT_EQ(Lower(0, 0), 4000); // the outside counts as the same
  EXPECT_EQ(Lower(3, 2), 4028); // above the island: its down side differs
  EXPECT_EQ(Lower(3, 3), 5007);

  // Upper: only the very same chip.
  model.Mode = emUpper;
  map.Upper.SetCell(10, 10, 10001);
  map.Upper.SetCell(11, 10, 10001);
  map.Upper.SetCell(12, 10, 10002);
  map.Upper.SetCell(13, 10, 10001);
  SetBrush(emUpper, {{10005}});
  model.BeginStroke(10, 10);
  model.FillRegion(10, 10);
  model.EndStroke();
  EXPECT_EQ(Upper(10, 10), 10005);
  EXPECT_EQ(Upper(11, 10), 10005);
  EXPECT_EQ(Upper(12, 10), 10002);
  EXPECT_EQ(Upper(13, 10), 10001);
  EXPECT_EQ(Upper(0, 0), 10000);
  EXPECT_EQ(Lower(10, 10), 4000); // the other layer is untouched

  // A U shape is followed down one arm and up the other; a cell touching
  // it only by a corner is not.
  for (int i = 2; i <= 6; ++i) {
    map.Upper.SetCell(2, i, 10001);
    map.Upper.SetCell(6, i, 10001);
    map.Upper.SetCell(i, 6, 10001);
  }
  map.Upper.SetCell(7, 1, 10001);
  model.BeginStroke(2, 2);
  model.FillRegion(2, 2);
  model.EndStroke();
  for (int i = 2; i <= 6; ++i) {
    EXPECT_EQ(Upper(2, i), 10005) << i;
    EXPECT_EQ(Upper(6, i), 10005) << i;
    EXPECT_EQ(Upper(i, 6), 10005) << i;
  }
  EXPECT_EQ(Upper(7, 1), 10001);
  EXPECT_EQ(Upper(4, 4), 10000);
}

TEST_F(MapEditModelTest, EllipseInscribedInItsRectangle) {
  model.ClearMask();
  model.MarkEllipse(RectBetween(0, 0, 4, 4));
  EXPECT_EQ(model.MaskAt(0, 0), 0);
  EXPECT_EQ(model.MaskAt(4, 4), 0);
  for (auto [x, y] : {std::pair{2, 0}, {0, 2}, {2, 2}, {4, 2}, {2, 4}, {1, 1}})
    EXPECT_EQ(model.MaskAt(x, y), 1) << x << "," << y;
  // Two cells high or less: the rectangle.
  model.ClearMask();
  model.MarkEllipse(RectBetween(0, 0, 5, 1));
  EXPECT_EQ(model.MaskAt(0, 0), 1);
  EXPECT_EQ(model.MaskAt(5, 1), 1);
}

TEST_F(MapEditModelTest, LiftMoveAndClearSelection) {
  SetBrush(emLower, {{4049}}); // erase chip 4000
  map.Lower.SetCell(1, 1, 5001);
  map.Upper.SetCell(2, 2, 10003);
  model.BeginStroke(1, 1);
  model.Selection = RectBetween(1, 1, 2, 2);
  model.LiftSelection();
  EXPECT_TRUE(model.FreshlyLifted);
  EXPECT_EQ(model.FloatLower.GetCell(0, 0), 5001);
  EXPECT_EQ(model.FloatUpper.GetCell(1, 1), 10003);
  EXPECT_EQ(Lower(1, 1), 5001); // the map itself does not change yet

  model.BeginSelectionDrag(); // undo point: the map before the move
  model.MoveSelection(3, 0);
  EXPECT_EQ(model.Selection, RectBetween(4, 1, 5, 2));
  EXPECT_EQ(Lower(1, 1), 4000);
  EXPECT_EQ(Upper(2, 2), 10000);
  EXPECT_EQ(Lower(4, 1), 5001);
  EXPECT_EQ(Upper(5, 2), 10003);
  model.MoveSelection(0, 1);
  EXPECT_EQ(Lower(4, 1), kPlain); // back to what lay under it
  EXPECT_EQ(Lower(4, 2), 5001);

  // Cut: the block goes to the clipboard and its cells back to the ground.
  model.CutSelection();
  EXPECT_TRUE(model.Selection.IsEmpty());
  EXPECT_EQ(Lower(4, 2), kPlain);
  EXPECT_TRUE(TZylMapEditModel::CanPaste());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ZylClipboard().GetData(cfMapChips, bytes));
  EXPECT_EQ(bytes.size(), 4u + 4u * 4u);

  // Undo after the cut and after the move: the map as it was at the start.
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(Lower(4, 2), 5001);
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(Lower(1, 1), 5001);
  EXPECT_EQ(Upper(2, 2), 10003);

  // Clearing a freshly lifted selection leaves the erase chip.
  model.BeginStroke(0, 0);
  model.Selection = RectBetween(0, 0, 1, 0);
  model.LiftSelection();
  model.ClearSelection();
  EXPECT_EQ(Lower(0, 0), 4000);
  EXPECT_EQ(Lower(2, 0), kPlain);

  // A new lower brush changes what a fresh lift leaves behind.
  model.BeginStroke(0, 0);
  model.Selection = RectBetween(0, 0, 0, 0);
  model.LiftSelection();
  SetBrush(emLower, {{1049}});
  model.BrushChanged();
  model.ClearSelection();
  EXPECT_EQ(Lower(0, 0), 1000);

  // A selection does not outlive its mode.
  model.Selection = RectBetween(0, 0, 1, 1);
  EXPECT_FALSE(model.SetMode(emLower));
  EXPECT_FALSE(model.Selection.IsEmpty());
  EXPECT_TRUE(model.SetMode(emUpper));
  EXPECT_TRUE(model.Selection.IsEmpty());
  model.SetMode(emLower);

  // An empty selection lifts nothing.
  model.Selection = {3, 3, 3, 5};
  model.LiftSelection();
  EXPECT_FALSE(model.FreshlyLifted);
}

TEST_F(MapEditModelTest, PasteLargerThanTheMap) {
  TZylMapLayer lower(kLowerFill), upper(kUpperFill);
  lower.ResizeLayer(25, 3);
  upper.ResizeLayer(25, 3);
  for (int x = 0; x < 25; ++x)
    for (int y = 0; y < 3; ++y)
      lower.SetCell(x, y, static_cast<uint16_t>(5100 + x));
  ZylClipboard().SetData(cfMapChips, EncodeMapChipBlock(lower, upper));

  ASSERT_TRUE(model.PasteBlock(10, 13));
  EXPECT_EQ(model.Selection, (TCellRect{10, 13, 35, 16})); // the full block
  EXPECT_EQ(Lower(10, 13), 5100);
  EXPECT_EQ(Lower(19, 14), 5109);
  EXPECT_EQ(Lower(9, 13), kPlain);
  EXPECT_TRUE(map.Modified);

  // Moving it reveals the map as it was; cells beyond the map come back.
  model.MoveSelection(-10, -13);
  EXPECT_EQ(Lower(10, 0), 5110);
  EXPECT_EQ(Lower(19, 2), 5119);
  EXPECT_EQ(Lower(19, 13), kPlain);
  ASSERT_TRUE(model.Undo()); // back to before the paste
  EXPECT_EQ(Lower(0, 0), kPlain);
  EXPECT_TRUE(model.Selection.IsEmpty());

  // Centred in the view: 640 x 480 pixels of 32-pixel cells, scrolled by 64.
  EXPECT_EQ(TZylMapEditModel::PasteOrigin(32, 640, 480, 64, 0, 25, 3), (TCellPoint{0, 6}));

  // A block whose size does not match its width and height is refused.
  auto bad = EncodeMapChipBlock(lower, upper);
  bad.pop_back();
  ZylClipboard().SetData(cfMapChips, bad);
  const int count = model.UndoStore.Count;
  EXPECT_FALSE(model.PasteBlock(0, 0));
  EXPECT_EQ(Lower(0, 0), kPlain);
  EXPECT_EQ(model.UndoStore.Count, count);
  ZylClipboard().SetData(cfMapEvents, {0, 0, 0, 0});
  EXPECT_FALSE(TZylMapEditModel::CanPaste());
  EXPECT_FALSE(model.PasteBlock(0, 0));
}

TEST_F(MapEditModelTest, LargeIdentifiersStayUnsigned) {
  // A damaged map's chip 65000 is a plain identifier far out of range; it
  // must neither turn negative nor block painting around it.
  map.Lower.SetCell(6, 5, 65000);
  Paint(4049, {{5, 5}});
  EXPECT_EQ(Lower(5, 5), 4046);
  EXPECT_EQ(Lower(6, 5), 65000);
  SetBrush(emLower, {{65000}});
  model.BeginStroke(0, 0);
  model.Selection = RectBetween(6, 5, 6, 5);
  model.LiftSelection();
  model.CopySelection();
  ASSERT_TRUE(model.PasteBlock(0, 0));
  EXPECT_EQ(Lower(0, 0), 65000);
  EXPECT_EQ(model.EraseChip(), 65000);
}

TEST_F(MapEditModelTest, MoveMarks) {
  map.ID = 1;
  map.Events.FindOrCreateItem(1)->X = 2;
  auto *ev2 = map.Events.FindOrCreateItem(2);
  ev2->X = 5;
  ev2->Y = 5;
  tree.StartPositions.SetStartMapID(1, 1);
  tree.StartPositions.SetStartX(1, 7);
  tree.StartPositions.SetStartY(1, 7);
  model.Mode = emEvent;
  model.SetMap(&map, &tree);
  ASSERT_EQ(model.EventMap.EventAt(7, 7), 60002);

  EXPECT_FALSE(model.MoveMark({2, 0}, {5, 5}));  // onto another event
  EXPECT_FALSE(model.MoveMark({9, 9}, {10, 9})); // nothing there
  EXPECT_FALSE(model.MoveMark({2, 0}, {20, 0})); // outside the map
  EXPECT_FALSE(map.Modified);

  ASSERT_TRUE(model.MoveMark({2, 0}, {3, 1}));
  EXPECT_EQ(map.Events.FindItem(1)->X, 3);
  EXPECT_EQ(map.Events.FindItem(1)->Y, 1);
  EXPECT_EQ(model.EventMap.EventAt(3, 1), 1);
  EXPECT_EQ(model.EventMap.EventAt(2, 0), 0);
  EXPECT_TRUE(map.Modified);

  ASSERT_TRUE(model.MoveMark({7, 7}, {0, 14}));
  EXPECT_EQ(tree.StartPositions.StartMapID(1), 1);
  EXPECT_EQ(tree.StartPositions.StartX(1), 0);
  EXPECT_EQ(tree.StartPositions.StartY(1), 14);
  EXPECT_EQ(model.EventMap.EventAt(0, 14), 60002);
}

TEST_F(MapEditModelTest, PickUpTakesPattern49) {
  map.Lower.SetCell(0, 0, 1000 + 50 * 3 + 17); // sea B with deep edges
  map.Lower.SetCell(1, 0, 3050);
  map.Lower.SetCell(0, 1, 4046);
  map.Lower.SetCell(1, 1, 5003);
  ASSERT_TRUE(model.PickUpBrush(RectBetween(0, 0, 1, 1)));
  const TZylCurrentChip &b = model.Brushes[emLower];
  EXPECT_EQ(b.Width, 2);
  EXPECT_EQ(b.Height, 2);
  EXPECT_EQ(b.Chip(0, 0), 1049);
  EXPECT_EQ(b.Chip(1, 0), 3099);
  EXPECT_EQ(b.Chip(0, 1), 4049);
  EXPECT_EQ(b.Chip(1, 1), 5003);
  model.ShiftDown = true; // as they stand
  ASSERT_TRUE(model.PickUpBrush(RectBetween(0, 0, 0, 1)));
  EXPECT_EQ(b.Chip(0, 0), 1167);
  EXPECT_EQ(b.Width, 1);
  // Cut to the map and to 6 x 6.
  ASSERT_TRUE(model.PickUpBrush(RectBetween(-3, 5, 9, 30)));
  EXPECT_EQ(b.Width, 6);
  EXPECT_EQ(b.Height, 6);
  EXPECT_FALSE(model.PickUpBrush(RectBetween(20, 0, 25, 3)));
}

TEST_F(MapEditModelTest, EveryCellChangeMarksTheMapModified) {
  // What a save leaves: an unmodified map, with a selection still floating.
  map.Lower.SetCell(1, 1, 5001);
  model.BeginStroke(1, 1);
  model.Selection = RectBetween(1, 1, 1, 1);
  model.LiftSelection();
  model.MoveSelection(1, 0);
  const struct {
    const char *what;
    std::function<void()> change;
  } cases[] = {
      {"a move after the save", [&] { model.MoveSelection(0, 1); }},
      {"a cancelled stroke",
       [&] {
         model.BeginStroke(0, 0);
         SetBrush(emLower, {{5009}});
         model.StampBrush(0, 0);
         map.Modified = false;
         model.CancelStroke();
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    map.Modified = false;
    int changes = 0;
    model.OnChange = [&] { ++changes; };
    c.change();
    EXPECT_TRUE(map.Modified);
    EXPECT_GT(changes, 0);
  }
  EXPECT_EQ(Lower(2, 2), 5001);
}
