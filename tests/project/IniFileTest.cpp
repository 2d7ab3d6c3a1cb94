/*
 * Tests TIniFile, which reads an ini file into memory, looks up sections and keys regardless of
 * case, and on Save writes the text back changing only the lines it wrote to. New keys go after a
 * section's last key and new sections at the end, and line endings follow the file's own, with LF
 * for a new file. Values are trimmed of surrounding spaces, keep inline semicolons and lose
 * control characters.
 */
#include <gtest/gtest.h>

#include "project/IniFile.h"
#include "support/TestUtil.h"

TEST(IniFile, EditsOnlyTheKeyItWrites) {
  TTempDir dir;
  const auto path = dir.Path() / "TAV_RT.ini";
  const std::string original = "; made by hand\r\n"
                               "[TAV_RT]\r\n"
                               "GameTitle=Old\r\n"
                               "  Custom = keep me ; really\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "GameTitle=not this one\r\n";
  WriteText(path, original);

  TIniFile ini(path.string());
  // Section and key names match regardless of case.
  EXPECT_EQ(ini.ReadString("tav_rt", "gametitle"), "Old");
  // Spaces around key and value are trimmed, but a semicolon inside the value stays part of it.
  EXPECT_EQ(ini.ReadString("TAV_RT", "Custom"), "keep me ; really");
  ini.WriteString("TAV_RT", "GameTitle", "New");
  // A new key lands after the section's last key line, before its blank line, with the file's CRLF
  // ending.
  ini.WriteInteger("TAV_RT", "MapEditZoom", 2);
  // A new section is appended at the end of the file.
  ini.WriteString("Added", "Key", "v");
  ini.Save();

  EXPECT_EQ(ReadText(path), "; made by hand\r\n"
                            "[TAV_RT]\r\n"
                            "GameTitle=New\r\n"
                            "  Custom = keep me ; really\r\n"
                            "MapEditZoom=2\r\n"
                            "\r\n"
                            "[Other]\r\n"
                            "GameTitle=not this one\r\n"
                            "[Added]\r\n"
                            "Key=v\r\n");
}

TEST(IniFile, MissingFileLastLineWithoutEndingAndBadNumbers) {
  TTempDir dir;
  const auto path = dir.Path() / "sub" / "a.ini";
  // Neither the file nor its sub directory exists; reads return the default and Save creates both.
  TIniFile fresh(path.string());
  EXPECT_EQ(fresh.ReadString("S", "K", "def"), "def");
  fresh.WriteString("S", "K", "1");
  fresh.Save();
  EXPECT_EQ(ReadText(path), "[S]\nK=1\n");

  WriteText(path, "[S]\nK=12x\nL=-3");
  TIniFile ini(path.string());
  // 12x is not a whole number, so the default is returned.
  EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
  EXPECT_EQ(ini.ReadInteger("S", "L", 7), -3);
  // The last line lacked an ending, so one is added before the new key.
  ini.WriteString("S", "M", "z");
  EXPECT_EQ(ini.Text(), "[S]\nK=12x\nL=-3\nM=z\n");
}

TEST(IniFile, ValuesNeverWriteLinesOfTheirOwn) {
  TTempDir dir;
  const auto path = dir.Path() / "TAV_RT.ini";
  const struct {
    const char *what;
    std::string value, stored;
  } cases[] = {
      {"line feed and section", "Game\n[TAV_RT]\nFullScreen=0", "Game[TAV_RT]FullScreen=0"},
      {"carriage return", "A\rB", "AB"},
      {"tab, NUL, DEL", std::string("A\tB\0C\x7F", 6), "ABC"},
      {"Shift-JIS stays", "\x83\x51\x81\x5B", "\x83\x51\x81\x5B"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TIniFile ini(path.string());
    // Line breaks, tab, NUL and DEL are dropped so no value can start a new line or section; bytes
    // from 0x80 up pass through.
    ini.WriteString("TAV_RT", "GameTitle", c.value);
    // From the second case on, Save rewrites the GameTitle line the previous case left.
    ini.Save();
    EXPECT_EQ(ReadText(path), "[TAV_RT]\nGameTitle=" + c.stored + "\n");
    EXPECT_EQ(TIniFile(path.string()).ReadString("TAV_RT", "GameTitle"), c.stored);
  }
}
