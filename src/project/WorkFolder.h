#pragma once
// The working folder "TAV_TEMP": map working copies and battle test files.
// It lives in the user's private temporary folder, is created empty (an
// old one is removed first) and is removed again with the object.
#include <string>

class TWorkFolder {
public:
  // The editor's working folder: <private base>/TAV_TEMP/.
  TWorkFolder();
  // A working folder of its own, for tools that must not disturb a running
  // editor: <private base>/TAV_TEMP-XXXXXX/.
  static TWorkFolder Unique();
  ~TWorkFolder();
  TWorkFolder(TWorkFolder &&other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TWorkFolder(const TWorkFolder &) = delete;
  TWorkFolder &operator=(const TWorkFolder &) = delete;

  // With a trailing '/'.
  const std::string &Path() const { return path_; }

private:
  explicit TWorkFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};
