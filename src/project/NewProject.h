#pragma once
// Filling a fresh project folder: the same steps for the editor's
// new-project command and for tavrel-tool new-project.
#include <string>

inline constexpr const char *kRuntimePackageFile = "TAV_RT.exe.dat";
inline constexpr const char *kDatabasePackageFile = "TAV_RT.zdb.dat";

// The folder holding the two package files: beside the executable, or the
// installed data folder (../share/tavrel/).
std::string GetPackageFolder();

// Material folders, the copied runtime and database, and the game title in
// TAV_RT.ini. False at the first step that fails (the caller removes the
// folder).
bool FillNewProjectFiles(const std::string &projectPath, const std::string &gameTitle,
                         const std::string &packageFolder);
