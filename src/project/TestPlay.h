#pragma once
// Starting the game runtime: its argument lists, and the battle test's
// safekeeping of the project's database.
//
// A battle test writes the database in memory over the project's
// TAV_RT.zdb while the runtime runs. The project's own file waits beside it
// as TAV_RT.zdb.battletest (or, when there was none, the empty marker
// TAV_RT.zdb.battletest-none), flushed to disk before the database is
// overwritten. Inside the project folder it survives a crash of the editor
// and a cleared temporary folder; the next open of the project puts it back.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char *kBattleTestBackupSuffix = ".battletest";
inline constexpr const char *kBattleTestNoneSuffix = ".battletest-none";

// "TestPlay", "ShowTitle"|"HideTitle", "FullScreen"|"Window".
std::vector<std::string> TestPlayArgs(bool showTitle, bool fullScreen);
// "BattleTest", "HideTitle", "FullScreen"|"Window", the troop ID.
std::vector<std::string> BattleTestArgs(bool fullScreen, int32_t troopID);
// The project's runtime: projectPath + "TAV_RT.exe".
std::string RuntimePath(const std::string &projectPath);

// Where a project's database waits during a battle test.
std::string BattleTestBackupPath(const std::string &projectPath);
std::string BattleTestNonePath(const std::string &projectPath);
bool HasBattleTestBackup(const std::string &projectPath);

// Keeps the project's database (or the note that it had none) beside it,
// flushed to disk. Raises EFileError when that fails, and when a kept
// database from an earlier test is still waiting (it is never replaced);
// then nothing has changed.
void TakeBattleTestBackup(const std::string &projectPath);
// Writes the test database over the project's file (atomically). Call only
// after TakeBattleTestBackup.
void WriteBattleTestDataBase(const std::string &projectPath, const std::vector<uint8_t> &bytes);

enum class TBattleTestRestore {
  Nothing,  // no kept database was waiting
  Restored, // the project's database is back (or gone again, when it had none)
  Failed,   // the kept copy is still at BattleTestBackupPath
};
// Puts the kept database back by renaming it over TAV_RT.zdb, or removes
// the test database when the project had none. The kept copy goes only
// when it is back in place.
TBattleTestRestore RestoreBattleTestBackup(const std::string &projectPath);
