/*
 * Sets up a new project. It first finds the folder that holds the runtime and database package
 * files, then creates the material folders, copies both files and writes the game title.
 */
#include "project/NewProject.h"

#include <sys/stat.h>

#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"

std::string GetPackageFolder() {
  const std::string exe = GetExeFolder();
  // Only the database package is probed. If neither place has it, the executable folder is
  // returned anyway, so the copy that follows fails and reports the error.
  if (FileExists(exe + kDatabasePackageFile))
    return exe;
  const std::string shared = exe + "../share/tavrel/";
  if (FileExists(shared + kDatabasePackageFile))
    return shared;
  return exe;
}

bool FillNewProjectFiles(const std::string &projectPath, const std::string &gameTitle,
                         const std::string &packageFolder) {
  // Stops at the first folder that cannot be created, before anything is copied.
  for (const TMaterialFolder &f : MaterialFolders())
    if (!CreateFolder(projectPath + f.Name))
      return false;
  try {
    CopyFileAtomic(packageFolder + kRuntimePackageFile, projectPath + kRuntimeExe);
    // The runtime is a program: keep it runnable.
    chmod((projectPath + kRuntimeExe).c_str(), 0755);
    CopyFileAtomic(packageFolder + kDatabasePackageFile, projectPath + kDatabaseFile);
  } catch (const EZylError &) {
    return false;
  }
  // The title is written last, once the database and the runtime are in place.
  SetGameTitle(projectPath, gameTitle);
  return true;
}
