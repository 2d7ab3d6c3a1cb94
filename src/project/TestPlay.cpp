#include "project/TestPlay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/ProjManager.h"

namespace {

// Makes renames and removals in the folder survive a power cut.
void SyncFolder(const std::string &folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  fsync(fd);
  close(fd);
}

bool RemoveIfThere(const std::string &path) {
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace

std::vector<std::string> TestPlayArgs(bool showTitle, bool fullScreen) {
  return {"TestPlay", showTitle ? "ShowTitle" : "HideTitle", fullScreen ? "FullScreen" : "Window"};
}

std::vector<std::string> BattleTestArgs(bool fullScreen, int32_t troopID) {
  return {"BattleTest", "HideTitle", fullScreen ? "FullScreen" : "Window", std::to_string(troopID)};
}

std::string RuntimePath(const std::string &projectPath) {
  return projectPath + kRuntimeExe;
}

std::string BattleTestBackupPath(const std::string &projectPath) {
  return projectPath + kDatabaseFile + kBattleTestBackupSuffix;
}

std::string BattleTestNonePath(const std::string &projectPath) {
  return projectPath + kDatabaseFile + kBattleTestNoneSuffix;
}

bool HasBattleTestBackup(const std::string &projectPath) {
  return FileExists(BattleTestBackupPath(projectPath)) ||
         FileExists(BattleTestNonePath(projectPath));
}

void TakeBattleTestBackup(const std::string &projectPath) {
  const std::string database = projectPath + kDatabaseFile;
  const std::string backup = BattleTestBackupPath(projectPath);
  const std::string none = BattleTestNonePath(projectPath);
  // A copy still waiting is the user's only one: never write over it.
  if (HasBattleTestBackup(projectPath))
    throw EFileError("前回の戦闘テストのデータベースが残っています: " + backup);
  if (FileExists(database)) {
    CopyFileAtomic(database, backup);
    // The copy comes back by rename: it must carry the original's mode.
    struct stat st {};
    if (stat(database.c_str(), &st) == 0)
      chmod(backup.c_str(), st.st_mode & 07777);
  } else if (access(database.c_str(), F_OK) == 0 || errno != ENOENT) {
    // Something unreadable or not a file sits there: leave it alone.
    throw EFileError("ファイルを読み込めません: " + database);
  } else {
    WriteFileAtomic(none, std::string());
  }
  SyncFolder(projectPath);
}

void WriteBattleTestDataBase(const std::string &projectPath, const std::vector<uint8_t> &bytes) {
  WriteFileAtomic(projectPath + kDatabaseFile, bytes.data(), bytes.size());
}

TBattleTestRestore RestoreBattleTestBackup(const std::string &projectPath) {
  const std::string database = projectPath + kDatabaseFile;
  const std::string backup = BattleTestBackupPath(projectPath);
  const std::string none = BattleTestNonePath(projectPath);
  if (FileExists(backup)) {
    if (std::rename(backup.c_str(), database.c_str()) != 0)
      return TBattleTestRestore::Failed;
    RemoveIfThere(none);
    SyncFolder(projectPath);
    return TBattleTestRestore::Restored;
  }
  if (FileExists(none)) {
    // The marker goes last: until then a crash still knows the test
    // database is not the user's.
    if (!RemoveIfThere(database))
      return TBattleTestRestore::Failed;
    SyncFolder(projectPath);
    if (!RemoveIfThere(none))
      return TBattleTestRestore::Failed;
    SyncFolder(projectPath);
    return TBattleTestRestore::Restored;
  }
  return TBattleTestRestore::Nothing;
}
