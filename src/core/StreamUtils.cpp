/*
 * Implements the exact-read helper, the two in-memory streams, and the compressed-integer and
 * counted-string codecs the data files are made of. Reads that must be complete go through
 * ReadBuffer, which turns a short read into EStreamReadError, and a count read from data is
 * checked against the bytes left before anything is allocated for it.
 */
#include "core/StreamUtils.h"

#include <algorithm>
#include <cstring>

#include "core/AtomicFile.h"

void TStream::ReadBuffer(void *buffer, size_t n) {
  if (n == 0)
    return;
  if (Read(buffer, n) != n)
    throw EStreamReadError();
}

uint8_t TStream::ReadByte() {
  uint8_t b;
  ReadBuffer(&b, 1);
  return b;
}

size_t TMemoryStream::Read(void *buffer, size_t n) {
  if (pos_ >= data_.size())
    return 0;
  const size_t avail = static_cast<size_t>(data_.size() - pos_);
  const size_t k = std::min(n, avail);
  std::memcpy(buffer, data_.data() + pos_, k);
  pos_ += k;
  return k;
}

size_t TMemoryView::Read(void *buffer, size_t n) {
  if (pos_ >= size_)
    return 0;
  const size_t k = std::min(n, static_cast<size_t>(size_ - pos_));
  if (k > 0)
    std::memcpy(buffer, data_ + pos_, k);
  pos_ += k;
  return k;
}

void TMemoryStream::Write(const void *buffer, size_t n) {
  if (n == 0)
    return;
  // Writing past the end grows the buffer to the new end; when the position was set beyond the
  // size, the gap is filled with zeros by the resize.
  const size_t end = static_cast<size_t>(pos_) + n;
  if (end > data_.size())
    data_.resize(end);
  std::memcpy(data_.data() + pos_, buffer, n);
  pos_ = end;
}

TMemoryStream TMemoryStream::FromFile(const std::string &path) {
  return TMemoryStream(ReadFileBytes(path));
}

void TMemoryStream::SaveToFile(const std::string &path) const {
  WriteFileAtomic(path, data_.data(), data_.size());
}

int32_t ReadBerInt(TStream &stream) {
  uint32_t value = 0;
  for (;;) {
    const uint8_t b = stream.ReadByte();
    // Each byte adds its low 7 bits, high group first, until a byte without the 0x80 flag: 0x81
    // 0x00 gives 128.
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0)
      break;
  }
  return static_cast<int32_t>(value);
}

int BerIntSize(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  int n = 1;
  // n ends one above the highest nonzero 7-bit group: 127 takes 1 byte, 128 takes 2, and a
  // negative value, taken as unsigned, takes 5.
  for (int i = 1; i <= 4; ++i)
    if ((v >> (7 * i)) != 0)
      n = i + 1;
  return n;
}

void WriteBerInt(TStream &stream, int32_t value, bool withLength) {
  const uint32_t v = static_cast<uint32_t>(value);
  const int n = BerIntSize(value);
  uint8_t buf[6];
  int k = 0;
  if (withLength)
    buf[k++] = static_cast<uint8_t>(n);
  // Every byte but the last carries the 0x80 continuation flag: 300 is written as 0x82 0x2C.
  for (int i = n - 1; i >= 1; --i)
    buf[k++] = static_cast<uint8_t>(((v >> (7 * i)) & 0x7F) | 0x80);
  buf[k++] = static_cast<uint8_t>(v & 0x7F);
  stream.Write(buf, k);
}

uint32_t ReadBerCount(TStream &stream, uint32_t minBytesEach) {
  const uint32_t n = static_cast<uint32_t>(ReadBerInt(stream));
  if (minBytesEach == 0)
    minBytesEach = 1;
  // The product is formed in 64 bits so a huge count cannot wrap; a count of 1000 at 4 bytes each
  // needs at least 4000 bytes left.
  if (static_cast<uint64_t>(n) * minBytesEach > stream.Remaining())
    throw EStreamReadError();
  return n;
}

void ReadBerString(TStream &stream, std::string &text) {
  const uint32_t len = ReadBerCount(stream);
  text.resize(len);
  stream.ReadBuffer(text.data(), len);
}

std::string ReadBerString(TStream &stream) {
  std::string s;
  ReadBerString(stream, s);
  return s;
}

void WriteBerString(TStream &stream, std::string_view text) {
  WriteBerInt(stream, static_cast<int32_t>(text.size()));
  stream.Write(text.data(), text.size());
}
