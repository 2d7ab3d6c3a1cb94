#pragma once
// Paths and folders shared by the project code. Folders carry a trailing
// '/'; every path is absolute.
#include <string>

// The folder of the running executable.
std::string GetExeFolder();
// The per-user configuration folder "Kestrin/" (under $XDG_CONFIG_HOME, else
// ~/.config). Tests point it elsewhere with SetConfigFolder.
std::string GetConfigFolder();
void SetConfigFolder(const std::string &folder); // empty: back to the default
// The editor settings file and the machine-wide settings store.
std::string GetEditorIniPath();
std::string GetRegistryPath();
// The user's home folder.
std::string GetHomeFolder();

std::string IncludeTrailingDelimiter(const std::string &path);
std::string ExcludeTrailingDelimiter(const std::string &path);
// The system temporary folder.
std::string GetTempFolder();

// Whether the path names an existing file (not a folder) / an existing folder.
bool FileExists(const std::string &path);
bool FolderExists(const std::string &path);
// Creates one folder level; false when it cannot be made.
bool CreateFolder(const std::string &path);

// Deletes the folder and everything below it. A link is removed itself,
// never what it points to. False when something could not be removed.
bool DeleteFolderTree(const std::string &folder);

bool IsAlpha(unsigned char c);
bool IsDigit(unsigned char c);

// Whether name (code page 932 bytes) can be a project folder name: not
// empty, not "." or "..", no '/', NUL or other control byte anywhere, none
// of \ : ? * < > | " outside the second byte of a double-byte character.
bool IsValidFolderName(const std::string &sjisName);

// Whether a material name from the data is a plain file name: no separator,
// not "." or "..", not absolute, no NUL.
bool IsPlainFileName(const std::string &name);

// The private per-user folder for working files (created 0700 and checked
// to be ours): $XDG_RUNTIME_DIR when usable, else /tmp/tavrel-<uid>/.
std::string GetPrivateTempBase();
