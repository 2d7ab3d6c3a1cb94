/*
 * Tracks the one open project and the folder tree under the base path it lives in. Create, open
 * and close set the project path and folder name together, and clear both on refusal or error.
 * Hooks decide whether an open or a creation is accepted, so isOpen_ becomes true only after
 * OnOpenProject accepts. The other methods list, propose, make, rename and delete project folders,
 * and report errors as message strings or false.
 */
#include "project/ProjManager.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <string_view>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace {

const char *const kCreateFailed = "プロジェクトの作成に失敗しました。";

// Falls back to the UTF-8 text when there is no code page 932 form, so the validity check still
// runs on something.
std::string SjisOrRaw(const std::string &utf8) {
  try {
    return Sjis(utf8);
  } catch (const EZylError &) {
    return utf8;
  }
}

} // namespace

std::string TProjectManager::BasePath() const {
  return basePath_.empty() ? GetProjectBasePath() : basePath_;
}

void TProjectManager::SetBasePath(const std::string &path) {
  basePath_ = path.empty() ? std::string() : IncludeTrailingDelimiter(path);
}

bool TProjectManager::IsUsableFolderName(const std::string &folder) {
  // A name must be valid both in code page 932 and in UTF-8.
  return IsValidFolderName(SjisOrRaw(folder)) && IsValidFolderName(folder);
}

void TProjectManager::CreateProject(const std::string &folder, const std::string &gameTitle) {
  if (isOpen_)
    return;
  const std::string base = BasePath();
  bool accept = IsUsableFolderName(folder);
  if (accept) {
    folderName_ = folder;
    // The path is set before OnCreateProject, so the hook writes into the new folder. The hook may
    // also clear accept.
    SetProjectPath(base + folder + "/");
    try {
      if (OnCreateProject)
        OnCreateProject(gameTitle, accept);
      if (accept) {
        OpenProject(folder);
        // Creation counts only if the open that follows it was accepted.
        accept = isOpen_;
      }
    } catch (...) {
      accept = false;
    }
  }
  if (!accept) {
    // The folder tree is deleted only for a usable name, so a rejected name never reaches
    // DeleteFolderTree.
    if (IsUsableFolderName(folder))
      DeleteFolderTree(base + folder);
    folderName_.clear();
    SetProjectPath({});
    throw EZylError(kCreateFailed);
  }
}

void TProjectManager::OpenProject(const std::string &folder) {
  // Already open, empty, unusable or missing folders return silently, with no error.
  if (isOpen_ || folder.empty() || !IsUsableFolderName(folder))
    return;
  const std::string base = BasePath();
  if (!FolderExists(base + folder))
    return;
  SetProjectPath(base + folder + "/");
  folderName_ = folder;
  // Half-written files of a run that died mid-save are ours to clear.
  RemoveStrayAtomicTemps(base + folder + "/");
  // Without an OnOpenProject hook, accept stays false and the open is refused.
  bool accept = false;
  try {
    PrepareProjectFolder(ProjectPath());
    if (OnOpenProject)
      OnOpenProject(accept);
  } catch (...) {
    // On an exception the path and name are cleared before rethrowing, so no half-open state
    // remains.
    SetProjectPath({});
    folderName_.clear();
    throw;
  }
  if (accept) {
    isOpen_ = true;
    if (RememberOpened)
      SetOpenedProjectFolder(folder);
  } else {
    SetProjectPath({});
    folderName_.clear();
  }
}

void TProjectManager::PrepareProjectFolder(const std::string &projectPath) {
  // First of all: the user's database, kept aside by a battle test the
  // editor never finished, goes back in place.
  const TBattleTestRestore restored = RestoreBattleTestBackup(projectPath);
  if (restored != TBattleTestRestore::Nothing && OnBattleTestRecovered)
    OnBattleTestRecovered(restored);
  // Any other tidying of the folder comes after this.
}

void TProjectManager::CloseProject() {
  if (!isOpen_)
    return;
  // The hook runs while ProjectPath() still names the project.
  if (OnCloseProject)
    OnCloseProject();
  SetProjectPath({});
  folderName_.clear();
  if (RememberOpened)
    SetOpenedProjectFolder("");
  isOpen_ = false;
}

void TProjectManager::OpenLastProject() {
  try {
    // An unusable or missing remembered folder returns quietly, and errors from the hooks are
    // swallowed, so startup goes on with no project.
    OpenProject(GetOpenedProjectFolder());
  } catch (...) {
  }
}

std::string TProjectManager::ProposeFolderName() const {
  const std::string base = BasePath();
  // Takes the lowest free number. If Project1 and Project2 exist as folders or files, the result
  // is Project3.
  for (int n = 1;; ++n) {
    const std::string name = "Project" + std::to_string(n);
    if (!FolderExists(base + name) && !FileExists(base + name))
      return name;
  }
}

std::vector<TProjectEntry> TProjectManager::ListProjects() const {
  std::vector<TProjectEntry> list;
  const std::string base = BasePath();
  DIR *dir = opendir(base.c_str());
  if (!dir)
    return list;
  while (const dirent *e = readdir(dir)) {
    const std::string name = e->d_name;
    // Hidden entries, including "." and "..", are skipped.
    if (name.empty() || name[0] == '.')
      continue;
    const std::string folder = base + name + "/";
    // Only folders holding the runtime executable count as projects.
    if (FolderExists(folder) && FileExists(folder + kRuntimeExe))
      list.push_back({name, GetGameTitle(folder)});
  }
  closedir(dir);
  // Folder enumeration order is arbitrary here; show them sorted.
  std::sort(list.begin(), list.end(),
            [](const auto &a, const auto &b) { return CompareMaterialNames(a.Folder, b.Folder); });
  return list;
}

bool TProjectManager::IsBlankFolderName(const std::string &folder) {
  // Spaces only (ASCII or the ideographic space) list as a blank project.
  std::string_view rest = folder;
  // An empty name counts as blank. "  " followed by one ideographic space is blank too, while " a"
  // is not.
  while (!rest.empty()) {
    if (rest.front() == ' ' || rest.front() == '\t')
      rest.remove_prefix(1);
    else if (rest.starts_with("\xE3\x80\x80"))
      rest.remove_prefix(3);
    else
      return false;
  }
  return true;
}

std::string TProjectManager::MakeProjectFolder(const std::string &folder) const {
  // Returns empty on success or the message to show. Blank names are refused before the character
  // check.
  if (IsBlankFolderName(folder))
    return kBlankFolderMessage;
  if (!IsUsableFolderName(folder))
    return "フォルダ名に使用できない文字が含まれています。";
  if (!CreateFolder(BasePath() + folder))
    return "プロジェクトフォルダが作成できません。";
  return {};
}

std::string TProjectManager::RenameProject(const std::string &oldFolder,
                                           const std::string &newFolder,
                                           const std::string &gameTitle) const {
  // A blank folder made before blank names were refused keeps its name.
  if (newFolder != oldFolder && IsBlankFolderName(newFolder))
    return kBlankFolderMessage;
  if (!IsUsableFolderName(newFolder) || !IsUsableFolderName(oldFolder))
    return "フォルダ名に使用できない文字が含まれています。";
  const std::string base = BasePath();
  if (newFolder != oldFolder) {
    // Never replace an existing folder.
    if (FolderExists(base + newFolder) || FileExists(base + newFolder) ||
        std::rename((base + oldFolder).c_str(), (base + newFolder).c_str()) != 0)
      return "プロジェクトフォルダの名前変更ができません。";
  }
  // The title is written even when the name stays the same, so the rename dialog can change only
  // the title.
  SetGameTitle(base + newFolder, gameTitle);
  return {};
}

bool TProjectManager::DeleteProject(const std::string &folder) const {
  // The same usability check as creation keeps unusable names away from DeleteFolderTree.
  if (!IsUsableFolderName(folder))
    return false;
  return DeleteFolderTree(BasePath() + folder);
}
