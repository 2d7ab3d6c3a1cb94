/*
 * Exercises the map tree pane's new-map, map-properties, new-area and area-properties commands,
 * together with their dialogs, the encounter list and the area picker, against a small project
 * written to a temporary folder. SetUp writes a database, a five-item tree, three map files and
 * start positions to disk, then loads them into a pane bound to the fixture's tree and map. Tests
 * replace RunMapDialog or RunAreaDialog with a lambda that checks and fills the dialog instead of
 * showing it; true stands for OK and false for Cancel. Saved() reloads the written tree to check
 * what reached disk. Modal encounter dialogs are answered by a zero-delay timer queued before the
 * command opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/Clipboard.h"
#include "data/MapTreeOps.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "editor/AreaMaker.h"
#include "editor/ED_Area.h"
#include "editor/ED_Map.h"
#include "editor/ED_Map2.h"
#include "editor/MapSetArea.h"
#include "editor/MapTreeView.h"
#include "graphics/ImageFile.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"
#include "widgets/DashBox.h"
#include "widgets/DialEdit.h"
#include "widgets/OverEdit.h"

namespace fs = std::filesystem;

namespace {

// A project shaped
//   0 Quest
//   +- 1 MAP0001 (30 x 30, tileset 2, events at (5,5) and (25,3))
//   |  +- 2 Town
//   |     +- 3 AREA0003 (area)
//   +- 5 Cave (600 x 520: larger than the dialog allows)
// with three tilesets and three troops in the database.
class MapPropertyDialogs : public ::testing::Test {
protected:
  // The database is reset and given tilesets and troops 1 to 3, named "Tiles" and "Troop" plus the
  // id, so each combo box holds three entries in id order.
  void SetUp() override {
    SetZylTolerantMode(true);
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    fs::create_directories(project);
    fs::create_directories(work);
    WriteText(project + "TAV_RT.ini", "[TAV_RT]\nGameTitle=Quest\n");
    TZylDataBase &db = ZylDataBase();
    db.Reset();
    for (int32_t id : {1, 2, 3}) {
      db.ChipSet().FindOrCreateItem(id)->Name = "Tiles" + std::to_string(id);
      db.MonGroup().FindOrCreateItem(id)->Name = "Troop" + std::to_string(id);
    }

    // The tree is built and saved through its own local object; the fixture's tree gets its
    // contents only from pane.LoadMapTree, so the pane starts from what is on disk.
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
                 {5, 0, ttMap, "Cave"}};
    // AddItem links the id under its parent, and the other fields are set on the item afterwards.
    // Every item gets 25 encounter steps, which a new map picks up in the first test.
    for (const auto &i : items) {
      t.AddItem(i.parent, i.id);
      TZylMapTreeItem *it = t.FindByID(i.id);
      it->Type = i.type;
      it->Name = i.name;
      it->Parent = i.parent;
      it->Expanded = 1;
      it->EncounterSteps = 25;
    }
    t.FindByID(3)->Area = {2, 2, 6, 5};
    t.FindByID(1)->MusicSetting = tsFirst;
    // A map under the root follows no parent: its settings are its own.
    TZylMapTreeItem *cave = t.FindByID(5);
    cave->MusicSetting = cave->BattleBackSetting = cave->Teleport = cave->Escape = cave->Save =
        tsFirst;

    TZylMap m1;
    m1.TileSetID = 2;
    m1.SetWidth(30);
    m1.SetHeight(30);
    for (auto [x, y] : {std::pair{5, 5}, std::pair{25, 3}}) {
      TZylEventItem *e = m1.Events.AddItem();
      e->X = x;
      e->Y = y;
    }
    m1.SaveToProject(project, 1);
    // Map 2 is saved with the defaults; the area tests treat it as 20 x 15.
    TZylMap m2;
    m2.SaveToProject(project, 2);
    TZylMap m5;
    // Map 5 has tileset 99, which the database lacks, a size beyond the dialog's limit, a panorama
    // speed of 12 and a chip in its last cell. A round trip that altered any of them would show in
    // the large-map test.
    m5.TileSetID = 99;
    m5.SetWidth(600);
    m5.SetHeight(520);
    m5.PanoramaUsed = 1;
    m5.PanoramaName = "Sky";
    m5.PanoramaLoopH = 1;
    m5.PanoramaAutoH = 1;
    m5.PanoramaSpeedH = 12;
    m5.Lower.SetCell(599, 519, 5005);
    m5.Events.AddItem()->X = 550;
    m5.SaveToProject(project, 5);
    t.StartPositions.SetStartMapID(0, 1); // the party on map 1 at (25, 3)
    t.StartPositions.SetStartX(0, 25);
    t.StartPositions.SetStartY(0, 3);
    t.StartPositions.SetStartMapID(1, 5); // the boat on map 5 at (590, 0)
    t.StartPositions.SetStartX(1, 590);
    // Map 1 is the current map in the saved tree.
    t.CurrentMap = 1;
    t.SaveTree();

    tree.SetFolders(project, work);
    // The pane loads the chosen map into the fixture's map object, and every OnChange call is
    // counted in notified.
    pane.SetObjects(&tree, &map);
    pane.OnChange = [this] { ++notified; };
    pane.resize(240, 400);
    pane.show();
    pane.LoadMapTree();
    // Help requests are collected as page names, so clicking Help opens nothing.
    SetHelpHook([this](const QString &page) { helpPages.push_back(page); });
  }
  // The dialog hooks are cleared because the lambdas a test sets may capture its locals.
  void TearDown() override {
    SetHelpHook({});
    pane.RunMapDialog = {};
    pane.RunAreaDialog = {};
  }

  // Reads the pane's child nodes in display order, not the tree's data; an id with no node gives
  // an empty list.
  std::vector<int32_t> ChildIDs(int32_t id) {
    std::vector<int32_t> out;
    QTreeWidgetItem *n = pane.NodeOf(id);
    for (int i = 0; n && i < n->childCount(); ++i)
      out.push_back(TFormMapTree::IDOf(n->child(i)));
    return out;
  }
  // Loads the tree afresh from the project folder with a work folder of its own, so checks see
  // what was written to disk rather than the fixture's objects.
  std::unique_ptr<TZylMapTree> Saved() {
    auto t = std::make_unique<TZylMapTree>();
    t->SetFolders(project, dir.Str() + "other/");
    t->LoadTree();
    return t;
  }
  // Answers the encounter entry dialog the list opens next.
  static void AnswerEncount(int index, bool ok) {
    QTimer::singleShot(0, [=] {
      auto *d = qobject_cast<TFormEDMapEncount *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      if (index >= 0) {
        d->ComboMonGroup->setCurrentIndex(index);
        emit d->ComboMonGroup->activated(index);
      }
      (ok ? d->ButtonOk : d->ButtonCancel)->click();
    });
  }

  TTempDir dir;
  std::string project, work;
  TZylMapTree tree;
  TZylMap map;
  TFormMapTree pane;
  int notified = 0;
  std::vector<QString> helpPages;
};

// The troop ids of the list's entries, in list order.
std::vector<int32_t> Troops(const TZylEncount &list) {
  std::vector<int32_t> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Item(i)->Troop);
  return out;
}

} // namespace

// Ids 0, 1, 2, 3 and 5 are taken, so the new map is 4. Under the root, Button(0), the
// follow-the-parent choice, is off and Button(1) is checked. Combo index 2 stores tileset 3, and
// escape Button(2) stores tsSecond. The new node goes after map 5, becomes selected and is loaded
// into the map object.
TEST_F(MapPropertyDialogs, NewMapsUnderTheRootAndUnderAMap) {
  // The commands are on for their items.
  pane.SelectItem(1);
  for (QAction *a : {pane.Menu_MapNew, pane.Menu_MapSetting, pane.Menu_AreaNew})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  pane.SelectItem(3);
  EXPECT_TRUE(pane.Menu_AreaSetting->isEnabled());

  // Under the root: no parent map, so "as the parent" cannot be chosen.
  pane.SelectItem(0);
  pane.RunMapDialog = [](TFormEDMap &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("マップの作成 - ID:0004"));
    EXPECT_EQ(d.EditName->text(), QStringLiteral("MAP0004"));
    EXPECT_EQ(d.EditWidth->value(), 20);
    EXPECT_EQ(d.EditHeight->value(), 15);
    EXPECT_EQ(d.ComboChipSet->currentIndex(), 0);
    EXPECT_EQ(d.EditEncStep->value(), 25);
    for (TChoiceGroup *g :
         {d.GroupMusic, d.GroupBattleBack, d.GroupTeleport, d.GroupEscape, d.GroupSave}) {
      EXPECT_FALSE(g->Button(0)->isEnabled()) << g->objectName().toStdString();
      EXPECT_TRUE(g->Button(1)->isChecked()) << g->objectName().toStdString();
    }
    EXPECT_FALSE(d.BoxMusic->isEnabled());
    d.EditWidth->setValue(40);
    d.ComboChipSet->setCurrentIndex(2);
    emit d.ComboChipSet->activated(2);
    d.GroupEscape->Button(2)->click();
    return true;
  };
  pane.Menu_MapNew->trigger();
  EXPECT_EQ(ChildIDs(0), (std::vector<int32_t>{1, 5, 4}));
  EXPECT_EQ(pane.SelectedID(), 4);
  EXPECT_EQ(pane.NodeOf(4)->text(0), QStringLiteral("MAP0004"));
  EXPECT_EQ(map.ID, 4);
  EXPECT_EQ(map.Width, 40);
  EXPECT_EQ(map.TileSetID, 3);
  EXPECT_TRUE(map.Modified);
  const TZylMapTreeItem *m4 = tree.FindByID(4);
  EXPECT_EQ(m4->MusicSetting, tsFirst);
  EXPECT_EQ(m4->Escape, tsSecond);
  EXPECT_EQ(m4->EncounterSteps, 25);

  // Under a map: the tileset of the map in memory, the next free ID, and
  // the parent's settings allowed. Cancel adds nothing.
  pane.SelectItem(1);
  pane.RunMapDialog = [](TFormEDMap &) { return false; };
  pane.Menu_MapNew->trigger();
  EXPECT_EQ(tree.FindByID(6), nullptr);
  pane.RunMapDialog = [](TFormEDMap &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("マップの作成 - ID:0006"));
    EXPECT_EQ(d.ComboChipSet->currentIndex(), 1);
    EXPECT_TRUE(d.GroupMusic->Button(0)->isEnabled());
    EXPECT_TRUE(d.GroupMusic->Button(0)->isChecked());
    d.EditName->setText(QStringLiteral("Field"));
    // setModified stands in for typing; the last test shows that an edit left unmodified is not
    // written back.
    d.EditName->setModified(true);
    return true;
  };
  pane.Menu_MapNew->trigger();
  EXPECT_EQ(ChildIDs(1), (std::vector<int32_t>{2, 6}));
  EXPECT_EQ(tree.FindByID(6)->Name, "Field");
  EXPECT_EQ(map.TileSetID, 2);
  EXPECT_TRUE(tree.FindByID(4)->Modified); // map 4 went to its working copy

  // Saving writes both files and the tree; they come back the same.
  pane.SaveMaps();
  TZylMap back;
  back.LoadFromProject(project, 4);
  EXPECT_EQ(back.Width, 40);
  EXPECT_EQ(back.TileSetID, 3);
  back.LoadFromProject(project, 6);
  EXPECT_EQ(back.Width, 20);
  const auto saved = Saved();
  EXPECT_EQ(saved->FindByID(6)->Parent, 1);
  EXPECT_EQ(saved->FindByID(6)->Depth, 2);
  EXPECT_EQ(saved->FindByID(4)->Escape, tsSecond);
  // Order lists items depth first: map 6 follows the subtree of Town under map 1, and map 4
  // follows map 5 under the root.
  EXPECT_EQ(saved->Order, (std::vector<int32_t>{0, 1, 2, 3, 6, 5, 4}));
}

// Cutting map 1 to 20 x 20 drops the event at (25,3) but keeps (5,5). The party start, also at
// (25,3), is reset to map 0 at x 0. The boat, on map 5, is untouched, and area 3 keeps its right
// edge of 6. During the one notification PropertiesChanged is still set, and afterwards it is
// cleared.
TEST_F(MapPropertyDialogs, ShrinkingAMapDropsEventsAndStartPositions) {
  pane.SelectItem(1);
  ASSERT_EQ(map.Width, 30);
  notified = 0;
  bool keptScrollOnNotify = false;
  pane.OnChange = [&] {
    ++notified;
    keptScrollOnNotify = pane.PropertiesChanged;
  };
  pane.RunMapDialog = [](TFormEDMap &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("マップの設定 - ID:0001"));
    EXPECT_EQ(d.EditWidth->value(), 30);
    EXPECT_TRUE(d.GroupMusic->Button(1)->isChecked());
    d.EditWidth->setValue(20);
    d.EditHeight->setValue(20);
    d.EditName->setText(QStringLiteral("Plains"));
    d.EditName->setModified(true);
    return true;
  };
  pane.Menu_MapSetting->trigger();
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(keptScrollOnNotify);
  EXPECT_FALSE(pane.PropertiesChanged);
  EXPECT_EQ(pane.NodeOf(1)->text(0), QStringLiteral("Plains"));
  EXPECT_EQ(map.Width, 20);
  ASSERT_EQ(map.Events.Count(), 1);
  EXPECT_EQ(map.Events.Item(0)->X, 5);
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 0);
  EXPECT_EQ(tree.StartPositions.StartMapID(1), 5); // on another map
  EXPECT_EQ(tree.FindByID(3)->Area.Right, 6);      // areas as they were

  pane.SaveMaps();
  TZylMap back;
  back.LoadFromProject(project, 1);
  EXPECT_EQ(back.Width, 20);
  EXPECT_EQ(back.Height, 20);
  EXPECT_EQ(back.Events.Count(), 1);
  const auto saved = Saved();
  EXPECT_EQ(saved->FindByID(1)->Name, "Plains");
  EXPECT_EQ(saved->StartPositions.StartX(0), 0);
  EXPECT_EQ(saved->StartPositions.StartX(1), 590);
}

// The width box shows the 600 clamped to 500 through value(), while Value() still returns the
// stored 600; the stored speed of 12 shows as 8. After an unchanged OK, the map and the tree item
// give the same bytes, the boat start keeps 590, and the saved file keeps tileset 99, speed 12,
// the event and the last cell.
TEST_F(MapPropertyDialogs, AnUnchangedOkOnALargeMapChangesNothing) {
  pane.SelectItem(5);
  ASSERT_EQ(map.Width, 600);
  TZylMap before;
  before.Assign(map);
  const std::vector<uint8_t> itemBefore = tree.FindByID(5)->SaveToBytes();
  pane.RunMapDialog = [](TFormEDMap &d) {
    // Shown clamped, kept as stored.
    EXPECT_EQ(d.EditWidth->value(), 500);
    EXPECT_EQ(d.EditWidth->Value(), 600);
    EXPECT_EQ(d.EditSpeedH->value(), 8);
    EXPECT_EQ(d.ComboChipSet->currentIndex(), 0); // tileset 99 is missing
    return true;
  };
  pane.Menu_MapSetting->trigger();
  EXPECT_EQ(map.SaveToBytes(), before.SaveToBytes());
  EXPECT_EQ(tree.FindByID(5)->SaveToBytes(), itemBefore);
  EXPECT_EQ(tree.StartPositions.StartX(1), 590);
  pane.SaveMaps();
  TZylMap back;
  back.LoadFromProject(project, 5);
  EXPECT_EQ(back.Width, 600);
  EXPECT_EQ(back.TileSetID, 99);
  EXPECT_EQ(back.PanoramaSpeedH, 12);
  EXPECT_EQ(back.Events.Count(), 1);
  EXPECT_EQ(back.Lower.GetCell(599, 519), 5005);

  // Changing only the height applies the width as it was.
  pane.RunMapDialog = [](TFormEDMap &d) {
    d.EditHeight->setValue(400);
    return true;
  };
  pane.Menu_MapSetting->trigger();
  EXPECT_EQ(map.Width, 600);
  EXPECT_EQ(map.Height, 400);
  EXPECT_EQ(map.Lower.GetCell(599, 399), kLowerFill);
  EXPECT_EQ(map.Events.Count(), 1); // at (550, 0)
}

// The dialog is filled straight through SetMapValues and read back with GetMapValues, with no tree
// pane in between. The vertical loop starts off, so its auto scroll and speed start grey.
TEST_F(MapPropertyDialogs, PanoramaControlsFollowTheChecks) {
  TFormEDMap d;
  TZylMapTreeItem values(1);
  TZylMapProps props;
  props.PanoramaUsed = 1;
  props.PanoramaName = "Sky";
  props.PanoramaLoopH = 1;
  props.PanoramaAutoH = 1;
  props.PanoramaSpeedH = -3;
  d.SetMapValues(false, 1, false, values, props);
  EXPECT_TRUE(d.GroupOption->isEnabled());
  EXPECT_TRUE(d.CheckAutoH->isEnabled());
  EXPECT_TRUE(d.EditSpeedH->isEnabled());
  EXPECT_FALSE(d.CheckAutoV->isEnabled()); // its loop is off
  EXPECT_FALSE(d.EditSpeedV->isEnabled());

  // Loop off: auto scroll and speed go grey but keep their values.
  d.CheckLoopH->click();
  EXPECT_FALSE(d.CheckAutoH->isEnabled());
  EXPECT_FALSE(d.EditSpeedH->isEnabled());
  EXPECT_FALSE(d.LabelSpeedH->isEnabled());
  EXPECT_TRUE(d.CheckAutoH->isChecked());
  TZylMapProps out;
  d.GetMapValues(values, out);
  EXPECT_EQ(out.PanoramaLoopH, 0);
  EXPECT_EQ(out.PanoramaAutoH, 1);
  EXPECT_EQ(out.PanoramaSpeedH, -3);

  // Panorama off: everything grey, and OK stores no name.
  d.CheckPanorama->click();
  for (QWidget *w : std::initializer_list<QWidget *>{d.GroupPanorama, d.GroupOption,
                                                     d.ButtonPanorama, d.CheckLoopV})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  d.GetMapValues(values, out);
  TZylMap m;
  ApplyMapProps(m, out);
  EXPECT_EQ(m.PanoramaUsed, 0);
  EXPECT_EQ(m.PanoramaName, "");

  // The music box works only with "指定する".
  d.GroupMusic->Button(2)->click();
  EXPECT_TRUE(d.BoxMusic->isEnabled());
  d.GroupMusic->Button(1)->click();
  EXPECT_FALSE(d.BoxMusic->isEnabled());

  // Help opens the page on these dialogs.
  d.ButtonHelp->click();
  EXPECT_EQ(helpPages, (std::vector<QString>{QStringLiteral("mapprops.html")}));
}

// The preview fits the image into the box keeping its shape, never enlarging it, and centres it.
// For 640 x 100 in 160 x 120 the scale is 1/4, giving 160 x 25 at top (120 - 25) / 2 = 47. For
// 5000 x 1 the height stays one pixel, at top 59. Any zero size gives an empty rectangle.
TEST_F(MapPropertyDialogs, PanoramaPreview) {
  const struct {
    QSize image, box;
    QRect want;
  } cases[] = {
      {{100, 50}, {160, 120}, {30, 35, 100, 50}}, // fits: 1:1, centred
      {{320, 240}, {160, 120}, {0, 0, 160, 120}}, // same proportions
      {{640, 100}, {160, 120}, {0, 47, 160, 25}}, // wide: full width
      {{100, 400}, {160, 120}, {65, 0, 30, 120}}, // tall: full height
      {{5000, 1}, {160, 120}, {0, 59, 160, 1}},   // never thinner than a pixel
      {{0, 0}, {160, 120}, {}},
      {{100, 0}, {160, 120}, {}},
      {{100, 50}, {0, 120}, {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TPanoramaPreview::TargetRect(c.image, c.box), c.want)
        << c.image.width() << "x" << c.image.height();

  // The dialog loads the named panorama from the project.
  SetProjectPath(project);
  fs::create_directories(project + "Panorama");
  TBitmap bitmap;
  bitmap.Assign(TPixelFormat::pf24bit, 64, 32);
  SaveImageFile(bitmap, project + "Panorama/Sky.png");
  TFormEDMap d;
  TZylMapTreeItem values(1);
  TZylMapProps props;
  props.PanoramaUsed = 1;
  props.PanoramaName = "Sky";
  d.SetMapValues(false, 1, false, values, props);
  EXPECT_EQ(d.PanoramaPreview->Image().size(), QSize(64, 32));
  // A missing one shows the background only, and drawing it is safe.
  props.PanoramaName = "Missing";
  d.SetMapValues(false, 1, false, values, props);
  EXPECT_TRUE(d.PanoramaPreview->Image().isNull());
  d.show();
  EXPECT_FALSE(d.PanoramaPreview->grab().isNull());
  SetProjectPath("");
}

// Two entries plus a trailing empty row make three rows. Troop 77 is not in the database and shows
// an empty name. Editing row 1 without a change keeps 77. Adding troop 3 on the empty row leaves
// row 2 selected. The next new row opens with combo index 2 preselected and is cancelled, so the
// list ends as 2, 77, 3.
TEST_F(MapPropertyDialogs, EncounterListEditing) {
  TFormEDMap d;
  TZylMapTreeItem values(1);
  values.Encounters.AddItem()->Troop = 2;
  values.Encounters.AddItem()->Troop = 77; // no such troop
  d.SetMapValues(false, 1, false, values, TZylMapProps{});
  d.show();
  TEncountListBox *list = d.ListEncount;
  ASSERT_EQ(list->topLevelItemCount(), 3);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Troop2"));
  EXPECT_EQ(list->topLevelItem(1)->text(0), QString());

  // An unchanged edit of a missing troop keeps it.
  list->Rebuild(1);
  AnswerEncount(-1, true);
  list->Menu_Edit->trigger();
  // Adding on the empty row: the troop chosen last comes first next time.
  list->Rebuild(2);
  AnswerEncount(2, true);
  list->Menu_Edit->trigger();
  EXPECT_EQ(list->SelectedRow(), 2);
  list->Rebuild(3);
  QTimer::singleShot(0, [] {
    auto *e = qobject_cast<TFormEDMapEncount *>(QApplication::activeModalWidget());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ComboMonGroup->currentIndex(), 2);
    e->ButtonCancel->click();
  });
  list->Menu_Edit->trigger();
  TZylMapProps props;
  d.GetMapValues(values, props);
  EXPECT_EQ(Troops(values.Encounters), (std::vector<int32_t>{2, 77, 3}));

  // Cut the first entry, paste it before the last.
  list->Rebuild(0);
  list->UpdateMenuItems();
  ASSERT_TRUE(list->Menu_Cut->isEnabled());
  list->Menu_Cut->trigger();
  list->Rebuild(1);
  list->UpdateMenuItems();
  ASSERT_TRUE(list->Menu_Paste->isEnabled());
  list->Menu_Paste->trigger();
  d.GetMapValues(values, props);
  EXPECT_EQ(Troops(values.Encounters), (std::vector<int32_t>{77, 2, 3}));
  EXPECT_EQ(values.Encounters.Item(2)->ID, 3);

  // The empty row offers only edit and paste.
  list->Rebuild(3);
  list->UpdateMenuItems();
  EXPECT_TRUE(list->Menu_Edit->isEnabled());
  EXPECT_TRUE(list->Menu_Paste->isEnabled());
  for (QAction *a : {list->Menu_Cut, list->Menu_Copy, list->Menu_Delete})
    EXPECT_FALSE(a->isEnabled());

  // An enemy action on the clipboard is not an encounter.
  TZylMonsterActItem action(1);
  action.Kind = 1;
  action.CopyToClipboard(cfEncounterOrAction);
  list->UpdateMenuItems();
  EXPECT_FALSE(list->Menu_Paste->isEnabled());
  list->Menu_Paste->trigger();
  d.GetMapValues(values, props);
  EXPECT_EQ(values.Encounters.Count(), 3);

  // At 500 entries the empty row cannot add and nothing pastes.
  values.Encounters.Clear();
  for (int i = 0; i < kMaxEncounters; ++i)
    values.Encounters.AddItem();
  d.SetMapValues(false, 1, false, values, TZylMapProps{});
  list->Rebuild(kMaxEncounters);
  list->CopyEntry(); // nothing on the empty row
  ZylClipboard().SetData(cfEncounterOrAction, EncounterBlock(*values.Encounters.Item(0)));
  list->UpdateMenuItems();
  EXPECT_FALSE(list->Menu_Edit->isEnabled());
  EXPECT_FALSE(list->Menu_Paste->isEnabled());
  list->Rebuild(0);
  list->UpdateMenuItems();
  EXPECT_TRUE(list->Menu_Edit->isEnabled());
  EXPECT_FALSE(list->Menu_Paste->isEnabled());
  list->Menu_Paste->trigger();
  list->Rebuild(kMaxEncounters);
  list->EditEntry(); // refused without a dialog
  d.GetMapValues(values, props);
  EXPECT_EQ(values.Encounters.Count(), kMaxEncounters);
}

// Town is 20 x 15, and the picker opens at zoom 2 with 16-pixel cells. OK stays off while the
// rectangle is empty. The press at (5.2, 6.8) snaps to grid point (5,7) and the release at (5.9,
// 8.3) to (6,8), so one cell is chosen; the label shows it with inclusive ends, (005,007) -
// (005,007).
TEST_F(MapPropertyDialogs, AreaRectangleByDragging) {
  pane.SelectItem(2); // Town, 20 x 15
  tree.FindByID(2)->ScrollX = 123;
  tree.FindByID(2)->ScrollY = 45;
  TFormMapSetArea picker;
  picker.SetMapData(&tree, &map);
  picker.SetRect({});
  picker.show();
  QApplication::processEvents();
  TFormAreaMaker *view = picker.AreaMaker;
  EXPECT_EQ(view->CellSize(), 16);
  EXPECT_TRUE(picker.ButtonZoom2->isChecked());
  EXPECT_FALSE(picker.ButtonOk->isEnabled());
  view->ScrollTo(0, 0);
  const QPoint origin = view->VisibleArea().topLeft();
  // Grid points are the nearest cell corners: (5, 7) to (6, 8) is one cell.
  auto at = [&](double x, double y) { return origin + QPoint(int(x * 16), int(y * 16)); };
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(5.2, 6.8));
  QTest::mouseMove(view->viewport(), at(5.9, 8.3));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(5.9, 8.3));
  EXPECT_EQ(picker.LabelArea->text(), QStringLiteral("(005,007) - (005,007)"));
  EXPECT_TRUE(picker.ButtonOk->isEnabled());

  // Dragging backwards spans the same way; beyond the map is clamped; a
  // line without a whole cell is empty.
  const struct {
    QPointF from, to;
    const char *want;
  } drags[] = {
      {{8, 9}, {3, 2}, "(003,002) - (007,008)"},
      {{18, 13}, {40, 40}, "(018,013) - (019,014)"},
      {{4, 4}, {9, 4.2}, ""},
  };
  for (const auto &c : drags) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(c.from.x(), c.from.y()));
    QTest::mouseMove(view->viewport(), at(c.to.x(), c.to.y()));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(c.to.x(), c.to.y()));
    EXPECT_EQ(picker.LabelArea->text(), QString::fromLatin1(c.want)) << c.want;
    EXPECT_EQ(picker.ButtonOk->isEnabled(), *c.want != 0);
  }
  // Another button during a drag empties it.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(1, 1));
  QTest::mouseMove(view->viewport(), at(4, 4));
  EXPECT_TRUE(view->Dragging());
  QTest::mousePress(view->viewport(), Qt::RightButton, {}, at(4, 4));
  EXPECT_FALSE(view->Dragging());
  EXPECT_TRUE(view->Rect().IsEmpty());

  // Zooms; the tree item's scroll position comes back on close.
  picker.ButtonZoom1->click();
  EXPECT_EQ(view->CellSize(), 32);
  picker.ButtonZoom4->click();
  EXPECT_EQ(view->CellSize(), 8);
  picker.reject();
  EXPECT_EQ(tree.FindByID(2)->ScrollX, 123);
  EXPECT_EQ(tree.FindByID(2)->ScrollY, 45);
}

// Area ids skip to 4, the lowest free id. The new area starts with its map's whole rectangle,
// shown as (000,000) - (019,014). The picker receives it with an exclusive right edge of 20 and
// returns one cell. The area is added after area 3 and selected, while the map object stays map 2,
// the area's map.
TEST_F(MapPropertyDialogs, NewAreaAndAreaProperties) {
  pane.SelectItem(2);
  pane.RunAreaDialog = [](TFormEDArea &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("エリアの作成 - ID:0004"));
    EXPECT_EQ(d.EditName->text(), QStringLiteral("AREA0004"));
    EXPECT_EQ(d.BoxRect->Text(), QStringLiteral("(000,000) - (019,014)"));
    // The rectangle box opens the picker.
    d.RunPicker = [](TZylAreaRect &r) {
      EXPECT_EQ(r.Right, 20);
      r = {5, 7, 6, 8};
      return true;
    };
    emit d.BoxRect->clicked();
    EXPECT_EQ(d.BoxRect->Text(), QStringLiteral("(005,007) - (005,007)"));
    return true;
  };
  pane.Menu_AreaNew->trigger();
  EXPECT_EQ(ChildIDs(2), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(pane.SelectedID(), 4);
  EXPECT_EQ(map.ID, 2);
  const TZylMapTreeItem *area = tree.FindByID(4);
  EXPECT_EQ(area->Type, ttArea);
  EXPECT_EQ(area->Area.Left, 5);
  EXPECT_EQ(area->Area.Bottom, 8);
  EXPECT_TRUE(area->Modified);

  // Properties: a new name and an encounter; Cancel changes nothing.
  pane.RunAreaDialog = [](TFormEDArea &d) {
    d.EditName->setText(QStringLiteral("Lake"));
    d.EditName->setModified(true);
    return false;
  };
  pane.Menu_AreaSetting->trigger();
  EXPECT_EQ(tree.FindByID(4)->Name, "AREA0004");
  pane.RunAreaDialog = [](TFormEDArea &d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("エリアの設定 - ID:0004"));
    d.EditName->setText(QStringLiteral("Lake"));
    d.EditName->setModified(true);
    // Encounter index 1 is the second troop, so the area gets troop 2.
    d.ListEncount->Rebuild(0);
    AnswerEncount(1, true);
    d.ListEncount->Menu_Edit->trigger();
    return true;
  };
  pane.Menu_AreaSetting->trigger();
  EXPECT_EQ(pane.NodeOf(4)->text(0), QStringLiteral("Lake"));
  EXPECT_EQ(Troops(tree.FindByID(4)->Encounters), (std::vector<int32_t>{2}));

  pane.SaveMaps();
  const auto saved = Saved();
  const TZylMapTreeItem *back = saved->FindByID(4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name, "Lake");
  EXPECT_EQ(back->Parent, 2);
  EXPECT_EQ(AreaRectText(back->Area), "(005,007) - (005,007)");
  EXPECT_EQ(Troops(back->Encounters), (std::vector<int32_t>{2}));

  // An unchanged OK keeps a name the edit cannot hold.
  TZylMapTreeItem *area3 = tree.FindByID(3);
  area3->Name = std::string(30, 'A');
  pane.SelectItem(3);
  pane.RunAreaDialog = [](TFormEDArea &) { return true; };
  pane.Menu_AreaSetting->trigger();
  EXPECT_EQ(area3->Name, std::string(30, 'A'));
}
