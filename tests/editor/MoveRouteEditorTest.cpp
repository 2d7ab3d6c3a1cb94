/*
 * Exercises the move-route editor dialog through its own widgets, the way a user would. Each test
 * opens a TFormEDMoveRoute in command mode through the fixture's Open, or in page mode through
 * PrepareMoveRoutePage. It then drives the buttons, the command list, the menu actions and the
 * modal selectors, and reads the result back with StoreMoveRouteCommand or StoreMoveRoutePage. The
 * fixture resets the process-wide remembered choices in MoveRouteDefaults and records message
 * boxes in messages, so refusals can be counted without blocking. Modal selectors are answered by
 * QTimer::singleShot(0) callbacks queued before the click that opens them, because the click does
 * not return until the selector closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/ZD_Event.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_Switch.h"
#include "editor/ED_MoveRoute.h"
#include "editor/SystemClipboard.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelSwitch.h"
#include "widgets/ButtonList.h"

namespace {

// Collects every row's text, including the trailing "◇" end row that the list shows after the last
// command.
QStringList Lines(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->item(i)->text();
  return out;
}

// Puts the four header values before the raw route words. For example, target 10001, frequency 8
// and route {2} give Params {10001, 8, 1, 0, 2}.
TZylEventScriptLine MoveLine(int32_t target, int32_t frequency, std::vector<int32_t> route) {
  std::vector<int32_t> params = {target, frequency, 1, 0};
  params.insert(params.end(), route.begin(), route.end());
  return TZylEventScriptLine(11330, 0, {}, params);
}

class MoveRouteEditor : public ::testing::Test {
protected:
  void SetUp() override {
    // The remembered choices are shared by every form, so resetting them keeps one test's OK from
    // changing the next test's starting values.
    MoveRouteDefaults() = TMoveRouteDefaults();
    // Answers every message box with Ok and keeps its text, so a test can count how many refusals
    // it got.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      messages << text;
      return QMessageBox::Ok;
    });
    // Event 3 exists on the map under this name, so a target of 3 is shown as "Guard".
    map.Events.FindOrCreateItem(3)->Name = "Guard";
    switches.SetCount(20);
  }
  void TearDown() override {
    // The hooks capture this fixture, which is destroyed after the test, so they are cleared here.
    SetMessageHook({});
    SetHelpHook({});
    SetZylClipboard(nullptr);
  }
  // A command-mode window on line, shown.
  void Open(TFormEDMoveRoute &form, const TZylEventScriptLine &line) {
    form.Map = &map;
    form.EventID = 3;
    form.EventName = "Guard";
    form.Switches = &switches;
    // A failed ASSERT here returns only from Open, not from the test that called it.
    ASSERT_TRUE(PrepareMoveRouteCommand(form, line));
    form.show();
    QApplication::processEvents();
  }
  void Click(TFormEDMoveRoute &form, int button) { form.ButtonList1->Button(button)->click(); }

  TZylMap map;
  TZylSwitch switches;
  QStringList messages;
};

} // namespace

TEST_F(MoveRouteEditor, ClicksInsertBeforeTheCursorLine) {
  TFormEDMoveRoute form;
  Open(form, MoveLine(10001, 8, {}));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("移動ルートの設定"));
  EXPECT_EQ(form.ButtonList1->Count(), 43);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  for (int i = 0; i < 3; ++i)
    Click(form, 0);
  // Each click inserts above the cursor row and then moves the cursor down with the row it was on.
  // Three clicks starting on row 0 leave the cursor on the end row, row 3.
  EXPECT_EQ(Lines(form.ListBox1), (QStringList{"◇上に移動", "◇上に移動", "◇上に移動", "◇"}));
  EXPECT_EQ(form.ListBox1->currentRow(), 3);

  // On the second command: the new one goes second, the cursor stays on
  // the command that was second.
  form.ListBox1->setCurrentRow(1);
  EXPECT_TRUE(form.ButtonDelete->isEnabled());
  Click(form, 12);                           // 移動速度アップ
  Click(form, TMoveRouteEdit::kButtonCount); // the empty button
  // Inserting at row 1 pushes the old second command to row 2, and the empty button adds no row.
  EXPECT_EQ(Lines(form.ListBox1),
            (QStringList{"◇上に移動", "◇移動速度アップ", "◇上に移動", "◇上に移動", "◇"}));
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  // The editor's cursor follows the list's current row.
  EXPECT_EQ(form.Edit().Cursor(), 2);

  form.ButtonDelete->click();
  EXPECT_EQ(Lines(form.ListBox1), (QStringList{"◇上に移動", "◇移動速度アップ", "◇上に移動", "◇"}));
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  form.ButtonDeleteAll->click();
  EXPECT_EQ(Lines(form.ListBox1), QStringList{"◇"});
  EXPECT_FALSE(form.ButtonDelete->isEnabled());
  EXPECT_FALSE(form.ButtonDeleteAll->isEnabled());
}

TEST_F(MoveRouteEditor, TwoHundredCommandsDisableEveryButton) {
  TFormEDMoveRoute form;
  // Both pickers are supplied, so the loops can expect every button, including the selector
  // buttons, to be enabled.
  form.PickGraphic = [](std::string &, int32_t &) { return true; };
  form.PickSound = [](TZylMoveRouteItem &) { return true; };
  Open(form, MoveLine(10001, 8, {}));
  for (int i = 0; i < 199; ++i)
    Click(form, 1);
  for (int i = 0; i <= TMoveRouteEdit::kButtonCount; ++i)
    EXPECT_TRUE(form.ButtonList1->Button(i)->isEnabled()) << i;
  // This is the 200th command, which reaches the limit and disables every button up to and
  // including the empty one.
  Click(form, 1);
  EXPECT_EQ(form.Edit().Count(), 200);
  for (int i = 0; i <= TMoveRouteEdit::kButtonCount; ++i)
    EXPECT_FALSE(form.ButtonList1->Button(i)->isEnabled()) << i;
  form.ButtonDelete->click(); // on the end line: nothing
  form.ListBox1->setCurrentRow(0);
  // Deleting one command brings the count back to 199, which enables the buttons again.
  form.ButtonDelete->click();
  EXPECT_TRUE(form.ButtonList1->Button(0)->isEnabled());
}

// Opening a line and pressing OK without changes must return identical Params. This includes a
// target that is not on this map, shown as "0012:?", and a frequency of 11 that is kept as it is.
TEST_F(MoveRouteEditor, UnchangedOkKeepsTheLineAndAForeignTarget) {
  const struct {
    const char *name;
    int32_t target, frequency;
    QString shown;
  } cases[] = {
      {"hero", 10001, 8, "主人公"},
      {"map event", 3, 5, "Guard"},
      {"event not on this map", 12, 3, "0012:?"},
      {"frequency out of range", 10004, 11, "飛行船"},
  };
  // Round-tripping these exact words checks that reading and writing the route loses nothing,
  // including the text words.
  const std::vector<int32_t> route = {0, 34, 2, 'A', 'b', 4, 32, 7, 35, 0, 100, 100, 50};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const TZylEventScriptLine line = MoveLine(c.target, c.frequency, route);
    TFormEDMoveRoute form;
    Open(form, line);
    EXPECT_EQ(form.ComboBox1->currentText(), c.shown);
    EXPECT_EQ(Lines(form.ListBox1),
              (QStringList{"◇上に移動", "◇変更：Ab-5", "◇スイッチ[0007]をON", "◇効果音：", "◇"}));
    form.ButtonOk->click();
    TZylEventScriptLine out = line;
    StoreMoveRouteCommand(form, out);
    EXPECT_EQ(out.Params, line.Params);
  }
}

TEST_F(MoveRouteEditor, DamagedRouteRefusesToOpen) {
  TZylEventScriptLine line = MoveLine(10001, 8, {0, 34, 9, 'A'});
  const TZylEventScriptLine before = line;
  // changed starts as true to show that a refusal writes false into it.
  bool changed = true;
  TMoveRouteCommandContext context;
  // The route does not load, so the call returns false after one message and leaves Params
  // untouched.
  EXPECT_FALSE(EditMoveRouteCommand(line, context, changed, nullptr));
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(line.Params, before.Params);
  EXPECT_FALSE(changed);
}

TEST_F(MoveRouteEditor, NewCommandTakesTheRememberedChoices) {
  {
    TFormEDMoveRoute form;
    Open(form, TZylEventScriptLine(11330, 0));
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("主人公"));
    // With fresh defaults, the first command opens on radio index 7. Page mode maps frequency 4 to
    // index 3, so a frequency is its radio index plus one.
    EXPECT_TRUE(form.RadioButtons[7]->isChecked());
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    form.ComboBox1->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, so the test emits it to stand for a user's choice.
    emit form.ComboBox1->activated(5);
    form.RadioButtons[2]->click();
    form.ButtonOk->click();
    TZylEventScriptLine out(11330, 0);
    StoreMoveRouteCommand(form, out);
    // Combo index 5 is Guard, and radio index 2 is frequency 3, which gives the first two words
    // {3, 3}.
    EXPECT_EQ(out.Params, (std::vector<int32_t>{3, 3, 0, 0}));
  }
  {
    // Cancel remembers nothing.
    TFormEDMoveRoute form;
    Open(form, TZylEventScriptLine(11330, 0));
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("Guard"));
    EXPECT_TRUE(form.RadioButtons[2]->isChecked());
    form.ComboBox1->setCurrentIndex(1);
    emit form.ComboBox1->activated(1);
    form.ButtonCancel->click();
  }
  TFormEDMoveRoute form;
  Open(form, TZylEventScriptLine(11330, 0));
  // The target comes from the OK in the first block, not from index 1, which was chosen before
  // Cancel.
  EXPECT_EQ(form.Target, 3);
}

TEST_F(MoveRouteEditor, CopyAndPasteBetweenTwoRoutes) {
  TSystemClipboardScope clipboard;
  TFormEDMoveRoute a, b;
  a.PickGraphic = [](std::string &name, int32_t &index) {
    EXPECT_EQ(name, "Start");
    name = "Villager";
    index = 6;
    return true;
  };
  a.DefaultGraphicName = "Start";
  Open(a, MoveLine(10001, 8, {}));
  Click(a, 40);
  // A picked graphic becomes the remembered default as soon as the command is added.
  EXPECT_EQ(MoveRouteDefaults().GraphicName, "Villager");
  a.ListBox1->setCurrentRow(0);
  a.UpdateMenu();
  EXPECT_TRUE(a.Menu_DataCopy->isEnabled());
  a.CopyCommand();
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat("application/x-tavrel-567"));

  Open(b, MoveLine(10001, 8, {2}));
  b.UpdateMenu();
  EXPECT_TRUE(b.Menu_DataPaste->isEnabled());
  b.ListBox1->setCurrentRow(0);
  b.PasteCommand();
  // The pasted command goes above row 0. The label shows the index plus one, so stored index 6
  // appears as "-7".
  EXPECT_EQ(Lines(b.ListBox1), (QStringList{"◇変更：Villager-7", "◇下に移動", "◇"}));
  EXPECT_EQ(b.Edit().Route().Command(0)->GraphicIndex, 6);

  // Cut moves it; a damaged block pastes nothing.
  b.ListBox1->setCurrentRow(1);
  b.CutCommand();
  EXPECT_EQ(Lines(b.ListBox1), (QStringList{"◇変更：Villager-7", "◇"}));
  // This block does not decode, so the paste adds nothing and shows one message.
  ZylClipboard().SetData(cfMoveCommands, {9, 0, 0, 0, 2});
  b.PasteCommand();
  EXPECT_EQ(b.Edit().Count(), 1);
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(MoveRouteEditor, PasteIsRefusedAtTwoHundred) {
  TFormEDMoveRoute form;
  std::vector<int32_t> route(200, 1);
  Open(form, MoveLine(10001, 8, route));
  ZylClipboard().SetData(cfMoveCommands, TMoveRouteEdit::EncodeBlock(TZylMoveRouteItem()));
  form.PasteCommand();
  EXPECT_EQ(form.Edit().Count(), 200);
  // The list holds the 200 commands plus the end row.
  EXPECT_EQ(form.ListBox1->count(), 201);
  EXPECT_EQ(messages.size(), 1);
}

TEST_F(MoveRouteEditor, SwitchSelectorChoiceAndDatabaseChangeOnCancel) {
  TFormEDMoveRoute form;
  Open(form, MoveLine(10001, 8, {}));
  // Button 38 opens the switch selector on ID 1, and the reply picks ID 4.
  QTimer::singleShot(0, [] {
    auto *s = qobject_cast<TFormSelSwitch *>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ID, 1);
    s->SelectID(4);
    s->ButtonOk->click();
  });
  Click(form, 38);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("◇スイッチ[0004]をON"));
  // Choosing a switch without renaming it leaves the database unchanged.
  EXPECT_FALSE(form.DataBaseChanged());

  QTimer::singleShot(0, [] {
    auto *s = qobject_cast<TFormSelSwitch *>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    // The selector reopens on the last switch chosen.
    EXPECT_EQ(s->ID, 4); // remembered
    s->EditName->setText("door");
    emit s->EditName->textEdited("door");
    // Apply writes the new name before Cancel. Cancel then adds no command, but the database
    // change stays.
    s->Apply();
    s->ButtonCancel->click();
  });
  Click(form, 39);
  EXPECT_EQ(form.Edit().Count(), 1);
  EXPECT_TRUE(form.DataBaseChanged());
  EXPECT_EQ(switches.Find(4)->Name, "door");
}

TEST_F(MoveRouteEditor, SelectorButtonsWithoutASelectorStayDisabled) {
  TFormEDMoveRoute form;
  // The form is shown without Open, and without switches or a graphic picker.
  form.Switches = nullptr;
  form.PickGraphic = nullptr;
  form.show();
  QApplication::processEvents();
  for (int b : {38, 39, 40, 41})
    EXPECT_FALSE(form.ButtonList1->Button(b)->isEnabled()) << b;
  // Button 37 remains enabled, which shows that only the selector buttons were disabled.
  EXPECT_TRUE(form.ButtonList1->Button(37)->isEnabled());
}

TEST_F(MoveRouteEditor, GraphicComesFromTheCharacterSelectorAndIsRemembered) {
  TFormEDMoveRoute form;
  form.DefaultGraphicName = "Hero";
  form.DefaultGraphicIndex = 2;
  Open(form, MoveLine(10001, 8, {}));
  // Queues a reply for the next character selector, which opens on the form's default graphic and
  // sets index 5.
  auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto *s = qobject_cast<TFormSelChar *>(QApplication::activeModalWidget());
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->windowTitle(), QStringLiteral("グラフィック変更"));
      EXPECT_EQ(s->Name(), "Hero");
      s->Index = 5;
      (ok ? s->ButtonOk : s->ButtonCancel)->click();
    });
  };
  answer(false);
  Click(form, 40);
  // A cancelled selector adds no command.
  EXPECT_EQ(form.Edit().Count(), 0);
  answer(true);
  Click(form, 40);
  EXPECT_EQ(Lines(form.ListBox1), (QStringList{"◇変更：Hero-6", "◇"}));
  EXPECT_EQ(MoveRouteDefaults().GraphicName, "Hero");
  // The accepted choice, Hero with index 5, is shown as "Hero-6" and becomes the remembered
  // default.
  EXPECT_EQ(MoveRouteDefaults().GraphicIndex, 5);
}

TEST_F(MoveRouteEditor, PageModeRoundTripAndHelp) {
  TZylEventPageItem page(1);
  page.CharSetName = "Hero";
  page.CharIndex = 2;
  page.MoveFrequency = 4;
  page.MoveRoute.SetFromBytes(std::vector<uint8_t>{0, 1, 33, 2});
  page.MoveRoute.Repeat = 0;
  // These bytes are captured after loading, to compare with the page after the round trip.
  const std::vector<uint8_t> bytes = page.MoveRoute.GetBytes();

  QString help;
  SetHelpHook([&](const QString &p) { help = p; });
  {
    TFormEDMoveRoute form;
    PrepareMoveRoutePage(form, page);
    form.show();
    QApplication::processEvents();
    // In page mode the target is fixed to this event, so the combo box is disabled.
    EXPECT_FALSE(form.ComboBox1->isEnabled());
    EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("このイベント"));
    EXPECT_EQ(form.DefaultGraphicName, "Hero");
    EXPECT_EQ(form.DefaultGraphicIndex, 2);
    EXPECT_TRUE(form.RadioButtons[3]->isChecked());
    EXPECT_FALSE(form.CheckBox1->isChecked());
    form.ButtonHelp->click();
    EXPECT_EQ(help, QStringLiteral("moveroute.html"));
    form.ButtonOk->click();
    StoreMoveRoutePage(form, page);
    EXPECT_EQ(page.MoveRoute.GetBytes(), bytes);
    EXPECT_EQ(page.MoveRoute.Repeat, 0);
    EXPECT_EQ(page.MoveFrequency, 4);
    // Page mode leaves the remembered target alone.
    EXPECT_EQ(MoveRouteDefaults().Target, 10001);
  }
  TFormEDMoveRoute form;
  Open(form, MoveLine(10001, 8, {}));
  // In command mode, F1 opens a different help page from the page-mode Help button.
  QTest::keyClick(&form, Qt::Key_F1);
  EXPECT_EQ(help, QStringLiteral("moveroute-command.html"));
}
