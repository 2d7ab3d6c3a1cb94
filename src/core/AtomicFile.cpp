#include "core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/ZylError.h"

namespace {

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

void WriteFileAtomic(const std::string &path, const void *data, size_t size) {
  std::string tmpl = FolderOf(path) + "/.tavrel-XXXXXX";
  const int fd = mkstemp(tmpl.data());
  if (fd < 0)
    Fail("ファイルを書き込めません", path, errno);
  auto cleanup = [&](int err) {
    close(fd);
    unlink(tmpl.c_str());
    Fail("ファイルを書き込めません", path, err);
  };
  // Keep the target's permissions when it exists, else the usual ones.
  struct stat st {};
  const mode_t mode =
      stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (fchmod(fd, mode) != 0)
    cleanup(errno);
  const char *p = static_cast<const char *>(data);
  size_t left = size;
  while (left > 0) {
    const ssize_t w = write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR)
        continue;
      cleanup(errno);
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (fsync(fd) != 0)
    cleanup(errno);
  if (close(fd) != 0) {
    const int err = errno;
    unlink(tmpl.c_str());
    Fail("ファイルを書き込めません", path, err);
  }
  if (rename(tmpl.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(tmpl.c_str());
    Fail("ファイルを書き込めません", path, err);
  }
}

bool TryReadFileBytes(const std::string &path, std::vector<uint8_t> &out) {
  out.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[65536];
  for (;;) {
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR)
        continue;
      close(fd);
      out.clear();
      return false;
    }
    if (r == 0)
      break;
    out.insert(out.end(), buf, buf + r);
  }
  close(fd);
  return true;
}

std::vector<uint8_t> ReadFileBytes(const std::string &path) {
  std::vector<uint8_t> out;
  if (!TryReadFileBytes(path, out))
    Fail("ファイルを読み込めません", path, errno ? errno : EIO);
  return out;
}

void CopyFileAtomic(const std::string &from, const std::string &to) {
  const std::vector<uint8_t> bytes = ReadFileBytes(from);
  WriteFileAtomic(to, bytes.data(), bytes.size());
}
