// The message, choice, shop, place and actor setting command dialogs,
// driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "editor/EvCmd10720.h"
#include "editor/EvCmdList.h"
#include "editor/MapPosSetter.h"
#include "editor/MapSetPlace.h"
#include "editor/MapTreeView.h"
#include "project/HelperUtils.h"
#include "support/TestUtil.h"
#include "widgets/FixedMemo.h"
#include "widgets/OverEdit.h"

namespace {

using L = TZylEventScriptLine;

// Runs drive on the modal window once it is shown.
template <class Form> void Drive(std::function<void(Form &)> drive) {
  QTimer::singleShot(0, [drive] {
    auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    drive(*form);
  });
}

QRadioButton *RadioNamed(QWidget *form, const QString &text) {
  for (QRadioButton *r : form->findChildren<QRadioButton *>())
    if (r->text() == text)
      return r;
  return nullptr;
}

std::vector<L> AsVector(const TZylEventScriptList &list) {
  std::vector<L> v;
  for (int i = 0; i < list.Count(); ++i)
    v.push_back(*list.Line(i));
  return v;
}

// Runs the dialog of a code on target (new when empty) and returns its
// result.
bool RunDialog(int32_t code, TEvCmdContext &ctx) {
  const TEvCmdDialogRunner *runner = FindEvCmdDialog(code);
  EXPECT_NE(runner, nullptr);
  return runner && (*runner)(nullptr, ctx);
}

class EvCmdDialogs2 : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEvCmdMemory();
    InstallEvCmdDialogs();
    ZylDataBase().Reset();
  }
  void TearDown() override {
    ResetEvCmdMemory();
    ZylDataBase().Reset();
  }
};

} // namespace

// The text box takes typed lines up to its four; a stored comment of five
// lines shows whole and comes back unchanged on OK.
TEST_F(EvCmdDialogs2, TextBoxLimitsTypingOnly) {
  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  Drive<TFormEvCmdBase>([](TFormEvCmdBase &f) {
    auto *memo = f.findChild<TFixedMemo *>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->MaxLines(), 4);
    QTest::keyClicks(memo, "A");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "C");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Return); // a fifth line is refused
    EXPECT_EQ(memo->Lines().size(), 4);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier); // OK
  });
  ASSERT_TRUE(RunDialog(10110, ctx));
  EXPECT_EQ(AsVector(target), (std::vector<L>{L(10110, 0, "A"), L(20110, 0), L(20110, 0, "C")}));

  TZylEventScriptList stored;
  stored.Add(L(12410, 1, std::string(80, 'W')));
  for (const char *t : {"2", "3", "4", "5"})
    stored.Add(L(22410, 1, t));
  target.Assign(stored);
  Drive<TFormEvCmdBase>([](TFormEvCmdBase &f) {
    auto *memo = f.findChild<TFixedMemo *>("Memo");
    EXPECT_EQ(memo->Lines().size(), 5);
    EXPECT_FALSE(memo->Fits(memo->toPlainText()));
    f.ButtonOk->click();
  });
  ASSERT_TRUE(RunDialog(12410, ctx));
  TZylEventScriptList expected;
  expected.InsertCopies(0, stored, 0);
  EXPECT_EQ(AsVector(target), AsVector(expected));
}

// Cancel buttons follow the choices; OK waits while cancel points past
// them.
TEST_F(EvCmdDialogs2, ChoiceCancelFollowsTheTexts) {
  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  Drive<TFormEvCmdBase>([](TFormEvCmdBase &f) {
    EXPECT_TRUE(RadioNamed(&f, "選択肢2を選択")->isChecked());
    EXPECT_FALSE(RadioNamed(&f, "選択肢3を選択")->isEnabled());
    auto *second = f.findChild<TOverEdit *>("EditChoice2");
    second->selectAll();
    QTest::keyClick(second, Qt::Key_Delete);
    // "選択肢2を選択" now points past the one choice.
    EXPECT_FALSE(RadioNamed(&f, "選択肢2を選択")->isEnabled());
    EXPECT_FALSE(f.ButtonOk->isEnabled());
    QTest::keyClicks(f.findChild<TOverEdit *>("EditChoice3"), "x/y");
    EXPECT_TRUE(RadioNamed(&f, "選択肢3を選択")->isEnabled());
    EXPECT_TRUE(f.ButtonOk->isEnabled());
    f.ButtonOk->click();
  });
  ASSERT_TRUE(RunDialog(10140, ctx));
  EXPECT_EQ(target.Line(0)->StrParam, Sjis("はい") + "//xy");
  EXPECT_TRUE(CheckEvScript(target, TEvHost::Map, TEvCheckMode::Fragment).empty());
}

TEST_F(EvCmdDialogs2, ShopGoodsList) {
  for (int i = 1; i <= 3; ++i) {
    TZylItemItem *item = ZylDataBase().Item().FindOrCreateItem(i);
    item->Name = "item" + std::to_string(i);
    item->Price = i * 10;
  }
  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  Drive<TFormEvCmd10720>([](TFormEvCmd10720 &f) {
    f.ListItems->item(0)->setSelected(true);
    f.ListItems->item(2)->setSelected(true);
    f.AddSelected();
    ASSERT_EQ(f.ListGoods->count(), 2);
    EXPECT_EQ(f.ListGoods->item(1)->text(), "item3" + QString(15, ' ') + "    30");
    f.ListGoods->item(0)->setSelected(true);
    f.RemoveSelected();
    EXPECT_EQ(f.ListGoods->count(), 1);
    RadioNamed(&f, "売却のみ")->click();
    EXPECT_FALSE(f.findChild<QGroupBox *>("GroupGoods")->isEnabled());
    RadioNamed(&f, "購入のみ")->click();
    f.ButtonOk->click();
  });
  ASSERT_TRUE(RunDialog(10720, ctx));
  EXPECT_EQ(target.Line(0)->Params, (std::vector<int32_t>{1, 0, 0, 0, 3}));
}

// The actor name dialog starts from the actor's name and loads another's
// when the actor changes.
TEST_F(EvCmdDialogs2, ActorNameFollowsTheActor) {
  ZylDataBase().Player().FindOrCreateItem(1)->Name = "Alex";
  ZylDataBase().Player().FindOrCreateItem(2)->Name = "Brian";
  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  Drive<TFormEvCmdBase>([](TFormEvCmdBase &f) {
    auto *edit = f.findChild<TOverEdit *>("EditText");
    EXPECT_EQ(edit->text(), "Alex");
    f.Change(evActorText::Actor, 2);
    EXPECT_EQ(edit->text(), "Brian");
    QTest::keyClicks(edit, "!");
    f.ButtonOk->click();
  });
  ASSERT_TRUE(RunDialog(10610, ctx));
  EXPECT_EQ(*target.Line(0), L(10610, 0, "Brian!", {2}));
}

namespace {

// A project with maps 1 "Field" and 7 "Cave" (20 x 15).
class EvCmdPlaces : public EvCmdDialogs2 {
protected:
  void SetUp() override {
    EvCmdDialogs2::SetUp();
    SetZylTolerantMode(true);
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    std::filesystem::create_directories(project);
    std::filesystem::create_directories(work);
    WriteText(project + "TAV_RT.ini", "[TAV_RT]\nGameTitle=Quest\n");
    TZylMapTree t;
    t.SetFolders(project, work);
    for (const auto &[id, type, name] :
         {std::tuple{0, ttRoot, "Quest"}, std::tuple{1, ttMap, "Field"},
          std::tuple{7, ttMap, "Cave"}}) {
      t.AddItem(0, id);
      TZylMapTreeItem *it = t.FindByID(id);
      it->Type = static_cast<uint8_t>(type);
      it->Name = name;
      it->Parent = 0;
      it->Expanded = 1;
      if (type == ttMap)
        TZylMap().SaveToProject(project, id);
    }
    t.CurrentMap = 1;
    t.SaveTree();
    tree.SetFolders(project, work);
    tree.LoadTree();
  }

  TTempDir dir;
  std::string project, work;
  TZylMapTree tree;
  TZylMap map;
};

} // namespace

// A transfer to a cell of another map chosen in the picker.
TEST_F(EvCmdPlaces, TransferToAMapChosenInThePicker) {
  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  ctx.MapTree = &tree;
  ctx.Map = &map;
  Drive<TFormMapSetPlace>([](TFormMapSetPlace &picker) {
    EXPECT_EQ(picker.windowTitle(), "場所移動");
    picker.MapTreeView->SelectItem(7);
    QApplication::processEvents();
    TFormMapPosSetter *view = picker.MapPosSetter;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->CellsToView({4, 3, 5, 4}).center());
    picker.ButtonOk->click();
  });
  ASSERT_TRUE(RunDialog(10810, ctx));
  EXPECT_EQ(*target.Line(0), L(10810, 0, {}, {7, 4, 3}));
}

// In a common event with no map open, the cell-only place cannot be
// picked and every stored value stays; with a map it shows the cell.
TEST_F(EvCmdPlaces, CellPlacesWithoutAMapKeepTheirValues) {
  const L stored(10860, 0, {}, {42, 0, 30, 40});
  for (TZylMap *open : {static_cast<TZylMap *>(nullptr), &map}) {
    TZylEventScriptList target;
    target.Add(stored);
    TEvCmdContext ctx{&target};
    ctx.MapTree = &tree;
    ctx.Map = open;
    Drive<TFormEvCmdBase>([](TFormEvCmdBase &f) {
      bool shown = false;
      for (QLabel *l : f.findChildren<QLabel *>())
        shown = shown || l->text() == "(030,040)";
      EXPECT_TRUE(shown);
      f.ButtonOk->click();
    });
    ASSERT_TRUE(RunDialog(10860, ctx));
    EXPECT_EQ(*target.Line(0), stored);
  }
}
