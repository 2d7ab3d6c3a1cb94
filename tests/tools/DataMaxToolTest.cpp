/*
 * Drives set-max, which changes the record count of one list table in a database file, here the
 * switches. Shrinking drops the records past the new count, and growing back adds empty ones. Bad
 * input fails with a message, and asking for the current count leaves the file's bytes as they
 * were.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

// stdout and stderr go to files out and err in dir, and err is read back to explain a failure.
int RunTool(const TTempDir &dir, const std::string &args) {
  const std::string cmd = std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + dir.Str() +
                          "out' 2>'" + dir.Str() + "err'";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(DataMaxTool, ChangesOneListTableAndRefusesBadInput) {
  TTempDir dir;
  const std::string path = dir.Str() + "TAV_RT.zdb";
  {
    TZylDataBase db;
    db.Switch().SetCount(45);
    db.Switch().FindItem(30)->Name = "kept";
    db.Switch().FindItem(31)->Name = "gone";
    db.SaveToFile(path);
  }
  // Shrinking to 30 and then growing back to 40 keeps record 30, while record 31 returns empty.
  ASSERT_EQ(RunTool(dir, "set-max '" + path + "' switches 30"), 0) << ReadText(dir.Str() + "err");
  ASSERT_EQ(RunTool(dir, "set-max '" + path + "' switches 40"), 0);
  TZylDataBase db;
  db.LoadFromFile(path);
  ASSERT_EQ(db.Switch().Count(), 40);
  EXPECT_EQ(db.Switch().FindItem(30)->Name, "kept");
  EXPECT_EQ(db.Switch().FindItem(31)->Name, ""); // recreated, not restored
  EXPECT_EQ(db.Variable().Count(), 1);

  const std::vector<uint8_t> before = ReadFileBytes(path);
  // These cover out-of-range counts 0 and 5001, a count that is not a number, a table set-max
  // refuses, an unknown table and a missing count. Each must fail and write a message.
  for (const char *bad :
       {"switches 0", "switches 5001", "switches 12x", "terms 3", "nosuch 3", "switches"}) {
    EXPECT_EQ(RunTool(dir, "set-max '" + path + "' " + bad), 1) << bad;
    EXPECT_FALSE(ReadText(dir.Str() + "err").empty()) << bad;
  }
  // Same count again: the file is not rewritten.
  EXPECT_EQ(RunTool(dir, "set-max '" + path + "' switches 40"), 0);
  // These are the bytes read before the refused runs, so neither those runs nor the same-count run
  // touched the file.
  EXPECT_EQ(ReadFileBytes(path), before);
}
