/*
 * Drives the map editor inside a real main window with synthetic mouse, key and wheel events, then
 * checks the map's cells, the undo state, the palette selection, the zoom and the status bar. The
 * fixture builds a project in a temporary folder, opens it and fills a 20 x 15 map before each
 * test. Its helpers turn map cells and palette cells into viewport pixels, so each gesture can be
 * written in cells. A test that edits cells directly calls SetMap(true) before it uses the view,
 * so the view rereads the map.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/ChipSelector.h"
#include "editor/MainUnit.h"
#include "editor/MapEditor.h"
#include "editor/MapTreeView.h"
#include "project/HelperUtils.h"
#include "project/NewProject.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// A real project opened in a real main window, with the built runtime
// package for its tilesets; the map is filled with plain chip 5001.
class MapEditorWindow : public ::testing::Test {
protected:
  // Order matters here: the config folder and the runtime package path are set before the project
  // is made, and the window is built only after SetOpenedProjectFolder, so it opens "Game" when it
  // is constructed.
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    WriteRegistryString("RuntimePackagePath", GetExeFolder() + "../rtp/");
    const std::string base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    // Each message box the hook sees is answered with No, so no modal box stops the run.
    SetMessageHook([](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) {
      return QMessageBox::No;
    });
    // An empty string means success; any other text is the error, and it ends the test.
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    SetOpenedProjectFolder("Game");
    window = std::make_unique<TFormZylMain>();
    ASSERT_TRUE(window->ProjectManager().IsOpen());
    window->resize(1000, 760);
    window->show();
    QApplication::processEvents();
    view = window->MapEditor();
    palette = window->ChipSelector();
    // With animation off and ShiftDown cleared, drawing and tool behaviour depend on no timer and
    // no leftover modifier.
    view->SetAnimated(false);
    view->Model().ShiftDown = false;
    Map().SetWidth(20);
    Map().SetHeight(15);
    // Both layers are written straight through Data(), 20 * 15 = 300 cells each, after
    // SetWidth/SetHeight sized them; SetMap then makes the view take up the new contents.
    std::fill_n(Map().Lower.Data(), 20 * 15, uint16_t{5001});
    std::fill_n(Map().Upper.Data(), 20 * 15, uint16_t{10000});
    view->SetMap();
    QApplication::processEvents();
  }
  // The window goes first, while the hooks and paths it may still use on close are set; the global
  // settings are then cleared for the next test.
  void TearDown() override {
    window.reset();
    SetMessageHook({});
    SetProjectPath({});
    SetConfigFolder({});
  }

  TZylMap &Map() { return window->Map(); }
  // The centre of the one-cell rectangle (x, y)-(x+1, y+1), so an event lands inside that cell at
  // any zoom or scroll.
  QPoint At(int x, int y) const { return view->CellsToView({x, y, x + 1, y + 1}).center(); }
  // Palette cells are 32 pixels square and the scroll offset is subtracted, so rows count from the
  // top of the whole palette; unscrolled, column 2 row 3 is (80, 112).
  QPoint PaletteAt(int col, int row) const {
    return {col * 32 + 16, row * 32 + 16 - palette->ScrollPosition()};
  }

  // button is the one that changed and buttons the set held after the event, as Qt expects;
  // sendEvent delivers it before returning.
  static void Mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
  }
  // Press at from, move through each point, release at the last.
  void Drag(QWidget *w, std::initializer_list<QPoint> points,
            Qt::MouseButton button = Qt::LeftButton, int waitMs = 0) {
    // With a single point the move loop is skipped and press and release fall on the same spot,
    // which is all Click needs.
    const QPoint *p = points.begin();
    Mouse(w, QEvent::MouseButtonPress, *p, button, button);
    // The optional wait lets real time pass between the press and the moves; the palette and
    // right-button drags below pass 250 ms.
    if (waitMs)
      QTest::qWait(waitMs);
    for (++p; p != points.end(); ++p)
      Mouse(w, QEvent::MouseMove, *p, Qt::NoButton, button);
    Mouse(w, QEvent::MouseButtonRelease, *(points.end() - 1), button, Qt::NoButton);
  }
  void Click(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    Drag(w, {pos}, button);
  }
  // Only a press is sent, and to the view itself rather than its viewport.
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(view, &press);
  }
  int Cell(int x, int y) const { return window->Map().Lower.GetCell(x, y); }
  int UpperCell(int x, int y) const { return window->Map().Upper.GetCell(x, y); }

  TTempDir dir;
  std::unique_ptr<TFormZylMain> window;
  TFormMapEditor *view = nullptr;
  TFormChipSelector *palette = nullptr;
};

} // namespace

// The drag goes through (1,1), (3,1) and (6,4), and every cell on both segments is painted. The
// second segment steps diagonally through (4,2) and (5,3), while its neighbours (0,1) and (4,1)
// keep 5001. Save turns on only after UpdateActions, and one undo takes back the whole stroke.
TEST_F(MapEditorWindow, PenStrokePaintsTheLineAndCanBeUndone) {
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolPen->trigger();
  Click(palette->viewport(), PaletteAt(0, 3)); // plain chip 5000
  EXPECT_EQ(view->Model().Brush().Chip(0, 0), 5000);
  EXPECT_FALSE(window->Action_MapSave->isEnabled());

  Drag(view->viewport(), {At(1, 1), At(3, 1), At(6, 4)});
  for (const auto &[x, y] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}})
    EXPECT_EQ(Cell(x, y), 5000) << x << "," << y;
  EXPECT_EQ(Cell(0, 1), 5001);
  EXPECT_EQ(Cell(4, 1), 5001);
  EXPECT_TRUE(Map().Modified);
  window->UpdateActions();
  EXPECT_TRUE(window->Action_MapSave->isEnabled());
  EXPECT_TRUE(window->Action_MapToolUndo->isEnabled());
  // The status panel shows the map name and the last cell under the pointer, in three digits each.
  EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("MAP0001 (006,004)"));

  window->Action_MapToolUndo->trigger();
  EXPECT_EQ(Cell(1, 1), 5001);
  EXPECT_EQ(Cell(6, 4), 5001);
  EXPECT_FALSE(window->Action_MapToolUndo->isEnabled());
}

// A second button pressed mid-stroke cancels the stroke: every cell from (2,2) to (5,2) returns to
// 5001 and no undo step is left.
TEST_F(MapEditorWindow, AnotherButtonDuringAStrokeRestoresTheMap) {
  window->Action_MapModeLayer1->trigger();
  Click(palette->viewport(), PaletteAt(2, 3));
  ASSERT_EQ(view->Model().Brush().Chip(0, 0), 5002);
  QWidget *vp = view->viewport();
  Mouse(vp, QEvent::MouseButtonPress, At(2, 2), Qt::LeftButton, Qt::LeftButton);
  Mouse(vp, QEvent::MouseMove, At(5, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Cell(4, 2), 5002);
  // buttons holds both left and right, as a real second press would report.
  Mouse(vp, QEvent::MouseButtonPress, At(5, 2), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  Mouse(vp, QEvent::MouseButtonRelease, At(5, 2), Qt::LeftButton, Qt::RightButton);
  Mouse(vp, QEvent::MouseButtonRelease, At(5, 2), Qt::RightButton, Qt::NoButton);
  for (int x = 2; x <= 5; ++x)
    EXPECT_EQ(Cell(x, 2), 5001);
  EXPECT_FALSE(view->CanUndo());
}

// The drag overshoots to (7,8) and comes back to (4,5), so cells covered on the way must go back
// to 10000; only 2..4 x 2..5 keeps the new chip.
TEST_F(MapEditorWindow, RectangleFollowsTheDragAndRestoresWhatItLeaves) {
  window->Action_MapModeLayer2->trigger();
  window->Action_MapToolRect->trigger();
  Click(palette->viewport(), PaletteAt(1, 0)); // upper chip 10001
  ASSERT_EQ(view->Model().Brush().Chip(0, 0), 10001);
  Drag(view->viewport(), {At(2, 2), At(7, 8), At(4, 5)});
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 2 && x <= 4 && y >= 2 && y <= 5;
      EXPECT_EQ(UpperCell(x, y), inside ? 10001 : 10000) << x << "," << y;
    }
  EXPECT_EQ(Cell(3, 3), 5001); // the lower layer is untouched
  EXPECT_TRUE(view->CanUndo());
}

// The ring is written straight into the lower layer, and SetMap(true) lets the view see it. A fill
// from (4,5) may change only the 4 x 4 interior, while the wall and everything outside stay as
// they were.
TEST_F(MapEditorWindow, FillStaysInsideTheWall) {
  // A ring of 5002 around (3..6, 3..6).
  for (int i = 2; i <= 7; ++i)
    for (const auto &[x, y] : {std::pair{i, 2}, {i, 7}, {2, i}, {7, i}})
      Map().Lower.SetCell(x, y, 5002);
  view->SetMap(true);
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolSeedFill->trigger();
  Click(palette->viewport(), PaletteAt(3, 3)); // 5003
  Click(view->viewport(), At(4, 5));
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool wall =
          (x >= 2 && x <= 7 && (y == 2 || y == 7)) || (y >= 2 && y <= 7 && (x == 2 || x == 7));
      const bool inside = x > 2 && x < 7 && y > 2 && y < 7;
      EXPECT_EQ(Cell(x, y), wall ? 5002 : inside ? 5003 : 5001) << x << "," << y;
    }
  EXPECT_TRUE(Map().Modified);
}

// Selecting alone leaves the map unmodified. Moving by (64, 32) pixels with 32-pixel cells is two
// cells right and one down, so (1,1,3,3) becomes (3,2,5,4). Both layers move: upper (2,1) goes to
// (4,2). Vacated lower cells get the palette chip 5000 and upper ones 10000. Ctrl+Z puts every
// cell back and clears the selection.
TEST_F(MapEditorWindow, SelectionMovesAndUndoPutsItBack) {
  Map().Lower.SetCell(1, 1, 5010);
  Map().Lower.SetCell(2, 2, 5011);
  Map().Upper.SetCell(2, 1, 10005);
  view->SetMap(true);
  window->Action_MapModeLayer1->trigger();
  Click(palette->viewport(), PaletteAt(0, 3)); // erase chip 5000
  window->Action_MapToolSelect->trigger();
  const QRect c11 = view->CellsToView({1, 1, 2, 2});
  // Grid points (1, 1) to (3, 3): the cells 1..2 x 1..2.
  Drag(view->viewport(), {c11.topLeft(), c11.topLeft() + QPoint(64, 64)});
  EXPECT_EQ(view->Model().Selection, (TCellRect{1, 1, 3, 3}));
  EXPECT_FALSE(Map().Modified);

  // Two cells right and one down, in steps of a few pixels.
  const QPoint from = At(1, 1);
  Drag(view->viewport(),
       {from, from + QPoint(20, 0), from + QPoint(40, 10), from + QPoint(64, 32)});
  EXPECT_EQ(view->Model().Selection, (TCellRect{3, 2, 5, 4}));
  EXPECT_EQ(Cell(3, 2), 5010);
  EXPECT_EQ(Cell(4, 3), 5011);
  EXPECT_EQ(UpperCell(4, 2), 10005);
  EXPECT_EQ(Cell(1, 1), 5000); // the erase chip is left behind
  EXPECT_EQ(UpperCell(2, 1), 10000);
  EXPECT_TRUE(Map().Modified);

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(1, 1), 5010);
  EXPECT_EQ(Cell(2, 2), 5011);
  EXPECT_EQ(UpperCell(2, 1), 10005);
  EXPECT_EQ(Cell(3, 2), 5001);
  EXPECT_TRUE(view->Model().Selection.IsEmpty());
}

// Palette ids run six to a row, so the 2 x 2 block from (0,3) holds 5000, 5001, 5006 and 5007, and
// a click stamps it with its top left at (5,5); (7,5) stays 5001.
TEST_F(MapEditorWindow, PaletteDragPicksATwoByTwoBrush) {
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolPen->trigger();
  Drag(palette->viewport(), {PaletteAt(0, 3), PaletteAt(1, 4)}, Qt::LeftButton, 250);
  EXPECT_EQ(palette->GetSelection(), (TCellRect{0, 3, 2, 5}));
  const TZylCurrentChip &b = view->Model().Brush();
  ASSERT_EQ(b.Width, 2);
  ASSERT_EQ(b.Height, 2);
  Click(view->viewport(), At(5, 5));
  EXPECT_EQ(Cell(5, 5), 5000);
  EXPECT_EQ(Cell(6, 5), 5001);
  EXPECT_EQ(Cell(5, 6), 5006);
  EXPECT_EQ(Cell(6, 6), 5007);
  EXPECT_EQ(Cell(7, 5), 5001);
}

// For each table row, ChipAt turns (mode, column, row) into the id and CellOf turns it back; for
// example mode 0, column 5, row 26 is 5000 + 23 * 6 + 5 = 5143.
TEST_F(MapEditorWindow, PaletteCellsAndDragLimits) {
  const struct {
    int mode, col, row;
    int32_t id;
  } cells[] = {{0, 0, 0, 49},   {0, 2, 0, 2049},   {0, 3, 0, 3000},  {0, 0, 1, 4049},
               {0, 0, 3, 5000}, {1, 5, 23, 10143}, {2, 0, 0, 10000}, {0, 5, 26, 5143}};
  for (const auto &c : cells) {
    EXPECT_EQ(TFormChipSelector::ChipAt(c.mode, c.col, c.row), c.id);
    int col = -1, row = -1;
    ASSERT_TRUE(TFormChipSelector::CellOf(c.mode, c.id, col, row)) << c.id;
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
  int col, row;
  EXPECT_FALSE(TFormChipSelector::CellOf(0, 4046, col, row)); // a worked-out pattern

  // Event mode keeps a single cell.
  window->Action_MapModeEvent->trigger();
  Drag(palette->viewport(), {PaletteAt(1, 1), PaletteAt(3, 3)}, Qt::LeftButton, 250);
  EXPECT_EQ(palette->GetSelection(), (TCellRect{1, 1, 2, 2}));
  // Rows 2..20 are cut to six rows.
  window->Action_MapModeLayer2->trigger();
  // Rows 2 to 20 would be 19 rows, but the selection is cut to 2..7, so the brush is 3 x 6.
  Drag(palette->viewport(), {PaletteAt(0, 2), PaletteAt(2, 20)}, Qt::LeftButton, 250);
  EXPECT_EQ(palette->GetSelection(), (TCellRect{0, 2, 3, 8}));
  EXPECT_EQ(view->Model().Brush().Height, 6);
}

// The right drag from (0,0) to (9,9) spans 10 x 10 cells, but the brush keeps only 6 x 6 of them.
// A one-cell pick of the autotile at (2,2) frames column 0 row 1, the palette cell the table above
// gives for 4049.
TEST_F(MapEditorWindow, RightDragPicksUpAtMostSixBySix) {
  Map().Lower.SetCell(2, 2, 4046);
  view->SetMap(true);
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolPen->trigger();
  Drag(view->viewport(), {At(0, 0), At(9, 9)}, Qt::RightButton, 250);
  EXPECT_EQ(view->Model().Brush().Width, 6);
  EXPECT_EQ(view->Model().Brush().Height, 6);
  EXPECT_EQ(view->Model().Brush().Chip(2, 2), 4049); // autotile pattern worked out again
  EXPECT_TRUE(palette->GetSelection().Left < 0);     // nothing framed

  // A single autotile cell frames its icon in the palette.
  Click(view->viewport(), At(2, 2), Qt::RightButton);
  EXPECT_EQ(view->Model().Brush().Width, 1);
  EXPECT_EQ(palette->GetSelection(), (TCellRect{0, 1, 1, 2}));
}

// After zooming to Scale2 (16-pixel cells) and back, the scroll position is within one pixel of
// where it was, since the zoom keeps the centre and rounding may cost a pixel.
TEST_F(MapEditorWindow, ZoomKeepsTheCentreAndTheStatusFollows) {
  Map().SetWidth(200);
  Map().SetHeight(200);
  view->SetMap();
  window->Action_MapScale1->trigger();
  view->ScrollTo(1000, 800);
  const int x = view->ScrollX(), y = view->ScrollY();
  window->Action_MapScale2->trigger();
  EXPECT_EQ(view->CellSize(), 16);
  window->Action_MapScale1->trigger();
  EXPECT_NEAR(view->ScrollX(), x, 1);
  EXPECT_NEAR(view->ScrollY(), y, 1);

  // The zoom tool zooms out on a right click and tells the main window.
  window->Action_MapToolZoom->trigger();
  // The zoom tool's right click lands on the Scale2 size, and the main window's ZoomUnit and
  // checked action follow it.
  Click(view->viewport(), At(40, 30), Qt::RightButton);
  EXPECT_EQ(view->CellSize(), 16);
  EXPECT_EQ(window->ZoomUnit(), 16);
  EXPECT_TRUE(window->Action_MapScale2->isChecked());
}

// A 5 x 4 map is 160 x 128 pixels at 32-pixel cells, smaller than the viewport, so it sits centred
// (integer division) with no scroll. In event mode the pen is off, dragging event 3 from (1,1) to
// (2,2) moves it, and a drag onto event 4's cell (3,0) is refused. Three right presses leave the
// cursor on column 4, the last of the five columns. A right click on the empty cell (4,3) enables
// the party start command but not delete.
TEST_F(MapEditorWindow, SmallMapIsCentredAndEventModeDragsMarks) {
  Map().SetWidth(5);
  Map().SetHeight(4);
  TZylEventItem *ev = Map().Events.FindOrCreateItem(3);
  ev->X = 1;
  ev->Y = 1;
  Map().Events.FindOrCreateItem(4)->X = 3;
  view->SetMap();
  const QRect v = view->VisibleArea();
  EXPECT_EQ(v.size(), QSize(160, 128));
  EXPECT_EQ(v.left(), (view->viewport()->width() - 160) / 2);
  EXPECT_EQ(v.top(), (view->viewport()->height() - 128) / 2);
  EXPECT_EQ(view->ScrollX(), 0);

  window->Action_MapModeEvent->trigger();
  EXPECT_FALSE(window->Action_MapToolPen->isEnabled());
  Drag(view->viewport(), {At(1, 1), At(2, 2)});
  EXPECT_EQ(ev->X, 2);
  EXPECT_EQ(ev->Y, 2);
  // Onto another event's cell: nothing moves.
  Drag(view->viewport(), {At(2, 2), At(3, 0)});
  EXPECT_EQ(ev->X, 2);
  EXPECT_EQ(view->Model().EventMap.EventAt(3, 0), 4);
  // Arrows move the cursor, staying on the map.
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_EQ(view->Cursor().Left, 4);
  view->PopupMenus = false;
  Click(view->viewport(), At(4, 3), Qt::RightButton);
  EXPECT_TRUE(view->Menu_Event_New->isVisible());
  EXPECT_TRUE(view->Menu_Event_PartyStart->isEnabled());
  EXPECT_FALSE(view->Menu_Event_Delete->isEnabled());
}

// Hovering shows name and cell; choosing tree item 0 clears the panel, and item 1 shows its name
// with no cell carried over.
TEST_F(MapEditorWindow, StatusBarFollowsTheChosenMap) {
  Mouse(view->viewport(), QEvent::MouseMove, At(6, 4), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("MAP0001 (006,004)"));
  // Another tree item: its own name at once, no cell of the map before.
  window->MapTreePane()->SelectItem(0);
  EXPECT_EQ(window->StatusPanel(2)->text(), QString());
  window->MapTreePane()->SelectItem(1);
  EXPECT_EQ(window->StatusPanel(2)->text(), QStringLiteral("MAP0001"));
}

// With a 3 x 3 brush, the frame at (19,14) would reach two cells past the map's edge. At each
// zoom, the only pixels compared are those outside VisibleArea, and none may change between the
// two pointer positions.
TEST_F(MapEditorWindow, CursorFrameIsDrawnOnlyOverTheMap) {
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolPen->trigger();
  TZylCurrentChip &brush = view->Model().Brush();
  brush.Width = 3;
  brush.Height = 3;
  view->BrushChanged();
  for (int size : {32, 8, 4}) {
    SCOPED_TRACE(size);
    view->SetCellSize(size);
    QApplication::processEvents();
    const QRect map = view->VisibleArea();
    // Only the hatching right of and below the map is compared.
    const QRegion outside = QRegion(view->viewport()->rect()) - QRegion(map);
    Mouse(view->viewport(), QEvent::MouseMove, At(0, 0), Qt::NoButton, Qt::NoButton);
    const QImage before = view->viewport()->grab().toImage();
    Mouse(view->viewport(), QEvent::MouseMove, At(19, 14), Qt::NoButton, Qt::NoButton);
    const QImage after = view->viewport()->grab().toImage();
    int differing = 0;
    for (const QRect &r : outside)
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          differing += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// One wheel notch (delta -120) scrolls down by wheelScrollLines rows of 32 pixels; with Shift the
// same step goes right.
TEST_F(MapEditorWindow, MiddleButtonAndShiftWheelScroll) {
  Map().SetWidth(100);
  Map().SetHeight(100);
  std::fill_n(Map().Lower.Data(), 100 * 100, uint16_t{5001});
  view->SetMap();
  view->ScrollTo(320, 320);
  window->Action_MapModeLayer1->trigger();
  window->Action_MapToolPen->trigger();
  QWidget *vp = view->viewport();
  const QPoint centre = vp->rect().center();
  auto wheel = [&](Qt::KeyboardModifiers mods) {
    QWheelEvent e(QPointF(centre), QPointF(vp->mapToGlobal(centre)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
  };
  const int step = QApplication::wheelScrollLines() * 32;
  wheel(Qt::NoModifier);
  EXPECT_EQ(view->ScrollX(), 320);
  EXPECT_EQ(view->ScrollY(), 320 + step);
  wheel(Qt::ShiftModifier); // sideways
  EXPECT_EQ(view->ScrollX(), 320 + step);
  EXPECT_EQ(view->ScrollY(), 320 + step);

  // A middle click starts wheel scrolling; the pointer below and left of
  // where it started scrolls down and left; the next press ends it and
  // paints nothing.
  const int x0 = view->ScrollX(), y0 = view->ScrollY();
  // At x0, y0, the offset (-4, 4) lies in the dead zone and does not scroll, while (-48, 88)
  // scrolls 10 pixels left and 20 down. The full 10 000-cell copy then proves the left click that
  // ends wheel scrolling paints nothing.
  Click(vp, centre, Qt::MiddleButton);
  ASSERT_TRUE(view->WheelScrolling());
  view->WheelScrollTick(centre + QPoint(-4, 4)); // inside the dead zone
  EXPECT_EQ(view->ScrollX(), x0);
  EXPECT_EQ(view->ScrollY(), y0);
  view->WheelScrollTick(centre + QPoint(-48, 88));
  EXPECT_EQ(view->ScrollX(), x0 - 10);
  EXPECT_EQ(view->ScrollY(), y0 + 20);
  const std::vector<uint16_t> before(Map().Lower.Data(), Map().Lower.Data() + 100 * 100);
  Click(vp, centre);
  EXPECT_FALSE(view->WheelScrolling());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Map().Lower.Data()));

  // A middle drag ends with its release.
  Drag(vp, {centre, centre + QPoint(0, 60)}, Qt::MiddleButton);
  EXPECT_FALSE(view->WheelScrolling());
}
