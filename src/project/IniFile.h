#pragma once
// INI files edited in place: reading and writing a key touches only that
// key's line; every other line (keys, sections, comments, blank lines, line
// endings) stays byte for byte. Section and key names match without regard
// to ASCII case, as the game runtime reads them.
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
public:
  // Reads the file when it exists; a missing file is an empty one.
  explicit TIniFile(std::string path);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def = {}) const;
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Changes the key's value in memory (control bytes dropped); Save writes it.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Writes the file atomically, creating its folder when needed.
  void Save() const;
  const std::string &Path() const { return path_; }
  std::string Text() const;

private:
  struct TLine {
    std::string text;   // without the line ending
    std::string ending; // "\n", "\r\n" or "" for a last line without one
  };
  // Index of the section header line, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line inside the section starting at header, or -1.
  int FindKey(int header, std::string_view key) const;
  int SectionEnd(int header) const;

  std::string path_;
  std::vector<TLine> lines_;
};

// The text without control bytes (below 0x20 and 0x7F); Shift-JIS bytes
// stay as they are.
std::string StripControls(std::string_view s);

// Common read-modify-write helpers: each opens, changes one key and saves.
void IniWriteString(const std::string &path, std::string_view section, std::string_view key,
                    std::string_view value);
