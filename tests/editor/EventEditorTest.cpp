/*
 * Runs the main window on a fresh test project and works the map editor's event mode end to end.
 * It covers the event editor with its pages; the event menu's new, copy, paste, delete, transfer
 * and start position commands; and switch renames made from selectors inside the editor. Results
 * are checked in the map or database read back from disk. The fixture points the configuration and
 * projects into a temporary folder and makes project Game with a message hook that answers No.
 * PrepareMap edits map 1 on disk before Open shows the window in event mode. Command and OnModal
 * work modal windows from zero-delay timers and close any left open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/ScriptEdit.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ED_Event.h"
#include "editor/ED_MoveRoute.h"
#include "editor/MainUnit.h"
#include "editor/MapEditor.h"
#include "editor/MapPosSetter.h"
#include "editor/MapSetPlace.h"
#include "editor/MapShipPos.h"
#include "editor/ScriptList.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelSwitch.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/DashBox.h"
#include "widgets/OverEdit.h"

namespace fs = std::filesystem;

namespace {

// Tab captions in order, which are the page numbers the editor shows.
QStringList Tabs(const QTabBar *tabs) {
  QStringList out;
  for (int i = 0; i < tabs->count(); ++i)
    out << tabs->tabText(i);
  return out;
}

std::vector<int32_t> EventIds(const TZylMap &m) {
  std::vector<int32_t> out;
  for (int i = 0; i < m.Events.Count(); ++i)
    out.push_back(m.Events.Item(i)->ID);
  return out;
}

// Runs f on the next modal window of class T, then makes sure it closed.
template <class T> void OnModal(std::function<void(T &)> f) {
  // Has to be scheduled before the call that opens the window; rejecting a window still shown lets
  // that blocking call return even when f did not close it.
  QTimer::singleShot(0, [f] {
    auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    f(*w);
    if (w->isVisible())
      w->reject();
  });
}

// A new project "Game" whose map 1 holds the events prepared by a test,
// opened in the main window in event mode.
class EventEditor : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    SetMessageHook([](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) {
      return QMessageBox::No;
    });
    // An empty string from MakeTestProject is taken as success.
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    SetOpenedProjectFolder("Game");
    project = base + "Game/";
  }
  void TearDown() override {
    // The window goes first, while the hook, project path and configuration folder it was opened
    // with are still set.
    window.reset();
    SetMessageHook({});
    SetProjectPath({});
    SetConfigFolder({});
  }
  // Edits map 1 on disk before the window opens.
  void PrepareMap(const std::function<void(TZylMap &)> &f) {
    // Map 1 is read by the window on Open, so changes are made to the file beforehand.
    TZylMap m;
    m.LoadFromProject(project, 1);
    f(m);
    m.SaveToProject(project, 1);
  }
  void Open() {
    window = std::make_unique<TFormZylMain>();
    ASSERT_TRUE(window->ProjectManager().IsOpen());
    window->show();
    QApplication::processEvents();
    window->Action_MapModeEvent->trigger();
    view = window->MapEditor();
    ASSERT_EQ(view->Mode(), emEvent);
  }
  // Runs an event menu entry on a cell; drive (if any) works the event
  // editor while it is shown.
  void Command(QAction *entry, int x, int y, std::function<void(TFormEDEvent &)> drive = nullptr) {
    // The hook is replaced on each call, and opened stays false when the command shows no editor.
    // After drive, a still visible editor is cancelled so RunEventCommand returns.
    opened = false;
    view->Events.OnEditorReady = [this, drive](TFormEDEvent &form) {
      opened = true;
      TFormEDEvent *f = &form;
      QTimer::singleShot(0, [f, drive] {
        if (drive)
          drive(*f);
        if (f->isVisible())
          f->ButtonCancel->click();
      });
    };
    view->RunEventCommand(entry, x, y);
  }
  // Saves the maps, then reads map 1 back from its file.
  std::unique_ptr<TZylMap> SavedMap() {
    // Saving through the action must leave no unsaved map; map 1 is then loaded fresh from its
    // file.
    window->Action_MapSave->trigger();
    EXPECT_FALSE(window->HasUnsavedMaps());
    auto m = std::make_unique<TZylMap>();
    m->LoadFromProject(project, 1);
    return m;
  }

  TTempDir dir;
  std::string base, project;
  std::unique_ptr<TFormZylMain> window;
  TFormMapEditor *view = nullptr;
  bool opened = false;
};

} // namespace

TEST_F(EventEditor, NewEventOnAnEmptyCellIsSavedWithTheMap) {
  PrepareMap([](TZylMap &m) {
    for (int32_t id : {1, 2, 4}) {
      TZylEventItem *ev = m.Events.FindOrCreateItem(id);
      // Events 1, 2 and 4 exist, so a new event takes the free id 3.
      ev->Name = DefaultEventName(id);
      ev->X = id;
    }
  });
  Open();
  // The event brush holds chip 10007, and the new page starts with CharIndex 7.
  view->Model().Brushes[emEvent].Chip(0, 0) = 10007;
  TZylEventScriptList lines;
  lines.Add(TZylEventScriptLine(10110, 0, Sjis("こんにちは")));
  lines.Add(TZylEventScriptLine(10110, 0, "bye"));

  // A new event on an empty cell.
  Command(view->Menu_Event_New, 5, 6, [&](TFormEDEvent &f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("イベントエディタ - ID:0003"));
    EXPECT_EQ(f.OverEdit1->text(), QStringLiteral("EV0003"));
    EXPECT_TRUE(f.ButtonApply->isEnabled());
    EXPECT_EQ(Tabs(f.TabControl), QStringList{"1"});
    EXPECT_FALSE(f.ButtonPageDelete->isEnabled());
    EXPECT_EQ(f.Model().Page()->CharIndex, 7);
    EXPECT_FALSE(f.ComboBoxF->isEnabled()); // a tile has no animation type
    EXPECT_EQ(f.ComboBoxE->currentIndex(), 0);

    QTest::keyClick(f.OverEdit1, Qt::Key_End);
    // End then typing appends to the default name: EV0003 becomes EV0003Gate.
    QTest::keyClicks(f.OverEdit1, "Gate");
    f.ComboBoxD->setCurrentIndex(1);
    // activated is emitted by hand because setCurrentIndex does not emit it; trigger index 1 is
    // saved as etHeroTouch.
    emit f.ComboBoxD->activated(1);
    ZylClipboard().SetData(cfScriptLines, MakeScriptLinesBlock(lines));
    ASSERT_TRUE(f.ListBox1->PasteCommand());
    // The list shows the script's closing line as well: an empty page shows one row, and two
    // pasted lines give three.
    EXPECT_EQ(f.ListBox1->Items().size(), 3);

    // Pages: two new ones, then one after page 2 of 3.
    f.ButtonPageNew->click();
    // A new page goes after the current one and becomes current: after page 2 of 3 it lands at
    // index 2 and the tabs are renumbered 1 to 4.
    f.ButtonPageNew->click();
    EXPECT_EQ(Tabs(f.TabControl), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(f.TabControl->currentIndex(), 2);
    EXPECT_EQ(f.ListBox1->Items().size(), 1); // a new page's script is empty
    f.TabControl->setCurrentIndex(1);
    f.ButtonPageNew->click();
    EXPECT_EQ(Tabs(f.TabControl), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f.TabControl->currentIndex(), 2);
    EXPECT_EQ(f.ComboBoxD->currentIndex(), 1); // the trigger came along
    // Ctrl+Tab walks the pages and wraps.
    f.Action_CtrlTab->trigger();
    // From index 2 Ctrl+Tab goes to 3, then wraps to 0; Shift+Ctrl+Tab wraps back to 3.
    EXPECT_EQ(f.TabControl->currentIndex(), 3);
    f.Action_CtrlTab->trigger();
    EXPECT_EQ(f.TabControl->currentIndex(), 0);
    EXPECT_EQ(f.ListBox1->Items().size(), 3); // page 1's script again
    f.Action_ShiftCtrlTab->trigger();
    EXPECT_EQ(f.TabControl->currentIndex(), 3);
    // Delete the last page: the last remaining one is shown.
    f.ButtonPageDelete->click();
    // Deleting page 4 leaves three pages, showing the last one at index 2, so the saved event has
    // three pages.
    EXPECT_EQ(Tabs(f.TabControl), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(f.TabControl->currentIndex(), 2);
    f.ButtonOk->click();
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(view->Events.CellId(5, 6), 3);
  EXPECT_TRUE(window->Action_MapSave->isEnabled());

  const auto saved = SavedMap();
  EXPECT_EQ(EventIds(*saved), (std::vector<int32_t>{1, 2, 3, 4}));
  const TZylEventItem *ev = saved->Events.FindItem(3);
  ASSERT_NE(ev, nullptr);
  EXPECT_EQ(ev->Name, "EV0003Gate");
  EXPECT_EQ(ev->X, 5);
  EXPECT_EQ(ev->Y, 6);
  ASSERT_EQ(ev->Pages.Count(), 3);
  const TZylEventPageItem *p1 = ev->Pages.FindItem(1);
  EXPECT_EQ(p1->CharIndex, 7);
  EXPECT_EQ(p1->Trigger, etHeroTouch);
  ASSERT_EQ(p1->Script.Count(), 3);
  EXPECT_EQ(p1->Script.Line(0)->StrParam, Sjis("こんにちは"));
  EXPECT_EQ(p1->Script.Line(1)->StrParam, "bye");
}

// The event's bytes are taken after Open, so an edit that is cancelled must leave them identical
// and the map unchanged.
TEST_F(EventEditor, CancelLeavesTheMapAndEnterAndDoubleClickOpenTheEditor) {
  PrepareMap([](TZylMap &m) {
    TZylEventItem *ev = m.Events.FindOrCreateItem(2);
    ev->Name = "Door";
    ev->X = 1;
    ev->Y = 1;
  });
  Open();
  const std::vector<uint8_t> before = window->Map().Events.SaveToBytes();
  view->Events.OnEditorReady = [this](TFormEDEvent &f) {
    opened = true;
    TFormEDEvent *form = &f;
    QTimer::singleShot(0, [form] {
      EXPECT_EQ(form->OverEdit1->text(), QStringLiteral("Door"));
      // Apply stays disabled until something changes, and typing into the name enables it.
      EXPECT_FALSE(form->ButtonApply->isEnabled());
      QTest::keyClick(form->OverEdit1, Qt::Key_End);
      QTest::keyClicks(form->OverEdit1, "X");
      EXPECT_TRUE(form->ButtonApply->isEnabled());
      form->ButtonCancel->click();
    });
  };
  // The centre of the one-cell rectangle at (1,1) is where event 2 stands; a click there followed
  // by Return opens the same editor as a double click.
  const QPoint at = view->CellsToView({1, 1, 2, 2}).center();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(opened);
  EXPECT_EQ(window->Map().Events.SaveToBytes(), before);
  EXPECT_FALSE(window->HasUnsavedMaps());

  opened = false;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_TRUE(opened);
  EXPECT_EQ(window->Map().Events.SaveToBytes(), before);
}

TEST_F(EventEditor, EventsWithoutPagesOrWithGapsOpenAsTheyAre) {
  std::vector<uint8_t> gapped;
  PrepareMap([&](TZylMap &m) {
    TZylEventItem *none = m.Events.FindOrCreateItem(5);
    // Event 5 has no pages at all; event 6 has only pages 2 and 5, whose direction, move type,
    // speed and condition item lie outside what the editor's lists hold.
    none->Pages.Clear();
    none->X = 1;
    TZylEventItem *gaps = m.Events.FindOrCreateItem(6);
    gaps->Pages.Clear();
    gaps->X = 2;
    for (int32_t n : {2, 5}) {
      TZylEventPageItem *p = gaps->Pages.FindOrCreateItem(n);
      p->CharSetName = "Nobody";
      p->Direction = 7; // beyond the four facings
      p->MoveType = 9;  // beyond the list
      p->MoveSpeed = 0; // beyond the list
      p->Condition.Flags = ecItem | 0x40;
      p->Condition.ItemId = 4999;
      p->Script.Insert(0, std::make_unique<TZylEventScriptLine>(10110, 0, n == 2 ? "a" : "b"));
    }
    gapped = gaps->SaveToBytes();
  });
  Open();
  // OK without touching anything writes the gapped event back unchanged.
  Command(view->Menu_Event_Edit, 2, 0, [](TFormEDEvent &f) {
    EXPECT_EQ(Tabs(f.TabControl), (QStringList{"2", "5"}));
    // Values outside a combo's list show as no selection, index -1, and are still written back as
    // stored.
    EXPECT_EQ(f.ComboBoxC1->currentIndex(), -1);
    EXPECT_EQ(f.ComboBoxG->currentIndex(), -1);
    EXPECT_TRUE(f.CheckBoxAD->isChecked());
    EXPECT_EQ(f.ComboBoxAD->currentIndex(), 0); // a missing item shows the first
    // The other page's script has as many lines: the list shows it anew,
    // its selection starting over.
    f.ListBox1->SetItemIndex(1);
    // Switching pages resets the list's selection to row 0 even though both scripts have the same
    // number of lines.
    f.TabControl->setCurrentIndex(1);
    EXPECT_TRUE(f.ListBox1->Items().value(0).endsWith(QStringLiteral("b")));
    EXPECT_EQ(f.ListBox1->ItemIndex(), 0);
    QString help;
    SetHelpHook([&help](const QString &page) { help = page; });
    // F1 asks the help hook for the event page.
    QTest::keyClick(&f, Qt::Key_F1);
    SetHelpHook({});
    EXPECT_EQ(help, QStringLiteral("event.html"));
    f.PreviewTick();
    f.ButtonOk->click();
  });
  EXPECT_TRUE(opened);
  EXPECT_EQ(window->Map().Events.FindItem(6)->SaveToBytes(), gapped);

  Command(view->Menu_Event_Edit, 1, 0, [](TFormEDEvent &f) {
    EXPECT_EQ(Tabs(f.TabControl), QStringList{"1"});
    f.ButtonOk->click();
  });
  EXPECT_TRUE(opened);
  const auto saved = SavedMap();
  // On OK a pageless event gets one page, tab "1", and saves with it.
  EXPECT_EQ(saved->Events.FindItem(5)->Pages.Count(), 1);
  EXPECT_EQ(saved->Events.FindItem(6)->SaveToBytes(), gapped);
}

TEST_F(EventEditor, CopyPasteDeleteAndTransferEventReachTheMapFile) {
  PrepareMap([](TZylMap &m) {
    for (int32_t id : {1, 2}) {
      TZylEventItem *ev = m.Events.FindOrCreateItem(id);
      ev->Name = DefaultEventName(id);
      ev->X = id;
    }
    m.Events.FindItem(2)->Name = "Door";
  });
  Open();
  Command(view->Menu_Event_Copy, 1, 0);
  // Pasting a copy of event 1 gives it the free id 3 and that id's default name EV0003, while the
  // copy of Door keeps its name as id 4.
  Command(view->Menu_Event_Paste, 4, 4);
  Command(view->Menu_Event_Copy, 2, 0);
  Command(view->Menu_Event_Paste, 5, 5);
  Command(view->Menu_Event_Delete, 1, 0);
  EXPECT_FALSE(opened);
  EXPECT_EQ(EventIds(window->Map()), (std::vector<int32_t>{2, 3, 4}));

  // The transfer event: the picker opens on this map and cell.
  OnModal<TFormMapSetPlace>([](TFormMapSetPlace &picker) {
    // The transfer picker opens on map 1 at the clicked cell 7,8; clicking the cell at (2,3) picks
    // the destination written as {1, 2, 3}.
    EXPECT_EQ(picker.MapID, 1);
    EXPECT_EQ(picker.MapPosSetter->PosX(), 7);
    EXPECT_EQ(picker.MapPosSetter->PosY(), 8);
    const QPoint at = picker.MapPosSetter->CellsToView({2, 3, 3, 4}).center();
    QTest::mouseClick(picker.MapPosSetter->viewport(), Qt::LeftButton, {}, at);
    picker.ButtonOk->click();
  });
  Command(view->Menu_Event_Transfer, 7, 8);
  // Cancelled, it makes nothing.
  OnModal<TFormMapSetPlace>([](TFormMapSetPlace &picker) { picker.ButtonCancel->click(); });
  // Cancelling the picker leaves cell 9,9 empty, so the saved ids stay 1 to 4.
  Command(view->Menu_Event_Transfer, 9, 9);
  EXPECT_EQ(view->Events.CellId(9, 9), 0);

  const auto saved = SavedMap();
  EXPECT_EQ(EventIds(*saved), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(saved->Events.FindItem(3)->Name, "EV0003"); // pasted EV0001
  EXPECT_EQ(saved->Events.FindItem(3)->X, 4);
  EXPECT_EQ(saved->Events.FindItem(4)->Name, "Door");
  const TZylEventItem *transfer = saved->Events.FindItem(1);
  // The transfer event took id 1, freed by the delete, together with its default name.
  EXPECT_EQ(transfer->Name, "EV0001");
  EXPECT_EQ(transfer->X, 7);
  EXPECT_EQ(transfer->Y, 8);
  ASSERT_EQ(transfer->Pages.Count(), 1);
  const TZylEventPageItem *p = transfer->Pages.Item(0);
  EXPECT_EQ(p->Trigger, etHeroTouch);
  const std::vector<TZylEventScriptLine> want = {
      {11010, 0, {}, {-1}}, {10810, 0, {}, {1, 2, 3}}, {11020, 0, {}, {-1}}, {0, 0}};
  ASSERT_EQ(p->Script.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(*p->Script.Line(i), want[static_cast<size_t>(i)]) << i;
}

TEST_F(EventEditor, StartPositionsSurviveSaveAndHideEvents) {
  PrepareMap([](TZylMap &m) {
    TZylEventItem *ev = m.Events.FindOrCreateItem(1);
    ev->Name = "Under";
    ev->X = 6;
    ev->Y = 6;
  });
  Open();
  Command(view->Menu_Event_PartyStart, 2, 2);
  OnModal<TFormMapShipPos>([](TFormMapShipPos &d) {
    d.RadioButton3->setChecked(true);
    d.ButtonOk->click();
  });
  Command(view->Menu_Event_VehicleStart, 3, 2);
  // Start marks show as cell ids from 60001 on: the party start is 60001, and the fourth radio
  // gives 60004, saved as start index 3.
  EXPECT_EQ(view->Events.CellId(3, 2), 60004);
  EXPECT_TRUE(window->Action_MapSave->isEnabled());

  // The party start dragged by copy and paste over to the event's cell is
  // refused; on an empty cell it moves.
  Command(view->Menu_Event_Copy, 2, 2);
  // The paste onto event 1's cell is refused and the party start stays at 2,2.
  Command(view->Menu_Event_Paste, 6, 6);
  EXPECT_EQ(view->Events.CellId(2, 2), 60001);
  // A start mark put on the event's cell hides it: edit opens nothing and
  // makes no event 60001; the status bar names the start.
  window->MapTree().StartPositions.SetStartX(0, 6);
  window->MapTree().StartPositions.SetStartY(0, 6);
  // The start is set directly on the tree, so the view's event map is rebuilt before the editor is
  // asked for cell 6,6.
  view->Model().RebuildEventMap();
  Command(view->Menu_Event_Edit, 6, 6, [](TFormEDEvent &f) { f.ButtonOk->click(); });
  EXPECT_FALSE(opened);
  EXPECT_EQ(EventIds(window->Map()), (std::vector<int32_t>{1}));
  emit view->CursorMoved(6, 6, true);
  // The status bar gives the cursor cell padded to three digits, followed by the name of the start
  // placed there; an empty cell ends after the space.
  EXPECT_TRUE(window->StatusPanel(2)->text().endsWith(QStringLiteral("(006,006) 主人公")))
      << window->StatusPanel(2)->text().toStdString();
  emit view->CursorMoved(4, 4, true);
  EXPECT_TRUE(window->StatusPanel(2)->text().endsWith(QStringLiteral("(004,004) ")));

  window->Action_MapSave->trigger();
  TZylMapTree tree;
  tree.SetFolders(project, dir.Str() + "other/");
  // A separate tree with another work folder reads what was saved: start 0 at 6,6 and start 3 at
  // 3,2, both on map 1.
  tree.LoadTree();
  const TZylMapStartPosition &s = tree.StartPositions;
  EXPECT_EQ(s.StartMapID(0), 1);
  EXPECT_EQ(s.StartX(0), 6);
  EXPECT_EQ(s.StartY(0), 6);
  EXPECT_EQ(s.StartMapID(3), 1);
  EXPECT_EQ(s.StartX(3), 3);
  EXPECT_EQ(s.StartY(3), 2);
}

TEST_F(EventEditor, SwitchRenamedInTheSelectorSurvivesOkAndIsUndoneByCancel) {
  PrepareMap([](TZylMap &m) {
    TZylEventItem *ev = m.Events.FindOrCreateItem(1);
    ev->X = 1;
    ev->Y = 1;
  });
  Open();
  TZylDataBase &db = ZylDataBase();
  if (db.Switch().Count() == 0)
    db.Switch().SetCount(3);
  db.Switch().Item(0)->Name = "gate";
  // The database file's bytes before the edits let the Cancel run prove that nothing was written.
  db.SaveToProject(ProjectPath());
  const std::vector<uint8_t> fileBefore = ReadFileBytes(project + "TAV_RT.zdb");

  // Cancel runs first, so the OK run starts again from "gate".
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Command(view->Menu_Event_Edit, 1, 1, [ok](TFormEDEvent &f) {
      QTest::mouseClick(f.CheckBoxAA, Qt::LeftButton);
      ASSERT_TRUE(f.DashBoxAA->isEnabled());
      // The selector's OnModal is scheduled before the click on the dash box that opens it.
      OnModal<TFormSelSwitch>([](TFormSelSwitch &s) {
        QTest::keyClicks(s.EditName, "X");
        s.ButtonOk->click();
      });
      QTest::mouseClick(f.DashBoxAA, Qt::LeftButton);
      EXPECT_TRUE(f.DataBaseChanged());
      // Switch item 0 is shown as 0001 with its renamed text.
      EXPECT_EQ(f.DashBoxAA->Text(), QStringLiteral("0001:gateX"));
      (ok ? f.ButtonOk : f.ButtonCancel)->click();
    });
    ASSERT_TRUE(opened);
    TZylDataBase fromFile;
    fromFile.LoadFromProject(project);
    if (ok) {
      EXPECT_EQ(db.Switch().Item(0)->Name, "gateX");
      EXPECT_EQ(fromFile.Switch().Item(0)->Name, "gateX");
      EXPECT_EQ(window->Map().Events.FindItem(1)->Pages.Item(0)->Condition.Flags, ecSwitchA);
    } else {
      EXPECT_EQ(db.Switch().Item(0)->Name, "gate");
      EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), fileBefore);
      EXPECT_EQ(window->Map().Events.FindItem(1)->Pages.Item(0)->Condition.Flags, 0);
    }
  }

  // A rename in the move route editor's selector counts too, even when
  // that editor is cancelled; the event editor's Cancel undoes it.
  int switchButton = -1;
  // Searches the first 64 route editor buttons for the one whose command is mcSwitchOn.
  for (int b = 0; b < 64 && switchButton < 0; ++b)
    if (TMoveRouteEdit::ButtonCode(b) == mcSwitchOn)
      switchButton = b;
  ASSERT_GE(switchButton, 0);
  Command(view->Menu_Event_Edit, 1, 1, [switchButton](TFormEDEvent &f) {
    f.ComboBoxC1->setCurrentIndex(mtCustomRoute);
    emit f.ComboBoxC1->activated(mtCustomRoute);
    ASSERT_TRUE(f.ButtonC->isEnabled());
    // The timers nest: the route editor's callback schedules the selector's before ClickCommand
    // opens it, and then cancels the route editor.
    OnModal<TFormEDMoveRoute>([switchButton](TFormEDMoveRoute &route) {
      OnModal<TFormSelSwitch>([](TFormSelSwitch &s) {
        QTest::keyClicks(s.EditName, "Y");
        s.ButtonOk->click();
      });
      route.ClickCommand(switchButton);
      route.ButtonCancel->click();
    });
    f.ButtonC->click();
    EXPECT_TRUE(f.DataBaseChanged());
    EXPECT_EQ(ZylDataBase().Switch().Item(0)->Name, "gateXY");
    f.ButtonCancel->click();
  });
  ASSERT_TRUE(opened);
  // The event editor's Cancel undoes the later rename to gateXY and keeps the move type at mtStay,
  // while the earlier gateX that was confirmed with OK stays.
  EXPECT_EQ(db.Switch().Item(0)->Name, "gateX");
  EXPECT_EQ(window->Map().Events.FindItem(1)->Pages.Item(0)->MoveType, mtStay);
}
