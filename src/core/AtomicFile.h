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

// Larger than any data file the editor reads could validly be.
inline constexpr uint64_t kMaxReadBytes = uint64_t{256} << 20;

// Reads a whole regular file (never blocks on a pipe or device); raises
// EFileError when it cannot be read or is larger than maxBytes, which is
// checked before anything is read.
std::vector<uint8_t> ReadFileBytes(const std::string &path, uint64_t maxBytes = kMaxReadBytes);
// Same, but returns false instead of raising.
bool TryReadFileBytes(const std::string &path, std::vector<uint8_t> &out,
                      uint64_t maxBytes = kMaxReadBytes);

// Removes the temporary files WriteFileAtomic leaves in a folder when the
// program dies between creating and renaming one (only those: other files
// stay). Returns how many were removed.
int RemoveStrayAtomicTemps(const std::string &folder);
