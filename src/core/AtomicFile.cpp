#include "core/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ZylError.h"

namespace {

constexpr const char *kTempPrefix = ".tavrel-";

std::string FolderOf(const std::string &path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

[[noreturn]] void Fail(const std::string &what, const std::string &path, int err) {
  throw EFileError(what + ": " + path + " (" + std::strerror(err) + ")");
}

mode_t CurrentUmask() {
  const mode_t m = umask(0);
  umask(m);
  return m;
}

} // namespace

namespace {

// 0, or the errno of the failed write.
int WriteAll(int fd, const char *p, size_t left) {
  while (left > 0) {
    const ssize_t w = write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  return 0;
}

// Lets fill write a temporary file beside path (returning 0 or an errno),
// flushes it and renames it over path. On any failure the temporary file
// goes and path stays as it was.
void CommitAtomic(const std::string &path, const std::function<int(int fd)> &fill) {
  std::string tmpl = FolderOf(path) + "/" + kTempPrefix + "XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0)
    Fail("ファイルを書き込めません", path, errno);
  auto fail = [&](int err, bool open) {
    if (open)
      close(fd);
    unlink(tmpl.c_str());
    Fail("ファイルを書き込めません", path, err);
  };
  // Keep the target's permissions when it exists, else the usual ones.
  struct stat st {};
  const mode_t mode =
      stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (fchmod(fd, mode) != 0)
    fail(errno, true);
  if (const int err = fill(fd))
    fail(err, true);
  if (fsync(fd) != 0)
    fail(errno, true);
  if (close(fd) != 0)
    fail(errno, false);
  if (rename(tmpl.c_str(), path.c_str()) != 0)
    fail(errno, false);
  // The rename itself lives in the folder: flush it too, so a crash right
  // after cannot bring the old file back.
  const int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
}

} // namespace

void WriteFileAtomic(const std::string &path, const void *data, size_t size) {
  CommitAtomic(path, [&](int fd) { return WriteAll(fd, static_cast<const char *>(data), size); });
}

bool TryReadFileBytes(const std::string &path, std::vector<uint8_t> &out, uint64_t maxBytes) {
  out.clear();
  // Non-blocking, so a FIFO named like a data file cannot stall the open;
  // anything but a regular file is then refused.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    errno = EFBIG;
    return false;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[65536];
  for (;;) {
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR)
        continue;
      const int err = errno;
      close(fd);
      out.clear();
      errno = err;
      return false;
    }
    if (r == 0)
      break;
    if (out.size() + static_cast<size_t>(r) > maxBytes) { // grew while read
      close(fd);
      out.clear();
      errno = EFBIG;
      return false;
    }
    out.insert(out.end(), buf, buf + r);
  }
  close(fd);
  return true;
}

std::vector<uint8_t> ReadFileBytes(const std::string &path, uint64_t maxBytes) {
  std::vector<uint8_t> out;
  errno = 0;
  if (!TryReadFileBytes(path, out, maxBytes)) {
    const int err = errno ? errno : EIO;
    if (err == EFBIG)
      throw EFileError("ファイルが大きすぎます: " + path);
    Fail("ファイルを読み込めません", path, err);
  }
  return out;
}

int RemoveStrayAtomicTemps(const std::string &folder) {
  DIR *d = opendir(folder.c_str());
  if (!d)
    return 0;
  const std::string prefix = kTempPrefix;
  int removed = 0;
  while (const dirent *e = readdir(d)) {
    const std::string name = e->d_name;
    // Exactly what mkstemp makes of the template: the prefix and six
    // letters or digits.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    if (!std::all_of(name.begin() + static_cast<ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const std::string full = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name;
    struct stat st {};
    if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(full.c_str()) == 0)
      ++removed;
  }
  closedir(d);
  return removed;
}

void CopyFileAtomic(const std::string &from, const std::string &to) {
  // Streamed, so a large movie never sits in memory whole.
  const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (in < 0)
    Fail("ファイルを読み込めません", from, errno);
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    Fail("ファイルを読み込めません", from, EISDIR);
  }
  try {
    CommitAtomic(to, [&](int out) {
      char buf[1 << 16];
      for (;;) {
        const ssize_t r = read(in, buf, sizeof buf);
        if (r < 0) {
          if (errno == EINTR)
            continue;
          return errno;
        }
        if (r == 0)
          return 0;
        if (const int err = WriteAll(out, buf, static_cast<size_t>(r)))
          return err;
      }
    });
  } catch (...) {
    close(in);
    throw;
  }
  close(in);
}
