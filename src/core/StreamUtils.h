#pragma once
// Byte streams with a position, and the compressed integers and counted
// strings every data file is made of.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZylError.h"

class TStream {
public:
  virtual ~TStream() = default;
  // Reads up to n bytes; returns how many were read.
  virtual size_t Read(void *buffer, size_t n) = 0;
  virtual void Write(const void *buffer, size_t n) = 0;
  virtual uint64_t Position() const = 0;
  virtual void SetPosition(uint64_t pos) = 0;
  virtual uint64_t Size() const = 0;

  // Reads exactly n bytes or raises the stream read error.
  void ReadBuffer(void *buffer, size_t n);
  void WriteBuffer(const void *buffer, size_t n) { Write(buffer, n); }
  uint64_t Remaining() const {
    const uint64_t pos = Position(), size = Size();
    return pos < size ? size - pos : 0;
  }
  virtual uint8_t ReadByte();
  virtual void WriteByte(uint8_t b) { Write(&b, 1); }
  // The whole content when it lies in memory (parsers then read in place),
  // else nullptr.
  virtual const uint8_t *Contiguous() const { return nullptr; }
};

// A growable in-memory stream. Files are read and written whole through it.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}
  TMemoryStream(const void *data, size_t n)
      : data_(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + n) {}

  size_t Read(void *buffer, size_t n) override;
  void Write(const void *buffer, size_t n) override;
  uint64_t Position() const override { return pos_; }
  void SetPosition(uint64_t pos) override { pos_ = pos; }
  uint64_t Size() const override { return data_.size(); }

  // Compressed integers are read and written a byte at a time.
  uint8_t ReadByte() override {
    if (pos_ >= data_.size())
      throw EStreamReadError();
    return data_[pos_++];
  }
  void WriteByte(uint8_t b) override {
    if (pos_ == data_.size()) {
      data_.push_back(b);
      ++pos_;
    } else {
      Write(&b, 1);
    }
  }

  void Clear() {
    data_.clear();
    pos_ = 0;
  }
  const std::vector<uint8_t> &Bytes() const { return data_; }
  std::vector<uint8_t> TakeBytes() {
    pos_ = 0;
    return std::move(data_);
  }
  const uint8_t *Data() const { return data_.data(); }
  const uint8_t *Contiguous() const override { return data_.data(); }

  // Reads a whole file (EFileError when it cannot be read).
  static TMemoryStream FromFile(const std::string &path);
  // Writes the whole content atomically (EFileError on failure).
  void SaveToFile(const std::string &path) const;

private:
  std::vector<uint8_t> data_;
  uint64_t pos_ = 0;
};

// A read-only stream over bytes owned by someone else: a chunk's payload is
// parsed through one, so nothing nested in it can read beyond its end.
class TMemoryView : public TStream {
public:
  TMemoryView(const uint8_t *data, size_t n) : data_(data), size_(n) {}

  size_t Read(void *buffer, size_t n) override;
  void Write(const void *, size_t) override { throw EStreamReadError(); }
  uint64_t Position() const override { return pos_; }
  void SetPosition(uint64_t pos) override { pos_ = pos; }
  uint64_t Size() const override { return size_; }
  uint8_t ReadByte() override {
    if (pos_ >= size_)
      throw EStreamReadError();
    return data_[pos_++];
  }
  const uint8_t *Contiguous() const override { return data_; }

private:
  const uint8_t *data_;
  size_t size_;
  uint64_t pos_ = 0;
};

// Compressed (BER) integers: 7 bits a byte, most significant group first.
int32_t ReadBerInt(TStream &stream);
// With withLength set, first writes one byte holding the encoded length.
void WriteBerInt(TStream &stream, int32_t value, bool withLength = false);
// Number of bytes the compressed form of value takes (1 to 5).
int BerIntSize(int32_t value);

// Counted strings: a compressed byte count, then the bytes as they are.
void ReadBerString(TStream &stream, std::string &text);
std::string ReadBerString(TStream &stream);
void WriteBerString(TStream &stream, std::string_view text);

// Reads a compressed count or length that must fit in the bytes left, each
// unit taking at least minBytesEach bytes. Damaged data raises the stream
// read error instead of asking for a huge allocation.
uint32_t ReadBerCount(TStream &stream, uint32_t minBytesEach = 1);
