/*
 * Builds indented JSON text in one string. Every value call first goes through BeforeValue, which
 * uses a stack of per-container "nothing written yet" flags to put a comma and a newline between
 * siblings. After Key sets afterKey_, the next value goes on the same line instead. Begin calls
 * push a flag and End calls pop it, and each open level indents two more spaces. Callers must
 * balance Begin and End and write a Key before each object member, then move the text out with
 * Take.
 */
#include "Json.h"

#include <cstdio>

#include "core/SjisText.h"

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
  }
  out += '"';
  return out;
}

void TJsonWriter::NewLine() {
  out_ += '\n';
  // The indent is two spaces per open container, so a member two levels deep starts after four
  // spaces.
  out_.append(first_.size() * 2, ' ');
}

void TJsonWriter::BeforeValue() {
  // The value that follows a key stays on the key's line, with no comma or newline.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    // Only the first value in a container gets no comma. Later values get one before their
    // newline.
    if (!first_.back())
      out_ += ',';
    first_.back() = false;
    NewLine();
  }
}

TJsonWriter &TJsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

TJsonWriter &TJsonWriter::EndObject() {
  // An empty container closes right after its opener, giving {} or [], with no newline inside.
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty)
    NewLine();
  out_ += '}';
  return *this;
}

TJsonWriter &TJsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

TJsonWriter &TJsonWriter::EndArray() {
  // Arrays close through EndObject and then swap the final '}' for ']'.
  EndObject();
  out_.back() = ']';
  return *this;
}

TJsonWriter &TJsonWriter::Key(std::string_view k) {
  BeforeValue();
  out_ += JsonQuote(k);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

TJsonWriter &TJsonWriter::Int(int64_t v) {
  BeforeValue();
  out_ += std::to_string(v);
  return *this;
}

TJsonWriter &TJsonWriter::Bool(bool v) {
  BeforeValue();
  out_ += v ? "true" : "false";
  return *this;
}

TJsonWriter &TJsonWriter::Double(double v) {
  BeforeValue();
  char buf[64];
  // %.17g gives enough digits for the double to read back as the same value.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  out_ += buf;
  return *this;
}

TJsonWriter &TJsonWriter::Utf8(std::string_view s) {
  BeforeValue();
  out_ += JsonQuote(s);
  return *this;
}

TJsonWriter &TJsonWriter::Sjis(std::string_view s) { return Utf8(SjisToUtf8(s)); }

// Bytes are written as lowercase hex pairs separated by spaces, so {0x0A, 0xFF} gives the string
// "0a ff".
TJsonWriter &TJsonWriter::Hex(const uint8_t *data, size_t n) {
  static const char hex[] = "0123456789abcdef";
  std::string s;
  s.reserve(n * 3);
  for (size_t i = 0; i < n; ++i) {
    if (i)
      s += ' ';
    s += hex[data[i] >> 4];
    s += hex[data[i] & 15];
  }
  return Utf8(s);
}

TJsonWriter &TJsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}

TJsonWriter &TJsonWriter::Raw(std::string_view json) {
  BeforeValue();
  out_ += json;
  return *this;
}
