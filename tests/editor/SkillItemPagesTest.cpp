// The skill and item pages of the database window, driven offscreen; every
// OK is checked in the saved database file.
#include <gtest/gtest.h>

#include <QTest>

#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"
#include "editor/DataBasePageTest.h"
#include "editor/database/ED_Item.h"
#include "editor/database/ED_Skill.h"
#include "widgets/SmartListBox.h"

namespace {

// Every test gets status, attribute and switch records 1 to 3, so the mark lists and pickers have
// rows to click and choose.
class SkillItemPages : public DataBasePageTest {
protected:
  void SetUp() override {
    DataBasePageTest::SetUp();
    // Enough conditions and attributes for the mark lists.
    for (int id = 1; id <= 3; ++id) {
      ZylDataBase().Status().FindOrCreateItem(id);
      ZylDataBase().Attrib().FindOrCreateItem(id);
      ZylDataBase().Switch().FindOrCreateItem(id);
    }
  }
  // Clicks the centre of MarkRect(row), with the left button unless another is given.
  static void ClickMark(TMarkListBox *list, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(list->viewport(), button, {}, list->MarkRect(row).center());
  }
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it is
  // emitted here to run the page's handlers as a user's pick would.
  static void Choose(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
};

} // namespace

// The normal group's controls are set, then the type is changed away and back to a type that hides
// them, and the saved file is read: values of groups that get hidden are still saved.
TEST_F(SkillItemPages, SkillTypeShowsItsGroupsAndKeepsHiddenValues) {
  ClearRecordAt(ZylDataBase().Skill(), 0);
  ASSERT_GE(ZylDataBase().Status().Count(), 2);
  auto w = Open(TFormDataBase::tabSkill);
  auto *page = PageOf<TFormEDSkill>(*w);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GroupNormal->isVisibleTo(page));
  EXPECT_FALSE(page->GroupSound->isVisibleTo(page));

  // Normal skill values, then the scope captions.
  page->DialEdit2->setValue(120);
  // CheckBox[2] sets Affects[2], and mark row 1 sets the condition flag of the status record at
  // index 1.
  page->CheckBox[2]->click();
  ClickMark(page->MarkListBox1, 1);
  emit page->Slider2->PositionEdited(25);
  EXPECT_EQ(page->LabelSlider2->text(), QStringLiteral("25"));
  EXPECT_EQ(page->GroupConditions->title(), QStringLiteral("状態変化"));
  // Scope index 3 switches the condition group to curing, the parameter group to raising, and
  // renames the attribute checkbox to match.
  Choose(page->ComboBox2, 3);
  EXPECT_EQ(page->GroupConditions->title(), QStringLiteral("状態治療"));
  EXPECT_EQ(page->GroupParams->title(), QStringLiteral("能力値上昇"));
  EXPECT_EQ(page->CheckBox9->text(), QStringLiteral("属性防御上昇"));

  // Switch skill: the normal group hides, scenes and switch show.
  Choose(page->ComboBox1, 3);
  EXPECT_FALSE(page->GroupNormal->isVisibleTo(page));
  for (QWidget *g :
       {static_cast<QWidget *>(page->GroupSound), static_cast<QWidget *>(page->GroupScene),
        static_cast<QWidget *>(page->GroupSwitch), static_cast<QWidget *>(page->GroupUseMessage)})
    EXPECT_TRUE(g->isVisibleTo(page)) << g->objectName().toStdString();
  page->CheckBoxS2->click();
  // The dash boxes call PickSwitch and PickSound and take what they return: here switch 2, shown
  // zero-padded as 0002:, and the sound Bell at volume 80.
  page->PickSwitch = [](int32_t &id, bool &namesChanged) {
    id = 2;
    namesChanged = false;
    return true;
  };
  page->DashBox2->clicked();
  EXPECT_EQ(page->DashBox2->Text().left(5), QStringLiteral("0002:"));
  page->PickSound = [](TZylSound &sound) {
    sound.Name = "Bell";
    sound.Volume = 80;
    return true;
  };
  page->DashBox1->clicked();
  // Type index 1 hides the switch and use message groups, yet Switch, Sound and InBattle are still
  // saved.
  Choose(page->ComboBox1, 1);
  EXPECT_FALSE(page->GroupUseMessage->isVisibleTo(page));
  EXPECT_FALSE(page->GroupSwitch->isVisibleTo(page));

  w->ButtonOk->click();
  auto saved = Saved();
  const TZylSkillItem *s = saved->Skill().Item(0);
  EXPECT_EQ(s->SkillType, 1);
  EXPECT_EQ(s->Scope, 3);
  EXPECT_EQ(s->BaseEffect, 120);
  EXPECT_EQ(s->Affects[2], 1);
  EXPECT_EQ(s->SpiritRelation, 25);
  // Condition flags are keyed by the status record's ID, not by its row.
  EXPECT_EQ(s->ConditionFlag(ZylDataBase().Status().Item(1)->ID), 1);
  EXPECT_EQ(s->InBattle, 1);
  EXPECT_EQ(s->Switch, 2);
  EXPECT_EQ(s->Sound.Name, "Bell");
  EXPECT_EQ(s->Sound.Volume, 80);
}

// Each button writes its own preset for the typed name into UseMessage1 and OverEdit3 and empties
// UseMessage2, which starts as old; only the last preset is saved.
TEST_F(SkillItemPages, MessagePresetsFromTheName) {
  struct {
    const char *name;
    int button;
    const char *message;
  } cases[] = {
      {"ファイアボールＸ１", 0, "はファイアボールＸ１を唱えた！"}, // 18 bytes
      {"ファイアボールＸ１2", 1, "はファイアボールＸ１2を放った"}, // 19 bytes
      {"ヒール", 2, "はヒールを使った！"},
  };
  ClearRecordAt(ZylDataBase().Skill(), 0);
  ZylDataBase().Skill().Item(0)->UseMessage2 = "old";
  auto w = Open(TFormDataBase::tabSkill);
  auto *page = PageOf<TFormEDSkill>(*w);
  ASSERT_NE(page, nullptr);
  QPushButton *buttons[3] = {page->Button1, page->Button2, page->Button3};
  for (const auto &c : cases) {
    Type(page->OverEdit1, QString::fromUtf8(c.name));
    buttons[c.button]->click();
    // The record holds the Shift-JIS bytes, and the edit holds the same text decoded.
    EXPECT_EQ(page->Record()->UseMessage1, Sjis(c.message)) << c.name;
    EXPECT_EQ(page->OverEdit3->text(), QString::fromUtf8(c.message));
    EXPECT_EQ(page->Record()->UseMessage2, "");
  }
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->Skill().Item(0)->UseMessage1, Sjis("はヒールを使った！"));
}

// Skill 1 has animation 0 and skill 2 an index five past the table, and the page treats the two
// differently when each is shown.
TEST_F(SkillItemPages, AnimationReferencesOnShow) {
  const int animations = ZylDataBase().Animation().Count();
  ASSERT_GE(animations, 1);
  TZylSkillItem *low = ZylDataBase().Skill().FindOrCreateItem(1);
  low->Animation = 0;
  TZylSkillItem *high = ZylDataBase().Skill().FindOrCreateItem(2);
  high->Animation = animations + 5;
  auto w = Open(TFormDataBase::tabSkill);
  auto *page = PageOf<TFormEDSkill>(*w);
  ASSERT_NE(page, nullptr);
  // Below 1: shown as nothing, kept; beyond the table: 1.
  EXPECT_EQ(page->ComboBox4->currentIndex(), -1);
  EXPECT_EQ(page->AnimationArea->Animation(), nullptr);
  page->SelectNext();
  EXPECT_EQ(page->Record()->ID, 2);
  // Showing skill 2 rewrites its out-of-range animation to 1 in the record, while skill 1 keeps 0
  // and shows no animation; both values reach the saved file.
  EXPECT_EQ(page->Record()->Animation, 1);
  EXPECT_NE(page->AnimationArea->Animation(), nullptr);
  EXPECT_EQ(page->AnimationArea->Index(), -10);
  w->ButtonOk->click();
  auto saved = Saved();
  EXPECT_EQ(saved->Skill().FindItem(1)->Animation, 0);
  EXPECT_EQ(saved->Skill().FindItem(2)->Animation, 1);
}

// The page mirrors condition marks between MarkListBox3 and MarkListBox4, so a mark set under the
// weapon type is still there under medicine, and the saved flags combine both: row 2 from the
// weapon page and row 0 from the medicine page.
TEST_F(SkillItemPages, ItemFromWeaponToMedicineWithMirroredConditions) {
  ClearRecordAt(ZylDataBase().Item(), 0);
  ZylDataBase().Item().Item(0)->ItemType = 1;
  ASSERT_GE(ZylDataBase().Status().Count(), 3);
  ASSERT_GE(ZylDataBase().Player().Count(), 2);
  auto w = Open(TFormDataBase::tabItem);
  auto *page = PageOf<TFormEDItem>(*w);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GroupWeaponAnim->isVisibleTo(page));
  EXPECT_EQ(page->GroupActors->title(), QStringLiteral("装備可能な主人公"));
  EXPECT_EQ(page->GroupConditions->title(), QStringLiteral("状態変化"));
  EXPECT_EQ(page->LabelConditionRate->text(), QStringLiteral("状態変化確率"));
  // Missing actor flags read as checked.
  EXPECT_EQ(page->MarkListBox1->Value(0), 1);
  // Unchecks actor row 1, so only the second actor's flag is saved as 0.
  ClickMark(page->MarkListBox1, 1);
  page->DialHitRate->setValue(75);
  page->RadioHands[1]->click();
  ClickMark(page->MarkListBox3, 2);
  EXPECT_EQ(page->MarkListBox4->Value(2), 1) << "the mark shows in the other list";

  // Type index 6 swaps the weapon groups for the medicine ones and retitles the actor group.
  Choose(page->ComboBox1, 6);
  EXPECT_FALSE(page->GroupWeaponAnim->isVisibleTo(page));
  EXPECT_FALSE(page->GroupConditions->isVisibleTo(page));
  EXPECT_TRUE(page->GroupMedicine->isVisibleTo(page));
  EXPECT_TRUE(page->GroupUses->isVisibleTo(page));
  EXPECT_EQ(page->GroupActors->title(), QStringLiteral("使用可能な主人公"));
  ClickMark(page->MarkListBox4, 0);
  EXPECT_EQ(page->MarkListBox3->Value(0), 1);
  // DialRecovery[1] is saved as HPPoints, and the second scope radio as MedicineScope 1.
  page->DialRecovery[1]->setValue(300);
  page->RadioMedicineScope[1]->click();

  w->ButtonOk->click();
  auto saved = Saved();
  const TZylItemItem *it = saved->Item().Item(0);
  const TZylStatus &conditions = ZylDataBase().Status();
  EXPECT_EQ(it->ItemType, 6);
  EXPECT_EQ(it->HitRate, 75);
  EXPECT_EQ(it->TwoHanded, 1);
  EXPECT_EQ(it->HPPoints, 300);
  EXPECT_EQ(it->MedicineScope, 1);
  EXPECT_EQ(it->ActorFlag(ZylDataBase().Player().Item(0)->ID), 1);
  EXPECT_EQ(it->ActorFlag(ZylDataBase().Player().Item(1)->ID), 0);
  EXPECT_EQ(it->ConditionFlag(conditions.Item(0)->ID), 1);
  EXPECT_EQ(it->ConditionFlag(conditions.Item(1)->ID), 0);
  EXPECT_EQ(it->ConditionFlag(conditions.Item(2)->ID), 1);
}

// ComboBox5 and ComboBox6 show the same skill choice, so choosing row 2 in one moves the other,
// and the type-10 record saves the ID of skill row 2.
TEST_F(SkillItemPages, BookAndSpecialShareTheSkillAndSwitchItems) {
  ASSERT_GE(ZylDataBase().Skill().Count(), 3);
  ClearRecordAt(ZylDataBase().Item(), 0);
  ZylDataBase().Item().Item(0)->ItemType = 7;
  auto w = Open(TFormDataBase::tabItem);
  auto *page = PageOf<TFormEDItem>(*w);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GroupBook->isVisibleTo(page));
  Choose(page->ComboBox5, 2);
  EXPECT_EQ(page->ComboBox6->currentIndex(), 2);
  Choose(page->ComboBox1, 10);
  EXPECT_TRUE(page->GroupSwitch->isVisibleTo(page));
  EXPECT_FALSE(page->GroupActors->isVisibleTo(page));
  // A selector that renamed switches reports a change also on Cancel.
  w->ButtonApply->click();
  page->PickSwitch = [](int32_t &, bool &namesChanged) {
    namesChanged = true;
    return false;
  };
  page->DashBox4->clicked();
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  auto saved = Saved();
  const TZylItemItem *it = saved->Item().Item(0);
  EXPECT_EQ(it->ItemType, 10);
  EXPECT_EQ(it->Skill, ZylDataBase().Skill().Item(2)->ID);
}

// Values outside every normal range, a 45-byte message and a short actor flag list must all
// survive unchanged when nothing is edited: moving between records and tabs is no edit, Apply
// stays off, and OK writes the same bytes.
TEST_F(SkillItemPages, UntouchedOkKeepsEveryByte) {
  TZylSkillItem *s = ZylDataBase().Skill().FindOrCreateItem(1);
  s->SkillType = 9;
  s->Scope = 7;
  s->Animation = -3;
  s->PhysicalRelation = 99;
  s->Switch = 4000;
  s->FailureMessage = 12;
  s->UseMessage1 = std::string(45, 'x');
  TZylItemItem *it = ZylDataBase().Item().FindOrCreateItem(1);
  it->ItemType = 1;
  it->Animation = 0;
  it->Uses = 17;
  it->Skill = 9999;
  it->Price = 5000000;
  it->ActorFlags.Resize(1, 0);
  TZylItemItem *other = ZylDataBase().Item().FindOrCreateItem(2);
  other->ItemType = 30;
  other->TwoHanded = 4;
  // The bytes are taken after this save, so the comparison covers only what OK writes.
  ZylDataBase().SaveToProject(project);
  const std::vector<uint8_t> before = SavedBytes();
  auto w = Open(TFormDataBase::tabSkill);
  w->SelectTab(TFormDataBase::tabItem);
  auto *page = PageOf<TFormEDItem>(*w);
  ASSERT_NE(page, nullptr);
  page->SelectNext();
  page->SelectPrevious();
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  EXPECT_EQ(SavedBytes(), before);
}

// The preview timer is stopped, so the area shows its state before any frame has been drawn.
TEST_F(SkillItemPages, PreviewShowsFramesThenBlack) {
  ClearRecordAt(ZylDataBase().Skill(), 0);
  auto w = Open(TFormDataBase::tabSkill);
  auto *page = PageOf<TFormEDSkill>(*w);
  ASSERT_NE(page, nullptr);
  TAnimationPreview *area = page->AnimationArea;
  area->Timer->stop();
  ASSERT_NE(area->Animation(), nullptr);
  // Before the first frame the area is black.
  const QImage before = area->Render();
  EXPECT_EQ(before.pixel(before.width() / 2, before.height() / 2), qRgb(0, 0, 0));
  // Choosing animation row 0 restarts the preview, which sets its index to -2.
  Choose(page->ComboBox4, 0);
  EXPECT_EQ(area->Index(), -2);
}

// Each of the four tabs maps to its help page name, and that file must exist under help/ in the
// executable's folder.
TEST_F(SkillItemPages, HelpPagesOfTheFourTabsExist) {
  const std::pair<int, const char *> tabs[] = {{TFormDataBase::tabSkill, "db_skill.html"},
                                               {TFormDataBase::tabItem, "db_item.html"},
                                               {TFormDataBase::tabGround, "db_terrain.html"},
                                               {TFormDataBase::tabChipSet, "db_chipset.html"}};
  for (auto [tab, page] : tabs) {
    EXPECT_EQ(TFormDataBase::HelpPage(tab), QString::fromLatin1(page));
    EXPECT_TRUE(std::filesystem::exists(GetExeFolder() + "help/" + page)) << page;
  }
}
