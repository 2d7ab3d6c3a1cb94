#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "editor/EvCmdList.h"
#include "editor/EvCmdList2.h"

namespace {

using L = TZylEventScriptLine;

// Renders each line as code@indent joined by spaces, for example "12210@0 10@1 22210@0".
std::string Codes(const TZylEventScriptList &list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i)
    out += (i ? " " : "") + std::to_string(list.Line(i)->Code) + "@" +
           std::to_string(list.Line(i)->Indent);
  return out;
}

// Clicks a button once the picker's modal loop runs.
void ClickLater(TFormEvCmdPicker &picker, int page, int button) {
  // The nested zero-delay timer runs after the click has been handled; if the picker is still
  // shown, the click made nothing or its dialog was cancelled, and Cancel lets Insert return.
  QTimer::singleShot(0, &picker, [&picker, page, button] {
    picker.ButtonLists()[static_cast<size_t>(page)]->Button(button)->click();
    // A click that made nothing leaves the picker open: close it.
    QTimer::singleShot(0, &picker, [&picker] {
      if (picker.isVisible())
        picker.ButtonCancel->click();
    });
  });
}

// A stand-in dialog: writes its command with one parameter.
struct TFakeDialog {
  int32_t code;
  bool confirm;
  int *calls;
  // Counts the call and marks the database changed even when it cancels, so the picker's change
  // report can be checked after a cancelled dialog; when confirming, it replaces the target with
  // one line of code, indent 0 and parameter 7.
  bool operator()(QWidget *, TEvCmdContext &ctx) const {
    ++*calls;
    ctx.DatabaseChanged = true;
    if (!confirm)
      return false;
    ctx.TargetList->Clear();
    ctx.TargetList->Add(L(code, 0, {}, {7}));
    return true;
  }
};

} // namespace

TEST(EvCmdList, PagesCaptionsAndAvailability) {
  TZylEventScriptList target;
  TFormEvCmdList picker({&target});
  ASSERT_EQ(picker.PageControl1->count(), 3);
  EXPECT_EQ(picker.PageControl1->tabText(2), "3");
  for (TButtonList *list : {picker.ButtonList1, picker.ButtonList2, picker.ButtonList3})
    EXPECT_EQ(list->Count(), 30);
  EXPECT_EQ(picker.ButtonList1->Button(0)->text(), " 文章の表示...");
  EXPECT_EQ(picker.ButtonList2->Button(7)->text(), " 乗り物の乗降 ");
  EXPECT_EQ(picker.ButtonList3->Button(29)->text(), " タイトル画面に戻す ");
  // Commands without window can always be made; a dialog not yet there
  // cannot.
  EXPECT_TRUE(picker.ButtonList2->Button(7)->isEnabled());
  EXPECT_EQ(picker.ButtonList1->Button(6)->isEnabled(), FindEvCmdDialog(10220) != nullptr);

  TFormEvCmdList2 battle({&target});
  EXPECT_EQ(battle.ButtonList1->Count(), 30);
  EXPECT_EQ(battle.ButtonList1->Button(29)->text(), " 戦闘の中断 ");
  EXPECT_EQ(battle.ButtonList1->Button(12)->text(), " 敵キャラのHPの増減...");
}

TEST(EvCmdList, InsertRemembersTheButtonForTheRun) {
  TZylEventScriptList target;
  target.Add(L(10110, 4, "left over"));
  {
    TFormEvCmdList picker({&target});
    // Button 27 of page 1 writes 11340 over the leftover line and is remembered as 30 + 27 = 57.
    ClickLater(picker, 1, 27); // 11340, no window
    ASSERT_TRUE(picker.Insert());
    EXPECT_EQ(picker.ChosenCode(), 11340);
  }
  EXPECT_EQ(Codes(target), "11340@0");
  EXPECT_EQ(TFormEvCmdList::LastButton(), 30 + 27);
  {
    // The next picker opens on that page with that button focused; a
    // loop comes with its body.
    TFormEvCmdList picker({&target});
    QTimer::singleShot(0, &picker, [&picker] {
      EXPECT_EQ(picker.PageControl1->currentIndex(), 1);
      EXPECT_EQ(picker.focusWidget(), picker.ButtonList2->Button(27));
      // Button 22 of page 2 gives 60 + 22 = 82, and the loop's lines come with it: body end 10 at
      // indent 1 and closer 22210.
      picker.ButtonList3->Button(22)->click(); // 12210
    });
    ASSERT_TRUE(picker.Insert());
  }
  EXPECT_EQ(Codes(target), "12210@0 10@1 22210@0");
  EXPECT_EQ(TFormEvCmdList::LastButton(), 60 + 22);
  // The battle picker keeps its own position.
  TFormEvCmdList2 battle({&target});
  // The battle picker remembers 29 on its own, while the map picker's 82 stays.
  ClickLater(battle, 0, 29);
  ASSERT_TRUE(battle.Insert());
  EXPECT_EQ(Codes(target), "13410@0");
  EXPECT_EQ(TFormEvCmdList2::LastButton(), 29);
  EXPECT_EQ(TFormEvCmdList::LastButton(), 82);
}

TEST(EvCmdList, DialogsRunThroughTheRegistry) {
  int calls = 0;
  RegisterEvCmdDialog(10220, TFakeDialog{10220, true, &calls});
  RegisterEvCmdDialog(13110, TFakeDialog{13110, false, &calls});
  TZylEventScriptList target;
  {
    TFormEvCmdList picker({&target});
    EXPECT_TRUE(picker.ButtonList1->Button(6)->isEnabled());
    ClickLater(picker, 0, 6);
    ASSERT_TRUE(picker.Insert());
    EXPECT_EQ(picker.ChosenCode(), 10220);
    EXPECT_TRUE(picker.DatabaseChanged());
  }
  EXPECT_EQ(Codes(target), "10220@0");
  {
    // A cancelled dialog leaves the picker open; closing it makes nothing
    // but still reports the database change.
    TFormEvCmdList2 picker({&target});
    ClickLater(picker, 0, 12);
    EXPECT_FALSE(picker.Insert());
    EXPECT_EQ(picker.ChosenCode(), 0);
    EXPECT_TRUE(picker.DatabaseChanged());
  }
  EXPECT_EQ(calls, 2);

  // Edit dispatches on the first code, within the picker's own set.
  struct Case {
    const char *what;
    bool battle;
    std::vector<L> lines;
    bool edited;
    std::string after;
  } cases[] = {
      {"dialog", false, {L(10220, 2, {}, {1})}, true, "10220@0"},
      {"loop keeps its body",
       false,
       {L(12210, 2), L(12220, 3), L(10, 3), L(22210, 2)},
       true,
       "12210@0 12220@1 10@1 22210@0"},
      {"body end", false, {L(10, 1)}, false, "10@1"},
      {"sub-line", false, {L(20140, 0, "A", {0}), L(10, 1)}, false, "20140@0 10@1"},
      {"end line", false, {L(0, 0)}, false, "0@0"},
      {"battle command in a map", false, {L(13410, 0)}, false, "13410@0"},
      {"map command in a battle", true, {L(10230, 0)}, false, "10230@0"},
      {"battle command", true, {L(13410, 1)}, true, "13410@0"},
      {"no dialog", false, {L(10710, 0)}, false, "10710@0"},
      {"malformed block",
       false,
       {L(10220, 0), L(10110, 1), L(10, 1)},
       false,
       "10220@0 10110@1 10@1"},
  };
  // A code whose dialog is missing edits nothing.
  RegisterEvCmdDialog(10710, {});
  // Edited blocks come back at indent 0, and inner lines keep their depth relative to the head:
  // 12210@2 and 12220@3 become 12210@0 and 12220@1.
  for (auto &c : cases) {
    TZylEventScriptList lines;
    for (const L &l : c.lines)
      lines.Add(l);
    const int before = calls;
    bool edited;
    if (c.battle)
      edited = TFormEvCmdList2({&lines}).Edit();
    else
      edited = TFormEvCmdList({&lines}).Edit();
    EXPECT_EQ(edited, c.edited) << c.what;
    EXPECT_EQ(Codes(lines), c.after) << c.what;
    if (!c.edited) {
      EXPECT_EQ(calls, before) << c.what;
    }
  }
  RegisterEvCmdDialog(10220, {});
  RegisterEvCmdDialog(13110, {});
  EXPECT_EQ(FindEvCmdDialog(10220), nullptr);
}
