#pragma once
// Every file the project writes goes through WriteFileAtomic: a temporary
// file in the same folder, flushed to disk, then renamed over the target. A
// failed write leaves the old file untouched and raises EFileError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

void WriteFileAtomic(const std::string &path, const void *data, size_t size);
inline void WriteFileAtomic(const std::string &path, const std::string &bytes) {
  WriteFileAtomic(path, bytes.data(), bytes.size());
}
// Copies a file through WriteFileAtomic (the target is replaced whole).
void CopyFileAtomic(const std::string &from, const std::string &to);

// Reads a whole file; raises EFileError when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string &path);
// Same, but returns false instead of raising.
bool TryReadFileBytes(const std::string &path, std::vector<uint8_t> &out);
