/*
 * Finds the folders the editor works with and checks names and paths on a POSIX system. Folder
 * results end in '/' through IncludeTrailingDelimiter. Each lookup falls back step by step when an
 * environment variable or system call gives nothing usable. A folder set through SetConfigFolder
 * replaces the computed configuration folder for every later call. The name checks work on
 * Shift-JIS bytes, where a lead byte takes the next byte with it.
 */
#include "project/HelperUtils.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/SjisText.h"
#include "core/ZylError.h"

namespace fs = std::filesystem;

namespace {
std::string g_configFolder;
} // namespace

std::string GetExeFolder() {
  char buf[PATH_MAX];
  // readlink adds no terminating NUL, so one byte is kept free for it. On failure the current
  // folder is used instead.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0)
    return IncludeTrailingDelimiter(fs::current_path().string());
  buf[n] = '\0';
  return IncludeTrailingDelimiter(fs::path(buf).parent_path().string());
}

std::string GetHomeFolder() {
  if (const char *home = std::getenv("HOME"); home && *home)
    return IncludeTrailingDelimiter(home);
  // When HOME is unset or empty, the password database entry is tried, then the root folder.
  if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir)
    return IncludeTrailingDelimiter(pw->pw_dir);
  return "/";
}

std::string GetConfigFolder() {
  if (!g_configFolder.empty())
    return g_configFolder;
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored; only an absolute path is taken.
  const std::string base =
      xdg && *xdg && xdg[0] == '/' ? IncludeTrailingDelimiter(xdg) : GetHomeFolder() + ".config/";
  return base + "Kestrin/";
}

void SetConfigFolder(const std::string &folder) {
  g_configFolder = folder.empty() ? std::string() : IncludeTrailingDelimiter(folder);
}

std::string GetEditorIniPath() {
  return GetConfigFolder() + "Tavrel.ini";
}
std::string GetRegistryPath() {
  return GetConfigFolder() + "Tavrel.conf";
}

std::string IncludeTrailingDelimiter(const std::string &path) {
  if (!path.empty() && path.back() == '/')
    return path;
  return path + "/";
}

std::string ExcludeTrailingDelimiter(const std::string &path) {
  std::string p = path;
  // The size check keeps a lone "/" so the root never becomes an empty string; "a//" becomes "a".
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  return p;
}

std::string GetTempFolder() {
  std::error_code ec;
  const fs::path p = fs::temp_directory_path(ec);
  return IncludeTrailingDelimiter(ec ? std::string("/tmp") : p.string());
}

bool FileExists(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string &path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string &path) {
  // The mode is further limited by the process umask. A folder that already exists also gives
  // false.
  return mkdir(ExcludeTrailingDelimiter(path).c_str(), 0777) == 0;
}

bool DeleteFolderTree(const std::string &folder) {
  // remove_all removes links themselves and never follows them.
  std::error_code ec;
  const fs::path p(ExcludeTrailingDelimiter(folder));
  // symlink_status counts a dangling link as present, so it is still removed. When nothing is
  // there the call counts as a success.
  if (!fs::exists(fs::symlink_status(p, ec)))
    return true;
  fs::remove_all(p, ec);
  return !ec;
}

bool IsAlpha(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsValidFolderName(const std::string &name) {
  if (name.empty() || name == "." || name == "..")
    return false;
  // What the file system itself splits on or refuses is checked on every
  // byte: a lead byte must not hide the separator that follows it.
  for (const char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '/' || c < 0x20 || c == 0x7F)
      return false;
  }
  // The second pass skips each trail byte, so a double-byte character whose second byte is '\\' or
  // '|' is accepted. A lead byte at the very end is checked alone.
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (IsSjisLeadByte(c) && i + 1 < name.size()) {
      ++i; // the second byte of a double-byte character never counts
      continue;
    }
    if (c < 0x20 || c == 0x7F)
      return false;
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '?':
    case '*':
    case '<':
    case '>':
    case '|':
    case '"':
      return false;
    default:
      break;
    }
  }
  return true;
}

bool IsPlainFileName(const std::string &name) {
  if (name.empty() || name == "." || name == "..")
    return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == 0 || c == '/')
      return false;
    // A Windows separator too, unless it is the second byte of a
    // double-byte character.
    if (IsSjisLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c == '\\')
      return false;
  }
  return true;
}

std::string GetPrivateTempBase() {
  if (const char *run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') {
    struct stat st {};
    // The runtime folder is used only when it is a real folder rather than a link (lstat), owned
    // by this user, with no group or other permission bits.
    if (lstat(run, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 077) == 0)
      return IncludeTrailingDelimiter(run);
  }
  const std::string base = GetTempFolder() + "tavrel-" + std::to_string(getuid());
  // The result of mkdir is ignored because the folder may already exist; the lstat below decides.
  mkdir(base.c_str(), 0700);
  struct stat st {};
  // Refuse a folder someone else made, a link, or one others can enter.
  if (lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    throw EFileError("作業フォルダを作成できません: " + base);
  // A folder of ours with loose permissions is tightened to 0700 rather than refused.
  if ((st.st_mode & 077) != 0 && chmod(base.c_str(), 0700) != 0)
    throw EFileError("作業フォルダを作成できません: " + base);
  return base + "/";
}
