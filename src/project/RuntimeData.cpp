/*
 * Keeps the open project's folder in one file-level string and answers settings and material
 * lookups from three INI sources: machine-wide values in [General] of the file at
 * GetRegistryPath(), the editor's [Tavrel] section, and a project's TAV_RT.ini [TAV_RT] section,
 * each read through a freshly built TIniFile. Material names are code page 932 in the data and
 * UTF-8 on disk, so listing converts each file name back and resolving converts the name forward
 * before searching the project folder, then the runtime package. Listings are sorted by a natural
 * key so numbered names order by value. SetProjectPath must run before ListMaterials or
 * ResolveMaterialPath can see project files.
 */
#include "project/RuntimeData.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

#include "core/SjisText.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/IniFile.h"

namespace {

// Either empty or ending in a delimiter, as SetProjectPath makes it, so callers append folder and
// file names directly.
std::string g_projectPath;

constexpr const char *kRegistrySection = "General";
constexpr const char *kEditorSection = "Tavrel";
constexpr const char *kProjectSection = "TAV_RT";

std::string ProjectIni(const std::string &projectFolder) {
  return IncludeTrailingDelimiter(projectFolder) + kProjectIni;
}

// Only 'A'..'Z' change; every other byte, including those of code page 932 characters, passes
// through as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string s) {
  // Only ASCII letters outside double-byte characters.
  for (size_t i = 0; i < s.size(); ++i) {
    // A lead byte and the byte after it are skipped together: a code page 932 trail byte can lie
    // in the ASCII letter range and must not be lowered.
    if (IsSjisLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    s[i] = Lower(s[i]);
  }
  return s;
}

// prefix + the trailing number written with at least ten digits.
std::string NaturalKey(const std::string &name) {
  // Walks back over the trailing digits. Example: "Actor10" gives cut 5 and the key
  // "actor0000000010", while "Actor2" gives "actor0000000002", so Actor2 sorts first.
  size_t cut = name.size();
  while (cut > 0 && IsDigit(static_cast<unsigned char>(name[cut - 1])))
    --cut;
  // A name without trailing digits, or made only of digits, is treated as number zero: "Actor"
  // keys as "actor0000000000" and sorts before "Actor1".
  if (cut == 0 || cut == name.size())
    return LowerAscii(name) + "0000000000";
  const std::string digits = name.substr(cut);
  // Leading zeros do not count; a number longer than ten digits keeps all.
  size_t first = digits.find_first_not_of('0');
  // All zeros count as 0, so "Actor00" gets the same key as "Actor"; CompareMaterialNamesOrder
  // then settles such ties by the raw names.
  std::string number = first == std::string::npos ? "0" : digits.substr(first);
  if (number.size() < 10)
    number.insert(0, 10 - number.size(), '0');
  return LowerAscii(name.substr(0, cut)) + number;
}

// Exact name first; then any spelling that differs only in ASCII case, as
// materials often come from case-blind file systems.
std::string FindFileNoCase(const std::string &folder, const std::string &fileName) {
  // The exact spelling is tried first so the common case needs no folder scan.
  if (FileExists(folder + fileName))
    return folder + fileName;
  // A folder that cannot be opened gives the empty string, the same answer as not found.
  DIR *dir = opendir(folder.c_str());
  if (!dir)
    return {};
  std::string found;
  const std::string want = LowerAscii(fileName);
  // When several spellings match, the first one readdir returns wins.
  while (const dirent *e = readdir(dir)) {
    const std::string n = e->d_name;
    if (LowerAscii(n) == want && FileExists(folder + n)) {
      found = folder + n;
      break;
    }
  }
  closedir(dir);
  return found;
}

} // namespace

const std::string &ProjectPath() { return g_projectPath; }
void SetProjectPath(const std::string &path) {
  // Empty stays empty so that ProjectPath().empty() keeps meaning that no project is open.
  g_projectPath = path.empty() ? std::string() : IncludeTrailingDelimiter(path);
}

// ---- Registry

std::string ReadRegistryString(const std::string &name, const std::string &def) {
  return TIniFile(GetRegistryPath()).ReadString(kRegistrySection, name, def);
}

void WriteRegistryString(const std::string &name, const std::string &value) {
  IniWriteString(GetRegistryPath(), kRegistrySection, name, value);
}

bool ReadRegistryBool(const std::string &name, bool def) {
  return TIniFile(GetRegistryPath()).ReadBool(kRegistrySection, name, def);
}

void WriteRegistryBool(const std::string &name, bool value) {
  WriteRegistryString(name, value ? "1" : "0");
}

bool ReadRegistryBinary(const std::string &name, std::vector<uint8_t> &out) {
  const std::string hex = ReadRegistryString(name);
  out.clear();
  // An empty or odd-length value is refused before parsing, so a written empty vector reads back
  // as false. Example: "0aFf" gives {0x0A, 0xFF}.
  if (hex.empty() || hex.size() % 2 != 0)
    return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    // One non-hex character clears everything parsed so far: out is never left holding a partial
    // result.
    if (hi < 0 || lo < 0) {
      out.clear();
      return false;
    }
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return true;
}

void WriteRegistryBinary(const std::string &name, const std::vector<uint8_t> &value) {
  std::string hex;
  char buf[3];
  for (uint8_t b : value) {
    // Two lower-case digits per byte (0x0A becomes "0a"); the reader accepts either case.
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  WriteRegistryString(name, hex);
}

std::string GetRuntimePackagePath() {
  const std::string p = ReadRegistryString("RuntimePackagePath");
  // Kept empty so callers can test for "no runtime package" with empty().
  return p.empty() ? p : IncludeTrailingDelimiter(p);
}
// When absent, FullScreenFlag reads as true and ShowTitleFlag as false.
bool GetFullScreenFlag() { return ReadRegistryBool("FullScreenFlag", true); }
void SetFullScreenFlag(bool value) { WriteRegistryBool("FullScreenFlag", value); }
bool GetShowTitleFlag() { return ReadRegistryBool("ShowTitleFlag", false); }
void SetShowTitleFlag(bool value) { WriteRegistryBool("ShowTitleFlag", value); }
std::string GetMaterialPath() { return ReadRegistryString("MaterialPath"); }
void SetMaterialPath(const std::string &path) { WriteRegistryString("MaterialPath", path); }

// ---- Editor settings

std::string GetProjectBasePath() {
  std::string p = TIniFile(GetEditorIniPath()).ReadString(kEditorSection, "ProjectBasePath");
  // A stored path that is empty or does not start with '/' is replaced by the home default, which
  // is created when it is missing.
  if (p.empty() || p[0] != '/') {
    p = GetHomeFolder() + "Tavrel/";
    if (!FolderExists(p))
      CreateFolder(p);
  }
  return IncludeTrailingDelimiter(p);
}

void SetProjectBasePath(const std::string &path) {
  IniWriteString(GetEditorIniPath(), kEditorSection, "ProjectBasePath",
                 IncludeTrailingDelimiter(path));
}

std::string GetOpenedProjectFolder() {
  return TIniFile(GetEditorIniPath()).ReadString(kEditorSection, "OpenedProjectFolder");
}

void SetOpenedProjectFolder(const std::string &folder) {
  IniWriteString(GetEditorIniPath(), kEditorSection, "OpenedProjectFolder", folder);
}

// ---- Project settings

std::string GetGameTitle(const std::string &projectFolder) {
  // Title, mode and zoom are read from the project folder given, not from ProjectPath(), so a
  // closed project can be asked too.
  return TIniFile(ProjectIni(projectFolder)).ReadString(kProjectSection, "GameTitle", "Untitled");
}

void SetGameTitle(const std::string &projectFolder, const std::string &title) {
  IniWriteString(ProjectIni(projectFolder), kProjectSection, "GameTitle", title);
}

int GetMapEditMode(const std::string &projectFolder) {
  return TIniFile(ProjectIni(projectFolder)).ReadInteger(kProjectSection, "MapEditMode", 0);
}

void SetMapEditMode(const std::string &projectFolder, int mode) {
  IniWriteString(ProjectIni(projectFolder), kProjectSection, "MapEditMode", std::to_string(mode));
}

int GetMapEditZoom(const std::string &projectFolder) {
  return TIniFile(ProjectIni(projectFolder)).ReadInteger(kProjectSection, "MapEditZoom", 0);
}

void SetMapEditZoom(const std::string &projectFolder, int zoom) {
  IniWriteString(ProjectIni(projectFolder), kProjectSection, "MapEditZoom", std::to_string(zoom));
}

// ---- Materials

const TExtensionList &ImageExtensions() {
  // Function-local statics are built once and live for the whole run, which lets MaterialFolders
  // hold references to them.
  static const TExtensionList list{"bmp", "png", "xyz"};
  return list;
}
const TExtensionList &MusicExtensions() {
  static const TExtensionList list{"mid", "wav"};
  return list;
}
const TExtensionList &SoundExtensions() {
  static const TExtensionList list{"wav"};
  return list;
}
const TExtensionList &MovieExtensions() {
  static const TExtensionList list{"avi", "mpg"};
  return list;
}

const std::vector<TMaterialFolder> &MaterialFolders() {
  // TMaterialFolder keeps a reference to its extension list, so each entry points at one of the
  // static lists above and never at a temporary.
  static const std::vector<TMaterialFolder> folders{
      {"Backdrop", ImageExtensions()}, {"Battle", ImageExtensions()},
      {"CharSet", ImageExtensions()},  {"ChipSet", ImageExtensions()},
      {"FaceSet", ImageExtensions()},  {"GameOver", ImageExtensions()},
      {"Monster", ImageExtensions()},  {"Movie", MovieExtensions()},
      {"Music", MusicExtensions()},    {"Panorama", ImageExtensions()},
      {"Picture", ImageExtensions()},  {"Sound", SoundExtensions()},
      {"System", ImageExtensions()},   {"Title", ImageExtensions()},
  };
  return folders;
}

const TExtensionList &ExtensionsOf(const std::string &folder) {
  for (const auto &f : MaterialFolders())
    if (folder == f.Name)
      return f.Extensions;
  // An unknown folder gets an empty list: listing then finds nothing, and resolving tries no
  // extension and returns the bare name.
  static const TExtensionList none;
  return none;
}

bool HasRtpMark(const std::string &entry) {
  const std::string mark = kRtpMark;
  // A suffix test: "Hero <RTP>" has the mark, and StripRtpMark turns it into "Hero".
  return entry.size() >= mark.size() && entry.compare(entry.size() - mark.size(), mark.size(), mark) == 0;
}

std::string StripRtpMark(const std::string &entry) {
  return HasRtpMark(entry) ? entry.substr(0, entry.size() - std::string(kRtpMark).size()) : entry;
}

int CompareMaterialNamesOrder(const std::string &a, const std::string &b) {
  // The natural keys decide first; equal keys, such as "Pic01" and "Pic1", fall back to a byte
  // comparison, so only identical names compare equal.
  const std::string ka = NaturalKey(a), kb = NaturalKey(b);
  if (ka != kb)
    return ka < kb ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool CompareMaterialNames(const std::string &a, const std::string &b) {
  return CompareMaterialNamesOrder(a, b) < 0;
}

std::string MaterialNameToFileName(const std::string &sjisName) {
  // A name that does not decode as code page 932 is used unchanged as the file name.
  return SjisDecodes(sjisName) ? SjisToUtf8(sjisName) : sjisName;
}

std::string FileNameToMaterialName(const std::string &fileName) {
  try {
    return Sjis(fileName);
  } catch (const EZylError &) {
    return fileName; // not UTF-8 text: keep the bytes as they are
  }
}

std::vector<std::string> ListFolderMaterials(const std::string &folderPath,
                                             const TExtensionList &extensions) {
  std::vector<std::string> names;
  DIR *dir = opendir(folderPath.c_str());
  if (!dir)
    return names;
  while (const dirent *e = readdir(dir)) {
    const std::string file = e->d_name;
    // Skips ".", ".." and every hidden file.
    if (file.empty() || file[0] == '.')
      continue; // hidden files are not listed
    struct stat st {};
    // stat follows links, so a link to a regular file counts and folders never do.
    if (stat((folderPath + file).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      continue;
    const auto dot = file.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
      continue;
    // Compared lower-cased, so "HERO.PNG" matches "png".
    const std::string ext = LowerAscii(file.substr(dot + 1));
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
      continue;
    const std::string name = FileNameToMaterialName(file.substr(0, dot));
    // One entry per stem: "Hero.png" beside "Hero.bmp" gives a single "Hero".
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), CompareMaterialNames);
  return names;
}

std::vector<std::string> ListMaterials(const std::string &folder, const TExtensionList &extensions) {
  std::vector<std::string> result;
  // With no project open only runtime package names are listed, each with the mark.
  if (!ProjectPath().empty())
    result = ListFolderMaterials(ProjectPath() + folder + "/", extensions);
  const std::string rtp = GetRuntimePackagePath();
  if (rtp.empty())
    return result;
  // Package names are checked only against the project's own names. Example: project {Hero} and
  // package {Hero, Slime} give {Hero, "Slime <RTP>"}; each block keeps its own sort and the whole
  // is not re-sorted.
  const size_t own = result.size();
  for (const std::string &name : ListFolderMaterials(rtp + folder + "/", extensions))
    if (std::find(result.begin(), result.begin() + static_cast<long>(own), name) ==
        result.begin() + static_cast<long>(own))
      result.push_back(name + kRtpMark);
  return result;
}

std::string ResolveMaterialPath(const std::string &name, const std::string &folder,
                                const TExtensionList &extensions) {
  if (name.empty())
    return {};
  // A name that could point elsewhere resolves to nothing: the bare name
  // would be a path of its own to a caller that opens what it gets.
  if (!IsPlainFileName(name))
    return {};
  // The search key is the on-disk (UTF-8) form of the name.
  const std::string file = MaterialNameToFileName(name);
  std::vector<std::string> roots;
  if (!ProjectPath().empty())
    roots.push_back(ProjectPath());
  if (const std::string rtp = GetRuntimePackagePath(); !rtp.empty())
    roots.push_back(rtp);
  // Project before package, and within a root the list's extension order, so for images a .bmp
  // beats a .png of the same name.
  for (const std::string &root : roots)
    for (const std::string &ext : extensions)
      if (std::string found = FindFileNoCase(root + folder + "/", file + "." + ext); !found.empty())
        return found;
  return name;
}
