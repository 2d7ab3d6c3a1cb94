/*
 * Tests the main editor window: which commands are enabled with and without a project, how the map
 * edit mode and zoom are restored from and written to the project settings file, single-instance
 * raising, the empty map view, translated standard buttons, help and start-up errors, and the
 * answers to the close question together with saving, reverting and damaged files. The fixture
 * sends every message box through a hook that records its text and returns the answer field, so a
 * test chooses each reply and counts the boxes. MakeProject records the project as the opened
 * folder, so constructing TFormZylMain reopens it without a call to OpenProject.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/MainUnit.h"
#include "editor/MapEditor.h"
#include "editor/MapTreeView.h"
#include "editor/Startup.h"
#include "project/HelperUtils.h"
#include "project/NewProject.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"
#include "project/forms/SelMusic.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

class MainWindow : public ::testing::Test {
protected:
  // The hook appends each box's text to asked and returns answer as the user's choice; answer
  // starts as No.
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      asked.push_back(text);
      return answer;
    });
  }
  void TearDown() override {
    // The hook is removed first so that a box raised after this test cannot reach a lambda holding
    // this fixture's this.
    SetMessageHook({});
    SetProjectPath({});
    SetConfigFolder({});
  }
  // A new project made as the new-project command makes it; ini, when
  // given, replaces its settings file.
  void MakeProject(const std::string &name, const std::string &ini) {
    if (!fs::exists(base + name)) {
      ASSERT_EQ(MakeTestProject(name, "Quest"), "");
    }
    if (!ini.empty())
      WriteText(base + name + "/TAV_RT.ini", ini);
    SetOpenedProjectFolder(name); // the window reopens it
  }
  // Raw bytes of a path under the project base, used to compare files before and after a close.
  std::vector<uint8_t> Bytes(const std::string &file) { return ReadFileBytes(base + file); }

  TTempDir dir;
  std::string base;
  std::vector<QString> asked;
  QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace

TEST_F(MainWindow, CommandsFollowTheProjectState) {
  TFormZylMain window;
  ASSERT_FALSE(window.ProjectManager().IsOpen());
  // With no project only the new, open, exit and help commands are on; every map, tool and game
  // command is off.
  for (QAction *a : {window.Action_ProjectNew, window.Action_ProjectOpen, window.Action_Exit,
                     window.Action_HelpContents, window.Action_HelpAbout})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  for (QAction *a :
       {window.Action_ProjectClose, window.Action_MapSave, window.Action_MapRevert,
        window.Action_MapModeLayer1, window.Action_MapModeEvent, window.Action_MapScale1,
        window.Action_MapScale4, window.Action_MapToolPen, window.Action_ToolDataBase,
        window.Action_ToolMaterial, window.Action_ToolSelectMusic, window.Action_GameTestPlay,
        window.Action_GameFullScreen, window.Action_GameShowTitle})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

  MakeProject("Game", "");
  window.ProjectManager().OpenProject("Game");
  window.UpdateActions();
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  EXPECT_FALSE(window.Action_ProjectNew->isEnabled());
  EXPECT_FALSE(window.Action_ProjectOpen->isEnabled());
  EXPECT_TRUE(window.Action_ProjectClose->isEnabled());
  EXPECT_TRUE(window.Action_MapModeEvent->isEnabled());
  EXPECT_TRUE(window.Action_MapScale4->isEnabled());
  // Right after opening, the pen is the checked map tool.
  EXPECT_TRUE(window.Action_MapToolPen->isChecked());
  EXPECT_TRUE(window.Action_ToolSelectMusic->isEnabled());
  // Nothing edited yet: nothing to save or revert.
  EXPECT_FALSE(window.Action_MapSave->isEnabled());
  EXPECT_FALSE(window.Action_MapRevert->isEnabled());

  EXPECT_EQ(window.Action_MapSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(window.Action_MapModeEvent->shortcut(), QKeySequence(Qt::Key_F7));
  EXPECT_EQ(window.Action_GameTestPlay->text(), QStringLiteral("テストプレーの開始(&S)"));

  // The music command opens the music selector as a player.
  bool player = false;
  // The music dialog is modal, so trigger() blocks; this zero-delay timer runs inside the dialog's
  // event loop, records whether it is the music form with OK hidden, and closes it so trigger()
  // can return.
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<TFormSelMusic *>(QApplication::activeModalWidget());
    player = form && !form->ButtonOk->isVisible();
    if (QApplication::activeModalWidget())
      QApplication::activeModalWidget()->close();
  });
  window.Action_ToolSelectMusic->trigger();
  EXPECT_TRUE(player);
}

TEST_F(MainWindow, ModeAndZoomComeBackFromTheProjectSettings) {
  // MapEditMode 2 and 1 give the event and upper-layer modes and zoom 3 and 1 give units 4 and 16;
  // a mode of 7 or x, a zoom of -1 or a missing zoom fall back to the lower layer at 32.
  const struct {
    const char *ini;
    int mode, zoom;
  } cases[] = {
      {"[TAV_RT]\nMapEditMode=2\nMapEditZoom=3\n", memEvent, 4},
      {"[TAV_RT]\nMapEditMode=1\nMapEditZoom=1\n", memUpperLayer, 16},
      {"[TAV_RT]\nMapEditMode=7\nMapEditZoom=-1\n", memLowerLayer, 32},
      {"[TAV_RT]\nMapEditMode=x\n", memLowerLayer, 32},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ini);
    // The settings file is rewritten on every pass, and a fresh window reads it anew.
    MakeProject("Game", c.ini);
    TFormZylMain window;
    window.ProjectManager().OpenProject("Game");
    EXPECT_EQ(window.EditMode(), c.mode);
    EXPECT_EQ(window.ZoomUnit(), c.zoom);
    EXPECT_TRUE(window.ProjectManager().IsOpen());
    window.ProjectManager().CloseProject();
    EXPECT_EQ(window.EditMode(), memNoProject);
  }
}

TEST_F(MainWindow, ClosingWritesModeAndZoomAndReopensAtNextStart) {
  // The comment line and the existing key are there to show that the writer keeps them and appends
  // its own keys after.
  MakeProject("Game", "; keep\n[TAV_RT]\nGameTitle=Quest\n");
  {
    TFormZylMain window;
    window.ProjectManager().OpenProject("Game");
    // Layer 2 is stored as MapEditMode=1 and reopens as memUpperLayer; scale 3 is stored as
    // MapEditZoom=2 and reopens with a zoom unit of 8.
    window.Action_MapModeLayer2->trigger();
    window.Action_MapScale3->trigger();
    EXPECT_TRUE(window.close());
  }
  EXPECT_EQ(ReadText(base + "Game/TAV_RT.ini"),
            "; keep\n[TAV_RT]\nGameTitle=Quest\nMapEditMode=1\nMapEditZoom=2\n");
  TFormZylMain again; // opens the last project
  EXPECT_TRUE(again.ProjectManager().IsOpen());
  EXPECT_EQ(again.EditMode(), memUpperLayer);
  EXPECT_EQ(again.ZoomUnit(), 8);
  // Closing the project itself forgets it.
  again.Action_ProjectClose->trigger();
  EXPECT_FALSE(again.ProjectManager().IsOpen());
  // Unlike closing the window, the project-close command clears the remembered folder, so the next
  // start opens nothing.
  EXPECT_EQ(GetOpenedProjectFolder(), "");
}

TEST_F(MainWindow, SecondStartRaisesTheFirst) {
  TSingleInstance first(QStringLiteral("TestMutex"));
  // Both instances use the same name; the first holds it and listens for raise requests.
  ASSERT_TRUE(first.Acquire());
  int raised = 0;
  first.OnRaiseRequest([&] { ++raised; });
  // The socket lives in the private folder beside the lock.
  EXPECT_TRUE(first.Listening());
  EXPECT_TRUE(first.SocketPath().startsWith(QString::fromStdString(GetPrivateTempBase())));
  {
    TSingleInstance second(QStringLiteral("TestMutex"));
    EXPECT_FALSE(second.Acquire());
  }
  // The request arrives through the event loop, so events are pumped for up to 50 rounds of 20 ms
  // until it is counted; exactly one raise is expected.
  for (int i = 0; i < 50 && raised == 0; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(raised, 1);
}

TEST_F(MainWindow, WithoutAProjectTheViewShowsOnlyItsHatching) {
  TFormZylMain window;
  ASSERT_FALSE(window.ProjectManager().IsOpen());
  window.resize(800, 600);
  window.show();
  QApplication::processEvents();
  TFormMapEditor *view = window.MapEditor();
  EXPECT_FALSE(view->HasMap());
  EXPECT_TRUE(view->VisibleArea().isEmpty());
  // With no map there is no visible area, yet the centre pixel is not black, so the view still
  // paints its background.
  const QImage shot = view->viewport()->grab().toImage();
  const QPoint centre = shot.rect().center();
  EXPECT_NE(shot.pixelColor(centre), QColor(Qt::black));
}

TEST_F(MainWindow, StandardButtonsSpeakJapanese) {
  const auto translations = InstallQtTranslations();
  // Null means the Qt Japanese catalogue could not be loaded.
  ASSERT_NE(translations, nullptr) << "qtbase_ja.qm is not installed";
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tavrelo"), QStringLiteral("?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  auto text = [&](QMessageBox::StandardButton b) {
    // Removes a mnemonic such as "(&Y)" or a bare "&", so only the label is compared: "Yes(&Y)"
    // becomes "Yes".
    return box.button(b)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
  };
  EXPECT_EQ(text(QMessageBox::Yes), QStringLiteral("はい"));
  EXPECT_EQ(text(QMessageBox::No), QStringLiteral("いいえ"));
  EXPECT_EQ(text(QMessageBox::Cancel), QStringLiteral("キャンセル"));
}

TEST_F(MainWindow, HelpThatCannotBeShownSaysWhichFile) {
  // No program to open web pages: an error box naming the page, not
  // silence.
  SetHelpHook({});
  // With the help hook cleared, ShowHelpPage takes its real route; PATH set to an empty folder and
  // BROWSER unset leave it no program to start.
  TTempDir empty;
  const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER");
  qputenv("PATH", empty.Str().c_str());
  qunsetenv("BROWSER");
  ShowHelpPage(QStringLiteral("index.html"), nullptr);
  // The environment is restored before any assertion, so a failing check cannot leave PATH changed
  // for later tests.
  qputenv("PATH", path);
  if (!browser.isEmpty())
    qputenv("BROWSER", browser);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("help/index.html"))) << asked[0].toStdString();
  asked.clear();
  // With PATH restored, a page that does not exist still gives exactly one message, and that
  // message names the page.
  ShowHelpPage(QStringLiteral("nosuch.html"), nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("nosuch.html")));
}

TEST_F(MainWindow, StartRefusesWithoutRuntimePackage) {
  // An empty runtime package path is refused with the setup message; an existing folder, here the
  // fixture's own, gives an empty string.
  WriteRegistryString("RuntimePackagePath", "");
  EXPECT_EQ(CheckStartEnvironment(),
            QStringLiteral("Tavreloのランタイムパッケージがセットアップされていません。"));
  WriteRegistryString("RuntimePackagePath", dir.Str());
  EXPECT_EQ(CheckStartEnvironment(), QString());
}

TEST_F(MainWindow, CloseQueryAnswers) {
  MakeProject("Game", "");
  const auto mapBefore = Bytes("Game/Map0001.zmu");
  const auto treeBefore = Bytes("Game/TAV_RT.zmt");
  // An edit is a cell change plus the Modified flag; UpdateActions then enables save and revert.
  auto edit = [](TFormZylMain &w) {
    w.Map().Lower.SetCell(3, 4, 5010);
    w.Map().Modified = true;
    w.UpdateActions();
  };

  // Cancel: the window stays, nothing is written.
  {
    TFormZylMain window;
    ASSERT_TRUE(window.ProjectManager().IsOpen());
    EXPECT_EQ(window.CurrentMapName(), QStringLiteral("MAP0001"));
    edit(window);
    EXPECT_TRUE(window.Action_MapSave->isEnabled());
    EXPECT_TRUE(window.Action_MapRevert->isEnabled());
    // Cancel keeps the window open after one question and writes nothing.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(window.ProjectManager().IsOpen());
    EXPECT_EQ(Bytes("Game/Map0001.zmu"), mapBefore);

    // No: the project keeps its files; the working copies go with the
    // working folder.
    answer = QMessageBox::No;
    // Move to the working copy first, as selecting another map would.
    window.MapTree().StoreWorkingCopy(window.Map());
    // The working copy lives in the window's work folder, outside the project; answering No drops
    // it and leaves both project files byte-for-byte as before.
    const std::string work = window.WorkFolderPath();
    EXPECT_TRUE(fs::exists(work + "Map0001.zmu"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Bytes("Game/Map0001.zmu"), mapBefore);
    EXPECT_EQ(Bytes("Game/TAV_RT.zmt"), treeBefore);
  }

  // Yes: the edit reaches the project's map file.
  {
    TFormZylMain window;
    edit(window);
    answer = QMessageBox::Yes;
    // Yes saves on close, so the map file changes and reloading map 1 finds 5010 at cell (3, 4).
    EXPECT_TRUE(window.close());
  }
  EXPECT_NE(Bytes("Game/Map0001.zmu"), mapBefore);
  TZylMap saved;
  saved.LoadFromProject(base + "Game/", 1);
  EXPECT_EQ(saved.Lower.GetCell(3, 4), 5010);

  // Without changes the tree file is written all the same.
  asked.clear();
  {
    TFormZylMain window;
    // The tree file is deleted under the open window; closing with nothing modified asks no
    // question yet writes the file again.
    fs::remove(base + "Game/TAV_RT.zmt");
    EXPECT_TRUE(window.close());
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(fs::exists(base + "Game/TAV_RT.zmt"));
}

TEST_F(MainWindow, SaveAndRevert) {
  MakeProject("Game", "");
  const auto mapBefore = Bytes("Game/Map0001.zmu");
  TFormZylMain window;
  window.Map().Lower.SetCell(0, 0, 5001);
  window.Map().Modified = true;
  answer = QMessageBox::Yes;
  // Revert is enabled by hand because UpdateActions is not run after this edit; any question it
  // asks is answered Yes.
  window.Action_MapRevert->setEnabled(true);
  window.Action_MapRevert->trigger();
  EXPECT_FALSE(window.HasUnsavedMaps());
  // Revert reloads from disk: the cell is 0 again, nothing is unsaved, and the map file is
  // untouched.
  EXPECT_EQ(window.Map().Lower.GetCell(0, 0), 0);
  EXPECT_EQ(Bytes("Game/Map0001.zmu"), mapBefore);

  window.Map().Lower.SetCell(1, 1, 5002);
  window.Map().Modified = true;
  window.UpdateActions();
  // Save writes map 1 to the project, clears the unsaved state and disables its own command again.
  window.Action_MapSave->trigger();
  EXPECT_FALSE(window.HasUnsavedMaps());
  EXPECT_FALSE(window.Action_MapSave->isEnabled());
  TZylMap saved;
  saved.LoadFromProject(base + "Game/", 1);
  EXPECT_EQ(saved.Lower.GetCell(1, 1), 5002);
}

TEST_F(MainWindow, DamagedTreeKeepsTheProjectClosed) {
  MakeProject("Game", "");
  WriteText(base + "Game/TAV_RT.zmt", "garbage");
  TFormZylMain window; // reopening the last project fails quietly
  EXPECT_FALSE(window.ProjectManager().IsOpen());
  // The constructor's reopen of the last project fails without throwing, while an explicit
  // OpenProject throws EZylError; either way the project stays closed and the close command stays
  // off.
  EXPECT_THROW(window.ProjectManager().OpenProject("Game"), EZylError);
  EXPECT_FALSE(window.ProjectManager().IsOpen());
  EXPECT_FALSE(window.Action_ProjectClose->isEnabled());
}

TEST_F(MainWindow, FailedSaveOnCloseKeepsTheProjectOpen) {
  MakeProject("Game", "");
  TFormZylMain window;
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  window.Map().Lower.SetCell(3, 4, 5010);
  window.Map().Modified = true;
  window.UpdateActions();
  // The project folder is gone (moved away while the editor ran).
  fs::rename(base + "Game", base + "Moved");
  answer = QMessageBox::Yes;
  asked.clear();
  // With Yes the save is tried and fails, so close() refuses: the project stays open and the map
  // stays unsaved.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.ProjectManager().IsOpen());
  ASSERT_EQ(asked.size(), 2u); // the question, then the failure
  EXPECT_TRUE(window.HasUnsavedMaps());
  // Back in place, the edit is still there to be saved.
  fs::rename(base + "Moved", base + "Game");
  // answer is still Yes, so this close saves the kept edit into the restored folder.
  EXPECT_TRUE(window.close());
  TZylMap saved;
  saved.LoadFromProject(base + "Game/", 1);
  EXPECT_EQ(saved.Lower.GetCell(3, 4), 5010);
}

TEST_F(MainWindow, SavingEndsUndoAndRefreshingKeepsIt) {
  MakeProject("Game", "");
  TFormZylMain window;
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  TZylMapEditModel &model = window.MapEditor()->Model();
  // Each call is one begin, stamp and end sequence at (x, 0), which leaves an undo step.
  auto stroke = [&](int x) {
    model.BeginStroke(x, 0);
    model.StampBrush(x, 0);
    model.EndStroke();
  };
  stroke(2);
  model.Selection = {5, 5, 7, 7};
  ASSERT_TRUE(window.MapEditor()->CanUndo());
  // A refresh of the panes (after a reorder in the tree, after the material
  // manager) redraws: the undo steps and the selection stay.
  window.MapTreePane()->OnChange();
  EXPECT_TRUE(window.MapEditor()->CanUndo());
  EXPECT_FALSE(model.Selection.IsEmpty());
  // Saving is final.
  window.UpdateActions();
  window.Action_MapSave->trigger();
  EXPECT_FALSE(window.HasUnsavedMaps());
  EXPECT_FALSE(window.MapEditor()->CanUndo());
  EXPECT_FALSE(window.Action_MapToolUndo->isEnabled());
  // Any question asked while the window is destroyed at the end of the test is answered No.
  answer = QMessageBox::No;
}

TEST_F(MainWindow, DamagedFilesOpenWhatWasReadAndSaySo) {
  MakeProject("Game", "");
  // The tree cut inside its start positions, after the root.
  auto tree = Bytes("Game/TAV_RT.zmt");
  tree.pop_back();
  WriteFileAtomic(base + "Game/TAV_RT.zmt", tree.data(), tree.size());
  // The map: two events, the first with a script cut inside its first line.
  {
    TZylMap map;
    // Event 1 stays unnamed with an empty script; event 2 is named so the test can see it was read
    // after the damaged event.
    map.Events.FindOrCreateItem(1);
    map.Events.FindOrCreateItem(2)->Name = "Kept";
    TMemoryStream m;
    map.WriteMapData(m);
    std::vector<uint8_t> bytes = m.TakeBytes();
    // Event 1's page script is the 4 zero bytes of an empty script line:
    // cut it to one byte by rewriting its chunk 52 "34 04 00 00 00 00".
    const std::vector<uint8_t> whole = {0x34, 0x04, 0x00, 0x00, 0x00, 0x00};
    // std::search finds the first such six-byte run, and the test stops if there is none.
    auto at = std::search(bytes.begin(), bytes.end(), whole.begin(), whole.end());
    ASSERT_NE(at, bytes.end());
    // Same length overall: the script chunk says 4 bytes, holds a line cut
    // short ("81" asks for a second byte) and padding the list skips.
    at[2] = 0x81;
    at[3] = 0x81;
    at[4] = 0x81;
    at[5] = 0x81;
    WriteFileAtomic(base + "Game/Map0001.zmu", bytes.data(), bytes.size());
  }
  asked.clear();
  TFormZylMain window;
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  // Opening reports both files, the tree damage first and then a message naming the map file, yet
  // both events are still loaded and event 2 keeps its name.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("マップツリーデータが壊れています")));
  EXPECT_TRUE(asked[1].contains(QStringLiteral("Map0001.zmu")));
  ASSERT_EQ(window.Map().Events.Count(), 2);
  EXPECT_EQ(window.Map().Events.Item(1)->Name, "Kept");
  // Answers No to any question raised during teardown.
  answer = QMessageBox::No;
}
