#pragma once
// Projects: folders under the project base path holding one game each.
// The manager creates, opens and closes them and calls its owner's three
// handlers to fill, load and unload one. It never changes the process's
// current folder: every project file is addressed through ProjectPath().
#include <functional>
#include <string>
#include <vector>

#include "project/TestPlay.h"

struct TProjectEntry {
  std::string Folder; // folder name on disk
  std::string Title;  // code page 932, "Untitled" when the project has none
};

class TProjectManager {
public:
  // Fills a fresh project folder; clear accept to refuse.
  std::function<void(const std::string &gameTitle, bool &accept)> OnCreateProject;
  // Loads the project at ProjectPath(); set accept when it worked.
  std::function<void(bool &accept)> OnOpenProject;
  std::function<void()> OnCloseProject;
  // Told when opening found the database of an interrupted battle test and
  // put the project's own back (or could not).
  std::function<void(TBattleTestRestore result)> OnBattleTestRecovered;

  // The folder projects live in; the editor settings' base path unless set.
  std::string BasePath() const;
  void SetBasePath(const std::string &path);
  // Whether opening a project is remembered for the next start (the editor
  // does; a command-line tool does not).
  bool RememberOpened = true;

  bool IsOpen() const { return isOpen_; }
  const std::string &FolderName() const { return folderName_; }

  // Fills and opens a new project in an existing, empty folder under the
  // base path. On any failure the folder is removed and EZylError
  // "プロジェクトの作成に失敗しました。" is raised. Does nothing when open.
  void CreateProject(const std::string &folder, const std::string &gameTitle);
  // Opens the project; does nothing when one is open, the name is empty or
  // the folder is gone. A failure from the handler is passed on. Before
  // anything reads or tidies the folder, PrepareProjectFolder runs.
  void OpenProject(const std::string &folder);
  void CloseProject();
  // Reopens the project of the last run; every failure is ignored.
  void OpenLastProject();

  // ---- Helpers for the project dialogs (all relative to the base path)
  // "Project" + the smallest N from 1 that names no folder yet.
  std::string ProposeFolderName() const;
  // Every subfolder (not starting with ".") holding TAV_RT.exe, with its title.
  std::vector<TProjectEntry> ListProjects() const;
  // Makes the folder for a new project; returns an empty string or the
  // message to show ("フォルダ名に使用できない文字が含まれています。",
  // "プロジェクトフォルダが作成できません。", kBlankFolderMessage).
  std::string MakeProjectFolder(const std::string &folder) const;
  // Renames a project and sets its title; returns "" or the message to show.
  std::string RenameProject(const std::string &oldFolder, const std::string &newFolder,
                            const std::string &gameTitle) const;
  // Deletes a project folder. Only a plain name directly under the base
  // path is ever deleted; false when refused or when something remained.
  bool DeleteProject(const std::string &folder) const;
  // Whether a folder name can be used: checked as code page 932 bytes.
  static bool IsUsableFolderName(const std::string &folder);
  // Empty or only spaces: refused with a message of its own.
  static bool IsBlankFolderName(const std::string &folder);
  static constexpr const char *kBlankFolderMessage = "フォルダ名を入力してください。";

private:
  // The first step of every open: the database of an interrupted battle
  // test goes back before the database loads and before any other tidying
  // of the folder (such as removing stray temporary files).
  void PrepareProjectFolder(const std::string &projectPath);

  std::string basePath_;
  bool isOpen_ = false;
  std::string folderName_;
};

inline constexpr const char *kRuntimeExe = "TAV_RT.exe";
inline constexpr const char *kDatabaseFile = "TAV_RT.zdb";
inline constexpr const char *kMapTreeFile = "TAV_RT.zmt";
