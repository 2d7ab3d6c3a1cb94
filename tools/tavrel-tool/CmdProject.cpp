// new-project and runtime-package: project commands on the same code the
// editor runs.
#include <cstdio>

#include "ToolCommands.h"
#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "project/HelperUtils.h"
#include "project/NewProject.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"

namespace {

// Checks everything before touching the disk. BASE must be an absolute folder that already exists.
// The title must be representable in Shift-JIS, and once converted it may be at most 40 bytes, so
// a double-byte character counts as two.
int NewProject(const std::vector<std::string> &args) {
  if (args.size() != 3)
    throw TToolError{"usage: tavrel-tool new-project BASE FOLDER TITLE"};
  if (args[0].empty() || args[0][0] != '/')
    throw TToolError{"BASE must be an absolute folder: " + args[0]};
  if (!FolderExists(args[0]))
    throw TToolError{"no such folder: " + args[0]};
  // This check runs before Sjis(), so the conversion only ever sees characters it can store.
  if (const std::string bad = FirstNonSjisChar(args[2]); !bad.empty())
    throw TToolError{"the game title holds \"" + bad + "\", which Shift-JIS cannot store"};
  const std::string title = Sjis(args[2]);
  if (title.size() > 40)
    throw TToolError{"the game title is longer than 40 bytes"};

  TProjectManager manager;
  manager.SetBasePath(args[0]);
  manager.RememberOpened = false; // a tool run is not the editor's last project
  // The work folder, tree and map are captured by reference in the create callback, so they are
  // declared here to outlive CreateProject.
  TWorkFolder work = TWorkFolder::Unique();
  TZylMapTree tree;
  TZylMap map;
  // The project's files are filled first, and the maps are only filled when that succeeds. Its
  // result becomes the callback's accept.
  manager.OnCreateProject = [&](const std::string &gameTitle, bool &accept) {
    accept = FillNewProjectFiles(ProjectPath(), gameTitle, GetPackageFolder());
    if (accept)
      FillNewProjectMaps(tree, map, gameTitle, ProjectPath(), work.Path());
  };
  manager.OnOpenProject = [](bool &accept) { accept = true; };

  // An empty message means the folder was made. Otherwise the error shows the full target path,
  // BasePath() followed by FOLDER.
  if (const std::string message = manager.MakeProjectFolder(args[1]); !message.empty())
    throw TToolError{message + " (" + manager.BasePath() + args[1] + ")"};
  manager.CreateProject(args[1], title);
  // On success the project path is printed.
  std::printf("%s\n", ProjectPath().c_str());
  return 0;
}

// With no argument this only prints the configured folder. With DIR, the folder must be absolute
// and must exist, and it is stored under "RuntimePackagePath" before the value is printed.
int RuntimePackage(const std::vector<std::string> &args) {
  if (args.size() > 1)
    throw TToolError{"usage: tavrel-tool runtime-package [DIR]"};
  if (args.size() == 1) {
    if (args[0].empty() || args[0][0] != '/' || !FolderExists(args[0]))
      throw TToolError{"not an existing absolute folder: " + args[0]};
    WriteRegistryString("RuntimePackagePath", args[0]);
  }
  std::printf("%s\n", GetRuntimePackagePath().c_str());
  return 0;
}

TToolRegistrar newProject({"new-project", "BASE FOLDER TITLE",
                           "creates a project as the editor's new-project command does",
                           NewProject});
TToolRegistrar runtimePackage({"runtime-package", "[DIR]",
                               "shows or sets the runtime package folder", RuntimePackage});

} // namespace
