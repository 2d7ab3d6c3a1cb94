// Opens the battle test dialog for one troop of a project, as the troop
// page of the database window does, without the rest of the editor.
//   tavrel-battletest-host PROJECT_FOLDER TROOP_ID
// The party chosen stays in memory only: the database is not saved.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/database/ZD_DataBase.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/TestPlay.h"
#include "project/audio/Sonvel.h"
#include "project/forms/BattleTest.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavrel-battletest-host PROJECT_FOLDER TROOP_ID\n");
    return 2;
  }
  const std::string project = IncludeTrailingDelimiter(argv[1]);
  char *end = nullptr;
  const long troop = std::strtol(argv[2], &end, 10);
  if (!FolderExists(project) || !end || *end || troop < 1 || troop > 5000) {
    std::fprintf(stderr, "no such project folder or troop ID\n");
    return 2;
  }
  SetProjectPath(project);
  ReportBattleTestRecovery(RestoreBattleTestBackup(project), project, nullptr);
  SonvelCreate();
  SonvelInitWave();
  TZylDataBase &db = ZylDataBase();
  db.LoadFromProject(project);
  ShowBattleTestDialog(nullptr, db, static_cast<int32_t>(troop));
  SonvelRelease();
  return 0;
}
