#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/AtomicFile.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/MapPosSetter.h"
#include "editor/MapSetPlace.h"
#include "editor/MapShipPos.h"
#include "editor/MapTreeView.h"
#include "project/HelperUtils.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// A project shaped
//   0 Quest
//   +- 1 MAP0001
//   |  +- 2 Town
//   |     +- 3 AREA0003 (area)
//   +- 7 Cave
// each 20 x 15 map with its ID in cell (0, 0), and the main window's tree
// pane on it with the area selected.
class PositionPickers : public ::testing::Test {
protected:
  void SetUp() override {
    SetZylTolerantMode(true);
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    fs::create_directories(project);
    fs::create_directories(work);
    WriteText(project + "TAV_RT.ini", "[TAV_RT]\nGameTitle=Quest\n");
    TZylMapTree t;
    t.SetFolders(project, work);
    const struct {
      int32_t id, parent;
      uint8_t type;
      const char *name;
    } items[] = {{0, 0, ttRoot, "Quest"},
                 {1, 0, ttMap, "MAP0001"},
                 {2, 1, ttMap, "Town"},
                 {3, 2, ttArea, "AREA0003"},
                 {7, 0, ttMap, "Cave"}};
    for (const auto &i : items) {
      t.AddItem(i.parent, i.id);
      TZylMapTreeItem *it = t.FindByID(i.id);
      it->Type = i.type;
      it->Name = i.name;
      it->Parent = i.parent;
      it->Expanded = 1;
      if (i.type == ttMap) {
        TZylMap m;
        m.Lower.SetCell(0, 0, static_cast<uint16_t>(5000 + i.id));
        m.SaveToProject(project, i.id);
      }
    }
    t.FindByID(3)->Area = {2, 2, 6, 5};
    t.CurrentMap = 3;
    t.SaveTree();

    tree.SetFolders(project, work);
    pane.SetObjects(&tree, &map);
    pane.LoadMapTree();
  }

  // Shows the picker on the tree as a command dialog would.
  void Open(TFormMapSetPlace &picker, int32_t mapID, int32_t x, int32_t y) {
    picker.SetTree(&tree, &map);
    picker.MapID = mapID;
    picker.X = x;
    picker.Y = y;
    picker.show();
    QApplication::processEvents();
  }
  static void ClickCell(TFormMapPosSetter *view, int x, int y, bool twice = false) {
    const QPoint at = view->CellsToView({x, y, x + 1, y + 1}).center();
    if (twice)
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  TTempDir dir;
  std::string project, work;
  TZylMapTree tree;
  TZylMap map;
  TFormMapTree pane;
};

} // namespace

TEST_F(PositionPickers, PlacePickerOpensOnTheAreasMapAndRequiresACell) {
  ASSERT_EQ(tree.CurrentMap, 3);
  ASSERT_EQ(map.ID, 2);
  map.Lower.SetCell(1, 1, 5100); // an edit not yet in any file
  TFormMapSetPlace picker;
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("場所の設定"));
  Open(picker, 0, -1, -1);
  EXPECT_EQ(picker.MapTreeView->SelectedID(), 2);
  EXPECT_EQ(picker.MapID, 2);
  EXPECT_EQ(picker.MapPosSetter->Map()->Lower.GetCell(0, 0), 5002);
  EXPECT_EQ(picker.MapPosSetter->Map()->Lower.GetCell(1, 1), 5100);
  EXPECT_NE(picker.MapPosSetter->Map(), &map);
  EXPECT_EQ(picker.MapPosSetter->CellSize(), 16);
  EXPECT_TRUE(picker.ButtonZoom2->isChecked());
  EXPECT_EQ(picker.LabelPlace->text(), QStringLiteral("0002:Town"));
  EXPECT_FALSE(picker.ButtonOk->isEnabled());

  ClickCell(picker.MapPosSetter, 4, 3);
  EXPECT_EQ(picker.MapPosSetter->PosX(), 4);
  EXPECT_EQ(picker.MapPosSetter->PosY(), 3);
  EXPECT_EQ(picker.LabelPlace->text(), QStringLiteral("0002:Town (004,003)"));
  EXPECT_TRUE(picker.ButtonOk->isEnabled());

  // Another map forgets the cell until one is clicked there.
  picker.MapTreeView->SelectItem(7);
  EXPECT_EQ(picker.MapID, 7);
  EXPECT_EQ(picker.MapPosSetter->Map()->Lower.GetCell(0, 0), 5007);
  EXPECT_FALSE(picker.MapPosSetter->HasPos());
  EXPECT_EQ(picker.LabelPlace->text(), QStringLiteral("0007:Cave"));
  EXPECT_FALSE(picker.ButtonOk->isEnabled());
  picker.ButtonOk->click();
  EXPECT_TRUE(picker.isVisible());
  // The area stands for its map; the root for no map.
  picker.MapTreeView->SelectItem(3);
  EXPECT_EQ(picker.MapID, 2);
  picker.MapTreeView->SelectItem(0);
  EXPECT_EQ(picker.MapID, 0);
  EXPECT_EQ(picker.LabelPlace->text(), QString());
  picker.MapTreeView->SelectItem(7);

  // A double click is OK, with the cell it chose.
  ClickCell(picker.MapPosSetter, 5, 6, true);
  EXPECT_FALSE(picker.isVisible());
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.MapID, 7);
  EXPECT_EQ(picker.X, 5);
  EXPECT_EQ(picker.Y, 6);
  // The main tree keeps its current item and the edited map.
  EXPECT_EQ(tree.CurrentMap, 3);
  EXPECT_EQ(pane.SelectedID(), 3);
  EXPECT_EQ(map.ID, 2);
  EXPECT_EQ(map.Lower.GetCell(1, 1), 5100);
}

TEST_F(PositionPickers, PlacePickerOptionsAndCancel) {
  // Opening on a place selects its map and cell and centres the cell.
  {
    TFormMapSetPlace picker;
    Open(picker, 7, 12, 9);
    EXPECT_EQ(picker.MapTreeView->SelectedID(), 7);
    EXPECT_EQ(picker.MapPosSetter->PosX(), 12);
    EXPECT_EQ(picker.MapPosSetter->PosY(), 9);
    EXPECT_EQ(tree.FindByID(7)->ScrollX, 12 * 32 - 160);
    EXPECT_EQ(tree.FindByID(7)->ScrollY, 9 * 32 - 120);
    EXPECT_TRUE(picker.ButtonOk->isEnabled());
    picker.ButtonZoom4->click();
    EXPECT_EQ(picker.MapPosSetter->CellSize(), 8);
    EXPECT_FALSE(picker.ButtonZoom2->isChecked());
    ClickCell(picker.MapPosSetter, 1, 1);
    picker.ButtonCancel->click();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(picker.X, 12); // untouched by Cancel
    EXPECT_EQ(tree.CurrentMap, 3);
    EXPECT_EQ(pane.SelectedID(), 3);
    EXPECT_EQ(map.ID, 2);
  }
  // A map that is not in the tree opens with no cell.
  {
    TFormMapSetPlace picker;
    Open(picker, 55, 3, 3);
    EXPECT_FALSE(picker.MapPosSetter->HasPos());
    EXPECT_FALSE(picker.ButtonOk->isEnabled());
    picker.reject();
  }
  // Without CellRequired a map is enough; OK gives no cell.
  {
    TFormMapSetPlace picker;
    picker.CellRequired = false;
    Open(picker, 1, -1, -1);
    EXPECT_TRUE(picker.ButtonOk->isEnabled());
    picker.ButtonOk->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.MapID, 1);
    EXPECT_EQ(picker.X, -1);
    EXPECT_EQ(picker.Y, -1);
  }
  // Areas of their own, and a locked tree.
  {
    TFormMapSetPlace picker;
    picker.AreasSelectable = true;
    picker.TreeLocked = true;
    Open(picker, 0, -1, -1);
    EXPECT_FALSE(picker.MapTreeView->isEnabled());
    picker.MapTreeView->setEnabled(true);
    picker.MapTreeView->SelectItem(3);
    EXPECT_EQ(picker.MapID, 3);
    EXPECT_EQ(picker.LabelPlace->text(), QStringLiteral("0003:AREA0003"));
    picker.reject();
  }
  EXPECT_EQ(tree.CurrentMap, 3);
  EXPECT_FALSE(tree.HasChanges());
}

TEST_F(PositionPickers, TeleportPickKeepsTheStoredScrollPositions) {
  tree.FindByID(7)->ScrollX = 40;
  tree.FindByID(7)->ScrollY = 50;
  int32_t mapID = 7, x = 12, y = 9;
  QString caption;
  QTimer::singleShot(0, [&] {
    auto *picker = qobject_cast<TFormMapSetPlace *>(QApplication::activeModalWidget());
    if (!picker)
      return;
    caption = picker->windowTitle();
    ClickCell(picker->MapPosSetter, 3, 4);
    picker->ButtonOk->click();
  });
  ASSERT_TRUE(PickTeleportPlace(QStringLiteral("場所移動"), tree, &map, mapID, x, y, nullptr));
  EXPECT_EQ(caption, QStringLiteral("場所移動"));
  EXPECT_EQ(mapID, 7);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(tree.FindByID(7)->ScrollX, 40);
  EXPECT_EQ(tree.FindByID(7)->ScrollY, 50);
  EXPECT_EQ(tree.CurrentMap, 3);

  // Cancel leaves the place as it was.
  QTimer::singleShot(0, [] {
    if (QApplication::activeModalWidget())
      QApplication::activeModalWidget()->close();
  });
  EXPECT_FALSE(PickTeleportPlace({}, tree, &map, mapID, x, y, nullptr));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(tree.FindByID(7)->ScrollX, 40);
}

TEST_F(PositionPickers, VehicleChoiceSetsThatVehiclesStart) {
  TFormMapShipPos dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("乗り物の初期位置設定"));
  dialog.show();
  QApplication::processEvents();
  QTest::mouseDClick(dialog.RadioButton2, Qt::LeftButton, {}, dialog.RadioButton2->rect().center());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.Vehicle(), 2);

  tree.StartPositions.SetStartMapID(1, 7);
  SetVehicleStart(tree, dialog.Vehicle(), 2, 4, 5);
  EXPECT_EQ(tree.StartPositions.StartMapID(2), 2);
  EXPECT_EQ(tree.StartPositions.StartX(2), 4);
  EXPECT_EQ(tree.StartPositions.StartY(2), 5);
  EXPECT_EQ(tree.StartPositions.StartMapID(1), 7);
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 0);
  // The tree file carries it after a save.
  ASSERT_TRUE(tree.HasChanges());
  pane.SaveMaps();
  TZylMapTree saved;
  saved.SetFolders(project, dir.Str() + "other/");
  saved.LoadTree();
  EXPECT_EQ(saved.StartPositions.StartMapID(2), 2);
  EXPECT_EQ(saved.StartPositions.StartX(2), 4);

  // The choice is remembered for the next dialog; a party index is no
  // vehicle.
  TFormMapShipPos next;
  EXPECT_TRUE(next.RadioButton2->isChecked());
  SetVehicleStart(tree, 0, 7, 1, 1);
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 0);
}
