/*
 * Builds a test project through TProjectManager the way the new-project command does. The create
 * handler fills the package files and the first tree and map into the current ProjectPath, and the
 * open handler accepts. The project is then closed. Any exception or folder error comes back as
 * the returned message, and an empty string means success.
 */
#include "support/TestProject.h"

#include <exception>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "project/NewProject.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"

std::string MakeTestProject(const std::string &folder, const std::string &gameTitle) {
  try {
    TProjectManager pm;
    pm.RememberOpened = false;
    TWorkFolder work = TWorkFolder::Unique();
    TZylMapTree tree;
    TZylMap map;
    pm.OnCreateProject = [&](const std::string &title, bool &accept) {
      accept = FillNewProjectFiles(ProjectPath(), title, GetPackageFolder());
      FillNewProjectMaps(tree, map, title, ProjectPath(), work.Path());
    };
    pm.OnOpenProject = [](bool &accept) { accept = true; };
    // A non-empty message means the folder could not be made, and creation is skipped.
    if (std::string message = pm.MakeProjectFolder(folder); !message.empty())
      return message;
    pm.CreateProject(folder, gameTitle);
    pm.CloseProject();
    return {};
  } catch (const std::exception &e) {
    return e.what();
  }
}
