#pragma once
// Small helpers shared by the library tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Bytes from a string of hex pairs, spaces ignored: Hex("82 2C").
std::vector<uint8_t> Hex(const std::string &hex);
std::string ToHex(const std::vector<uint8_t> &bytes);

// A fresh folder under the system temp folder, removed with the object.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir &) = delete;
  TTempDir &operator=(const TTempDir &) = delete;
  const std::filesystem::path &Path() const { return path_; }
  // The folder with a trailing '/'.
  std::string Str() const { return path_.string() + "/"; }

private:
  std::filesystem::path path_;
};

void WriteText(const std::filesystem::path &p, const std::string &text);
std::string ReadText(const std::filesystem::path &p);
