/*
 * Tests the map tree pane against a small project that each fixture writes into a temporary
 * folder, with the pane bound to a tree and a map it fills from that folder. Message boxes are
 * routed to a hook that records their text and returns a preset answer, so confirmations need no
 * user. Tests drive the pane through menu actions, key presses, synthetic drag events and modal
 * dialogs answered from queued timers. They then check the view's nodes, the in-memory tree, which
 * map files sit in the work folder or the project, and the tree file read back from disk. One test
 * runs the pane inside the main window to cover paste, save and revert there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/Clipboard.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/MainUnit.h"
#include "editor/MapShift.h"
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

// A project of this shape, each map saved with its ID in cell (0, 0):
//   0 Quest
//   +- 1 MAP0001
//   |  +- 2 MAP0002
//   |     +- 4 MAP0004
//   |     +- 5 Castle
//   |        +- 6 AREA0006 (area)
//   +- 7 MAP0007
//      +- 9 AREA0009 (area, cells 10..15 x 4..7)
class MapTreePane : public ::testing::Test {
protected:
  // The project is written through a separate tree object, so the fixture's own tree stays empty
  // until a test calls LoadMapTree.
  void SetUp() override {
    SetZylTolerantMode(true); // as in the editor
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    fs::create_directories(project);
    fs::create_directories(work);
    // The first test expects the root to show this title, not the "old title" stored in the tree
    // file.
    WriteText(project + "TAV_RT.ini", "[TAV_RT]\nGameTitle=Quest\n");
    TZylMapTree t;
    t.SetFolders(project, work);
    const struct {
      int32_t id, parent;
      uint8_t type;
      const char *name;
    } items[] = {{0, 0, ttRoot, "old title"}, {1, 0, ttMap, "MAP0001"},  {2, 1, ttMap, "MAP0002"},
                 {4, 2, ttMap, "MAP0004"},    {5, 2, ttMap, "Castle"},   {6, 5, ttArea, "AREA0006"},
                 {7, 0, ttMap, "MAP0007"},    {9, 7, ttArea, "AREA0009"}};
    // Each parent is listed before its children, so every AddItem call names an item already
    // added.
    for (const auto &i : items) {
      t.AddItem(i.parent, i.id);
      TZylMapTreeItem *it = t.FindByID(i.id);
      it->Type = i.type;
      it->Name = i.name;
      it->Parent = i.parent;
      if (i.type == ttMap) {
        TZylMap m;
        // Only map items get a file; cell (0, 0) identifies it after loading, e.g. map 2 reads
        // back 5002. Areas have no file of their own.
        m.Lower.SetCell(0, 0, static_cast<uint16_t>(5000 + i.id));
        m.SaveToProject(project, i.id);
      }
    }
    t.FindByID(0)->Depth = 0;
    t.FindByID(1)->Expanded = 1;
    t.FindByID(2)->MusicSetting = tsSecond;
    t.FindByID(2)->Music.Name = "Town";
    t.FindByID(2)->EncounterSteps = 40;
    // Right and bottom are one past the last cell: 16 and 8 for cells 10..15 and 4..7.
    t.FindByID(9)->Area = {10, 4, 16, 8};
    // Map 1 is the one the first test expects to be selected and loaded.
    t.CurrentMap = 1;
    t.SaveTree();

    tree.SetFolders(project, work);
    pane.SetObjects(&tree, &map);
    // Counts change notifications; the first test only needs loading to raise at least one.
    pane.OnChange = [this] { ++notified; };
    pane.resize(240, 400);
    pane.show();
    // Every shown message is recorded and answered with the member answer, which starts as No, so
    // a test must set Yes before a confirmation can pass.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      asked.push_back(text);
      return answer;
    });
  }
  // The hook captures this fixture, so it is cleared before the fixture goes away.
  void TearDown() override { SetMessageHook({}); }

  QTreeWidgetItem *Node(int32_t id) { return pane.NodeOf(id); }
  // Gives an empty list when the node does not exist, so it also works after a delete.
  std::vector<int32_t> ChildIDs(int32_t id) {
    std::vector<int32_t> out;
    QTreeWidgetItem *n = Node(id);
    for (int i = 0; n && i < n->childCount(); ++i)
      out.push_back(TFormMapTree::IDOf(n->child(i)));
    return out;
  }
  // The project holds committed map files; the work folder holds working copies that exist only
  // until saving or reverting.
  bool InProject(int32_t id) { return fs::exists(project + MapFileName(id)); }
  bool InWork(int32_t id) { return fs::exists(work + MapFileName(id)); }
  // The tree file as it is in the project now.
  std::unique_ptr<TZylMapTree> Saved() {
    // A work folder that no test writes to, so the result comes from the project's tree file
    // rather than from the fixture's working state.
    auto t = std::make_unique<TZylMapTree>();
    t->SetFolders(project, dir.Str() + "other/");
    t->LoadTree();
    return t;
  }
  // Sends a drag of one node onto another to the view, as a drop of the
  // mouse would, and says whether the view would take it.
  bool DragOnto(int32_t dragged, int32_t target) {
    // The target is scrolled into view first, so the point taken from its rectangle lies inside
    // the viewport.
    QTreeWidget *view = pane.TreeView();
    view->scrollToItem(Node(target));
    const QPoint at = view->visualItemRect(Node(target)).center();
    // The unique_ptr deletes the drag data once all the events below have used it.
    std::unique_ptr<QMimeData> data(pane.DragData(Node(dragged)));
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    // A refused move still has to end the drag with a leave event before the next attempt.
    if (!move.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(view->viewport(), &leave);
      return false;
    }
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
  }

  // Declared first, so it is destroyed last, after everything that uses its files.
  TTempDir dir;
  std::string project, work;
  TZylMapTree tree;
  TZylMap map;
  // The pane keeps pointers to tree and map, which are declared before it and so outlive it.
  TFormMapTree pane;
  int notified = 0;
  std::vector<QString> asked;
  QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace

TEST_F(MapTreePane, LoadsTheTreeAndTheCurrentMap) {
  pane.LoadMapTree();
  ASSERT_EQ(pane.TreeView()->topLevelItemCount(), 1);
  EXPECT_EQ(Node(0)->text(0), QStringLiteral("Quest"));
  // The title is written into the tree item as well as shown on the node.
  EXPECT_EQ(tree.FindByID(0)->Name, "Quest");
  EXPECT_EQ(ChildIDs(0), (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(ChildIDs(5), (std::vector<int32_t>{6}));
  EXPECT_TRUE(Node(1)->isExpanded());
  EXPECT_FALSE(Node(2)->isExpanded());
  EXPECT_EQ(pane.SelectedID(), 1);
  EXPECT_EQ(map.ID, 1);
  EXPECT_EQ(map.Lower.GetCell(0, 0), 5001);
  // Any positive count passes, since loading may notify more than once.
  EXPECT_GT(notified, 0);
  // The menus follow the selection.
  EXPECT_EQ(pane.CurrentMenu(), pane.PopupMenuMap);
  EXPECT_TRUE(pane.Menu_Copy->isEnabled());
  EXPECT_TRUE(pane.Menu_Shift->isEnabled());
  for (QAction *a : {pane.Menu_MapNew, pane.Menu_MapSetting, pane.Menu_AreaNew})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(pane.Menu_AreaSetting->isEnabled());
  // The clipboard now holds data of another format, so Paste stays disabled.
  ZylClipboard().SetData(cfSkills, {});
  pane.SelectItem(0);
  EXPECT_EQ(pane.CurrentMenu(), pane.PopupMenuRoot);
  EXPECT_FALSE(pane.Menu_Paste->isEnabled());
  EXPECT_FALSE(pane.Menu_Copy->isEnabled());
  // Selecting the root leaves a map with ID 0 in the bound map.
  EXPECT_EQ(map.ID, 0);
  pane.SelectItem(6);
  EXPECT_EQ(pane.CurrentMenu(), pane.PopupMenuArea);
  EXPECT_TRUE(pane.Menu_Delete->isEnabled());
  EXPECT_FALSE(pane.Menu_Paste->isEnabled());

  // A damaged tree file keeps the project closed.
  WriteText(project + "TAV_RT.zmt", "garbage");
  TZylMapTree other;
  other.SetFolders(project, work);
  TZylMap otherMap;
  TFormMapTree second;
  second.SetObjects(&other, &otherMap);
  EXPECT_THROW(second.LoadMapTree(), EZylError);
}

TEST_F(MapTreePane, CopyAndPasteAMap) {
  pane.LoadMapTree();
  pane.SelectItem(2);
  // Expanding node 2 gives it the Expanded flag that the pasted copy is later checked to carry.
  pane.TreeView()->expandItem(Node(2));
  ASSERT_EQ(map.ID, 2);
  // Unsaved edits of the map go with the copy.
  map.Lower.SetCell(5, 5, 5555);
  map.Modified = true;
  // The Ctrl+C shortcut only reaches the view while its window is active and it has focus.
  pane.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
  pane.TreeView()->setFocus();
  QTest::keyClick(pane.TreeView(), Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(ZylClipboard().HasFormat(cfMap));

  pane.SelectItem(0); // map 2 goes to its working copy
  EXPECT_TRUE(tree.FindByID(2)->Modified);
  EXPECT_TRUE(InWork(2));
  ASSERT_TRUE(pane.Menu_Paste->isEnabled());
  pane.Menu_Paste->trigger();

  // ID 3 is the smallest free one; the node is the root's last child.
  EXPECT_EQ(ChildIDs(0), (std::vector<int32_t>{1, 7, 3}));
  EXPECT_EQ(Node(3)->text(0), QStringLiteral("MAP0003"));
  EXPECT_EQ(pane.SelectedID(), 3);
  EXPECT_EQ(map.ID, 3);
  EXPECT_EQ(map.Lower.GetCell(5, 5), 5555);
  const TZylMapTreeItem *it = tree.FindByID(3);
  EXPECT_EQ(it->Parent, 0);
  EXPECT_EQ(it->Depth, 1);
  EXPECT_EQ(it->Music.Name, "Town");
  EXPECT_EQ(it->EncounterSteps, 40);
  EXPECT_EQ(it->Expanded, 1); // the copy's, though the node has no children
  EXPECT_TRUE(InWork(3));
  EXPECT_FALSE(InProject(3));

  // Pasting under a map puts it there: the name "Castle" stays.
  pane.SelectItem(5);
  pane.Menu_Copy->trigger();
  pane.SelectItem(7);
  pane.Menu_Paste->trigger();
  // IDs 0 to 7 and 9 are now taken, so the second paste gets 8 and comes after area 9.
  EXPECT_EQ(ChildIDs(7), (std::vector<int32_t>{9, 8}));
  EXPECT_EQ(tree.FindByID(8)->Name, "Castle");
  EXPECT_EQ(tree.FindByID(8)->Depth, 2);

  // Saving commits both, and the edited map 2.
  pane.SaveMaps();
  EXPECT_FALSE(pane.HasUnsavedMaps());
  for (int32_t id : {2, 3, 8})
    EXPECT_FALSE(InWork(id)) << id;
  TZylMap back;
  back.LoadFromProject(project, 3);
  EXPECT_EQ(back.Lower.GetCell(5, 5), 5555);
  EXPECT_EQ(back.Lower.GetCell(0, 0), 5002);
  back.LoadFromProject(project, 2);
  EXPECT_EQ(back.Lower.GetCell(5, 5), 5555);
  back.LoadFromProject(project, 8);
  EXPECT_EQ(back.Lower.GetCell(0, 0), 5005);
  const auto saved = Saved();
  // Map 8 follows area 9 under map 7, and map 3 comes last as the root's last child.
  EXPECT_EQ(saved->Order, (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 9, 8, 3}));
  EXPECT_EQ(saved->FindByID(3)->Name, "MAP0003");
  EXPECT_EQ(saved->FindByID(8)->Parent, 7);
  // The last pasted map was selected, so it is saved as the current map.
  EXPECT_EQ(saved->CurrentMap, 8);
}

TEST_F(MapTreePane, DamagedClipboardBlockPastesNothing) {
  pane.LoadMapTree();
  pane.SelectItem(1);
  pane.Menu_Copy->trigger();
  std::vector<uint8_t> block;
  ASSERT_TRUE(ZylClipboard().GetData(cfMap, block));
  // Dropping 10 bytes leaves a block shorter than its stored size says.
  block.resize(block.size() - 10); // its size now says more than it holds
  ZylClipboard().SetData(cfMap, block);
  pane.Menu_Paste->trigger();
  EXPECT_EQ(asked.size(), 1u); // the failure is shown
  // ID 3 would have been the next free one, so its absence shows nothing was added.
  EXPECT_EQ(tree.FindByID(3), nullptr);
  EXPECT_EQ(ChildIDs(1), (std::vector<int32_t>{2}));
  EXPECT_EQ(map.ID, 1);
  EXPECT_FALSE(pane.HasUnsavedMaps());
}

TEST_F(MapTreePane, DeleteTakesTheSubtree) {
  pane.LoadMapTree();
  // Start positions 1 and 3 point at maps 2 and 7, so deleting map 2 must clear one and keep the
  // other.
  tree.StartPositions.SetStartMapID(1, 2); // boat on map 2
  tree.StartPositions.SetStartX(1, 4);
  tree.StartPositions.SetStartMapID(3, 7); // airship on map 7
  tree.StartPositions.SetStartX(3, 6);
  pane.SelectItem(2);

  answer = QMessageBox::No;
  // With the answer No, the question is shown but the node survives.
  pane.Menu_Delete->trigger();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("「MAP0002」を削除します。\nよろしいですか？"));
  EXPECT_NE(Node(2), nullptr);

  answer = QMessageBox::Yes;
  pane.Menu_Delete->trigger();
  for (int32_t id : {2, 4, 5, 6}) {
    EXPECT_EQ(Node(id), nullptr) << id;
    EXPECT_EQ(tree.FindByID(id), nullptr) << id;
  }
  // After the delete, the selection moves to the parent of the deleted node.
  EXPECT_EQ(pane.SelectedID(), 1);
  EXPECT_EQ(map.ID, 1);
  EXPECT_EQ(tree.StartPositions.StartMapID(1), 0);
  EXPECT_EQ(tree.StartPositions.StartX(1), 0);
  EXPECT_EQ(tree.StartPositions.StartMapID(3), 7);
  // Nothing leaves the project before saving.
  EXPECT_TRUE(InProject(2));
  EXPECT_TRUE(pane.HasUnsavedMaps());

  pane.SaveMaps();
  for (int32_t id : {2, 4, 5})
    EXPECT_FALSE(InProject(id)) << id;
  EXPECT_TRUE(InProject(1));
  EXPECT_TRUE(InProject(7));
  const auto saved = Saved();
  // Items 2, 4, 5 and 6 are gone from the saved order along with their files.
  EXPECT_EQ(saved->Order, (std::vector<int32_t>{0, 1, 7, 9}));
  EXPECT_EQ(saved->StartPositions.StartMapID(1), 0);
  EXPECT_EQ(saved->StartPositions.StartMapID(3), 7);
  EXPECT_EQ(saved->StartPositions.StartX(3), 6);

  // The root cannot be deleted.
  pane.SelectItem(0);
  asked.clear();
  // Called directly rather than through the menu, so no confirmation is asked for.
  pane.DeleteItem();
  EXPECT_TRUE(asked.empty());
  EXPECT_NE(Node(0), nullptr);
}

TEST_F(MapTreePane, DragMovesMapsUnderOthers) {
  pane.LoadMapTree();
  // Map 4 stays selected through every drag, and the checks below show that it is not reloaded
  // away.
  pane.SelectItem(4);
  const struct {
    int32_t dragged, target;
  } refused[] = {
      {1, 4}, // into its own subtree
      {2, 2}, // onto itself
      {4, 9}, // onto an area
      {9, 1}, // an area onto another map
      {0, 7}, // the root
  };
  for (const auto &r : refused)
    EXPECT_FALSE(DragOnto(r.dragged, r.target)) << r.dragged << " on " << r.target;
  // Refused drags must leave nothing to save.
  EXPECT_FALSE(pane.HasUnsavedMaps());

  // Map 2, expanded with its children, goes under map 7.
  pane.TreeView()->expandItem(Node(2));
  ASSERT_TRUE(DragOnto(2, 7));
  EXPECT_EQ(ChildIDs(7), (std::vector<int32_t>{9, 2}));
  EXPECT_EQ(ChildIDs(2), (std::vector<int32_t>{4, 5}));
  EXPECT_TRUE(Node(2)->isExpanded());
  EXPECT_EQ(pane.SelectedID(), 4); // the selection stays
  EXPECT_EQ(map.ID, 4);
  EXPECT_EQ(tree.FindByID(2)->Parent, 7);
  EXPECT_EQ(tree.FindByID(4)->Depth, 3);
  // The moved subtree keeps its inner order and comes after area 9; each depth grows by one, map 4
  // going from 2 to 3.
  EXPECT_EQ(tree.Order, (std::vector<int32_t>{0, 1, 7, 9, 2, 4, 5, 6}));
  EXPECT_TRUE(pane.HasUnsavedMaps());
  // An area may go to the end of its own map.
  ASSERT_TRUE(DragOnto(9, 7));
  EXPECT_EQ(ChildIDs(7), (std::vector<int32_t>{2, 9}));

  pane.SaveMaps();
  EXPECT_FALSE(pane.HasUnsavedMaps());
  const auto saved = Saved();
  // The saved order lists map 2's subtree before area 9, matching the new child order.
  EXPECT_EQ(saved->Order, (std::vector<int32_t>{0, 1, 7, 2, 4, 5, 6, 9}));
  EXPECT_EQ(saved->FindByID(2)->Parent, 7);
  EXPECT_EQ(saved->FindByID(2)->Depth, 2);
  EXPECT_EQ(saved->FindByID(6)->Depth, 4);

  // Locked, nothing is dragged.
  pane.Lock(true);
  EXPECT_FALSE(DragOnto(4, 1));
  EXPECT_EQ(pane.CurrentMenu(), nullptr);
}

TEST_F(MapTreePane, AreasCentreTheViewAndStateIsKept) {
  // The view size has to be set before loading, because selecting the area uses it to centre the
  // view.
  pane.SetViewSize(501, 300);
  pane.LoadMapTree();
  pane.SelectItem(9);
  // Selecting an area loads the map it belongs to, while the tree records the area as current.
  EXPECT_EQ(map.ID, 7);
  EXPECT_EQ(tree.CurrentMap, 9);
  // (10 + 16) * 16 - 250, (4 + 8) * 16 - 150.
  EXPECT_EQ(tree.FindByID(9)->ScrollX, 166);
  EXPECT_EQ(tree.FindByID(9)->ScrollY, 42);
  // Set directly on the item, this value is checked to survive saving unchanged.
  tree.FindByID(7)->ScrollX = 64; // as the map view keeps it

  // Collapsing a node is taken back into the tree.
  pane.TreeView()->collapseItem(Node(1));
  EXPECT_EQ(tree.FindByID(1)->Expanded, 0);
  pane.TreeView()->expandItem(Node(5));
  EXPECT_EQ(tree.FindByID(5)->Expanded, 1);
  pane.SaveMaps();
  const auto saved = Saved();
  EXPECT_EQ(saved->FindByID(1)->Expanded, 0);
  EXPECT_EQ(saved->FindByID(5)->Expanded, 1);
  EXPECT_EQ(saved->FindByID(9)->ScrollX, 166);
  EXPECT_EQ(saved->FindByID(7)->ScrollX, 64);
  EXPECT_EQ(saved->CurrentMap, 9);

  // The saved state comes back with the tree.
  pane.LoadMapTree();
  EXPECT_FALSE(Node(1)->isExpanded());
  EXPECT_TRUE(Node(5)->isExpanded());
  EXPECT_EQ(pane.SelectedID(), 9);
}

TEST_F(MapTreePane, ShiftMovesTheMapAndItsStartPositions) {
  pane.LoadMapTree();
  tree.StartPositions.SetStartMapID(1, 7); // boat on map 7 at x 5
  tree.StartPositions.SetStartX(1, 5);
  tree.StartPositions.SetStartMapID(2, 1); // ship on map 1
  tree.StartPositions.SetStartX(2, 5);
  pane.SelectItem(7);

  // The dialog is modal, so trigger does not return until it closes; the answer is queued on a
  // zero timer before triggering and runs inside the dialog's event loop.
  auto answerShift = [](int direction, int amount, bool ok) {
    QTimer::singleShot(0, [=] {
      auto *d = qobject_cast<TFormMapShift *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->SetDirection(direction);
      d->EditAmount->setValue(amount);
      (ok ? d->ButtonOk : d->ButtonCancel)->click();
    });
  };
  // Direction 4 is the one the next dialog shows as Left.
  answerShift(4, 7, true);
  pane.Menu_Shift->trigger();
  // The start on map 7 moves with the map, 5 to 18, by the same offset that moves cell 0 to 13.
  EXPECT_EQ(tree.StartPositions.StartX(1), 18);
  // The start on map 1 is untouched, because only the selected map is shifted.
  EXPECT_EQ(tree.StartPositions.StartX(2), 5);
  EXPECT_EQ(map.Lower.GetCell(13, 0), 5007);
  EXPECT_TRUE(tree.FindByID(7)->Modified);
  EXPECT_TRUE(InWork(7));

  // Cancel changes nothing; the dialog remembers the last choice, and the
  // amount is limited by the map's size.
  QTimer::singleShot(0, [] {
    auto *d = qobject_cast<TFormMapShift *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->RadioLeft->isChecked());
    EXPECT_EQ(d->EditAmount->value(), 7);
    // Wide enough for its caption beside the title bar's buttons.
    EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(d->windowTitle()) + 160);
    d->RadioDown->setChecked(true);
    // The maximum is checked after picking Down.
    EXPECT_EQ(d->EditAmount->maximum(), 15);
    d->ButtonCancel->click();
  });
  pane.Menu_Shift->trigger();
  EXPECT_EQ(tree.StartPositions.StartX(1), 18);

  pane.SaveMaps();
  TZylMap back;
  back.LoadFromProject(project, 7);
  EXPECT_EQ(back.Lower.GetCell(13, 0), 5007);
  EXPECT_EQ(Saved()->StartPositions.StartX(1), 18);
}

// Sets global config, project paths and the message hook, so all of them are reset at the end.
TEST(MapTreeInMainWindow, PasteSaveAndRevert) {
  TTempDir dir;
  SetConfigFolder(dir.Str() + "config");
  const std::string base = dir.Str() + "projects/";
  fs::create_directories(base);
  SetProjectBasePath(base);
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  // Every question is answered Yes, including the revert and close confirmations.
  SetMessageHook(
      [&](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) { return answer; });
  // An empty string means the project was made.
  ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
  SetOpenedProjectFolder("Game");
  const std::string project = base + "Game/";
  // The tree file's bytes are kept, so revert can be checked to restore it exactly.
  const auto treeBefore = ReadFileBytes(project + "TAV_RT.zmt");
  {
    TFormZylMain window;
    ASSERT_TRUE(window.ProjectManager().IsOpen());
    TFormMapTree *pane = window.MapTreePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->objectName(), QStringLiteral("MapTreeView"));
    EXPECT_EQ(pane->SelectedID(), 1);
    EXPECT_EQ(window.Map().ID, 1);
    EXPECT_EQ(window.Map().Width, 100);

    pane->Menu_Copy->trigger();
    pane->SelectItem(0);
    // With the root selected, no map name is shown.
    EXPECT_EQ(window.CurrentMapName(), QString());
    pane->Menu_Paste->trigger();
    // The pasted map gets ID 2, the smallest free one, and its default name.
    EXPECT_EQ(window.CurrentMapName(), QStringLiteral("MAP0002"));
    EXPECT_TRUE(window.Action_MapSave->isEnabled());
    EXPECT_TRUE(fs::exists(window.WorkFolderPath() + "Map0002.zmu"));

    // Revert: the pasted map is gone, the project as it was.
    window.Action_MapRevert->trigger();
    EXPECT_EQ(window.MapTree().FindByID(2), nullptr);
    EXPECT_EQ(pane->NodeOf(2), nullptr);
    EXPECT_FALSE(fs::exists(window.WorkFolderPath() + "Map0002.zmu"));
    EXPECT_FALSE(fs::exists(project + "Map0002.zmu"));
    EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zmt"), treeBefore);
    EXPECT_FALSE(window.Action_MapSave->isEnabled());
    EXPECT_EQ(window.CurrentMapName(), QStringLiteral("MAP0001"));

    // Paste again and save.
    pane->SelectItem(1);
    pane->Menu_Paste->trigger();
    EXPECT_EQ(window.MapTree().FindByID(2)->Parent, 1);
    window.Action_MapSave->trigger();
    EXPECT_TRUE(fs::exists(project + "Map0002.zmu"));
    EXPECT_FALSE(window.Action_MapSave->isEnabled());
    EXPECT_TRUE(window.close());
  }
  TZylMapTree saved;
  saved.SetFolders(project, dir.Str() + "none/");
  saved.LoadTree();
  // Map 2 is saved under map 1 and, being selected, as the current map.
  EXPECT_EQ(saved.Order, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(saved.CurrentMap, 2);
  TZylMap back;
  back.LoadFromProject(project, 2);
  EXPECT_EQ(back.Width, 100);
  // Resets the globals set at the start, so later tests don't see this project.
  SetMessageHook({});
  SetProjectPath({});
  SetConfigFolder({});
}

TEST_F(MapTreePane, DeepChainsShowBoundedAndSyncBack) {
  // Every free ID in one parent chain, each listed under the next.
  TZylMapTree t;
  t.SetFolders(project, work);
  t.AddItem(0, 0);
  t.FindByID(0)->Depth = 0;
  for (int32_t id = 1; id <= 9999; ++id) {
    TZylMapTreeItem *it = t.FindOrCreateItem(id);
    it->Type = ttMap;
    it->Name = "MAP";
    it->Parent = id == 9999 ? 0 : id + 1;
    it->Depth = 10000 - id;
    it->Expanded = 1;
  }
  // Listing 9999 down to 1 puts every parent before its child.
  t.Order = {0};
  for (int32_t id = 9999; id >= 1; --id)
    t.Order.push_back(id);
  t.CurrentMap = 1;
  TMemoryStream m;
  t.WriteTreeData(m);
  m.SaveToFile(project + "TAV_RT.zmt");

  pane.LoadMapTree();
  int count = 0, deepest = 0;
  for (QTreeWidgetItemIterator it(pane.TreeView()); *it; ++it) {
    ++count;
    int level = 0;
    for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
      ++level;
    deepest = std::max(deepest, level);
  }
  // All 10000 items appear in the view, even though the nesting shown is limited.
  EXPECT_EQ(count, 10000);
  // Nodes below the limit are shown at its deepest level rather than nested further.
  EXPECT_EQ(deepest, TZylMapTree::kMaxViewDepth - 1);
  // Taken back from the view: every item once, none deeper than shown.
  pane.SyncFromView();
  EXPECT_EQ(tree.Order.size(), 10000u);
  EXPECT_LT(tree.FindByID(1)->Depth, TZylMapTree::kMaxViewDepth);
}
