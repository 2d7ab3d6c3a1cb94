/*
 * Checks the runtime command lines for test play and battle test, and the battle-test backup of
 * the project database. TakeBattleTestBackup sets the database aside, WriteBattleTestDataBase puts
 * test data in its place, and RestoreBattleTestBackup brings the copy back. The fixture gives each
 * test a fresh temporary project folder and two different byte strings, so the database bytes show
 * which one is in place. The main test also stops partway through and leaves the restore to
 * TProjectManager::OpenProject, which must finish it before the project's own open handler runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/TestPlay.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

TEST(RuntimeArgs, TestPlayAndBattleTestLines) {
  using V = std::vector<std::string>;
  EXPECT_EQ(TestPlayArgs(false, false), (V{"TestPlay", "HideTitle", "Window"}));
  EXPECT_EQ(TestPlayArgs(true, true), (V{"TestPlay", "ShowTitle", "FullScreen"}));
  EXPECT_EQ(TestPlayArgs(true, false), (V{"TestPlay", "ShowTitle", "Window"}));
  // For a battle test the flag picks only Window or FullScreen; the title is hidden in both cases,
  // and the number goes last as text.
  EXPECT_EQ(BattleTestArgs(false, 12), (V{"BattleTest", "HideTitle", "Window", "12"}));
  EXPECT_EQ(BattleTestArgs(true, 5000), (V{"BattleTest", "HideTitle", "FullScreen", "5000"}));
  // The runtime name is appended to the folder exactly as given, so the folder must carry its
  // trailing '/'.
  EXPECT_EQ(RuntimePath("/p/Game/"), "/p/Game/TAV_RT.exe");
}

namespace {

class BattleTestBackup : public ::testing::Test {
protected:
  // project ends in '/' (TTempDir::Str), so the file name is joined to it directly.
  std::string Db() const { return project + kDatabaseFile; }
  bool HasDb() const { return fs::exists(Db()); }
  std::vector<uint8_t> DbBytes() const { return ReadFileBytes(Db()); }
  // Every name in the project folder.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(project))
      names.push_back(e.path().filename().string());
    // Sorting makes two listings comparable whatever order the directory gives, so the final check
    // can prove that no backup or temporary file was left behind.
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir dir;
  // Members are initialised in declaration order, so dir already exists when its path is read
  // here.
  std::string project = dir.Str();
  // The two contents differ in length and in bytes, so one comparison tells which database is
  // present.
  const std::vector<uint8_t> original{'Z', 'y', 'l', 1, 2, 3};
  const std::vector<uint8_t> test{'T', 'e', 's', 't'};
};

} // namespace

// A test run as the editor makes it: backup, test database, restore; and
// the same cut short where an editor killed at that moment would leave it,
// put right by the next open of the project.
TEST_F(BattleTestBackup, TheProjectDatabaseComesBackAfterARunOrACrash) {
  // Whole runs backup, write and restore. AfterBackup stops just after the copy is taken, and
  // AfterWrite stops after the test data has replaced the database. Each stop runs with and
  // without a database beforehand, six cases in all.
  enum Stop { Whole, AfterBackup, AfterWrite };
  for (bool hadDb : {true, false}) {
    for (Stop stop : {Whole, AfterBackup, AfterWrite}) {
      SCOPED_TRACE(testing::Message() << "had database " << hadDb << ", stop " << stop);
      // Removes the previous iteration's database so that the hadDb false case really starts
      // without one.
      fs::remove(Db());
      if (hadDb)
        WriteFileAtomic(Db(), original.data(), original.size());
      const auto before = Names();
      TakeBattleTestBackup(project);
      // A backup is recorded even when there was no database, which lets a later restore remove
      // the test database again.
      EXPECT_TRUE(HasBattleTestBackup(project));
      if (stop != AfterBackup) {
        WriteBattleTestDataBase(project, test);
        EXPECT_EQ(DbBytes(), test);
      }
      if (stop == Whole) {
        EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Restored);
      } else {
        // The next open of the project.
        TProjectManager manager;
        manager.RememberOpened = false;
        // project ends in '/', so the first parent_path only drops the empty last part and the
        // second gives the temp folder's parent. For example /tmp/tavrel-test-abc/ gives the base
        // /tmp and the project name tavrel-test-abc.
        manager.SetBasePath(fs::path(project).parent_path().parent_path().string());
        std::vector<TBattleTestRestore> told;
        bool sawOriginal = false;
        manager.OnBattleTestRecovered = [&](TBattleTestRestore r) { told.push_back(r); };
        manager.OnOpenProject = [&](bool &accept) {
          // This runs inside the open handler, so it records the database as it is when the
          // project loads, which proves the restore came first.
          sawOriginal = hadDb ? fs::exists(Db()) && DbBytes() == original : !fs::exists(Db());
          accept = true;
        };
        manager.OpenProject(fs::path(project).parent_path().filename().string());
        // Clears the project path again after the open, so the next iteration does not inherit it.
        SetProjectPath({});
        EXPECT_EQ(told, std::vector<TBattleTestRestore>{TBattleTestRestore::Restored});
        EXPECT_TRUE(sawOriginal) << "the database loads only after it is back";
      }
      EXPECT_EQ(HasDb(), hadDb);
      if (hadDb) {
        EXPECT_EQ(DbBytes(), original);
      }
      EXPECT_EQ(Names(), before);
      // Every path consumes the backup, so a second restore finds Nothing.
      EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Nothing);
    }
  }
}

TEST_F(BattleTestBackup, TheRestoredDatabaseKeepsItsMode) {
  WriteFileAtomic(Db(), original.data(), original.size());
  // The restore must keep this narrowed mode; the comparison masks with perms::all so that only
  // the permission bits count.
  fs::permissions(Db(), fs::perms::owner_read | fs::perms::owner_write);
  TakeBattleTestBackup(project);
  WriteBattleTestDataBase(project, test);
  EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Restored);
  EXPECT_EQ(fs::status(Db()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BattleTestBackup, AWaitingCopyIsNeverReplaced) {
  WriteFileAtomic(Db(), original.data(), original.size());
  TakeBattleTestBackup(project);
  WriteBattleTestDataBase(project, test);
  // A second test before the first was put back would keep the test data.
  EXPECT_THROW(TakeBattleTestBackup(project), EFileError);
  // The refused second backup left the first copy untouched, still holding the original bytes.
  EXPECT_EQ(ReadFileBytes(BattleTestBackupPath(project)), original);
  EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Restored);
  EXPECT_EQ(DbBytes(), original);
}

TEST_F(BattleTestBackup, AFailedRestoreKeepsTheCopy) {
  WriteFileAtomic(Db(), original.data(), original.size());
  TakeBattleTestBackup(project);
  // Something the rename cannot replace now sits where the database was.
  fs::remove(Db());
  fs::create_directories(Db() + "/inside");
  // A failed restore keeps the backup, so the retry below succeeds once the path is clear.
  EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Failed);
  EXPECT_EQ(ReadFileBytes(BattleTestBackupPath(project)), original);
  fs::remove_all(Db());
  EXPECT_EQ(RestoreBattleTestBackup(project), TBattleTestRestore::Restored);
  EXPECT_EQ(DbBytes(), original);
}

TEST_F(BattleTestBackup, AnUnreadableDatabaseIsLeftAlone) {
  // A directory sits where the database file should be, so taking the backup throws, records no
  // backup and leaves the directory in place.
  fs::create_directories(Db());
  EXPECT_THROW(TakeBattleTestBackup(project), EFileError);
  EXPECT_FALSE(HasBattleTestBackup(project));
  EXPECT_TRUE(fs::is_directory(Db()));
}
