/*
 * Drives the event script list editor through real mouse and key events on shown windows, checking
 * each edit as the code@indent string that Show builds from the host's script. Every test starts
 * from the seven-line Fixture opened in a map host over a reset database, and further hosts are
 * opened the same way with their own scripts. Clicks land through At, which turns a line number
 * into a viewport point from TopIndex and LineHeight, so it only works for lines on screen.
 * Problems runs CheckEvScript, so a test can require an edited script to stay well formed by
 * expecting an empty string.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "data/database/ZD_DataBase.h"
#include "editor/EvCmdList.h"
#include "editor/ScriptListHost.h"
#include "editor/SystemClipboard.h"

namespace {

using L = TZylEventScriptLine;

// Builds a line with the parameter count that the command table gives for code, then sets the
// listed parameters; code must be in the table, since the lookup result is dereferenced.
L Cmd(int32_t code, int32_t indent, std::initializer_list<std::pair<int, int32_t>> params = {},
      std::string str = {}) {
  L line(code, indent, std::move(str));
  line.SetParamCount(FindEvCommand(code)->ParamCount);
  for (auto [i, v] : params)
    line.SetParam(i, v);
  return line;
}

std::string Show(const TZylEventScriptList &list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i)
    out += (i ? " " : "") + std::to_string(list.Line(i)->Code) + "@" +
           std::to_string(list.Line(i)->Indent);
  return out;
}

//  0 wait
//  1 branch (no else)
//  2   board vehicle
//  3   10
//  4 branch end
//  5 board vehicle
//  6 end
TZylEventScriptList Fixture() {
  TZylEventScriptList s;
  for (const L &l : {Cmd(11410, 0, {{0, 10}}), Cmd(12010, 0), Cmd(10840, 1), L(10, 1),
                     L(evBranchEnd, 0), Cmd(10840, 0), L(0, 0)})
    s.Add(l);
  return s;
}

class ScriptListTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Reset();
    Open(host, Fixture());
  }
  void Open(TFormScriptListHost &form, const TZylEventScriptList &script,
            TEvHost kind = TEvHost::Map) {
    TScriptListContext ctx;
    ctx.Host = kind;
    ctx.DataBase = &db;
    form.SetScript(script, ctx);
    form.show();
    // The window is made active and the list focused so that QTest key clicks reach the list;
    // processEvents lets the layout settle before row geometry is read.
    QApplication::setActiveWindow(&form);
    form.ListBox1->setFocus();
    QApplication::processEvents();
  }
  // The middle of a line on screen.
  static QPoint At(TScriptListBox *list, int line) {
    return QPoint(10, (line - list->TopIndex()) * list->LineHeight() + list->LineHeight() / 2);
  }
  static void Click(TScriptListBox *list, int line, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, At(list, line));
  }
  static std::string Problems(const TZylEventScriptList &s, TEvHost kind = TEvHost::Map) {
    std::string out;
    // One line per problem, as 'line: message'; an empty result means CheckEvScript found nothing.
    for (const auto &p : CheckEvScript(s, kind))
      out += std::to_string(p.Line) + ": " + p.Message + "\n";
    return out;
  }

  TSystemClipboardScope clipboardScope;
  TZylDataBase db;
  TFormScriptListHost host;
};

} // namespace

TEST_F(ScriptListTest, LinesShowTheRenderedTextsWithTheirIndent) {
  TScriptListBox *list = host.ListBox1;
  TEventScriptConverter conv(db);
  // Each row is the converter's Shift-JIS rendering of its line, decoded; depth 1 shows as a
  // leading full-width space before ◆, and the branch end line starts with ：.
  ASSERT_EQ(list->Items().size(), 7);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(list->Items()[i], FromSjis(conv.RenderLine(*Fixture().Line(i)))) << i;
  EXPECT_TRUE(list->Items()[2].startsWith(QStringLiteral("　◆")));
  EXPECT_TRUE(list->Items()[4].startsWith(QStringLiteral("：")));
  // All lines fit: the scroll bar is off.
  EXPECT_FALSE(list->verticalScrollBar()->isEnabled());
}

TEST_F(ScriptListTest, MouseSelectsWholeBlocksAndKeysRunTheCommands) {
  TScriptListBox *list = host.ListBox1;
  // Clicking the branch head selects its whole block, from the head at 1 through its branch end at
  // 4.
  Click(list, 1);
  EXPECT_EQ(list->SelStart(), 1);
  EXPECT_EQ(list->SelEnd(), 4);
  Click(list, 4); // a sub-line
  // Clicking the branch end selects nothing; Insert is then off, while Select All stays on.
  EXPECT_EQ(list->SelStart(), -1);
  list->UpdateEnabling();
  EXPECT_FALSE(list->Menu_EventCommand_Insert->isEnabled());
  EXPECT_TRUE(list->Menu_EventCommand_SelectAll->isEnabled());
  // Shift-click from depth 1 to depth 0.
  Click(list, 2);
  Click(list, 5, Qt::ShiftModifier);
  EXPECT_EQ(list->SelStart(), 5);
  EXPECT_EQ(list->SelEnd(), 5);

  // Delete twice: two whole blocks, each time the one that moved up.
  Click(list, 1);
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(Show(host.Script()), "11410@0 0@0");
  EXPECT_TRUE(host.Modified());
  // The rules hold at the key press: the end line stays, nothing pastes at
  // -1.
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_X, Qt::ControlModifier);
  // Delete on the end line and Ctrl+X with nothing selected change nothing.
  EXPECT_EQ(Show(host.Script()), "11410@0 0@0");
  EXPECT_EQ(list->Items().size(), 2);

  // Keys move between heads.
  TFormScriptListHost other;
  Open(other, Fixture());
  TScriptListBox *l2 = other.ListBox1;
  l2->SetItemIndex(3);
  QTest::keyClick(l2, Qt::Key_Up);
  EXPECT_EQ(l2->ItemIndex(), 2);
  QTest::keyClick(l2, Qt::Key_Down);
  QTest::keyClick(l2, Qt::Key_Down);
  EXPECT_EQ(l2->ItemIndex(), 5); // over the sub-line
  QTest::keyClick(l2, Qt::Key_End);
  QTest::keyClick(l2, Qt::Key_Down);
  // Down on the end line stays there.
  EXPECT_EQ(l2->ItemIndex(), 6);
  QTest::keyClick(l2, Qt::Key_Home);
  QTest::keyClick(l2, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(l2->SelStart(), 0);
  // Shift+Down from 0 reaches the branch head at 1, so the selection grows to its whole block,
  // ending at 4.
  EXPECT_EQ(l2->SelEnd(), 4);
  // Select All, then Ctrl+C, Ctrl+V doubles the script.
  QTest::keyClick(l2, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(l2->SelEnd(), 5);
  QTest::keyClick(l2, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(l2, Qt::Key_V, Qt::ControlModifier);
  // Six pasted lines plus the seven of the script make 13, and the result still passes
  // CheckEvScript.
  EXPECT_EQ(other.Script().Count(), 13);
  EXPECT_EQ(Problems(other.Script()), "");
  EXPECT_EQ(l2->Items().size(), 13);
}

TEST_F(ScriptListTest, TheClipboardCarriesBlocksBetweenWindows) {
  TScriptListBox *list = host.ListBox1;
  Click(list, 1);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data && data->hasFormat("application/x-tavrel-566"));
  TZylEventScriptList copied;
  const QByteArray bytes = data->data("application/x-tavrel-566");
  ASSERT_TRUE(ParseScriptLinesBlock(std::vector<uint8_t>(bytes.begin(), bytes.end()), copied));
  // The block travels as the application/x-tavrel-566 bytes and parses back into the same four
  // lines.
  EXPECT_EQ(Show(copied), "12010@0 10840@1 10@1 22011@0");

  // A battle page keeps nothing of a map branch; a map page takes it into
  // a body.
  TFormScriptListHost battle;
  TZylEventScriptList b;
  b.Add(Cmd(13410, 0));
  b.Add(L(0, 0));
  Open(battle, b, TEvHost::Battle);
  battle.ListBox1->SetItemIndex(0);
  QTest::keyClick(battle.ListBox1, Qt::Key_V, Qt::ControlModifier);
  // The battle host refuses the whole map branch: its script stays as it was and is not marked
  // modified.
  EXPECT_EQ(Show(battle.Script()), "13410@0 0@0");
  EXPECT_FALSE(battle.Modified());

  TFormScriptListHost map;
  Open(map, Fixture());
  Click(map.ListBox1, 2);
  QTest::keyClick(map.ListBox1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Show(map.Script()),
            "11410@0 12010@0 12010@1 10840@2 10@2 22011@1 10840@1 10@1 22011@0 10840@0 0@0");
  EXPECT_EQ(map.ListBox1->SelStart(), 6);
  EXPECT_EQ(Problems(map.Script()), "");

  // A block whose stated size lies pastes nothing.
  auto *lie = new QMimeData;
  QByteArray lying = bytes;
  // Raising the first byte makes the block's stated size disagree with its contents, so parsing
  // fails and Ctrl+V leaves the script unchanged.
  lying[0] = static_cast<char>(lying[0] + 1);
  lie->setData("application/x-tavrel-566", lying);
  QGuiApplication::clipboard()->setMimeData(lie);
  const std::string before = Show(map.Script());
  QTest::keyClick(map.ListBox1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Show(map.Script()), before);
}

TEST_F(ScriptListTest, InsertRunsThePickerAndEditTheDialogOfTheFirstCode) {
  TScriptListBox *list = host.ListBox1;
  Click(list, 5);
  // Enter opens the map picker; its board-vehicle button writes at once.
  QTimer::singleShot(0, list, [] {
    auto *picker = qobject_cast<TFormEvCmdList *>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    picker->ButtonList2->Button(7)->click();
  });
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(Show(host.Script()), "11410@0 12010@0 10840@1 10@1 22011@0 10840@0 10840@0 0@0");
  EXPECT_EQ(list->SelStart(), 6); // the command it went before
  EXPECT_TRUE(host.Modified());

  // Edit through a stand-in for the branch dialog that adds the else
  // branch: the whole new block stays selected.
  int calls = 0;
  // While registered, this lambda is what Space runs for code 12010: it splits the block into its
  // bodies, sets parameter 5 on a copy of the head and rebuilds the block, which adds the 22010
  // line with a body line of its own; setting DatabaseChanged makes the host report a database
  // change.
  RegisterEvCmdDialog(12010, [&calls](QWidget *, TEvCmdContext &ctx) {
    ++calls;
    ctx.DatabaseChanged = true;
    TEvBodies bodies;
    if (!SplitEvBlock(*ctx.TargetList, bodies))
      return false;
    L head = *ctx.TargetList->Line(0);
    head.SetParam(5, 1);
    BuildEvCommandLines(*ctx.TargetList, head, bodies);
    return true;
  });
  Click(list, 1);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Show(host.Script()),
            "11410@0 12010@0 10840@1 10@1 22010@0 10@1 22011@0 10840@0 10840@0 0@0");
  // The rebuilt block runs from 1 to 6 and stays selected, and the rows are rebuilt to match the
  // script's line count.
  EXPECT_EQ(list->SelStart(), 1);
  EXPECT_EQ(list->SelEnd(), 6);
  EXPECT_TRUE(host.DatabaseModified());
  EXPECT_EQ(list->Items().size(), host.Script().Count());
  EXPECT_EQ(Problems(host.Script()), "");
  // An empty function unregisters the lambda, so it is not run, and calls is not touched, after
  // this test.
  RegisterEvCmdDialog(12010, {});

  // Without its dialog the branch cannot be edited: Space does nothing.
  list->UpdateEnabling();
  // Edit is enabled exactly when EvCmdAvailable reports a dialog for 12010; Space is only checked
  // for doing nothing when there is none.
  EXPECT_EQ(list->Menu_EventCommand_Edit->isEnabled(), EvCmdAvailable(12010));
  const std::string before = Show(host.Script());
  if (!EvCmdAvailable(12010)) {
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Show(host.Script()), before);
  }
}

TEST_F(ScriptListTest, MenuItemsAndEnabling) {
  TScriptListBox *list = host.ListBox1;
  const QList<QAction *> items = list->PopupMenu1->actions();
  // Eight entries, with a separator at index 2; Insert, bound to Return, is also the default
  // action.
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[0]->text(), QStringLiteral("挿入(&I)..."));
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_Return));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[7]->text(), QStringLiteral("全選択(&A)"));
  EXPECT_EQ(list->PopupMenu1->defaultAction(), list->Menu_EventCommand_Insert);

  // The end line alone: Insert and Paste (when the clipboard holds lines).
  QGuiApplication::clipboard()->clear();
  Click(list, 6);
  list->UpdateEnabling();
  EXPECT_TRUE(list->Menu_EventCommand_Insert->isEnabled());
  EXPECT_FALSE(list->Menu_EventCommand_Paste->isEnabled());
  EXPECT_FALSE(list->Menu_EventCommand_Delete->isEnabled());
  EXPECT_FALSE(list->Menu_EventCommand_Copy->isEnabled());
  Click(list, 0);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  Click(list, 6);
  list->UpdateEnabling();
  EXPECT_TRUE(list->Menu_EventCommand_Paste->isEnabled());

  // The right button selects only outside the selection, and opens the
  // menu on release.
  Click(list, 1);
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, At(list, 2));
  EXPECT_EQ(list->SelStart(), 1);
  EXPECT_TRUE(list->PopupMenu1->isVisible());
  list->PopupMenu1->close();
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, At(list, 5));
  EXPECT_EQ(list->SelStart(), 5);
  list->PopupMenu1->close();

  // A script of the end line alone: Select All is off and selects nothing.
  TFormScriptListHost empty;
  TZylEventScriptList end;
  // A script of only the end line has no command to select, so SelectAllCommand leaves SelEnd at
  // 0.
  end.ResetToEndLine();
  Open(empty, end);
  empty.ListBox1->UpdateEnabling();
  EXPECT_FALSE(empty.ListBox1->Menu_EventCommand_SelectAll->isEnabled());
  empty.ListBox1->SelectAllCommand();
  EXPECT_EQ(empty.ListBox1->SelEnd(), 0);
}

TEST_F(ScriptListTest, AutoScrollAndWheel) {
  // 200 commands and the end line make 201 lines, more than fit in the view, so the scroll bar is
  // on.
  TZylEventScriptList longScript;
  for (int i = 0; i < 200; ++i)
    longScript.Add(Cmd(10840, 0));
  longScript.Add(L(0, 0));
  Open(host, longScript);
  TScriptListBox *list = host.ListBox1;
  const int rows = list->VisibleRows();
  ASSERT_LT(rows, 100);
  EXPECT_TRUE(list->verticalScrollBar()->isEnabled());
  list->SetTopIndex(100);
  const int lh = list->LineHeight();
  struct Case {
    const char *what;
    int y;
    int top, cursor;
  } cases[] = {
      {"just above: one line up", -1, 99, 99},
      {"far above: two lines up", -lh - 1, 97, 97},
      {"just below: one line down", list->viewport()->height(), 98, 98 + rows - 1},
      {"far below: two lines down", list->viewport()->height() + lh, 100, 100 + rows - 1},
      {"inside: nothing", 5, 100, 100 + rows - 1},
  };
  // The cases run in sequence from top 100: one up to 99, two up to 97, one down to 98, two down
  // back to 100; above the view the cursor goes to the new top line, below it to the last visible
  // row, and a point inside changes nothing.
  for (const Case &c : cases) {
    list->AutoScrollTick(QPoint(5, c.y));
    EXPECT_EQ(list->TopIndex(), c.top) << c.what;
    EXPECT_EQ(list->ItemIndex(), c.cursor) << c.what;
  }
  // A left press captures and starts the timer; release ends both.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, At(list, 101));
  EXPECT_TRUE(list->MouseCaptured());
  EXPECT_TRUE(list->AutoScrollTimer()->isActive());
  EXPECT_EQ(list->AutoScrollTimer()->interval(), 50);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, At(list, 101));
  EXPECT_FALSE(list->MouseCaptured());
  EXPECT_FALSE(list->AutoScrollTimer()->isActive());
  EXPECT_EQ(list->ItemIndex(), 101);

  // The wheel: one line per notch.
  QWheelEvent wheel(QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list->viewport(), &wheel);
  EXPECT_EQ(list->TopIndex(), 103);
}
