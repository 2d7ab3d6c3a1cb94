/*
 * Keeps a one-slot in-memory clipboard as the default port, lets callers install another port, and
 * builds and parses record blocks (an eight-byte little-endian header of data size and record
 * count, then the data). ZylClipboard always returns whichever port is installed, so code that
 * copies or pastes blocks never depends on which clipboard is in use.
 */
#include "core/Clipboard.h"

#include <map>

namespace {

// Holds a single block: a new SetData replaces both format and bytes, so after a copy under one
// format a block copied earlier under another is no longer found.
class TMemoryClipboard : public TClipboardPort {
public:
  bool GetData(int format, std::vector<uint8_t> &out) override {
    if (format_ != format || !has_)
      return false;
    out = bytes_;
    return true;
  }
  void SetData(int format, const std::vector<uint8_t> &bytes) override {
    format_ = format;
    bytes_ = bytes;
    has_ = true;
  }
  bool HasFormat(int format) override { return has_ && format_ == format; }

private:
  bool has_ = false;
  int format_ = 0;
  std::vector<uint8_t> bytes_;
};

TMemoryClipboard g_memoryClipboard;
TClipboardPort *g_port = &g_memoryClipboard;

} // namespace

TClipboardPort &ZylClipboard() { return *g_port; }
void SetZylClipboard(TClipboardPort *port) { g_port = port ? port : &g_memoryClipboard; }

void PutLE32(std::vector<uint8_t> &out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLE16(std::vector<uint8_t> &out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t GetLE32(const uint8_t *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t GetLE16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::vector<uint8_t> MakeRecordBlock(const std::vector<uint8_t> &data, uint32_t count) {
  std::vector<uint8_t> block;
  block.reserve(8 + data.size());
  PutLE32(block, static_cast<uint32_t>(data.size()));
  PutLE32(block, count);
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

bool ParseRecordBlock(const std::vector<uint8_t> &block, TRecordBlock &out) {
  if (block.size() < 8)
    return false;
  const uint32_t size = GetLE32(block.data());
  // The stated size is compared with size minus 8 after the length check, so a stated size near
  // 2^32 cannot wrap; a 20-byte block accepts sizes up to 12, and bytes past the stated size are
  // ignored.
  if (size > block.size() - 8)
    return false;
  out.Count = GetLE32(block.data() + 4);
  out.Data.assign(block.begin() + 8, block.begin() + 8 + size);
  return true;
}
