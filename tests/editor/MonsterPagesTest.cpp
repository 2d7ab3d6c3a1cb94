// The enemy and troop pages of the database window, driven offscreen: each
// page's edits are checked in TAV_RT.zdb after OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/MapTreeOps.h"
#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ScriptList.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/ED_MonGroup.h"
#include "editor/database/ED_MonGroup3.h"
#include "editor/database/ED_Monster.h"
#include "editor/database/ED_Monster2.h"
#include "graphics/OrvaneSheet.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/BattleTest.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/DashBox.h"
#include "widgets/MarkListBox.h"
#include "widgets/SmartListBox.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from a fresh test project whose database tables are replaced by a small known
// set, opens the database window on one page and checks, through Saved(), the file that OK wrote.
class MonsterPages : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    SetProjectPath(project);
    // The global database is reset and reloaded from the new project before its tables are cut
    // down, so nothing from an earlier test survives.
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
    TZylDataBase &db = ZylDataBase();
    // Three enemies with no graphic file (blank 64 x 64), two items, three
    // conditions and attributes, two terrains, one troop.
    db.Monster().Clear();
    const char *names[3] = {"Slime", "Bat", "Golem"};
    for (int k = 0; k < 3; ++k)
      db.Monster().FindOrCreate(k + 1)->Name = names[k];
    db.Item().Clear();
    db.Item().FindOrCreate(1)->Name = "Herb";
    db.Item().FindOrCreate(2)->Name = "Potion";
    db.Status().Clear();
    db.Attrib().Clear();
    for (int k = 1; k <= 3; ++k) {
      db.Status().FindOrCreate(k)->Name = "S" + std::to_string(k);
      db.Attrib().FindOrCreate(k)->Name = "A" + std::to_string(k);
    }
    db.Ground().Clear();
    // Terrain 1's backdrop is Grass and terrain 2's is Cave, which TerrainsAndBackdrop expects
    // from the second terrain.
    db.Ground().FindOrCreateItem(1)->Backdrop = "Grass";
    db.Ground().FindOrCreateItem(2)->Backdrop = "Cave";
    db.Switch().Clear();
    db.Switch().FindOrCreate(1)->Name = "Gate";
    db.MonGroup().Clear();
    // Troop 1 starts empty; tests add members and pages as they need.
    db.MonGroup().FindOrCreate(1);
    // Every message box is recorded and answered Ok, so range errors can be counted and read.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      messages.push_back(text);
      return QMessageBox::Ok;
    });
    SetHelpHook([this](const QString &page) { helpPages.push_back(page); });
    // The window keeps list positions and the last confirmed enemy action across instances; both
    // are forgotten so one test cannot steer the next.
    TFormDataBaseBase::ForgetListPositions();
    ForgetRememberedMonsterAction();
  }
  void TearDown() override {
    SetMessageHook({});
    SetHelpHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  std::unique_ptr<TFormDataBase> Open(int tab) {
    // The tab is stored as remembered before construction, and the window opens on it.
    TFormDataBase::SetRememberedTab(tab);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    return w;
  }
  template <class T> T *PageOf(TFormDataBase &w) {
    // Page() is the current tab's page; a page of another type fails the test and gives null.
    auto *page = dynamic_cast<T *>(w.Page());
    EXPECT_NE(page, nullptr);
    return page;
  }
  std::unique_ptr<TZylDataBase> Saved() {
    // A separate database reads the saved file, so checks see only what OK wrote and not the
    // tables in memory.
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    EXPECT_FALSE(db->LastReadDamaged());
    return db;
  }
  // Call before the step that opens the dialog: singleShot(0) runs the answer from the event loop
  // the modal dialog starts, where activeModalWidget is that dialog; an ASSERT inside leaves only
  // the lambda.
  template <class T> void WhenModal(std::function<void(T &)> answer) {
    QTimer::singleShot(0, [answer] {
      auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
  }
  // Clears the edit, then inserts one character at a time as typing would.
  static void Type(TOverEdit *edit, const QString &text) {
    edit->selectAll();
    edit->del();
    for (const QChar c : text)
      edit->insert(QString(c));
  }

  TTempDir dir;
  std::string base, project;
  std::vector<QString> messages;
  std::vector<QString> helpPages;
};

} // namespace

TEST_F(MonsterPages, EnemyFieldsRanksAndDropItem) {
  TZylMonsterItem *m = ZylDataBase().Monster().FindItem(1);
  // Drop item 7 and a graphic with no file are values the page cannot show.
  m->DropItem = 7; // beyond the two items
  m->Graphic = "NoSuchFile";
  auto w = Open(TFormDataBase::tabMonster);
  auto *page = PageOf<TFormEDMonster>(*w);
  // Shown as none and stored as none; the rate is disabled.
  EXPECT_EQ(page->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(m->DropItem, 0);
  EXPECT_FALSE(page->DialEdit9->isEnabled());
  EXPECT_EQ(page->Graphic().Width(), 64); // the blank stands in
  EXPECT_EQ(page->Graphic().Height(), 64);
  EXPECT_FALSE(page->DialEdit10->isEnabled());

  Type(page->OverEdit1, QStringLiteral("スライム"));
  // DialEdit[0] is max HP and DialEdit[7] gold, as the saved values show.
  page->DialEdit[0]->setValue(500);
  page->DialEdit[7]->setValue(120);
  page->ComboBox1->setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated, which Qt raises only for user picks, so the
  // signal is sent by hand; index 2 is Potion, item 2.
  emit page->ComboBox1->activated(2);
  EXPECT_TRUE(page->DialEdit9->isEnabled());
  // CheckBox1 sets CanCritical and enables its rate; CheckBox4 sets Airborne.
  page->CheckBox1->click();
  EXPECT_TRUE(page->DialEdit10->isEnabled());
  page->CheckBox4->click();
  // Condition 2 to A (B steps back to A), attribute 3 to D (C forward).
  QTest::mouseClick(page->MarkListBox1->viewport(), Qt::LeftButton, {},
                    page->MarkListBox1->MarkRect(1).center());
  QTest::mouseClick(page->MarkListBox2->viewport(), Qt::RightButton, {},
                    page->MarkListBox2->MarkRect(2).center());
  w->ButtonOk->click();

  const auto saved = Saved();
  const TZylMonsterItem *s = saved->Monster().FindItem(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SjisToUtf8(s->Name), "スライム");
  EXPECT_EQ(s->MaxHP, 500);
  EXPECT_EQ(s->Gold, 120);
  EXPECT_EQ(s->DropItem, 2);
  EXPECT_EQ(s->CanCritical, 1);
  EXPECT_EQ(s->Airborne, 1);
  // Ranks count from 0 for A: conditions start at 1 (B), so condition 2 stepping back saves 0;
  // attributes start at 2 (C), so attribute 3 stepping forward saves 3.
  EXPECT_EQ(s->ConditionRanks.Bytes(), (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(s->AttributeRanks.Bytes(), (std::vector<uint8_t>{2, 2, 3}));
  // The graphic name is kept even though no file was found.
  EXPECT_EQ(s->Graphic, "NoSuchFile");
}

TEST_F(MonsterPages, ActionDialogChecksItsRangeAndIsRemembered) {
  auto w = Open(TFormDataBase::tabMonster);
  auto *page = PageOf<TFormEDMonster>(*w);
  // With only the default action the list has two rows; row 1 is the empty row for adding.
  ASSERT_EQ(page->ListView1->topLevelItemCount(), 2); // the default action, the empty row
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(0), QStringLiteral("通常攻撃"));
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(1), QStringLiteral("常時"));
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(2), QStringLiteral("50"));

  // Members alive from 5 to 3 is refused; 3 to 5 goes.
  page->SelectActionRow(1);
  WhenModal<TFormEDMonsterAct>([this](TFormEDMonsterAct &d) {
    // RadioButton3 is the transform kind: it enables the enemy box and disables the basic-action
    // box.
    d.RadioButton3->click();
    EXPECT_TRUE(d.ComboBoxMonster->isEnabled());
    EXPECT_FALSE(d.ComboBoxBasic->isEnabled());
    d.ComboBoxMonster->setCurrentIndex(1);
    // Enemy index 1 is Bat, saved as TransformTo 2.
    emit d.ComboBoxMonster->activated(1);
    d.ComboBoxCondition->setCurrentIndex(3);
    emit d.ComboBoxCondition->activated(3);
    // Condition 3 is the count of group members, which retitles the group box and sets the range
    // to 1 to 10.
    EXPECT_EQ(d.GroupCondition->title(), QStringLiteral("グループ個体数"));
    EXPECT_EQ(d.Action().ConditionA, 1);
    EXPECT_EQ(d.Action().ConditionB, 10);
    d.DialEditA->setValue(5);
    d.DialEditB->setValue(3);
    // With A above B, OK shows one error and keeps the dialog open.
    d.ButtonOk->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("行動条件の値の範囲が不正です。"));
    d.DialEditA->setValue(3);
    d.DialEditB->setValue(5);
    d.DialEditPriority->setValue(80);
    d.ButtonOk->click();
  });
  // EditAction opens the dialog modally; the queued answer drives it.
  page->EditAction();
  ASSERT_EQ(page->ListView1->topLevelItemCount(), 3);
  // The new action takes row 1 and the empty row moves down to 2.
  EXPECT_EQ(page->ActionRow(), 1);
  EXPECT_EQ(page->ListView1->topLevelItem(1)->text(0), QStringLiteral("変身：Bat"));
  EXPECT_EQ(page->ListView1->topLevelItem(1)->text(1), QStringLiteral("グループ個体数[3～5]体"));

  // A new action starts from the one confirmed last; "always" takes any
  // values.
  page->SelectActionRow(2);
  WhenModal<TFormEDMonsterAct>([](TFormEDMonsterAct &d) {
    // The dialog starts from the kind and priority confirmed last.
    EXPECT_EQ(d.Action().Kind, 2);
    EXPECT_EQ(d.Action().Priority, 80);
    d.ComboBoxCondition->setCurrentIndex(0);
    emit d.ComboBoxCondition->activated(0);
    d.ButtonOk->click();
  });
  page->EditAction();
  w->ButtonOk->click();

  const auto saved = Saved();
  const TZylMonsterItem *s = saved->Monster().FindItem(1);
  ASSERT_EQ(s->Actions.Count(), 3);
  const TZylMonsterActItem *a = s->Actions.Item(1);
  // The second saved action carries ID 2.
  EXPECT_EQ(a->ID, 2);
  EXPECT_EQ(a->Kind, 2);
  EXPECT_EQ(a->TransformTo, 2);
  EXPECT_EQ(a->ConditionType, 3);
  EXPECT_EQ(a->ConditionA, 3);
  EXPECT_EQ(a->ConditionB, 5);
  EXPECT_EQ(a->Priority, 80);
  EXPECT_EQ(s->Actions.Item(2)->ConditionType, 0);
}

TEST_F(MonsterPages, ActionListPasteRefusesEncounters) {
  TZylMonsterItem *m = ZylDataBase().Monster().FindItem(1);
  // Priorities 11 and 22 tell the two actions apart after copying and deleting.
  m->Actions.Item(0)->Priority = 11;
  m->Actions.AddItem()->Priority = 22;
  auto w = Open(TFormDataBase::tabMonster);
  auto *page = PageOf<TFormEDMonster>(*w);

  TZylEncount encounters;
  encounters.AddItem()->Troop = 3;
  // Encounters and actions share one clipboard format, and this page refuses an encounter block.
  ZylClipboard().SetData(cfEncounterOrAction, EncounterBlock(*encounters.Item(0)));
  page->SelectActionRow(1);
  page->UpdateActionMenu();
  EXPECT_FALSE(page->Menu_Paste->isEnabled());
  // PasteAction adds nothing when the data is not an action.
  page->PasteAction();
  EXPECT_EQ(m->Actions.Count(), 2);

  // Copy the first, paste on the second row: the copy comes second.
  page->SelectActionRow(0);
  QTest::keyClick(page->ListView1, Qt::Key_C, Qt::ControlModifier);
  page->SelectActionRow(1);
  page->UpdateActionMenu();
  EXPECT_TRUE(page->Menu_Paste->isEnabled());
  // The copy is inserted at row 1 and selected there.
  QTest::keyClick(page->ListView1, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(m->Actions.Count(), 3);
  EXPECT_EQ(page->ActionRow(), 1);
  // Delete on the empty row does nothing; on the first row removes it.
  page->SelectActionRow(3);
  page->UpdateActionMenu();
  // On the empty row Delete is off while Edit stays on.
  EXPECT_FALSE(page->Menu_Delete->isEnabled());
  EXPECT_TRUE(page->Menu_Edit->isEnabled());
  page->SelectActionRow(0);
  // Deleting row 0 leaves the copy with 11 and the second action with 22.
  QTest::keyClick(page->ListView1, Qt::Key_Delete);
  w->ButtonOk->click();

  const auto saved = Saved();
  const TZylMonsterItem *s = saved->Monster().FindItem(1);
  ASSERT_EQ(s->Actions.Count(), 2);
  EXPECT_EQ(s->Actions.Item(0)->Priority, 11);
  EXPECT_EQ(s->Actions.Item(1)->Priority, 22);
  // IDs follow positions after the deletion, so the second action is 2.
  EXPECT_EQ(s->Actions.Item(1)->ID, 2);
}

TEST_F(MonsterPages, TroopMembersOnTheField) {
  auto w = Open(TFormDataBase::tabMonGroup);
  auto *page = PageOf<TFormEDMonGroup>(*w);
  const TZylMonGroupItem *t = ZylDataBase().MonGroup().FindItem(1);
  // With no members, Dress and Delete are disabled.
  EXPECT_FALSE(page->ButtonDress->isEnabled());
  EXPECT_FALSE(page->ButtonDelete->isEnabled());
  // Slime, Bat, Slime: arranged as they come.
  for (int row : {0, 1, 0}) {
    page->MonsterList->setCurrentRow(row);
    page->ButtonAdd->click();
  }
  ASSERT_EQ(t->Members.Count(), 3);
  // The member added last is selected.
  EXPECT_EQ(page->SelectedMember(), 2);
  // While nothing has been moved by hand, three members are spread 72 pixels apart around x = 160:
  // 88, 160 and 232.
  const int32_t xs[3] = {88, 160, 232};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t->Members.Item(i)->X, xs[i]);
    EXPECT_EQ(t->Members.Item(i)->Y, 116);
  }
  page->ButtonAutoName->click();
  // Auto naming counts repeats: two Slimes and a Bat give Slimex2,Bat, shown in the data list
  // after the ID 0001.
  EXPECT_EQ(page->OverEdit1->text(), QStringLiteral("Slimex2,Bat"));
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:Slimex2,Bat"));

  // Drag the middle one: 4-pixel steps, then with Shift 1-pixel steps.
  page->FieldPress(Qt::LeftButton, QPoint(160, 116), {});
  EXPECT_EQ(page->SelectedMember(), 1);
  EXPECT_TRUE(page->Dragging());
  // Without Shift the move snaps to 4-pixel steps, so (167, 110) lands on (168, 112).
  page->FieldMove(QPoint(167, 110), {});
  EXPECT_EQ(t->Members.Item(1)->X, 168);
  EXPECT_EQ(t->Members.Item(1)->Y, 112);
  // With Shift the member follows single pixels, exactly (170, 109).
  page->FieldMove(QPoint(170, 109), Qt::ShiftModifier);
  EXPECT_EQ(t->Members.Item(1)->X, 170);
  EXPECT_EQ(t->Members.Item(1)->Y, 109);
  // A right press during the drag puts it back.
  page->FieldPress(Qt::RightButton, QPoint(170, 109), {});
  EXPECT_FALSE(page->Dragging());
  EXPECT_EQ(t->Members.Item(1)->X, 160);
  // The right button is released to end the press.
  page->FieldRelease(Qt::RightButton, QPoint(170, 109));

  // Dragged away for good: adding no longer arranges.
  page->FieldPress(Qt::LeftButton, QPoint(88, 116), {});
  page->FieldMove(QPoint(40, 116), {});
  page->FieldRelease(Qt::LeftButton, QPoint(40, 116));
  EXPECT_EQ(t->Members.Item(0)->X, 40);
  page->MonsterList->setCurrentRow(2);
  // With member 0 moved by hand the others are no longer rearranged: member 0 stays at 40 and the
  // new one goes to x = 264.
  page->ButtonAdd->click();
  EXPECT_EQ(t->Members.Item(0)->X, 40);
  EXPECT_EQ(t->Members.Item(3)->X, 264);

  // A right click on a member opens its menu; hidden at start.
  page->FieldPress(Qt::RightButton, QPoint(264, 116), {});
  page->FieldRelease(Qt::RightButton, QPoint(264, 116));
  // The menu shows without blocking, so the test triggers an item and hides it itself.
  EXPECT_TRUE(page->MemberMenu->isVisible());
  EXPECT_FALSE(page->Menu_Hidden->isChecked());
  page->Menu_Hidden->trigger();
  page->MemberMenu->hide();
  EXPECT_EQ(t->Members.Item(3)->HiddenAtStart, 1);

  // Delete with the key on the field; the last member stays selected.
  page->FieldPress(Qt::LeftButton, QPoint(264, 116), {});
  page->FieldRelease(Qt::LeftButton, QPoint(264, 116));
  // Delete on the field removes the selected member 3, and the selection moves to the new last
  // member, 2.
  QTest::keyClick(page->MainArea, Qt::Key_Delete);
  EXPECT_EQ(t->Members.Count(), 3);
  EXPECT_EQ(page->SelectedMember(), 2);
  page->ButtonDress->click();
  // Dress puts members back in the arranged places, member 0 at 88.
  EXPECT_EQ(t->Members.Item(0)->X, 88);
  w->ButtonOk->click();

  const auto saved = Saved();
  const TZylMonGroupItem *s = saved->MonGroup().FindItem(1);
  ASSERT_EQ(s->Members.Count(), 3);
  EXPECT_EQ(s->Name, "Slimex2,Bat");
  const int32_t monsters[3] = {1, 2, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s->Members.Item(i)->Monster, monsters[i]);
    EXPECT_EQ(s->Members.Item(i)->X, xs[i]);
    // HiddenAtStart is 0 for all three because the hidden member was deleted.
    EXPECT_EQ(s->Members.Item(i)->HiddenAtStart, 0);
  }
}

TEST_F(MonsterPages, ForeignTroopIsShownAndKeptByAnUntouchedOk) {
  // Eleven members, enemies missing or below 1, positions off the field,
  // no battle event page.
  TZylMonGroupItem *t = ZylDataBase().MonGroup().FindItem(1);
  // IDs 0, -3 and 99 name no enemy.
  const int32_t enemies[11] = {1, 0, -3, 99, 2, 3, 1, 1, 1, 1, 2};
  for (int32_t e : enemies) {
    auto *m = t->Members.AddItem();
    m->Monster = e;
    m->X = 400;
    m->Y = -20;
  }
  // The troop has no battle event pages at all.
  t->Pages.Clear();
  // Enemies whose stored values no control shows.
  TZylMonsterItem *m = ZylDataBase().Monster().FindItem(2);
  m->DropItem = -2;
  m->Hue = 725;
  m->MaxHP = 0;
  // Kind 9 and a condition with A above B are values no control shows.
  m->Actions.Item(0)->Kind = 9;
  m->Actions.Item(0)->ConditionType = 4;
  m->Actions.Item(0)->ConditionA = 90; // upside down
  m->Actions.Item(0)->ConditionB = 10;
  ZylDataBase().SaveToProject(project);
  // Every save counts itself in the system record; nothing else may change.
  auto bytesOf = [](TZylDataBase &db) {
    db.System().SaveCount = 0;
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  };
  const std::vector<uint8_t> before = bytesOf(*Saved());

  auto w = Open(TFormDataBase::tabMonGroup);
  auto *page = PageOf<TFormEDMonGroup>(*w);
  // No pages means no tabs; of the page buttons only New is on, and Add is off with eleven
  // members.
  EXPECT_EQ(page->TabControl1->count(), 0);
  EXPECT_FALSE(page->ButtonAdd->isEnabled());
  EXPECT_FALSE(page->ButtonPageDelete->isEnabled());
  EXPECT_FALSE(page->ButtonPageCopy->isEnabled());
  EXPECT_FALSE(page->DashBox1->isEnabled());
  EXPECT_TRUE(page->ButtonPageNew->isEnabled());
  // The field renders at 320 x 160 though every member lies off it.
  const QImage field = page->RenderField();
  EXPECT_EQ(field.size(), QSize(320, 160));
  // Missing enemies take the 64 x 64 blank size.
  EXPECT_EQ(page->GraphicSize(-3).W, 64);
  EXPECT_EQ(page->GraphicSize(99).H, 64);
  w->SelectTab(TFormDataBase::tabMonster);
  auto *enemyPage = PageOf<TFormEDMonster>(*w);
  // SelectNext moves from enemy 1 to enemy 2, the one given odd values above.
  enemyPage->SelectNext();
  ASSERT_EQ(enemyPage->Record(), m);
  // Drop item -2 shows as none yet is saved unchanged, as the byte comparison requires; kind 9
  // shows as ?.
  EXPECT_EQ(enemyPage->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(enemyPage->ListView1->topLevelItem(0)->text(0), QStringLiteral("?"));
  w->ButtonOk->click();
  EXPECT_EQ(bytesOf(*Saved()), before);
}

TEST_F(MonsterPages, BattleEventPagesAndStartConditions) {
  TZylMonGroupItem *t = ZylDataBase().MonGroup().FindItem(1);
  // One member, Bat, so the condition dialog lists it as 1:Bat.
  t->Members.AddItem()->Monster = 2;
  auto w = Open(TFormDataBase::tabMonGroup);
  auto *page = PageOf<TFormEDMonGroup>(*w);
  ASSERT_EQ(page->TabControl1->count(), 1);
  // The only page has no start condition.
  EXPECT_EQ(page->DashBox1->Text(), QStringLiteral("(なし)"));
  // A single page cannot be deleted.
  EXPECT_FALSE(page->ButtonPageDelete->isEnabled());
  page->ButtonPageNew->click();
  page->ButtonPageNew->click();
  ASSERT_EQ(page->TabControl1->count(), 3);
  // New pages are appended and selected: the third has index 2.
  EXPECT_EQ(page->SelectedPage(), 2);

  // Exhaustion from 80 to 20 is refused, 20 to 80 taken.
  WhenModal<TFormEDMonGroupBattleEventTrigger>([this](TFormEDMonGroupBattleEventTrigger &d) {
    EXPECT_FALSE(d.DialExhaustionFrom->isEnabled());
    // CheckBox[4] enables the exhaustion range and CheckBox[5] adds the enemy HP condition, so the
    // saved flags are bits 4 and 5, 0x30.
    d.CheckBox[4]->click();
    EXPECT_TRUE(d.DialExhaustionFrom->isEnabled());
    d.DialExhaustionFrom->setValue(80);
    d.DialExhaustionTo->setValue(20);
    // From 80 to 20 is refused with one message and the dialog stays open.
    d.ButtonOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("開始条件の値の範囲が不正です。"));
    d.DialExhaustionFrom->setValue(20);
    d.DialExhaustionTo->setValue(80);
    d.CheckBox[5]->click();
    EXPECT_EQ(d.ComboBoxMonster->itemText(0), QStringLiteral("1:Bat"));
    d.ButtonOk->click();
  });
  // Clicking the dash box opens the dialog answered above; its summary then lists both conditions,
  // the HP range at 0 to 100.
  QTest::mouseClick(page->DashBox1, Qt::LeftButton);
  EXPECT_EQ(page->DashBox1->Text(),
            QStringLiteral("消耗度[20～80]％; 敵キャラ[1:Bat]のHP[0～100]％"));

  // A battle command into page 3's script.
  TZylEventScriptList script;
  // A two-line script is put into page 3.
  script.Add(TZylEventScriptLine(10, 0));
  script.Add(TZylEventScriptLine(0, 0));
  t->Pages.Item(2)->Script.Assign(script);
  page->SelectPage(0);
  // Page 1 still has its single line; page 3 shows two lines in the battle host.
  EXPECT_EQ(page->ListBox1->Items().size(), 1);
  page->SelectPage(2);
  EXPECT_EQ(page->ListBox1->Items().size(), 2);
  EXPECT_EQ(page->ListBox1->Host(), TEvHost::Battle);

  // Another page with as many lines but other commands: switching shows
  // its lines and starts again at the top.
  TZylEventScriptList other;
  other.Add(TZylEventScriptLine(12410, 0));
  other.Add(TZylEventScriptLine(0, 0));
  t->Pages.Item(0)->Script.Assign(other);
  // Item 0 of page 3 is read with the selection on row 1.
  page->ListBox1->SetItemIndex(1);
  const QString third = page->ListBox1->Items()[0];
  page->SelectPage(0);
  EXPECT_NE(page->ListBox1->Items()[0], third);
  // Switching redraws the lines and moves the selection back to row 0.
  EXPECT_EQ(page->ListBox1->ItemIndex(), 0);
  // Page 1 is put back to a single line.
  t->Pages.Item(0)->Script.Assign(TZylEventScriptList());
  t->Pages.Item(0)->Script.Add(TZylEventScriptLine(0, 0));
  page->SelectPage(2);

  // Deleting page 2 of 3 renumbers page 3 to 2 and drops the tab "3".
  page->SelectPage(1);
  // Deleting the middle page selects the one after it, now index 1, with its two lines.
  page->ButtonPageDelete->click();
  ASSERT_EQ(page->TabControl1->count(), 2);
  EXPECT_EQ(page->SelectedPage(), 1);
  EXPECT_EQ(page->ListBox1->Items().size(), 2);
  // Copy it and paste it after page 1.
  page->ButtonPageCopy->click();
  EXPECT_TRUE(page->ButtonPagePaste->isEnabled());
  page->SelectPage(0);
  // Paste inserts after the selected page and selects the copy.
  page->ButtonPagePaste->click();
  EXPECT_EQ(page->SelectedPage(), 1);
  w->ButtonOk->click();

  const auto saved = Saved();
  const TZylMonGroupItem *s = saved->MonGroup().FindItem(1);
  ASSERT_EQ(s->Pages.Count(), 3);
  for (int k : {1, 2}) {
    const TZylBattleEventPageItem *p = s->Pages.Item(k);
    // Pages 2 and 3 are both the earlier third page, renumbered by position, with its conditions
    // and script.
    EXPECT_EQ(p->ID, k + 1);
    EXPECT_EQ(p->Trigger.Conditions, 0x30);
    EXPECT_EQ(p->Trigger.ExhaustionFrom, 20);
    EXPECT_EQ(p->Script.Count(), 2);
  }
  // Page 1 never got conditions.
  EXPECT_EQ(s->Pages.Item(0)->Trigger.Conditions, 0);
}

TEST_F(MonsterPages, TerrainsAndBackdrop) {
  auto w = Open(TFormDataBase::tabMonGroup);
  auto *page = PageOf<TFormEDMonGroup>(*w);
  // Two terrains; the troop starts with terrain 1 set.
  ASSERT_EQ(page->MarkListBox1->count(), 2);
  EXPECT_EQ(page->MarkListBox1->Value(0), 1);
  QTest::mouseClick(page->MarkListBox1->viewport(), Qt::LeftButton, {},
                    page->MarkListBox1->MarkRect(1).center());
  // Clicking the second terrain's mark leaves it clear; UseTerrainBackdrop(1) takes terrain 2's
  // backdrop, Cave.
  page->UseTerrainBackdrop(1);
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  // Apply saves and disables itself until the next change.
  w->Apply();
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  // The battle test dialog opens on this troop; its OK counts as a change.
  WhenModal<TFormEDMonGroupBattleTest>([](TFormEDMonGroupBattleTest &d) { d.ButtonOk->click(); });
  page->ButtonBattleTest->click();
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  const auto saved = Saved();
  EXPECT_EQ(saved->MonGroup().FindItem(1)->TerrainFlags.Bytes(), (std::vector<uint8_t>{1, 0}));
  // The chosen backdrop is saved in the system record.
  EXPECT_EQ(saved->System().EditorBackdrop, "Cave");
}
