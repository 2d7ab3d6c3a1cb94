/*
 * Converts text between UTF-8 and code page 932 through iconv, with a thread-local converter in
 * each function so no descriptor is shared between threads. Every public function goes through
 * Converter::Run and differs only in the callback it passes for a byte that does not convert:
 * throw, set a flag, or write the byte out as a \x escape.
 */
#include "core/SjisText.h"

#include <cerrno>
#include <iconv.h>

#include "core/ZylError.h"

namespace {

// One conversion descriptor per direction and thread; iconv_t is not
// reentrant.
class Converter {
public:
  Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw EZylError(std::string("文字コード変換を開けません: ") + from + " -> " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;

  // Converts in; on an undecodable byte calls onBad(byte) and skips it.
  template <class OnBad> std::string Run(std::string_view in, OnBad onBad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
      char *dst = buf;
      size_t dstLeft = sizeof buf;
      // Output goes through a 256-byte buffer; on E2BIG the filled part has already been appended
      // and the loop resumes where iconv stopped, so output of any length is built piece by piece.
      const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG)
          continue;
        // EILSEQ or EINVAL (cut short at the end): take one byte as is.
        onBad(static_cast<unsigned char>(*src), out);
        // Stepping past the bad byte after the callback means the loop always advances and ends,
        // even on a long run of bytes that do not convert.
        ++src;
        --srcLeft;
      }
    }
    return out;
  }

private:
  iconv_t cd_;
};

} // namespace

std::string Sjis(std::string_view utf8) {
  thread_local Converter conv("CP932", "UTF-8");
  return conv.Run(utf8, [&](unsigned char, std::string &) {
    throw EZylError("Shift-JIS に変換できない文字があります: " + std::string(utf8));
  });
}

std::string FirstNonSjisChar(std::string_view utf8) {
  thread_local Converter conv("CP932", "UTF-8");
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Length of the UTF-8 sequence from its lead byte: 0xE3 gives 3 because 0xE3 >> 4 is 14; a
    // continuation byte such as 0x80 gives 0 and is returned alone.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > utf8.size())
      return std::string(utf8.substr(i, 1));
    const std::string_view c = utf8.substr(i, n);
    bool bad = false;
    // Each character is converted on its own so the one that fails can be returned whole, rather
    // than whatever position iconv stopped at.
    conv.Run(c, [&](unsigned char, std::string &) { bad = true; });
    if (bad)
      return std::string(c);
    i += n;
  }
  return {};
}

std::string SjisToUtf8(std::string_view sjis) {
  thread_local Converter conv("UTF-8", "CP932");
  return conv.Run(sjis, [](unsigned char b, std::string &out) {
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  });
}

bool SjisDecodes(std::string_view sjis) {
  thread_local Converter conv("UTF-8", "CP932");
  bool ok = true;
  conv.Run(sjis, [&](unsigned char, std::string &) { ok = false; });
  return ok;
}

bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
