/*
 * Drives the event command dialogs offscreen through the command pickers and checks the script
 * lines they write. A zero-delay timer set before the blocking call reaches the dialog once its
 * modal loop runs, works it, then presses OK or Cancel. One test inserts a command and checks that
 * only OK stores the remembered values. Another edits stored lines in troop, no-map and map
 * contexts through the matching picker. The last opens the dialog of each model code, except four,
 * over an empty list and compares the result with EvCmdNewLines.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"
#include "editor/EvCmd10220.h"
#include "editor/EvCmdList.h"
#include "editor/EvCmdList2.h"

namespace {

using L = TZylEventScriptLine;

// Returns the nth radio button (counting from 0) whose caption equals text; nth is decremented
// only on a caption match, so nth = 1 gives the second button with that caption.
QRadioButton *RadioNamed(QWidget *form, const QString &text, int nth = 0) {
  for (QRadioButton *r : form->findChildren<QRadioButton *>())
    if (r->text() == text && nth-- == 0)
      return r;
  return nullptr;
}

// Runs drive on the command dialog once it is shown, then presses OK
// (or Cancel).
void DriveDialog(std::function<void(TFormEvCmdBase &)> drive, bool ok = true) {
  // The timer has to be scheduled before the call that opens the dialog, because that call blocks
  // in the dialog's modal loop until a button is clicked here.
  QTimer::singleShot(0, [drive, ok] {
    auto *form = qobject_cast<TFormEvCmdBase *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    drive(*form);
    (ok ? form->ButtonOk : form->ButtonCancel)->click();
  });
}

class EvCmdDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEvCmdMemory();
    InstallEvCmdDialogs(); // other tests replace dialogs with stand-ins
    ZylDataBase().Reset();
  }
  void TearDown() override { ResetEvCmdMemory(); }
};

} // namespace

// Inserted through the picker: the dialog starts from the remembered
// values, writes its line on OK and remembers it; Cancel stores nothing.
TEST_F(EvCmdDialogs, InsertThroughThePickerRemembersOnOkOnly) {
  TZylEventScriptList target;
  for (bool ok : {true, false}) {
    TFormEvCmdList picker({&target});
    // Button 6 of the first page is the one whose dialog is 10220.
    QTimer::singleShot(0, &picker, [&picker] { picker.ButtonList1->Button(6)->click(); });
    DriveDialog(
        [ok](TFormEvCmdBase &form) {
          EXPECT_EQ(form.windowTitle(), "変数の操作");
          RadioNamed(&form, "乱数")->click();
          auto edits = form.findChildren<TDialEdit *>();
          // The constant field is disabled and empty while "乱数" is chosen.
          for (TDialEdit *e : edits) {
            if (!e->isEnabled())
              EXPECT_EQ(e->text().trimmed(), "");
          }
          // Values are set through the model and then shown with Refresh, so OK reads them back
          // from the widgets; the OK run uses 1 and 6, the cancelled run 50 and 60.
          form.Model().SetValue(ev10220::RandomMin, ok ? 1 : 50);
          form.Model().SetValue(ev10220::RandomMax, ok ? 6 : 60);
          form.Refresh();
        },
        ok);
    // After a cancelled dialog the picker stays open, so a later timer cancels the picker itself
    // and lets Insert return.
    if (!ok)
      QTimer::singleShot(50, &picker, [&picker] {
        if (picker.isVisible())
          picker.ButtonCancel->click();
      });
    EXPECT_EQ(picker.Insert(), ok);
  }
  ASSERT_EQ(target.Count(), 0); // the cancelled insert cleared it
  TZylEventScriptList again;
  // A fresh model begun without context starts from the remembered values, and the trailing 1 and
  // 6 come from the OK run, not the cancelled 50 and 60.
  auto m = MakeEvCmdModel(10220);
  m->Begin(nullptr, {});
  m->WriteLines(again);
  EXPECT_EQ(again.Line(0)->Params, (std::vector<int32_t>{0, 1, 1, 0, 3, 1, 6}));
}

// Edit through the picker in the three hosts.
TEST_F(EvCmdDialogs, EditKeepsWhatItCannotShowAndFollowsTheHost) {
  TZylMonGroupItem troop(1);
  troop.Members.FindOrCreateItem(1)->Monster = 1;
  TZylMap map;
  map.Events.FindOrCreateItem(3)->Name = "door";
  // Each case stores line at indent 2, runs the edit under troop and map, and expects code, indent
  // 0 and the written parameters.
  struct Case {
    const char *what;
    L line;
    TZylMonGroupItem *troop;
    TZylMap *map;
    std::function<void(TFormEvCmdBase &)> drive;
    std::vector<int32_t> written;
  } cases[] = {
      {"map character in a troop page becomes a constant",
       L(10220, 0, {}, {0, 1, 1, 0, 6, 10001, 2}),
       &troop,
       nullptr,
       [](TFormEvCmdBase &f) {
         EXPECT_TRUE(RadioNamed(&f, "定数")->isChecked());
         EXPECT_NE(RadioNamed(&f, "敵キャラ"), nullptr);
       },
       {0, 1, 1, 0, 0, 0, 0}},
      {"a vanished event in a common event without map is shown and kept",
       L(10220, 0, {}, {0, 1, 1, 0, 6, 12, 2}),
       nullptr,
       nullptr,
       [](TFormEvCmdBase &f) {
         EXPECT_TRUE(RadioNamed(&f, "キャラ")->isChecked());
         bool shown = false;
         for (QComboBox *c : f.findChildren<QComboBox *>())
           shown = shown || c->currentText() == "0012:?";
         EXPECT_TRUE(shown);
       },
       {0, 1, 1, 0, 6, 12, 2}},
      {"an event of the map by name",
       L(10220, 0, {}, {0, 1, 1, 0, 6, 3, 1}),
       nullptr,
       &map,
       [](TFormEvCmdBase &f) {
         bool shown = false;
         for (QComboBox *c : f.findChildren<QComboBox *>())
           shown = shown || c->currentText() == "door";
         EXPECT_TRUE(shown);
       },
       {0, 1, 1, 0, 6, 3, 1}},
      {"a stored out-of-range gold amount survives",
       L(10310, 0, {}, {1, 0, 5000000}),
       nullptr,
       &map,
       [](TFormEvCmdBase &) {},
       {1, 0, 5000000}},
      {"unequipping all stores slot 5",
       L(10450, 0, {}, {0, 0, 0, 0, 1}),
       &troop,
       nullptr,
       [](TFormEvCmdBase &f) {
         RadioNamed(&f, "装備を外す")->click();
         RadioNamed(&f, "武器")->click();
         RadioNamed(&f, "すべて")->click();
       },
       {0, 0, 1, 5, 0}},
      {"timer of 125 seconds shows 2 minutes 5 seconds",
       L(10230, 0, {}, {0, 0, 125, 0, 0}),
       nullptr,
       &map,
       [](TFormEvCmdBase &f) {
         EXPECT_EQ(f.findChild<TDialEdit *>("EditMinutes")->value(), 2);
         EXPECT_EQ(f.findChild<TDialEdit *>("EditSeconds")->value(), 5);
         // 99 minutes and 59 seconds are stored as 99 * 60 + 59 = 5999 seconds, just as 125
         // seconds showed as 2 and 5.
         f.findChild<TDialEdit *>("EditMinutes")->setValue(99);
         f.findChild<TDialEdit *>("EditSeconds")->setValue(59);
       },
       {0, 0, 5999, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TZylEventScriptList target;
    L stored = c.line;
    stored.Indent = 2;
    target.Add(stored);
    TEvCmdContext ctx{&target};
    ctx.Troop = c.troop;
    ctx.Map = c.map;
    std::unique_ptr<TFormEvCmdPicker> picker;
    // A troop context gets the battle picker TFormEvCmdList2; the others get the map picker.
    if (c.troop)
      picker = std::make_unique<TFormEvCmdList2>(ctx);
    else
      picker = std::make_unique<TFormEvCmdList>(ctx);
    DriveDialog(c.drive);
    ASSERT_TRUE(picker->Edit());
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(*target.Line(0), L(c.line.Code, 0, {}, c.written));
  }
}

// Every dialog of a code opens over an empty script and writes the lines
// its model writes for a new command.
TEST_F(EvCmdDialogs, EveryDialogWritesItsModelsNewCommand) {
  TZylMonGroupItem troop(1);
  for (int32_t code : EvCmdModelCodes()) {
    SCOPED_TRACE(code);
    // These open a selector or the route editor instead of a dialog.
    if (code == 11330 || code == 11510 || code == 11550 || code == 13210)
      continue;
    // A code the map host refuses is treated as a battle command and gets a troop, so its dialog
    // has members to offer.
    const bool battle = !EvCommandAllowed(TEvHost::Map, code);
    TZylEventScriptList target;
    TEvCmdContext ctx{&target};
    if (battle)
      ctx.Troop = &troop;
    const TEvCmdDialogRunner *runner = FindEvCmdDialog(code);
    ASSERT_NE(runner, nullptr);
    // A picture dialog waits for its file.
    const std::string chosen = "pic1";
    bool needsFile = false;
    DriveDialog([&chosen, &needsFile](TFormEvCmdBase &form) {
      // A dialog whose OK starts disabled is taken to need a file; "pic1" is given through the
      // model and shown with Refresh before OK.
      needsFile = !form.Model().OkAllowed();
      if (needsFile) {
        form.Model().SetText(chosen);
        form.Refresh();
      }
    });
    ASSERT_TRUE((*runner)(nullptr, ctx));
    TZylEventScriptList expected;
    std::string why;
    // EvCmdNewLines builds the lines a new command of this code writes, passing the chosen file
    // only when one was needed.
    ASSERT_TRUE(EvCmdNewLines(code, {battle, false}, expected, why, needsFile ? &chosen : nullptr));
    ASSERT_EQ(target.Count(), expected.Count());
    EXPECT_EQ(*target.Line(0), *expected.Line(0));
  }
}
