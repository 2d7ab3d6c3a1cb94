/*
 * Creates a working folder, either fixed or uniquely named, under the private temporary base, and
 * deletes its tree on destruction unless the object was moved from.
 */
#include "project/WorkFolder.h"

#include <cstdlib>
#include <sys/stat.h>

#include "core/ZylError.h"
#include "project/HelperUtils.h"

TWorkFolder::TWorkFolder() {
  const std::string path = GetPrivateTempBase() + "TAV_TEMP";
  // Removing any leftover tree first means a new session never sees old files.
  DeleteFolderTree(path);
  if (mkdir(path.c_str(), 0700) != 0)
    throw EFileError("作業フォルダを作成できません: " + path);
  path_ = path + "/";
}

TWorkFolder TWorkFolder::Unique() {
  // mkdtemp replaces the six X in place and creates the folder, so each call gets its own name.
  std::string tmpl = GetPrivateTempBase() + "TAV_TEMP-XXXXXX";
  if (!mkdtemp(tmpl.data()))
    throw EFileError("作業フォルダを作成できません: " + tmpl);
  return TWorkFolder(tmpl + "/");
}

TWorkFolder::~TWorkFolder() {
  if (!path_.empty())
    DeleteFolderTree(path_);
}
