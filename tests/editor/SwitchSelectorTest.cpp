/*
 * Tests for the switch and variable selector dialogs and the maximum-count dialog, driven through
 * real Qt widgets with simulated keys, clicks and clipboard text. The fixture gives each test a
 * 45-record switch table named s1 to s45 and resets the remembered last choices, which are global
 * and would otherwise leak between tests. A test opens a selector on an ID, then checks its page
 * list, ID list, name edit and what reaches the table. The modal count dialog is answered by a
 * zero-delay timer queued before the click that opens it, because the modal call does not return
 * until the dialog closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "data/database/ZD_Switch.h"
#include "data/database/ZD_Variable.h"
#include "project/forms/DataMaxChg.h"
#include "project/forms/SelSwitch.h"
#include "project/forms/SelVariable.h"
#include "widgets/ZylBase.h"

namespace {

// Copies each row's text in order, so a whole list can be compared with one QStringList.
QStringList Lines(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->item(i)->text();
  return out;
}

// SetCount makes the records; each is named after its own ID, so the tests expect s1 to sN.
TZylSwitch Switches(int n) {
  TZylSwitch t;
  t.SetCount(n);
  for (int i = 0; i < t.Count(); ++i)
    t.Item(i)->Name = "s" + std::to_string(t.Item(i)->ID);
  return t;
}

// Answers the next modal maximum-count dialog: checks its preset, then
// types value (or leaves it) and presses OK or Cancel.
void AnswerMaxDialog(int expectPreset, int value, bool ok) {
  // The zero-delay timer fires inside the modal dialog's event loop, so this must be called before
  // the code that runs the dialog. ASSERT_NE there only leaves the lambda.
  QTimer::singleShot(0, [=] {
    auto *d = qobject_cast<TFormDataMaxChange *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("最大数の変更"));
    EXPECT_EQ(d->DialEdit1->value(), expectPreset);
    EXPECT_EQ(d->DialEdit1->maximum(), 5000);
    // A value of 0 leaves the preset; otherwise selectAll makes the typed digits replace it rather
    // than append.
    if (value > 0) {
      d->DialEdit1->selectAll();
      QTest::keyClicks(d->DialEdit1, QString::number(value));
    }
    (ok ? d->ButtonOk : d->ButtonCancel)->click();
  });
}

class SwitchSelector : public ::testing::Test {
protected:
  void SetUp() override {
    LastChosenSwitch() = 1;
    LastChosenVariable() = 1;
  }
  // ID is set before show so the dialog opens on it; processEvents lets the show finish before the
  // checks.
  void Open(TFormSelIdBase &s, int32_t id) {
    s.ID = id;
    s.show();
    QApplication::processEvents();
  }
  // 45 records make three pages: 1 to 20, 21 to 40 and 41 to 45.
  TZylSwitch table = Switches(45);
};

} // namespace

TEST_F(SwitchSelector, MaxCountDialogReturnsTheTypedNumber) {
  QWidget owner;
  const struct {
    int preset, typed;
    bool ok, result;
    int after;
  } cases[] = {
      {45, 30, true, true, 30},
      {45, 30, false, false, 45},
      {45, 0, true, true, 45}, // untouched
      {0, 0, true, true, 0},   // a count outside 1..5000 comes back as it was
  };
  for (const auto &c : cases) {
    int n = c.preset;
    // The dialog shows the count clamped to 1..5000, so a preset of 0 appears as 1, yet with
    // nothing typed n comes back unchanged.
    AnswerMaxDialog(std::clamp(c.preset, 1, 5000), c.typed, c.ok);
    EXPECT_EQ(TFormDataMaxChange::Execute(&owner, 14, 32, n), c.result) << c.preset << c.typed;
    EXPECT_EQ(n, c.after) << c.preset << " " << c.typed;
  }
}

TEST_F(SwitchSelector, PagesAndF4F5CrossPages) {
  TFormSelSwitch s(table);
  Open(s, 20);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("スイッチ"));
  EXPECT_EQ(Lines(s.ListBoxPage),
            (QStringList{"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0045 ]"}));
  EXPECT_EQ(s.ListBoxPage->currentRow(), 0);
  EXPECT_EQ(s.ListBoxID->currentItem()->text(), QStringLiteral("0020:s20"));
  EXPECT_EQ(s.LabelID->text(), QStringLiteral("0020:"));
  EXPECT_EQ(s.EditName->text(), QStringLiteral("s20"));

  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  // F5 crosses from 20 to the next page's first ID, 21; Ctrl+F4 goes back to 20 on page 0.
  QTest::keyClick(&s, Qt::Key_F5);
  EXPECT_EQ(s.ID, 21);
  EXPECT_EQ(s.ListBoxPage->currentRow(), 1);
  EXPECT_EQ(s.ListBoxID->count(), 20);
  EXPECT_EQ(s.ListBoxID->item(0)->text(), QStringLiteral("0021:s21"));
  EXPECT_EQ(s.ListBoxID->currentRow(), 0);
  QTest::keyClick(&s, Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(s.ID, 20);
  EXPECT_EQ(s.ListBoxPage->currentRow(), 0);
  // The ends stay put.
  s.SelectID(45);
  QTest::keyClick(&s, Qt::Key_F5, Qt::ControlModifier);
  EXPECT_EQ(s.ID, 45);
  s.SelectID(1);
  QTest::keyClick(&s, Qt::Key_F4);
  EXPECT_EQ(s.ID, 1);

  // Choosing a page selects its first ID; OK remembers the choice.
  s.ListBoxPage->setCurrentRow(2);
  EXPECT_EQ(s.ID, 41);
  EXPECT_EQ(Lines(s.ListBoxID).size(), 5);
  s.ButtonOk->click();
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(LastChosenSwitch(), 41);
  EXPECT_EQ(LastChosenVariable(), 1);
  // Nothing was renamed, so the table reports no change.
  EXPECT_FALSE(s.DataBaseChanged());
}

TEST_F(SwitchSelector, OpensAtTheCallersValueElseTheLastChosen) {
  const struct {
    int32_t caller, last, expect;
  } cases[] = {
      {7, 33, 7},  // the caller's value wins
      {0, 33, 33}, // none: the last chosen
      {0, 99, 1},  // a last chosen that no longer exists: the first
  };
  for (const auto &c : cases) {
    LastChosenSwitch() = c.last;
    TFormSelSwitch s(table);
    Open(s, c.caller);
    EXPECT_EQ(s.ID, c.expect) << c.caller << " " << c.last;
    // %.4d pads to four digits to match the row prefix, such as "0007".
    EXPECT_EQ(s.ListBoxID->currentItem()->text().left(4), QString::asprintf("%.4d", c.expect));
  }
  // A caller's ID that no record has is kept while the user picks nothing.
  TFormSelSwitch s(table);
  // 77 is past the last record: the last page is shown, no row is current, the name edit is
  // disabled, and OK returns 77 without growing the table.
  Open(s, 77);
  EXPECT_EQ(s.ListBoxPage->currentRow(), 2);
  EXPECT_EQ(s.ListBoxID->currentItem(), nullptr);
  EXPECT_FALSE(s.EditName->isEnabled());
  s.ButtonOk->click();
  EXPECT_EQ(s.ID, 77);
  EXPECT_EQ(table.Count(), 45);
}

TEST_F(SwitchSelector, RenamesReachTheTableOnlyThroughApplyOrOk) {
  const auto before = table.SaveToBytes();
  {
    // Renamed, then cancelled without Apply: nothing changes.
    TFormSelSwitch s(table);
    Open(s, 3);
    // The cursor sits at the end, so typing appends to "s3".
    QTest::keyClicks(s.EditName, "X");
    EXPECT_EQ(s.ListBoxID->currentItem()->text(), QStringLiteral("0003:s3X"));
    EXPECT_TRUE(s.ButtonApply->isEnabled());
    s.ButtonCancel->click();
    EXPECT_FALSE(s.DataBaseChanged());
    EXPECT_EQ(table.SaveToBytes(), before);
  }
  {
    // Applied, then cancelled: the table keeps the rename and says so.
    TFormSelSwitch s(table);
    Open(s, 3);
    s.EditName->selectAll();
    // sendKeyEvent carries the text directly, since Japanese characters cannot be typed as plain
    // key codes; it replaces the selected name.
    QTest::sendKeyEvent(QTest::Click, s.EditName, Qt::Key_unknown, QStringLiteral("ドア"),
                        Qt::NoModifier);
    s.ButtonApply->click();
    EXPECT_FALSE(s.ButtonApply->isEnabled());
    s.ButtonCancel->click();
    EXPECT_EQ(s.result(), QDialog::Rejected);
    EXPECT_TRUE(s.DataBaseChanged());
    // Names are stored as Shift JIS; FromSjis turns them back into Qt text for comparison.
    EXPECT_EQ(FromSjis(table.FindItem(3)->Name), QStringLiteral("ドア"));
  }
  {
    // OK commits what was not applied yet.
    TFormSelSwitch s(table);
    Open(s, 4);
    s.ClearName();
    s.ButtonOk->click();
    EXPECT_TRUE(s.DataBaseChanged());
    EXPECT_EQ(table.FindItem(4)->Name, "");
  }
  {
    // Opening and OK untouched changes nothing, even with a name Qt cannot
    // show.
    table.FindItem(5)->Name = std::string("\x81\xff", 2);
    const auto stored = table.SaveToBytes();
    TFormSelSwitch s(table);
    Open(s, 5);
    s.ButtonOk->click();
    EXPECT_FALSE(s.DataBaseChanged());
    EXPECT_EQ(table.SaveToBytes(), stored);
  }
}

TEST_F(SwitchSelector, ClipboardCarriesNamesAsText) {
  TFormSelSwitch s(table);
  Open(s, 2);
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  s.ListBoxID->setFocus();
  // Ctrl+C copies only the name, without the "0002:" prefix.
  QTest::keyClick(s.ListBoxID, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("s2"));
  s.SelectID(6);
  QTest::keyClick(s.ListBoxID, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s.ListBoxID->currentItem()->text(), QStringLiteral("0006:s2"));
  EXPECT_EQ(s.EditName->text(), QStringLiteral("s2"));
  // Only the first line of a longer text becomes the name.
  QApplication::clipboard()->setText(QStringLiteral("門\r\nsecond line"));
  s.SelectID(7);
  // The menu action does the same as Ctrl+V.
  s.Menu_Paste->trigger();
  EXPECT_EQ(s.ListBoxID->currentItem()->text(), QStringLiteral("0007:門"));
  s.SelectID(8);
  // Delete clears the selected record's name and enables Apply.
  QTest::keyClick(s.ListBoxID, Qt::Key_Delete);
  EXPECT_EQ(s.ListBoxID->currentItem()->text(), QStringLiteral("0008:"));
  EXPECT_TRUE(s.ButtonApply->isEnabled());
  s.ButtonOk->click();
  EXPECT_EQ(table.FindItem(6)->Name, "s2");
  EXPECT_EQ(FromSjis(table.FindItem(7)->Name), QStringLiteral("門"));
  EXPECT_EQ(table.FindItem(8)->Name, "");
}

TEST_F(SwitchSelector, MaximumCountLowersThenRaises) {
  {
    TFormSelSwitch s(table);
    Open(s, 40);
    // The dialog presets the current count, 45; typing 30 lowers it.
    AnswerMaxDialog(45, 30, true);
    s.ButtonMax->click();
    EXPECT_EQ(Lines(s.ListBoxPage), (QStringList{"[ 0001 - 0020 ]", "[ 0021 - 0030 ]"}));
    // The chosen ID 40 no longer fits, so the selection falls to the last remaining ID.
    EXPECT_EQ(s.ID, 30); // the chosen ID went: the last one
    // The table keeps its 45 records until Apply or OK.
    EXPECT_EQ(table.Count(), 45);
    s.ButtonApply->click();
    EXPECT_TRUE(s.DataBaseChanged());
    ASSERT_EQ(table.Count(), 30);
    EXPECT_EQ(table.Find(31), nullptr);
    s.ButtonCancel->click();
  }
  {
    TFormSelSwitch s(table);
    Open(s, 30);
    // Raising the count back adds empty records 31 to 45 and keeps the names of the existing ones.
    AnswerMaxDialog(30, 45, true);
    s.ButtonMax->click();
    EXPECT_EQ(s.ID, 30);
    s.ButtonOk->click();
    ASSERT_EQ(table.Count(), 45);
    for (int32_t id = 31; id <= 45; ++id)
      EXPECT_EQ(table.FindItem(id)->Name, "") << id;
    EXPECT_EQ(table.FindItem(30)->Name, "s30");
  }
  {
    // Cancelling the count dialog changes nothing.
    TFormSelSwitch s(table);
    Open(s, 1);
    // Cancel leaves the three pages, and Apply stays disabled.
    AnswerMaxDialog(45, 10, false);
    s.ButtonMax->click();
    EXPECT_EQ(s.ListBoxPage->count(), 3);
    EXPECT_FALSE(s.ButtonApply->isEnabled());
  }
}

TEST_F(SwitchSelector, TableWithGapsShowsAndReturnsItsIds) {
  TZylVariable vars;
  for (int32_t id : {1, 2, 5, 9, 30})
    vars.FindOrCreateItem(id)->Name = "v" + std::to_string(id);
  TFormSelVariable s(vars);
  Open(s, 9);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("変数"));
  // The one page label runs to the highest ID, 30, though only five IDs exist.
  EXPECT_EQ(Lines(s.ListBoxPage), QStringList{"[ 0001 - 0030 ]"});
  EXPECT_EQ(Lines(s.ListBoxID),
            (QStringList{"0001:v1", "0002:v2", "0005:v5", "0009:v9", "0030:v30"}));
  // Rows hold only existing IDs, so ID 9 is row 3.
  EXPECT_EQ(s.ListBoxID->currentRow(), 3);
  s.ListBoxID->setCurrentRow(2);
  EXPECT_EQ(s.ID, 5);
  // SelectNext moves by row, skipping the gaps: 5, then 9, then 30.
  s.SelectNext();
  s.SelectNext();
  EXPECT_EQ(s.ID, 30);
  s.EditName->selectAll();
  QTest::keyClicks(s.EditName, "gold");
  s.ButtonOk->click();
  EXPECT_EQ(LastChosenVariable(), 30);
  EXPECT_EQ(LastChosenSwitch(), 1);
  EXPECT_EQ(vars.FindItem(30)->Name, "gold");
  EXPECT_EQ(vars.Count(), 5); // gaps stay
  EXPECT_EQ(vars.FindItem(9)->Name, "v9");
}

TEST_F(SwitchSelector, HelpOpensItsPage) {
  QString page;
  // The hook captures the page name instead of opening help; it is cleared afterwards so later
  // tests are unaffected.
  SetHelpHook([&](const QString &p) { page = p; });
  TFormSelSwitch s(table);
  Open(s, 1);
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  QTest::keyClick(&s, Qt::Key_F1);
  SetHelpHook({});
  EXPECT_EQ(page, QStringLiteral("switch.html"));
}
