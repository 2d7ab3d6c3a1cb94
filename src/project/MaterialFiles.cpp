/*
 * Holds the material manager's file work. It checks each folder's rules, imports, exports and
 * deletes material files in the open project, and reduces images to 8 bits. Import runs as
 * MaterialRuleOf, then ImportMaterialName, then LoadImportImage (size check, then
 * ConvertToIndexed), then the optional transparency chooser, then SaveImportedImage. Media files
 * take ImportMediaFile instead. Both write paths end with RemoveShadowingFiles, so the new file is
 * the one a lookup finds. Paths come from ProjectPath(), and every folder path ends with a slash.
 */
#include "project/MaterialFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <libimagequant.h>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "core/ZylError.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace {

// Folds ASCII letters only, so bytes of multibyte names keep their value.
std::string LowerAscii(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// "Hero.PNG" -> "Hero" and ".PNG"; no extension gives an empty one.
std::pair<std::string, std::string> SplitFileName(const std::string &path) {
  const size_t slash = path.find_last_of('/');
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  // A name that starts with its only dot, such as ".png", is all base with no extension.
  if (dot == std::string::npos || dot == 0)
    return {file, {}};
  return {file.substr(0, dot), file.substr(dot)};
}

std::string ProjectFolderPath(const std::string &folder) {
  // With no project open nothing can be imported, so this throws rather than build a path from an
  // empty root.
  if (ProjectPath().empty())
    throw EZylError("プロジェクトが開かれていません。");
  return ProjectPath() + folder + "/";
}

// Removes every file of the folder that a lookup of baseName would find
// before keepFile: the same name with an extension earlier in the lookup
// order, or with the same extension in other letter cases.
void RemoveShadowingFiles(const std::string &folderPath, const std::string &baseName,
                          const std::string &extension, const std::vector<std::string> &order,
                          const std::string &keepFile) {
  // Example with order {"bmp","png"}, base "Hero" and extension ".png": shadowing is
  // {"hero.png","hero.bmp"}. With keepFile "Hero.png", both "HERO.PNG" and "hero.bmp" are removed.
  // Order entries have no dot. An extension not in the order shadows only through its case
  // variants.
  std::vector<std::string> shadowing{LowerAscii(baseName + extension)};
  const auto own = std::find_if(order.begin(), order.end(), [&](const std::string &e) {
    return "." + e == LowerAscii(extension);
  });
  if (own != order.end())
    for (auto e = order.begin(); e != own; ++e)
      shadowing.push_back(LowerAscii(baseName + "." + *e));
  std::error_code ec;
  std::vector<std::string> doomed;
  // Names are collected first and removed after the loop, so the folder is not changed while it is
  // being iterated. A folder that cannot be opened gives an empty loop through ec.
  for (const auto &entry : std::filesystem::directory_iterator(folderPath, ec)) {
    const std::string name = entry.path().filename().string();
    if (name == keepFile || !entry.is_regular_file(ec))
      continue;
    if (std::find(shadowing.begin(), shadowing.end(), LowerAscii(name)) != shadowing.end())
      doomed.push_back(name);
  }
  for (const std::string &name : doomed)
    if (std::remove((folderPath + name).c_str()) != 0)
      throw EFileError(std::string(kDeleteFailed) + "\n" + folderPath + name);
}

// A copy that keeps nothing of the source's read-only state.
void MakeWritable(const std::string &path) {
  struct stat st {};
  // Adds only the owner write bit and keeps the other mode bits. If stat fails, the file is left
  // as it is.
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0)
    chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

// One deleter covers all three libimagequant handle types, and overloading picks the destroy call
// that matches the pointer type.
struct TLiqDeleter {
  void operator()(liq_attr *p) const { liq_attr_destroy(p); }
  void operator()(liq_image *p) const { liq_image_destroy(p); }
  void operator()(liq_result *p) const { liq_result_destroy(p); }
};

// More than 256 colours: let the quantiser pick the palette (with dithering).
void QuantizeTrueColor(TBitmap &bitmap) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  const size_t n = static_cast<size_t>(w) * h;
  std::vector<uint8_t> rgba(n * 4);
  const uint8_t *src = bitmap.Bits();
  // Reads packed 3-byte pixels with red in the third byte and builds the RGBA layout libimagequant
  // expects, fully opaque.
  for (size_t i = 0; i < n; ++i) {
    rgba[4 * i] = src[3 * i + 2];
    rgba[4 * i + 1] = src[3 * i + 1];
    rgba[4 * i + 2] = src[3 * i];
    rgba[4 * i + 3] = 255;
  }
  std::unique_ptr<liq_attr, TLiqDeleter> attr(liq_attr_create());
  if (!attr)
    throw EOutOfMemoryError();
  liq_set_max_colors(attr.get(), 256);
  std::unique_ptr<liq_image, TLiqDeleter> image(
      liq_image_create_rgba(attr.get(), rgba.data(), w, h, 0));
  if (!image)
    throw EInvalidGraphic(kBadBitmapSize);
  liq_result *raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw)
    throw EInvalidGraphic("減色に失敗しました。");
  std::unique_ptr<liq_result, TLiqDeleter> result(raw);
  liq_set_dithering_level(result.get(), 1.0f);
  TBitmap out;
  out.Assign(TPixelFormat::pf8bit, w, h);
  if (liq_write_remapped_image(result.get(), image.get(), out.Bits(), n) != LIQ_OK)
    throw EInvalidGraphic("減色に失敗しました。");
  const liq_palette *palette = liq_get_palette(result.get());
  // The palette is reset first, so entries past the quantiser's count stay zero.
  out.Palette = TPalette{};
  for (unsigned i = 0; i < palette->count && i < 256; ++i)
    out.Palette[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b, 0};
  // The colour of the top-left pixel is moved to index 0, so the transparency rule of the exact
  // path holds here too.
  SwapTransparentIndex(out, out.Bits()[0]);
  bitmap = std::move(out);
}

} // namespace

const std::vector<TMaterialRule> &MaterialRules() {
  using K = TMaterialKind;
  // Fields are Folder, Kind, MinWidth, MaxWidth, MinHeight, MaxHeight and TransparentDialog. For
  // example, Monster accepts widths 16 to 320 and heights 16 to 160, while media folders hold
  // zeros that are never checked.
  static const std::vector<TMaterialRule> rules{
      {"Backdrop", K::Image, 320, 320, 160, 160, false},
      {"Battle", K::Image, 0, 480, 0, 480, true},
      {"CharSet", K::Image, 288, 288, 256, 256, true},
      {"ChipSet", K::Image, 480, 480, 256, 256, true},
      {"FaceSet", K::Image, 192, 192, 192, 192, true},
      {"GameOver", K::Image, 320, 320, 240, 240, false},
      {"Monster", K::Image, 16, 320, 16, 160, true},
      {"Movie", K::Movie, 0, 0, 0, 0, false},
      {"Music", K::Music, 0, 0, 0, 0, false},
      {"Panorama", K::Image, 80, 640, 80, 480, false},
      {"Picture", K::Image, 0, 640, 0, 480, true},
      {"Sound", K::Sound, 0, 0, 0, 0, false},
      {"System", K::Image, 160, 160, 80, 80, true},
      {"Title", K::Image, 320, 320, 240, 240, false},
  };
  return rules;
}

const TMaterialRule &MaterialRuleOf(const std::string &folder) {
  // An exact, case-sensitive match on the folder name. Import and export both go through here, so
  // an unknown folder fails before any file is touched.
  for (const TMaterialRule &r : MaterialRules())
    if (folder == r.Folder)
      return r;
  throw EZylError("素材フォルダではありません: " + folder);
}

const std::vector<std::string> &MaterialExtensionsOf(TMaterialKind kind) {
  switch (kind) {
  case TMaterialKind::Movie:
    return MovieExtensions();
  case TMaterialKind::Music:
    return MusicExtensions();
  case TMaterialKind::Sound:
    return SoundExtensions();
  case TMaterialKind::Image:
    break;
  }
  // Image, and any value outside the enum, get the image extensions.
  return ImageExtensions();
}

bool ImageSizeFits(const TMaterialRule &rule, int32_t width, int32_t height) {
  return width >= rule.MinWidth && width <= rule.MaxWidth && height >= rule.MinHeight &&
         height <= rule.MaxHeight;
}

std::string ImportFilter(TMaterialKind kind) {
  switch (kind) {
  case TMaterialKind::Movie:
    return "ムービーファイル (*.avi;*.mpg)|*.avi;*.mpg|";
  case TMaterialKind::Music:
    return "MIDIファイル (*.mid)|*.mid|WAVEファイル (*.wav)|*.wav|";
  case TMaterialKind::Sound:
    return "WAVEファイル (*.wav)|*.wav|";
  case TMaterialKind::Image:
    break;
  }
  return "画像ファイル (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|";
}

std::string ImportDefaultExtension(TMaterialKind kind) {
  switch (kind) {
  case TMaterialKind::Movie:
    return ".avi";
  case TMaterialKind::Music:
    return ".mid";
  case TMaterialKind::Sound:
    return ".wav";
  case TMaterialKind::Image:
    break;
  }
  return ".bmp";
}

std::string ExportFilter(TMaterialKind kind, const std::string &foundFile) {
  // The extension is lowercased before the test, so "Intro.AVI" offers the AVI filter. A movie
  // with any other extension is offered MPEG.
  const std::string ext = LowerAscii(SplitFileName(foundFile).second);
  switch (kind) {
  case TMaterialKind::Movie:
    return ext == ".avi" ? "AVIファイル (*.avi)|*.avi|" : "MPEGファイル (*.mpg)|*.mpg|";
  case TMaterialKind::Music:
    return ext == ".mid" ? "MIDIファイル (*.mid)|*.mid|" : "WAVEファイル (*.wav)|*.wav|";
  case TMaterialKind::Sound:
    return "WAVEファイル (*.wav)|*.wav|";
  case TMaterialKind::Image:
    break;
  }
  return "BMPファイル (*.bmp)|*.bmp|PNGファイル (*.png)|*.png|XYZファイル (*.xyz)|*.xyz|";
}

std::string ExportDefaultExtension(TMaterialKind kind, const std::string &foundFile) {
  if (kind == TMaterialKind::Image)
    return ".bmp";
  // Media keep the found file's own extension, letter case included.
  return SplitFileName(foundFile).second;
}

void ConvertToIndexed(TBitmap &bitmap) {
  if (bitmap.PixelFormat() == TPixelFormat::pf8bit)
    return;
  const size_t n = static_cast<size_t>(bitmap.Width()) * bitmap.Height();
  const uint8_t *src = bitmap.Bits();
  std::unordered_map<uint32_t, uint8_t> exact;
  std::vector<uint32_t> order;
  // Colours are numbered in order of first appearance, so the top-left pixel gets 0. When a 257th
  // distinct colour turns up, the unchanged bitmap goes to the quantiser instead.
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = src[3 * i] | src[3 * i + 1] << 8 | src[3 * i + 2] << 16;
    if (exact.count(c))
      continue;
    if (order.size() == 256)
      return QuantizeTrueColor(bitmap);
    exact.emplace(c, static_cast<uint8_t>(order.size()));
    order.push_back(c);
  }
  TBitmap out;
  out.Assign(TPixelFormat::pf8bit, bitmap.Width(), bitmap.Height());
  for (size_t i = 0; i < order.size(); ++i)
    out.Palette[i] = {uint8_t(order[i] >> 16), uint8_t(order[i] >> 8), uint8_t(order[i]), 0};
  uint8_t *dst = out.Bits();
  for (size_t i = 0; i < n; ++i)
    dst[i] = exact[src[3 * i] | src[3 * i + 1] << 8 | src[3 * i + 2] << 16];
  bitmap = std::move(out);
}

void SwapTransparentIndex(TBitmap &image, uint8_t index) {
  // Index 0 is already in place, and a bitmap that is not 8-bit has no palette to swap. Example
  // with index 5: the palette entries 0 and 5 trade places, and pixels with 0 become 5 while
  // pixels with 5 become 0.
  if (index == 0 || image.PixelFormat() != TPixelFormat::pf8bit)
    return;
  std::swap(image.Palette[0], image.Palette[index]);
  uint8_t *p = image.Bits();
  const size_t n = static_cast<size_t>(image.Width()) * image.Height();
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == 0)
      p[i] = index;
    else if (p[i] == index)
      p[i] = 0;
  }
}

std::string ImportMaterialName(const std::string &sourceFile) {
  const std::string base = SplitFileName(sourceFile).first;
  // Hidden names are never listed, and the data needs a code page 932 name
  // that leads back to this very file.
  if (base.empty() || base[0] == '.')
    throw EZylError(kBadMaterialName);
  // Sjis signals a name it cannot convert with EZylError. This is reported as the same bad-name
  // error as the other refusals.
  std::string name;
  try {
    name = Sjis(base);
  } catch (const EZylError &) {
    throw EZylError(kBadMaterialName);
  }
  // The round trip through MaterialNameToFileName must give back the same base, or the stored name
  // would not find this file later.
  if (!IsPlainFileName(name) || MaterialNameToFileName(name) != base)
    throw EZylError(kBadMaterialName);
  return name;
}

TBitmap LoadImportImage(const std::string &sourceFile, const TMaterialRule &rule) {
  TBitmap bitmap;
  LoadImageFile(bitmap, sourceFile);
  // Checked before converting: a picture of the wrong size is refused
  // without the cost of reducing its colours.
  if (!ImageSizeFits(rule, bitmap.Width(), bitmap.Height()))
    throw EInvalidGraphic(kBadBitmapSize);
  ConvertToIndexed(bitmap);
  return bitmap;
}

std::string SaveImportedImage(const TBitmap &image, const std::string &folder,
                              const std::string &materialName, TImportFormat format) {
  const std::string folderPath = ProjectFolderPath(folder);
  // The file base comes from the material name, not from the source file. Shadowing files are
  // removed only after the save succeeds, so a failed save leaves the old files in place.
  const std::string base = MaterialNameToFileName(materialName);
  const std::string ext = format == TImportFormat::Xyz ? ".xyz" : ".png";
  const std::string path = folderPath + base + ext;
  SaveImageFile(image, path);
  RemoveShadowingFiles(folderPath, base, ext, ImageExtensions(), base + ext);
  return path;
}

std::string ImportMediaFile(const std::string &sourceFile, const std::string &folder) {
  const std::string folderPath = ProjectFolderPath(folder);
  // The copy keeps the source's own base and extension, letter case included. The same extension,
  // unchanged, is what is checked for shadowing.
  const auto [base, ext] = SplitFileName(sourceFile);
  const std::string path = folderPath + base + ext;
  try {
    CopyFileAtomic(sourceFile, path);
  } catch (const EZylError &e) {
    throw EFileError(std::string(kCopyFailed) + "\n" + e.what());
  }
  MakeWritable(path);
  RemoveShadowingFiles(folderPath, base, ext, MaterialExtensionsOf(MaterialRuleOf(folder).Kind),
                       base + ext);
  return path;
}

std::string ImportMaterial(const std::string &folder, const std::string &sourceFile,
                           TImportFormat format, const TTransparentChooser &chooseTransparent) {
  const TMaterialRule &rule = MaterialRuleOf(folder);
  // The name is checked before any file work, so a bad name writes nothing.
  const std::string name = ImportMaterialName(sourceFile);
  // Media folders ignore both format and the chooser.
  if (rule.Kind != TMaterialKind::Image) {
    ImportMediaFile(sourceFile, folder);
    return name;
  }
  TBitmap image = LoadImportImage(sourceFile, rule);
  // The chooser takes the image by reference and may change it before the save. An empty chooser
  // means the image is saved with no dialog.
  if (rule.TransparentDialog && chooseTransparent && !chooseTransparent(image))
    return {};
  SaveImportedImage(image, folder, name, format);
  return name;
}

std::string FindMaterialFile(const std::string &folder, const std::string &entry) {
  const std::string name = StripRtpMark(entry);
  // A name IsPlainFileName refuses gives empty before any lookup.
  if (!IsPlainFileName(name))
    return {};
  const std::string path = ResolveMaterialPath(name, folder, ExtensionsOf(folder));
  // An unresolved name comes back bare; it names no file of ours.
  if (path == name || !FileExists(path))
    return {};
  return path;
}

void ExportMaterial(const std::string &folder, const std::string &entry,
                    const std::string &destFile) {
  const std::string source = FindMaterialFile(folder, entry);
  if (source.empty())
    throw EFileError(std::string(kMaterialMissing) + "\n" + StripRtpMark(entry));
  // Images are decoded and written again by SaveImageFile in the format of destFile's extension.
  // Media are copied byte for byte and made writable, as on import.
  if (MaterialRuleOf(folder).Kind == TMaterialKind::Image) {
    TBitmap bitmap;
    LoadImageFile(bitmap, source);
    // XYZ holds only 8 bits: reduce a true-colour picture properly here
    // rather than leave it to the writer's plain conversion.
    if (LowerAscii(SplitFileName(destFile).second) == ".xyz")
      ConvertToIndexed(bitmap);
    SaveImageFile(bitmap, destFile);
    return;
  }
  try {
    CopyFileAtomic(source, destFile);
  } catch (const EZylError &e) {
    throw EFileError(std::string(kCopyFailed) + "\n" + e.what());
  }
  MakeWritable(destFile);
}

std::string DeletableMaterialFile(const std::string &folder, const std::string &entry) {
  if (ProjectPath().empty())
    return {};
  const std::string path = FindMaterialFile(folder, entry);
  // Only a file inside the project's own folder is ever deleted; the
  // runtime package is shared by every project.
  const std::string own = ProjectPath() + folder + "/";
  // With own "/p/Music/", the path "/p/Music/a.mid" passes. "/p/Music/sub/a.mid" fails on the
  // extra slash, and a runtime package path fails the prefix test.
  if (path.size() <= own.size() || path.compare(0, own.size(), own) != 0 ||
      path.find('/', own.size()) != std::string::npos)
    return {};
  return path;
}

bool DeleteMaterialFile(const std::string &path) {
  // An empty path, meaning nothing deletable, gives false without calling remove.
  return !path.empty() && std::remove(path.c_str()) == 0;
}
