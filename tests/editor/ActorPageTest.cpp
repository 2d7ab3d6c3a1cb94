// The actor page and its dialogs driven offscreen inside the database
// window. Each OK is checked in TAV_RT.zdb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/database/PlayerEdit.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/ED_Player.h"
#include "editor/database/ED_Player2.h"
#include "editor/database/ED_Player3.h"
#include "editor/database/ED_Player4.h"
#include "editor/database/ED_Player5.h"
#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/MarkListBox.h"
#include "widgets/SmartListBox.h"

namespace fs = std::filesystem;

namespace {

// SetUp builds the project on disk and saves the database once, so the file has a known start;
// each test then changes ZylDataBase() in memory before Open, and the window's OK writes the file
// that Saved() reads back.
class ActorPage : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    SetProjectPath(project);
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
    // Every message box is answered with OK, so no modal message blocks the offscreen run.
    SetMessageHook([](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) {
      return QMessageBox::Ok;
    });
    // Help requests are only recorded; the experience test checks the page name.
    SetHelpHook([this](const QString &page) { helpPages.push_back(page); });
    // List positions and the learning dialog's remembered values are reset, so values left by an
    // earlier test do not change which record or default a test sees.
    TFormDataBaseBase::ForgetListPositions();
    TFormEDPlayerLearning::Remember(1, 1);
    // Three skills, four items, two conditions, two attributes, two
    // animations and three actors.
    TZylDataBase &db = ZylDataBase();
    ChangeRecordCount(db.Skill(), 3);
    ChangeRecordCount(db.Item(), 4);
    ChangeRecordCount(db.Status(), 2);
    ChangeRecordCount(db.Attrib(), 2);
    ChangeRecordCount(db.Animation(), 2);
    ChangeRecordCount(db.Player(), 3);
    // The skills are named S1..S3, which the learning dialog lists as "0001:S1" and so on.
    for (int i = 0; i < 3; ++i) {
      ClearRecordAt(db.Player(), i);
      ClearRecordAt(db.Skill(), i);
      db.Skill().Item(i)->Name = std::string("S") + char('1' + i);
    }
    const struct {
      uint8_t type, twoHanded;
      const char *name;
    } items[] = {{1, 1, "Axe"}, {1, 0, "Knife"}, {2, 0, "Buckler"}, {3, 0, "Mail"}};
    // Items 1..4 are Axe, Knife, Buckler and Mail; Axe is the only two-handed weapon, which the
    // equipment test relies on.
    for (int i = 0; i < 4; ++i) {
      ClearRecordAt(db.Item(), i);
      db.Item().Item(i)->ItemType = items[i].type;
      db.Item().Item(i)->TwoHanded = items[i].twoHanded;
      db.Item().Item(i)->Name = items[i].name;
    }
    db.SaveToProject(project);
  }
  // Hooks and global paths are cleared, so the next test starts with no project or config folder
  // set.
  void TearDown() override {
    SetMessageHook({});
    SetHelpHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  // The remembered tab is set before the window is built so that it opens on the actor page; page
  // is null if Page() is of another type, and the EXPECT reports that.
  std::unique_ptr<TFormDataBase> Open() {
    TFormDataBase::SetRememberedTab(TFormDataBase::tabPlayer);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    page = dynamic_cast<TFormEDPlayer *>(w->Page());
    EXPECT_NE(page, nullptr);
    return w;
  }
  // A fresh database read from the file, separate from ZylDataBase(), so it shows only what OK
  // wrote.
  std::unique_ptr<TZylDataBase> Saved() {
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    return db;
  }
  // Zeroing the count first makes two databases write the same count however many saves each one
  // went through.
  static std::vector<uint8_t> BytesWithoutCount(TZylDataBase &db) {
    db.System().SaveCount = 0;
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  }
  // Must be called before the call that opens the dialog: the zero-delay timer fires only once the
  // dialog's own event loop runs, and the dialog is then found as the active modal widget.
  template <class T> void WhenModal(std::function<void(T &)> answer) {
    QTimer::singleShot(0, [answer] {
      auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
  }
  TZylPlayerItem &Actor(int id) { return *ZylDataBase().Player().FindItem(id); }

  TTempDir dir;
  std::string base, project;
  std::vector<QString> helpPages;
  TFormEDPlayer *page = nullptr;
};

} // namespace

// The odd values set here (level 60, animation 0, a shield in the second weapon slot, item 99,
// learned skills 0 and 77, a name of raw bytes) must all come back unchanged; only actor 2's
// animation 5 is changed to 1, since just two animations exist.
TEST_F(ActorPage, UntouchedOkKeepsEveryByteButTheAnimationCorrection) {
  TZylPlayerItem &a = Actor(1);
  a.InitLevel = 60; // the record allows up to 99
  a.MaxLevel = 99;
  a.UnarmedAnimation = 0; // below 1: shown as nothing, kept
  a.CriticalRate = 500;
  a.ExpBase = 70;
  a.SetParam(0, 1, 5000);
  a.TwoWeapons = 1;
  a.SetEquip(1, 3); // a shield where a second weapon belongs
  a.SetEquip(3, 99);
  a.CharIndex = 12;
  a.Name = std::string("\x82\xA0\xFF\xFE", 4);
  for (auto [level, skill] : {std::pair{9, 2}, {1, 0}, {4, 77}}) {
    TZylPlayerLearningItem *e = a.Learning.AddItem();
    e->Level = level;
    e->Skill = skill;
  }
  a.ResizeConditionRanks(2);
  a.SetConditionRank(1, 4);
  Actor(2).UnarmedAnimation = 5; // beyond the two animations: becomes 1
  Actor(3).InitLevel = 0;
  Actor(3).MaxLevel = 120;
  // The expected file is this save with the one correction the page makes, and with its count
  // zeroed.
  ZylDataBase().SaveToProject(project);
  auto expected = Saved();
  expected->Player().FindItem(2)->UnarmedAnimation = 1;
  const std::vector<uint8_t> want = BytesWithoutCount(*expected);

  auto w = Open();
  EXPECT_EQ(page->DialEdit1->value(), 60) << "a level above 50 is shown as it is";
  EXPECT_EQ(page->ComboBox6->currentIndex(), -1);
  EXPECT_EQ(page->ComboEquip[1]->currentText(), QStringLiteral("(なし)"));
  // The rows keep the stored order (levels 9, 1, 4), plus one row for adding; skill 0 shows blank
  // and skill 77, past the three skills, shows "?".
  ASSERT_EQ(page->ListView1->topLevelItemCount(), 4);
  EXPECT_EQ(page->ListView1->topLevelItem(1)->text(0), QStringLiteral("Ｌ 1"));
  EXPECT_EQ(page->ListView1->topLevelItem(1)->text(1), QString());
  EXPECT_EQ(page->ListView1->topLevelItem(2)->text(1), QStringLiteral("?"));
  EXPECT_EQ(page->MarkListBox1->Value(0), 4);
  EXPECT_EQ(page->MarkListBox1->Value(1), 2);
  // Actor 2's corrected animation 1 shows at index 0.
  page->SelectNext();
  EXPECT_EQ(page->ComboBox6->currentIndex(), 0);
  // Actor 3's levels 0 and 120 are shown as stored, not clamped.
  page->SelectNext();
  EXPECT_EQ(page->DialEdit1->value(), 0);
  EXPECT_EQ(page->DialEdit2->value(), 120);
  EXPECT_FALSE(w->ButtonApply->isEnabled()) << "showing records is no edit";
  w->ButtonOk->click();
  EXPECT_EQ(BytesWithoutCount(*Saved()), want);
}

// Stepping starts from the stored 60 and gives 59, not a value kept to 50; each level box limits
// the other, so the minimum of the max level follows the initial level and the reverse.
TEST_F(ActorPage, LevelsStepFromTheStoredValue) {
  Actor(1).InitLevel = 60;
  Actor(1).MaxLevel = 99;
  auto w = Open();
  page->DialEdit1->stepBy(-1);
  EXPECT_EQ(Actor(1).InitLevel, 59);
  EXPECT_EQ(page->DialEdit2->minimum(), 59);
  page->DialEdit2->setValue(70);
  EXPECT_EQ(page->DialEdit1->maximum(), 70);
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  // "Now:" reads the curve at the initial level; past 50 it is 0 plus the
  // equipment.
  Actor(2).InitLevel = 70;
  // Actor 2 is changed after Open but before it is selected, so the page reads these values when
  // the selection moves.
  Actor(2).SetEquip(0, 2);
  ZylDataBase().Item().FindItem(2)->ParamChange[0] = 12;
  page->SelectNext();
  EXPECT_EQ(page->Parameter[2]->NowText(), QStringLiteral("Now:12"));
  EXPECT_EQ(page->Parameter[0]->NowText(), QStringLiteral("Now:0"));
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->Player().FindItem(1)->InitLevel, 59);
  EXPECT_EQ(Saved()->Player().FindItem(1)->MaxLevel, 70);
}

TEST_F(ActorPage, FieldsWriteTheirChunks) {
  auto w = Open();
  page->OverEdit1->setText(QStringLiteral("アレックス"));
  // setText does not emit textEdited, so the test emits it to run the page's handler; the list
  // label changes at once.
  emit page->OverEdit1->textEdited(page->OverEdit1->text());
  page->OverEdit2->setText(QStringLiteral("戦士"));
  emit page->OverEdit2->textEdited(page->OverEdit2->text());
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:アレックス"));
  page->CheckBox2->click(); // critical hits off
  EXPECT_FALSE(page->DialEdit3->isEnabled());
  EXPECT_FALSE(page->OverEdit3->isEnabled());
  // The skill command box enables the name edit that the critical hit box had left disabled.
  page->CheckBox7->click();
  EXPECT_TRUE(page->OverEdit3->isEnabled());
  page->OverEdit3->setText(QStringLiteral("魔法"));
  emit page->OverEdit3->textEdited(page->OverEdit3->text());
  // The test checks only that these four boxes together set Translucent, FixedEquip, ForcedAI and
  // StrongDefense.
  for (QCheckBox *c : {page->CheckBox1, page->CheckBox4, page->CheckBox5, page->CheckBox6})
    c->click();
  // setCurrentIndex alone does not emit activated; index 1 stores animation 2, as index 0 showed
  // animation 1 above.
  page->ComboBox6->setCurrentIndex(1);
  emit page->ComboBox6->activated(1);
  // Ranks: a left click on the mark steps C back to B; the array grows to
  // the attribute table.
  page->MarkListBox2->show();
  QTest::mouseClick(page->MarkListBox2->viewport(), Qt::LeftButton, {},
                    page->MarkListBox2->MarkRect(1).center());
  EXPECT_EQ(Actor(1).AttributeRanks.Count(), 2);
  w->ButtonOk->click();
  const auto saved = Saved();
  const TZylPlayerItem *a = saved->Player().FindItem(1);
  EXPECT_EQ(FromSjis(a->Name), QStringLiteral("アレックス"));
  EXPECT_EQ(FromSjis(a->Title), QStringLiteral("戦士"));
  EXPECT_EQ(a->CanCritical, 0);
  EXPECT_EQ(a->CustomSkillCommand, 1);
  EXPECT_EQ(FromSjis(a->SkillCommandName), QStringLiteral("魔法"));
  EXPECT_EQ(a->Translucent + a->FixedEquip + a->ForcedAI + a->StrongDefense, 4);
  EXPECT_EQ(a->UnarmedAnimation, 2);
  // Row 1 of the rank list is attribute 2.
  EXPECT_EQ(a->AttributeRank(2), 1);
  EXPECT_EQ(a->AttributeRanks.Count(), 2);
}

TEST_F(ActorPage, EquipmentListsAndTheTwoHandedRule) {
  auto w = Open();
  auto choose = [&](int slot, const QString &text) {
    const int i = page->ComboEquip[slot]->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    page->ComboEquip[slot]->setCurrentIndex(i);
    emit page->ComboEquip[slot]->activated(i);
  };
  EXPECT_EQ(page->ComboEquip[0]->count(), 3); // (none), Axe, Knife
  choose(0, "Knife");
  choose(1, "Buckler");
  // Axe is two-handed, so choosing it empties the shield slot in both the record and the combo.
  choose(0, "Axe");
  EXPECT_EQ(Actor(1).Equip(1), 0);
  EXPECT_EQ(page->ComboEquip[1]->currentIndex(), 0);
  // In turn, a shield beside a two-handed weapon empties the weapon slot.
  choose(1, "Buckler");
  EXPECT_EQ(Actor(1).Equip(0), 0);
  EXPECT_EQ(page->ComboEquip[0]->currentIndex(), 0);
  // Two weapons: the second slot lists weapons; the stored shield shows as
  // "(none)" and stays until another entry is chosen.
  page->CheckBox3->click();
  EXPECT_EQ(page->LabelEquip[1]->text(), QStringLiteral("武器 :"));
  // The second slot now lists item IDs 0 (none), 1 (Axe) and 2 (Knife).
  EXPECT_EQ(page->EquipList(1), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(page->ComboEquip[1]->currentIndex(), 0);
  EXPECT_EQ(Actor(1).Equip(1), 3);
  choose(1, "Knife");
  w->ButtonOk->click();
  const auto saved = Saved();
  const TZylPlayerItem *a = saved->Player().FindItem(1);
  EXPECT_EQ(a->TwoWeapons, 1);
  // The weapon slot is still empty from when the Buckler was chosen beside the Axe.
  EXPECT_EQ(a->Equip(0), 0);
  EXPECT_EQ(a->Equip(1), 2);
}

TEST_F(ActorPage, LearnedSkillsAreAddedSortedAndDeleted) {
  auto w = Open();
  // The lambda selects a row, queues the dialog's answer and then opens it; with every add the add
  // row moves to the end of the list.
  auto edit = [&](int row, int level, const QString &skill, bool ok) {
    page->ListView1->setCurrentItem(page->ListView1->topLevelItem(row));
    WhenModal<TFormEDPlayerLearning>([=](TFormEDPlayerLearning &d) {
      d.DialEdit1->setValue(level);
      d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(skill));
      (ok ? d.ButtonOk : d.ButtonCancel)->click();
    });
    page->EditLearning();
  };
  edit(0, 5, "0001:S1", true);
  edit(1, 1, "0002:S2", true);
  edit(2, 3, "0003:S3", true);
  // Levels entered as 5, 1, 3 are sorted to 1, 3, 5, and the entry IDs are numbered again 1..3 in
  // that order.
  ASSERT_EQ(Actor(1).Learning.Count(), 3);
  const int32_t levels[] = {1, 3, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Actor(1).Learning.Item(i)->ID, i + 1);
    EXPECT_EQ(Actor(1).Learning.Item(i)->Level, levels[i]);
  }
  // The selection follows the last added entry, level 3, now in row 1.
  EXPECT_EQ(page->ListView1->currentItem(), page->ListView1->topLevelItem(1));
  EXPECT_EQ(page->ListView1->topLevelItem(1)->text(1), QStringLiteral("S3"));
  // Every skill is used: the dialog offers none and OK stays disabled.
  bool okEnabled = true;
  page->ListView1->setCurrentItem(page->ListView1->topLevelItem(3));
  WhenModal<TFormEDPlayerLearning>([&](TFormEDPlayerLearning &d) {
    okEnabled = d.ButtonOk->isEnabled();
    EXPECT_EQ(d.ComboBox1->count(), 0);
    // Clicking a disabled OK does nothing, so Cancel then closes the dialog.
    d.ButtonOk->click();
    if (d.isVisible())
      d.ButtonCancel->click();
  });
  page->EditLearning();
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(Actor(1).Learning.Count(), 3);
  // Closing remembers the level and the skill (none) shown last.
  EXPECT_EQ(TFormEDPlayerLearning::RememberedLevel(), 3);
  EXPECT_EQ(TFormEDPlayerLearning::RememberedSkill(), 0);

  // Deleting row 0 (level 1) leaves levels 3 and 5 and the add row.
  page->ListView1->setCurrentItem(page->ListView1->topLevelItem(0));
  page->DeleteLearningEntry();
  ASSERT_EQ(Actor(1).Learning.Count(), 2);
  EXPECT_EQ(Actor(1).Learning.Item(0)->Level, 3);
  EXPECT_EQ(page->ListView1->topLevelItemCount(), 3);
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->Player().FindItem(1)->Learning.Count(), 2);
}

// Skills cycle through 1..3; row kMaxLearning is the add row, on which both menu items are
// disabled, while row 7, an existing entry, can still be edited and deleted.
TEST_F(ActorPage, FullLearningListRefusesOnlyTheAddRow) {
  for (int i = 0; i < kMaxLearning; ++i)
    Actor(1).Learning.AddItem()->Skill = 1 + i % 3;
  auto w = Open();
  page->ListView1->setCurrentItem(page->ListView1->topLevelItem(kMaxLearning));
  EXPECT_FALSE(page->Menu_LearningEdit->isEnabled());
  EXPECT_FALSE(page->Menu_LearningDelete->isEnabled());
  page->ListView1->setCurrentItem(page->ListView1->topLevelItem(7));
  EXPECT_TRUE(page->Menu_LearningEdit->isEnabled());
  EXPECT_TRUE(page->Menu_LearningDelete->isEnabled());
}

TEST_F(ActorPage, ParameterEditorDrawsGeneratesAndCancels) {
  auto w = Open();
  // Drawing on the attack tab: level 10 at 100, one movement to level 14
  // at 200.
  WhenModal<TFormEDPlayerParameter>([](TFormEDPlayerParameter &d) {
    EXPECT_EQ(d.Param(), 2);
    EXPECT_EQ(d.DialEdit2->minimum(), 1);
    // The press maps to level 10 at value 100 and the release to level 14 at 200; the levels
    // between are filled on a straight line, 100 + 25 * (level - 10).
    QTest::mousePress(d.GraphArea, Qt::LeftButton, {}, QPoint(95, 150));
    QTest::mouseMove(d.GraphArea, QPoint(135, 50));
    QTest::mouseRelease(d.GraphArea, Qt::LeftButton, {}, QPoint(135, 50));
    EXPECT_EQ(d.DialEdit1->value(), 14);
    EXPECT_EQ(d.DialEdit2->value(), 200);
    // The generator on the spirit tab.
    d.TabControl->setCurrentIndex(4);
    // Replaces the generator's modal run; returning true accepts it, and equal values 100 and 100
    // give a flat curve of 100 over levels 1..50.
    d.RunGenerator = [](TFormEDPlayerParamGen &g) {
      EXPECT_EQ(g.Growth(), 3);
      g.DialEdit1->setValue(100);
      g.DialEdit2->setValue(100);
      return true;
    };
    d.OpenGenerator();
    d.TabControl->setCurrentIndex(1);
    EXPECT_EQ(d.DialEdit2->minimum(), 0) << "max MP may be 0";
    d.ButtonOk->click();
  });
  page->OpenParameter(2);
  const int32_t drawn[] = {100, 125, 150, 175, 200};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Actor(1).Param(2, 10 + i), drawn[i]);
  for (int level = 1; level <= 50; ++level)
    EXPECT_EQ(Actor(1).Param(4, level), 100);
  // Cancel keeps the curves.
  WhenModal<TFormEDPlayerParameter>([](TFormEDPlayerParameter &d) {
    // The preset is thrown away on Cancel, so the attack curve keeps the value it had before.
    d.ApplyPreset(TCurvePresetKind::Genius);
    d.ButtonCancel->click();
  });
  page->OpenParameter(0);
  EXPECT_EQ(Actor(1).Param(0, 50), 600);
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->Player().FindItem(1)->Param(2, 12), 150);
}

TEST_F(ActorPage, ExperienceDialogListsAndStores) {
  auto w = Open();
  EXPECT_EQ(page->Panel2->text(), QStringLiteral("基本値 = 30 ; 増加度 = 30 ; 補正値 = 0"));
  WhenModal<TFormEDPlayerExp>([this](TFormEDPlayerExp &d) {
    EXPECT_EQ(d.ListLine(2), QStringLiteral("Ｌ 2 :     30"));
    EXPECT_EQ(d.ListLine(3), QStringLiteral("Ｌ 3 :     84"));
    d.ListTabs->setCurrentIndex(1);
    EXPECT_EQ(d.ListLine(1), QStringLiteral("Ｌ 1 :     30"));
    d.Slider[0]->Slider()->setValue(10); // the slider moves the spin
    EXPECT_EQ(d.Dial[0]->value(), 10);
    d.Dial[2]->setValue(5);
    EXPECT_EQ(d.Table()[2], 38); // 10 + 5, then 18 + 5
    // The help click only records the page name through the hook set in SetUp.
    d.ButtonHelp->click();
    d.ButtonOk->click();
  });
  page->OpenExperience();
  EXPECT_EQ(helpPages, (std::vector<QString>{"db_actor.html"}));
  // After OK the panel shows the base and correction the dialog set.
  EXPECT_EQ(page->Panel2->text(), QStringLiteral("基本値 = 10 ; 増加度 = 30 ; 補正値 = 5"));
  w->ButtonOk->click();
  const auto saved = Saved();
  const TZylPlayerItem *a = saved->Player().FindItem(1);
  EXPECT_EQ(a->ExpBase, 10);
  EXPECT_EQ(a->ExpCorrection, 5);
}

TEST_F(ActorPage, WalkingPreviewShowsTheChosenCharacter) {
  // Frame (block n, direction d, pattern p) is colour 1 + 12n + 3d + p.
  TBitmap chars;
  // An 8-bit sheet of 288 x 256: eight blocks, four across and two down, each 72 x 128 with three
  // patterns of 24 x 32 across and four directions down. Block 5 is the second block of the lower
  // row, at x 72..143 and y 128..255.
  chars.Assign(TPixelFormat::pf8bit, 288, 256);
  for (int i = 0; i < 256; ++i)
    chars.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
  for (int n = 0; n < 8; ++n)
    for (int d = 0; d < 4; ++d)
      for (int p = 0; p < 3; ++p)
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 24; ++x)
            chars.ScanLine((n / 4) * 128 + d * 32 + y)[(n % 4) * 72 + p * 24 + x] =
                uint8_t(1 + 12 * n + 3 * d + p);
  SaveImageFile(chars, project + "CharSet/Hero.png");
  auto colour = [](int index) { return QColor(index, 255 - index, index / 2); };
  auto w = Open();
  // Stopping the timer holds the preview at tick 0 for the pixel check.
  page->PreviewTimer->stop();
  WhenModal<TFormSelChar>([](TFormSelChar &s) {
    s.ClickEntry(s.ListBox->row(s.ListBox->findItems("Hero", Qt::MatchStartsWith).value(0)));
    s.ClickPreview(QPoint(48 + 24, 64 + 32)); // block 5
    s.ButtonOk->click();
  });
  page->ChooseCharSet();
  EXPECT_EQ(Actor(1).CharSet, "Hero");
  EXPECT_EQ(Actor(1).CharIndex, 5);
  // Tick 0: pattern 1 facing down, doubled at (4, 0).
  const QImage &img = page->WalkPreview->Image();
  // The tolerance allows for small colour changes between the palette image and the shown one.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 9 && std::abs(a.green() - b.green()) < 9 &&
           std::abs(a.blue() - b.blue()) < 9;
  };
  // With the frame doubled at (4, 0), pixel (28, 32) comes from sprite pixel (12, 16); the colour
  // index is 1 + 12 * 5 + 3 * 2 + 1 = 68.
  EXPECT_TRUE(near(img.pixelColor(28, 32), colour(1 + 60 + 6 + 1)));
  EXPECT_EQ(page->Tick(), 0);
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->Player().FindItem(1)->CharIndex, 5);
}
