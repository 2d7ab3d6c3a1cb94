#pragma once
// The material manager's work on files, apart from its windows: what each
// material folder accepts, importing images (converted to 8 bits and
// checked for size) and media files into the open project, exporting a
// material from the project or the runtime package, and deleting one of
// the project's materials.
//
// Material names are code page 932 (as in the data); file paths are what
// the file system holds (UTF-8 names). Every function works on the project
// named by ProjectPath().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"

enum class TMaterialKind { Image, Movie, Music, Sound };
enum class TImportFormat { Png = 0, Xyz = 1 };

struct TMaterialRule {
  const char *Folder;
  TMaterialKind Kind;
  // Accepted image size, bounds included; 0 × 0 up to 0 × 0 for media.
  int32_t MinWidth, MaxWidth, MinHeight, MaxHeight;
  // Whether an imported image gets the transparent colour dialog.
  bool TransparentDialog;
};

// The fourteen folders in the manager's order (index 0..13).
const std::vector<TMaterialRule> &MaterialRules();
// The rule of a folder; raises EZylError for a name that is not one.
const TMaterialRule &MaterialRuleOf(const std::string &folder);
const std::vector<std::string> &MaterialExtensionsOf(TMaterialKind kind);

bool ImageSizeFits(const TMaterialRule &rule, int32_t width, int32_t height);

// File dialog filters as "description|patterns|..." and default extensions
// (with the dot). The export ones depend on the file being exported.
std::string ImportFilter(TMaterialKind kind);
std::string ImportDefaultExtension(TMaterialKind kind);
std::string ExportFilter(TMaterialKind kind, const std::string &foundFile);
std::string ExportDefaultExtension(TMaterialKind kind, const std::string &foundFile);

inline constexpr const char *kBadBitmapSize = "ビットマップのサイズが不正です。";
inline constexpr const char *kBadMaterialName = "このファイル名は素材名に使用できません。";
inline constexpr const char *kCopyFailed = "ファイルのコピーに失敗しました。";
inline constexpr const char *kDeleteFailed = "ファイルの削除に失敗しました。";
inline constexpr const char *kMaterialMissing = "素材のファイルが見つかりません。";

// Makes an 8-bit image. An image of at most 256 colours keeps them exactly,
// numbered in order of first appearance (so the top-left pixel's colour is
// index 0, the transparent one); more colours go through a colour
// quantiser, again with the top-left pixel's colour moved to index 0.
void ConvertToIndexed(TBitmap &bitmap);

// Exchanges palette index 0 and index: the entries swap, and in the pixels
// every 0 becomes index and every index becomes 0.
void SwapTransparentIndex(TBitmap &image, uint8_t index);

// The material name (code page 932) a source file is imported as: its file
// name without extension. Raises EZylError kBadMaterialName when that name
// cannot be used in the data.
std::string ImportMaterialName(const std::string &sourceFile);

// Reads an image file (by content, whatever its extension), checks its size
// against the folder's rule (kBadBitmapSize) and converts it to 8 bits.
TBitmap LoadImportImage(const std::string &sourceFile, const TMaterialRule &rule);

// Writes an imported image as name + ".png" or ".xyz" into the project's
// folder and removes the project's files of the same name that a lookup
// would find first (earlier extensions, other letter cases). Returns the
// path written.
std::string SaveImportedImage(const TBitmap &image, const std::string &folder,
                              const std::string &materialName, TImportFormat format);

// Copies a movie, music or sound file under its own name into the
// project's folder (replacing, writable), then removes what would shadow
// it, as SaveImportedImage does. Raises EFileError with kCopyFailed when
// the file cannot be copied. Returns the path written.
std::string ImportMediaFile(const std::string &sourceFile, const std::string &folder);

// The whole import of one file as the manager runs it. For folders with
// the transparent dialog, chooseTransparent gets the converted image and
// returns false to cancel (nothing is written). Returns the material name,
// or empty when cancelled.
using TTransparentChooser = std::function<bool(TBitmap &image)>;
std::string ImportMaterial(const std::string &folder, const std::string &sourceFile,
                           TImportFormat format, const TTransparentChooser &chooseTransparent);

// The file a list entry (with or without the RTP mark) stands for, project
// first, then the runtime package; empty when there is none.
std::string FindMaterialFile(const std::string &folder, const std::string &entry);

// Writes a material to destFile: images are read and saved in the format
// of destFile's extension, media files are copied. Raises on failure.
void ExportMaterial(const std::string &folder, const std::string &entry,
                    const std::string &destFile);

// The project's file that deleting the entry removes; empty when the entry
// is only in the runtime package or has no file.
std::string DeletableMaterialFile(const std::string &folder, const std::string &entry);
// Removes that file; false when it cannot be removed.
bool DeleteMaterialFile(const std::string &path);
