/*
 * Drives test play and battle test runs against a TAV_RT.exe that FakeRuntime writes as a shell
 * script; the script records its arguments, working folder, a copy of the database it finds and
 * its open descriptors under the log folder, then ends in the way one of the k* endings says. The
 * message hook logs every question in `asked`. It answers the end-the-game question from the
 * `endAnswers` queue and every other question with `answer`. WithWatchdog arms a timer around each
 * run, so a wait window left open is closed and the test reports watchdogFired instead of hanging.
 * BattleTestRun adds an in-memory database whose test party holds actor 2 named Tester, so the
 * tests can tell the database the runtime saw from the project's own file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "editor/MainUnit.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/TestPlay.h"
#include "project/audio/Sonvel.h"
#include "project/forms/BattleTest.h"
#include "project/forms/ProcessWait.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// How the fake runtime ends after it has written down what it saw.
const char *const kExitOk = "exit 0\n";
// A nonzero exit code.
const char *const kExitError = "exit 3\n";
// The script kills itself with SIGSEGV, so it ends by a signal rather than an exit code.
const char *const kCrash = "kill -SEGV $$\n";
// Ignores the polite request to stop; only a kill ends it.
const char *const kHang = "trap '' TERM\nwhile :; do sleep 1; done\n";
// More output than any pipe holds, then a note that it got through.
const char *const kFlood = "head -c 3000000 /dev/zero\nhead -c 3000000 /dev/zero >&2\n"
                           "echo done > \"$log/done\"\nexit 0\n";

// The hook compares texts exactly, so these must match what the editor shows.
const QString kStartFailedPlay =
    QStringLiteral("プロセスの作成に失敗しました。\nテストプレーは実行できません。");
const QString kStartFailedBattle =
    QStringLiteral("プロセスの作成に失敗しました。\n戦闘テストは実行できません。");
const QString kTempFailed =
    QStringLiteral("一時ファイルの作成に失敗しました。\n戦闘テストは実行できません。");
const QString kAskEnd =
    QStringLiteral("ゲームがまだ実行中です。\nゲームを終了させてよろしいですか？");
const QString kSaveMaps = QStringLiteral("マップの編集結果を保存します。\nよろしいですか？");

// A descriptor the editor holds without close-on-exec; the runtime must
// not get it.
constexpr int kLeakProbe = 97;

class TestPlayRun : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    log = dir.Str() + "log";
    fs::create_directories(base);
    fs::create_directories(log);
    SetProjectBasePath(base);
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    // Logs every question. The end question takes the next queued answer, or Yes once the queue is
    // empty. Every other question gets `answer`.
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      asked.push_back(text);
      if (text == kAskEnd) {
        const auto a = endAnswers.empty() ? QMessageBox::Yes : endAnswers.front();
        if (!endAnswers.empty())
          endAnswers.erase(endAnswers.begin());
        return a;
      }
      return answer;
    });
    // With both flags off, a run's arguments are HideTitle and Window, as the first case below and
    // the battle tests expect.
    SetFullScreenFlag(false);
    SetShowTitleFlag(false);
    // dup2 gives descriptor 97 without close-on-exec, so if 97 appears in the script's descriptor
    // list, it was inherited from the editor.
    const int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(dup2(fd, kLeakProbe), kLeakProbe);
    close(fd);
  }
  void TearDown() override {
    // Closes the probe descriptor opened in SetUp.
    close(kLeakProbe);
    SetMessageHook({});
    SetProjectPath({});
    SetConfigFolder({});
  }

  // The project's TAV_RT.exe becomes a script that writes down its
  // arguments, working folder, the database it sees and its descriptors.
  void FakeRuntime(const char *ending) {
    // printf '%s\n' writes one argument per line, giving text like
    // "TestPlay\nHideTitle\nWindow\n". pwd -P resolves links, matching fs::canonical. The /proc
    // listing relies on Linux.
    const std::string script = "#!/bin/sh\nlog='" + log +
                               "'\n"
                               "printf '%s\\n' \"$@\" > \"$log/args\"\n"
                               "pwd -P > \"$log/cwd\"\n"
                               "if [ -f TAV_RT.zdb ]; then cp TAV_RT.zdb \"$log/db\"; "
                               "else echo none > \"$log/nodb\"; fi\n"
                               "ls /proc/$$/fd > \"$log/fds\"\n" +
                               ending;
    // Mode 0755 lets the script be started; the "not executable" case drops it to 0644.
    WriteText(project + "TAV_RT.exe", script);
    chmod((project + "TAV_RT.exe").c_str(), 0755);
  }
  std::string Seen(const char *what) {
    // "(missing)" makes a failed comparison show that the file was never written, rather than an
    // empty string.
    return fs::exists(log + "/" + what) ? ReadText(log + "/" + what) : std::string("(missing)");
  }
  // The script writes args first, so its presence means the script ran.
  bool Ran() { return fs::exists(log + "/args"); }
  // Each case starts from an empty log folder, so leftovers from an earlier run cannot pass a
  // check.
  void ForgetRun() {
    fs::remove_all(log);
    fs::create_directories(log);
  }
  // Runs f with a watchdog: a wait window still open after `ms` is closed
  // (its question answered yes), so a broken run fails instead of hanging.
  void WithWatchdog(int ms, const std::function<void()> &f) {
    QTimer dog;
    dog.setSingleShot(true);
    // Yes is queued before closing, because closing the wait window asks the end question.
    QObject::connect(&dog, &QTimer::timeout, [&] {
      if (auto *w = qobject_cast<TFormProcessWait *>(QApplication::activeModalWidget())) {
        watchdogFired = true;
        endAnswers = {QMessageBox::Yes};
        w->close();
      }
    });
    dog.start(ms);
    // f runs synchronously. The timer can only fire while f spins a nested event loop, such as the
    // wait window's, and it stops when `dog` is destroyed on return.
    f();
  }

  TTempDir dir;
  std::string base, project, log;
  std::vector<QString> asked;
  std::vector<QMessageBox::StandardButton> endAnswers;
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  bool watchdogFired = false;
};

} // namespace

TEST_F(TestPlayRun, F9StartsTheRuntimeWithTheWindowFlags) {
  const struct {
    bool fullScreen, showTitle;
    const char *args;
  } cases[] = {
      {false, false, "TestPlay\nHideTitle\nWindow\n"},
      {true, true, "TestPlay\nShowTitle\nFullScreen\n"},
  };
  FakeRuntime(kExitOk);
  SetOpenedProjectFolder("Game");
  TFormZylMain window;
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  EXPECT_TRUE(window.Action_GameTestPlay->isEnabled());
  EXPECT_EQ(window.Action_GameTestPlay->shortcut(), QKeySequence(Qt::Key_F9));
  const auto dbBefore = ReadFileBytes(project + "TAV_RT.zdb");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    ForgetRun();
    // The flags are switched through the menu actions, and only when they differ, so each trigger
    // toggles to the state the case wants.
    if (window.FullScreenFlag() != c.fullScreen)
      window.Action_GameFullScreen->trigger();
    if (window.ShowTitleFlag() != c.showTitle)
      window.Action_GameShowTitle->trigger();
    WithWatchdog(20000, [&] { window.Action_GameTestPlay->trigger(); });
    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(Seen("args"), c.args);
    EXPECT_EQ(Seen("cwd"), fs::canonical(project).string() + "\n");
    // The descriptor list must not contain 97.
    EXPECT_EQ(Seen("fds").find(std::to_string(kLeakProbe)), std::string::npos) << Seen("fds");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Sonvel().IsCreated());
  }
  // A test play leaves the project's database file as it was.
  EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), dbBefore);
}

TEST_F(TestPlayRun, PendingMapEditsAreSavedFirstOrNothingStarts) {
  FakeRuntime(kExitOk);
  SetOpenedProjectFolder("Game");
  TFormZylMain window;
  const auto mapBefore = ReadFileBytes(project + "Map0001.zmu");
  // Changes cell (3, 4) and marks the map modified, so the editor holds an unsaved edit.
  window.Map().Lower.SetCell(3, 4, 5010);
  window.Map().Modified = true;

  // Declining the save question must stop the run and leave the map file unchanged.
  answer = QMessageBox::No;
  window.Action_GameTestPlay->trigger();
  EXPECT_EQ(asked, std::vector<QString>{kSaveMaps});
  EXPECT_FALSE(Ran());
  EXPECT_EQ(ReadFileBytes(project + "Map0001.zmu"), mapBefore);

  asked.clear();
  answer = QMessageBox::Yes;
  // Agreeing saves the map before the runtime starts. The cell is read back from the saved file to
  // prove it.
  WithWatchdog(20000, [&] { window.Action_GameTestPlay->trigger(); });
  EXPECT_EQ(asked, std::vector<QString>{kSaveMaps});
  EXPECT_TRUE(Ran());
  EXPECT_FALSE(window.HasUnsavedMaps());
  TZylMap saved;
  saved.LoadFromFile(project + "Map0001.zmu");
  EXPECT_EQ(saved.Lower.GetCell(3, 4), 5010);
}

TEST_F(TestPlayRun, TheEditorOutlastsEveryRuntimeEnding) {
  const struct {
    const char *name;
    const char *ending; // null: no runtime at all
    QString message;
    // Only the "not executable" case sets this to false.
    bool executable = true;
  } cases[] = {
      {"missing", nullptr, kStartFailedPlay},
      {"not executable", kExitOk, kStartFailedPlay, false},
      {"error exit", kExitError, {}},
      {"crash", kCrash, {}},
      {"flood", kFlood, {}},
  };
  SetOpenedProjectFolder("Game");
  TFormZylMain window;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ForgetRun();
    asked.clear();
    if (c.ending)
      FakeRuntime(c.ending);
    else
      fs::remove(project + "TAV_RT.exe");
    // Mode 0644 removes the execute bits, so starting the file fails.
    if (!c.executable)
      chmod((project + "TAV_RT.exe").c_str(), 0644);
    WithWatchdog(30000, [&] { window.TestPlay(); });
    EXPECT_FALSE(watchdogFired);
    // A failed start shows exactly one message and runs nothing; any other ending shows no
    // message.
    EXPECT_EQ(Ran(), c.message.isEmpty());
    if (c.message.isEmpty())
      EXPECT_TRUE(asked.empty());
    else
      EXPECT_EQ(asked, std::vector<QString>{c.message});
    // The script writes 3,000,000 bytes to stdout and to stderr. The done file only appears if it
    // got past both writes.
    if (c.ending == kFlood) {
      EXPECT_EQ(Seen("done"), "done\n");
    }
    // After every ending the audio object exists again.
    EXPECT_TRUE(Sonvel().IsCreated());
  }
}

TEST_F(TestPlayRun, AHungRuntimeEndsOnlyAfterTheUserAgrees) {
  FakeRuntime(kHang);
  QProcess process;
  // Uses StartRuntime and the wait window directly, without the main window.
  ASSERT_TRUE(StartRuntime(process, project, TestPlayArgs(false, false)));
  TFormProcessWait wait(process, QStringLiteral("テストプレー"), nullptr);
  bool stayedOpen = false;
  // The first end question is declined, the second agreed.
  endAnswers = {QMessageBox::No, QMessageBox::Yes};
  // After 300 ms the first close is declined while the window and the process must stay up. A
  // second close 100 ms later is agreed and ends the runtime.
  QTimer::singleShot(300, [&] {
    // Alt+F4 and the close box arrive as a close; declined, nothing happens.
    wait.close();
    stayedOpen = wait.isVisible() && process.state() == QProcess::Running;
    QTimer::singleShot(100, [&] { wait.close(); });
  });
  // Blocks until the wait window closes.
  wait.exec();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kAskEnd), 2);
  EXPECT_TRUE(wait.EndedByUser());
  EXPECT_EQ(process.state(), QProcess::NotRunning);
  EXPECT_EQ(wait.windowTitle(), QStringLiteral("テストプレー"));
}

namespace {

class BattleTestRun : public TestPlayRun {
protected:
  // The database is changed only in memory: three actors, actor 2 named Tester, and a test party
  // of actor 2 alone. It is never saved, so the runtime can only see it through the battle test.
  void SetUp() override {
    TestPlayRun::SetUp();
    SetProjectPath(project);
    db.LoadFromProject(project);
    db.Player().SetDenseCount(3);
    db.Player().FindItem(2)->Name = "Tester";
    db.System().TestParty.Clear();
    db.System().TestParty.AddItem()->Player = 2;
  }
  // A sorted listing of the project folder, compared before and after a run to catch any file left
  // behind.
  std::vector<std::string> ProjectNames() {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(project))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TZylDataBase db;
};

} // namespace

TEST_F(BattleTestRun, TheRuntimeSeesMemoryAndTheProjectKeepsItsFile) {
  const struct {
    const char *name;
    const char *ending;
    bool hadDb;
    QString message;
  } cases[] = {
      {"normal", kExitOk, true, {}},
      {"no database", kExitOk, false, {}},
      {"error exit", kExitError, true, {}},
      {"crash", kCrash, true, {}},
      {"crash, no database", kCrash, false, {}},
      {"missing runtime", nullptr, true, kStartFailedBattle},
      {"missing runtime, no database", nullptr, false, kStartFailedBattle},
  };
  // The original bytes restore the file before each case and check it after.
  const auto original = ReadFileBytes(project + "TAV_RT.zdb");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ForgetRun();
    asked.clear();
    // Cases without a database remove the file first, to check that the run still works and leaves
    // no file behind.
    if (c.hadDb)
      WriteFileAtomic(project + "TAV_RT.zdb", original.data(), original.size());
    else
      fs::remove(project + "TAV_RT.zdb");
    if (c.ending)
      FakeRuntime(c.ending);
    else
      fs::remove(project + "TAV_RT.exe");
    const auto names = ProjectNames();
    WithWatchdog(20000, [&] { RunBattleTest(nullptr, db, 12, QStringLiteral("戦闘テスト")); });
    EXPECT_FALSE(watchdogFired);
    if (c.message.isEmpty())
      EXPECT_TRUE(asked.empty());
    else
      EXPECT_EQ(asked, std::vector<QString>{c.message});
    if (c.ending) {
      // The number passed to RunBattleTest arrives as the last argument.
      EXPECT_EQ(Seen("args"), "BattleTest\nHideTitle\nWindow\n12\n");
      TZylDataBase seen;
      // The runtime's copy holds Tester and the one-member party, so it came from memory and not
      // from the project's file.
      seen.LoadFromFile(log + "/db");
      ASSERT_NE(seen.Player().FindItem(2), nullptr);
      EXPECT_EQ(seen.Player().FindItem(2)->Name, "Tester");
      ASSERT_EQ(seen.System().TestParty.Count(), 1);
      EXPECT_EQ(seen.System().TestParty.Item(0)->Player, 2);
    }
    // The file exists afterwards exactly when it did before, with identical bytes.
    EXPECT_EQ(fs::exists(project + "TAV_RT.zdb"), c.hadDb);
    if (c.hadDb) {
      EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), original);
    }
    EXPECT_EQ(ProjectNames(), names) << "no backup or temporary file is left";
    EXPECT_TRUE(Sonvel().IsCreated());
  }
}

TEST_F(BattleTestRun, TheFullScreenTokenComesFromTheStoredFlag) {
  FakeRuntime(kExitOk);
  SetFullScreenFlag(true);
  WithWatchdog(20000, [&] { RunBattleTest(nullptr, db, 7, QStringLiteral("戦闘テスト")); });
  // The stored full-screen flag turns Window into FullScreen.
  EXPECT_EQ(Seen("args"), "BattleTest\nHideTitle\nFullScreen\n7\n");
}

TEST_F(BattleTestRun, AHungRuntimeIsEndedAndTheDatabaseRestored) {
  FakeRuntime(kHang);
  const auto original = ReadFileBytes(project + "TAV_RT.zdb");
  bool audioReleased = false, testDbInPlace = false;
  // While the runtime hangs, the audio must be released and the test database must sit in the
  // project. Closing the wait window then asks the end question, which the empty queue answers
  // Yes.
  QTimer::singleShot(400, [&] {
    audioReleased = !Sonvel().IsCreated();
    testDbInPlace = ReadFileBytes(project + "TAV_RT.zdb") != original;
    if (auto *w = qobject_cast<TFormProcessWait *>(QApplication::activeModalWidget()))
      w->close();
  });
  WithWatchdog(20000, [&] { RunBattleTest(nullptr, db, 3, QStringLiteral("戦闘テスト")); });
  EXPECT_TRUE(audioReleased);
  EXPECT_TRUE(testDbInPlace);
  EXPECT_EQ(asked, std::vector<QString>{kAskEnd});
  // After the end, the original file is back, no backup remains and the audio exists again.
  EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), original);
  EXPECT_FALSE(HasBattleTestBackup(project));
  EXPECT_TRUE(Sonvel().IsCreated());
}

TEST_F(BattleTestRun, ABackupThatCannotBeMadeChangesNothing) {
  FakeRuntime(kExitOk);
  const auto original = ReadFileBytes(project + "TAV_RT.zdb");
  // A kept database from an earlier test is never overwritten.
  WriteText(BattleTestBackupPath(project), "earlier");
  RunBattleTest(nullptr, db, 1, QStringLiteral("戦闘テスト"));
  EXPECT_EQ(asked, std::vector<QString>{kTempFailed});
  EXPECT_FALSE(Ran());
  EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), original);
  EXPECT_EQ(ReadText(BattleTestBackupPath(project)), "earlier");
}

TEST_F(BattleTestRun, AnEditorKilledDuringTheTestRecoversAtTheNextOpen) {
  // What a killed editor leaves: the kept database and the test one.
  const auto original = ReadFileBytes(project + "TAV_RT.zdb");
  // Sets up what a killed editor leaves: the kept copy and the test database written over the
  // project's. The path is cleared so the window opens the project afresh.
  TakeBattleTestBackup(project);
  TMemoryStream stream;
  db.WriteStream(stream);
  WriteBattleTestDataBase(project, stream.Bytes());
  SetProjectPath({});

  SetOpenedProjectFolder("Game");
  TFormZylMain window;
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  // Opening must show exactly one message, the one saying the state before the battle test was
  // restored.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("戦闘テスト前の状態に戻しました")))
      << asked[0].toStdString();
  EXPECT_EQ(ReadFileBytes(project + "TAV_RT.zdb"), original);
  EXPECT_FALSE(HasBattleTestBackup(project));
  // The database in the editor is the project's, not the test one.
  EXPECT_NE(window.DataBase().Player().FindItem(2)->Name, "Tester");
}

TEST_F(BattleTestRun, PartyDialog) {
  FakeRuntime(kExitOk);
  // Two actors, actor 1 with two weapons, and a party of {1, 2, 1} that holds actor 1 twice.
  db.Player().SetDenseCount(2);
  db.Player().FindItem(1)->TwoWeapons = 1;
  db.System().TestParty.Clear();
  for (int32_t a : {1, 2, 1})
    db.System().TestParty.AddItem()->Player = a;
  // Saved bytes let the test check that Cancel changes nothing.
  const auto partyBefore = db.System().TestParty.SaveToBytes();
  {
    TFormEDMonGroupBattleTest dialog(db, 12, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("戦闘テスト"));
    QString helpPage;
    // The hook captures the help page F1 asks for. It is cleared straight after, so it does not
    // outlive helpPage.
    SetHelpHook([&](const QString &page) { helpPage = page; });
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &f1);
    SetHelpHook({});
    EXPECT_EQ(helpPage, QStringLiteral("battletest.html"));
    // Two actors: a party of 3 shows 2, and sizes 3 and 4 cannot be chosen.
    EXPECT_EQ(dialog.ComboBoxSize->currentIndex(), 2);
    EXPECT_EQ(dialog.tabs_->count(), 2);
    EXPECT_EQ(dialog.tabs_->tabText(1), QStringLiteral("2人目"));
    // Each size entry's enabled flag is read from the combo's item model.
    auto *model = qobject_cast<QStandardItemModel *>(dialog.ComboBoxSize->model());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->item(2)->isEnabled());
    EXPECT_FALSE(model->item(3)->isEnabled());
    EXPECT_FALSE(model->item(4)->isEnabled());
    // Member 1 fights with two weapons.
    EXPECT_EQ(dialog.LabelEquip[1]->text(), QStringLiteral("武器 :"));
    EXPECT_EQ(dialog.ComboBoxEquip[0]->itemText(0), QStringLiteral("(なし)"));
    // The second member cannot take the first member's actor.
    QKeyEvent next(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(&dialog, &next);
    EXPECT_EQ(dialog.CurrentMember(), 1);
    // Actor 1 is held by member 0, so it is not offered here.
    EXPECT_EQ(dialog.ComboBoxPlayer->findData(1), -1);
    // Member 1 is actor 2, which does not have two weapons, so the label differs from member 0's.
    EXPECT_EQ(dialog.LabelEquip[1]->text(), QStringLiteral("盾 :"));
    QApplication::sendEvent(&dialog, &next); // wraps around
    EXPECT_EQ(dialog.CurrentMember(), 0);
    // Cancel must report nothing stored.
    dialog.ButtonCancel->click();
    EXPECT_FALSE(dialog.Stored());
  }
  EXPECT_EQ(db.System().TestParty.SaveToBytes(), partyBefore) << "Cancel keeps the party";
  {
    TFormEDMonGroupBattleTest dialog(db, 12, nullptr);
    dialog.show();
    // Size 0 shows no tabs and disables Start. Size 1 enables it again.
    dialog.ComboBoxSize->setCurrentIndex(0);
    emit dialog.ComboBoxSize->activated(0);
    EXPECT_FALSE(dialog.ButtonStart->isEnabled());
    EXPECT_EQ(dialog.tabs_->count(), 0);
    emit dialog.ComboBoxSize->activated(1);
    EXPECT_TRUE(dialog.ButtonStart->isEnabled());
    // Start runs the battle test and stores the party, which keeps its single member, actor 1,
    // after the Cancel below.
    WithWatchdog(20000, [&] { dialog.ButtonStart->click(); });
    EXPECT_TRUE(dialog.Stored());
    EXPECT_EQ(Seen("args"), "BattleTest\nHideTitle\nWindow\n12\n");
    dialog.ButtonCancel->click();
  }
  ASSERT_EQ(db.System().TestParty.Count(), 1);
  EXPECT_EQ(db.System().TestParty.Item(0)->Player, 1);
  // OK on a sound party, untouched, writes it back as it was, an item the
  // actor cannot equip included.
  db.System().TestParty.Item(0)->SetEquip(2, 4999);
  const auto sound = db.System().TestParty.SaveToBytes();
  {
    TFormEDMonGroupBattleTest dialog(db, 12, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.ComboBoxEquip[2]->currentText(), QStringLiteral("(なし)"));
    dialog.ButtonOk->click();
    EXPECT_TRUE(dialog.Stored());
  }
  EXPECT_EQ(db.System().TestParty.SaveToBytes(), sound);
}
