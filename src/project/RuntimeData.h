#pragma once
// Settings and materials: the machine-wide values, the editor settings file,
// a project's TAV_RT.ini, and finding material files in the project first,
// then in the runtime package.
#include <string>
#include <vector>

// The open (or being created) project's folder with a trailing '/'; empty
// while no project is open. Set by the project manager.
const std::string &ProjectPath();
void SetProjectPath(const std::string &path);

// ---- Machine-wide values (Kestrin/Tavrel.conf, section [General])
std::string ReadRegistryString(const std::string &name, const std::string &def = {});
void WriteRegistryString(const std::string &name, const std::string &value);
bool ReadRegistryBool(const std::string &name, bool def);
void WriteRegistryBool(const std::string &name, bool value);
// Binary values are kept as hex; false when absent or malformed.
bool ReadRegistryBinary(const std::string &name, std::vector<uint8_t> &out);
void WriteRegistryBinary(const std::string &name, const std::vector<uint8_t> &value);

std::string GetRuntimePackagePath(); // with a trailing '/', or empty
bool GetFullScreenFlag();
void SetFullScreenFlag(bool value);
bool GetShowTitleFlag();
void SetShowTitleFlag(bool value);
std::string GetMaterialPath();
void SetMaterialPath(const std::string &path);

// ---- Editor settings file (Kestrin/Tavrel.ini, section [Tavrel])
// The base path; by default ~/Tavrel/, created when first asked for.
std::string GetProjectBasePath();
void SetProjectBasePath(const std::string &path);
std::string GetOpenedProjectFolder();
void SetOpenedProjectFolder(const std::string &folder);

// ---- Project settings (TAV_RT.ini in a project folder, section [TAV_RT])
inline constexpr const char *kProjectIni = "TAV_RT.ini";
std::string GetGameTitle(const std::string &projectFolder); // "Untitled" when absent
void SetGameTitle(const std::string &projectFolder, const std::string &title);
int GetMapEditMode(const std::string &projectFolder);
void SetMapEditMode(const std::string &projectFolder, int mode);
int GetMapEditZoom(const std::string &projectFolder);
void SetMapEditZoom(const std::string &projectFolder, int zoom);

// ---- Materials
using TExtensionList = std::vector<std::string>;
const TExtensionList &ImageExtensions(); // bmp, png, xyz
const TExtensionList &MusicExtensions(); // mid, wav
const TExtensionList &SoundExtensions(); // wav
const TExtensionList &MovieExtensions(); // avi, mpg

struct TMaterialFolder {
  const char *Name;
  const TExtensionList &Extensions;
};
// The fourteen material folders, in the order a new project creates them.
const std::vector<TMaterialFolder> &MaterialFolders();
const TExtensionList &ExtensionsOf(const std::string &folder);

inline constexpr const char *kRtpMark = " <RTP>";
bool HasRtpMark(const std::string &entry);
std::string StripRtpMark(const std::string &entry);

// Natural order: Actor2 before Actor10, ignoring ASCII case.
bool CompareMaterialNames(const std::string &a, const std::string &b);
int CompareMaterialNamesOrder(const std::string &a, const std::string &b);

// Names (code page 932, without extension) of the material files of one
// folder, in natural order. folderPath ends in '/'.
std::vector<std::string> ListFolderMaterials(const std::string &folderPath,
                                             const TExtensionList &extensions);
// Project names first, then runtime-package-only names with the RTP mark.
std::vector<std::string> ListMaterials(const std::string &folder, const TExtensionList &extensions);
// The file of a material: project first, then the runtime package; else the
// bare name (no file; never an absolute path). An empty name, or one that
// is not a plain file name, gives an empty path: such a name never reaches
// outside the material folders.
std::string ResolveMaterialPath(const std::string &name, const std::string &folder,
                                const TExtensionList &extensions);

// On disk, file names are UTF-8; in the data they are code page 932.
std::string MaterialNameToFileName(const std::string &sjisName);
std::string FileNameToMaterialName(const std::string &fileName);
