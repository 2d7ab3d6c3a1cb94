/*
 * Holds an INI file as a list of lines, each with its text and its own line ending, so Text
 * rebuilds the file exactly. Lookups scan the lines on each call: FindSection finds the header,
 * SectionEnd the next header, and FindKey the key between them. The readers then convert the
 * string they find. Writers change or insert single lines in memory, and nothing reaches disk
 * until Save.
 */
#include "project/IniFile.h"

#include <cstdlib>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/ZylError.h"

namespace {

// Removes blanks at both ends, and a carriage return at the end only.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Folds only ASCII A..Z, so Shift-JIS and other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

// "[name]" (with optional blanks) gives name; anything else gives false.
bool SectionName(std::string_view line, std::string_view &name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[')
    return false;
  // The name runs to the first ']' and any text after it is ignored, so "[Game] x" names Game.
  const auto close = line.find(']');
  if (close == std::string_view::npos)
    return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

bool KeyOf(std::string_view line, std::string_view &key, std::string_view &value) {
  const std::string_view t = Trim(line);
  // Lines that start with ';' or '#' after blanks are comments and never match a key. A line
  // without '=' is skipped too.
  if (t.empty() || t.front() == ';' || t.front() == '#')
    return false;
  // The split is at the first '=', so a value may contain '=': "a = b=c" gives key a and value
  // "b=c".
  const auto eq = line.find('=');
  if (eq == std::string_view::npos)
    return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

} // namespace

TIniFile::TIniFile(std::string path) : path_(std::move(path)) {
  std::vector<uint8_t> bytes;
  if (!TryReadFileBytes(path_, bytes))
    return;
  // Lines are split at '\n', and a '\r' just before it becomes part of the ending. "a\r\nb" gives
  // {"a","\r\n"} and {"b",""}. A file ending in '\n' gets no empty last line, because the loop
  // stops at the end.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = start;
    while (nl < bytes.size() && bytes[nl] != '\n')
      ++nl;
    TLine line;
    size_t end = nl;
    if (nl < bytes.size()) {
      if (end > start && bytes[end - 1] == '\r') {
        --end;
        line.ending = "\r\n";
      } else {
        line.ending = "\n";
      }
    }
    line.text.assign(reinterpret_cast<const char *>(bytes.data()) + start, end - start);
    lines_.push_back(std::move(line));
    start = nl + 1;
  }
}

int TIniFile::FindSection(std::string_view section) const {
  // The first header with the name wins; a repeated section later in the file is never read or
  // written.
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (SectionName(lines_[i].text, name) && SameName(name, section))
      return static_cast<int>(i);
  }
  return -1;
}

int TIniFile::SectionEnd(int header) const {
  size_t i = static_cast<size_t>(header) + 1;
  std::string_view name;
  // Returns the index of the next section header, or the line count when the section runs to the
  // end of the file.
  while (i < lines_.size() && !SectionName(lines_[i].text, name))
    ++i;
  return static_cast<int>(i);
}

int TIniFile::FindKey(int header, std::string_view key) const {
  const int end = SectionEnd(header);
  // Only lines up to the next header are searched, and a key that appears twice returns its first
  // line.
  for (int i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyOf(lines_[static_cast<size_t>(i)].text, k, v) && SameName(k, key))
      return i;
  }
  return -1;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  const int header = FindSection(section);
  if (header < 0)
    return std::string(def);
  const int i = FindKey(header, key);
  if (i < 0)
    return std::string(def);
  std::string_view k, v;
  KeyOf(lines_[static_cast<size_t>(i)].text, k, v);
  return std::string(v);
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
  const int header = FindSection(section);
  return header >= 0 && FindKey(header, key) >= 0;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const std::string s = ReadString(section, key);
  if (s.empty())
    return def;
  char *end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole text must be a decimal number within the 32-bit int range; "12abc" or "99999999999"
  // gives def.
  if (end == s.c_str() || *end != '\0' || v < -2147483647L - 1 || v > 2147483647L)
    return def;
  return static_cast<int>(v);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const std::string s = ReadString(section, key);
  if (s.empty())
    return def;
  if (SameName(s, "true") || SameName(s, "yes"))
    return true;
  if (SameName(s, "false") || SameName(s, "no"))
    return false;
  // Any other text is read as a number: "2" gives true, "0" gives false, and text that is no
  // number gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string StripControls(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
      out += c;
  return out;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A line break or other control byte in a value would write lines and
  // sections of its own: they are dropped.
  std::string text(key);
  text += '=';
  text += StripControls(value);
  // New lines follow the file's own line ending.
  const std::string ending = !lines_.empty() && lines_.front().ending == "\r\n" ? "\r\n" : "\n";
  int header = FindSection(section);
  if (header < 0) {
    // A last line without an ending gets one, so the new header starts on a line of its own.
    if (!lines_.empty() && lines_.back().ending.empty())
      lines_.back().ending = ending;
    lines_.push_back({"[" + std::string(section) + "]", ending});
    lines_.push_back({text, ending});
    return;
  }
  const int i = FindKey(header, key);
  if (i >= 0) {
    // The whole line is replaced and keeps its ending, taking the key spelled as passed and losing
    // its old spacing.
    lines_[static_cast<size_t>(i)].text = text;
    return;
  }
  // After the section's last non-blank line, so blank separators stay put.
  int at = SectionEnd(header);
  // Example: header at 0, "x=1" at 1, a blank at 2 and "[B]" at 3. SectionEnd gives 3, the blank
  // moves at back to 2, and the key goes in at 2 with the blank after it.
  while (at - 1 > header && Trim(lines_[static_cast<size_t>(at - 1)].text).empty())
    --at;
  // The line before the new key gets an ending if it had none, so the two do not run together.
  if (at - 1 >= 0 && lines_[static_cast<size_t>(at - 1)].ending.empty())
    lines_[static_cast<size_t>(at - 1)].ending = ending;
  lines_.insert(lines_.begin() + at, TLine{text, ending});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TIniFile::Text() const {
  std::string out;
  for (const auto &l : lines_) {
    out += l.text;
    out += l.ending;
  }
  return out;
}

void TIniFile::Save() const {
  const std::filesystem::path p(path_);
  if (p.has_parent_path()) {
    std::error_code ec;
    // A failure to create the folder is not reported here.
    std::filesystem::create_directories(p.parent_path(), ec);
  }
  WriteFileAtomic(path_, Text());
}

void IniWriteString(const std::string &path, std::string_view section, std::string_view key,
                    std::string_view value) {
  // Each call reads the whole file and saves it again, so several keys go more cheaply through one
  // TIniFile.
  TIniFile ini(path);
  ini.WriteString(section, key, value);
  ini.Save();
}
