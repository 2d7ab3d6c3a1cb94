/*
 * Drives the records subcommand on a common-event table with gaps in its IDs. copy and paste
 * address list lines, not IDs. clear empties a record but keeps its ID. count sets the table size
 * and fills gaps with empty records. Every refused command leaves the database file byte for byte
 * unchanged. Show reloads the file after each run and lists id:name pairs in list order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

class RecordsTool : public ::testing::Test {
protected:
  void SetUp() override {
    TZylDataBase db;
    // Common events 1..10 named e1..e10, then 3 and 4 gone: a table with
    // gaps, lines 1..8 holding IDs 1 2 5 6 7 8 9 10.
    db.CommonEvent().SetDenseCount(10);
    for (int id = 1; id <= 10; ++id)
      db.CommonEvent().FindItem(id)->Name = "e" + std::to_string(id);
    db.CommonEvent().Delete(3);
    db.CommonEvent().Delete(4);
    db.SaveToFile(Db());
  }
  std::string Db() const { return dir.Str() + "TAV_RT.zdb"; }
  // Arguments follow "records <folder>"; both streams go to files in dir, and the status is -1
  // when the tool did not exit normally.
  int Run(const std::string &args) {
    const std::string cmd = std::string("\"") + TAVREL_TOOL_PATH + "\" records '" + dir.Str() +
                            "' " + args + " >'" + dir.Str() + "out' 2>'" + dir.Str() + "err'";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // "id:name" of every record, in list order.
  std::string Show() {
    TZylDataBase db;
    db.LoadFromFile(Db());
    // Every reload must read without damage, so a run that left a broken file fails here.
    EXPECT_FALSE(db.LastReadDamaged());
    std::string out;
    for (int i = 0; i < db.CommonEvent().Count(); ++i) {
      const auto *r = db.CommonEvent().Item(i);
      out += (i ? " " : "") + std::to_string(r->ID) + ":" + r->Name;
    }
    return out;
  }
  std::string Err() { return ReadText(dir.Str() + "err"); }

  TTempDir dir;
};

} // namespace

TEST_F(RecordsTool, CopyAndPasteWorkOnLinesNotIds) {
  // Lines 2..4 are IDs 2, 5, 6; pasted at line 7 (ID 9) they overwrite 9
  // and 10 and append 11.
  const std::string block = dir.Str() + "run.bin";
  ASSERT_EQ(Run("commonEvents copy 2 3 '" + block + "'"), 0) << Err();
  ASSERT_EQ(Run("commonEvents paste 7 '" + block + "'"), 0) << Err();
  EXPECT_EQ(Show(), "1:e1 2:e2 5:e5 6:e6 7:e7 8:e8 9:e2 10:e5 11:e6");
  // A run asked past the end copies what there is.
  ASSERT_EQ(Run("commonEvents copy 8 5 '" + block + "'"), 0) << Err();
  EXPECT_EQ(ReadText(dir.Str() + "out"), "copied 2 records\n");
}

TEST_F(RecordsTool, ClearAndCountKeepIdsAndFillGaps) {
  ASSERT_EQ(Run("commonEvents clear 3"), 0) << Err();
  EXPECT_EQ(Show(), "1:e1 2:e2 5: 6:e6 7:e7 8:e8 9:e9 10:e10");
  // count 6 keeps IDs up to 6, fills the gaps 3 and 4 with empty records and drops everything
  // above 6.
  ASSERT_EQ(Run("commonEvents count 6"), 0) << Err();
  EXPECT_EQ(Show(), "1:e1 2:e2 3: 4: 5: 6:e6");
}

TEST_F(RecordsTool, RefusesBadInputAndChangesNothing) {
  const std::string block = dir.Str() + "run.bin";
  ASSERT_EQ(Run("commonEvents copy 1 2 '" + block + "'"), 0) << Err();
  std::vector<uint8_t> bytes = ReadFileBytes(block);
  // The stated size no longer matches.
  bytes[0] = static_cast<uint8_t>(bytes[0] + 1);
  const std::string damaged = dir.Str() + "damaged.bin";
  WriteFileAtomic(damaged, bytes.data(), bytes.size());

  const std::vector<uint8_t> before = ReadFileBytes(Db());
  for (const std::string &bad : std::vector<std::string>{
           "commonEvents paste 1 '" + damaged + "'", "commonEvents paste 9 '" + block + "'",
           "commonEvents clear 0", "commonEvents count 5001", "commonEvents copy 1 0 x",
           "terms clear 1", "nosuch count 3", "commonEvents shuffle", "commonEvents"}) {
    EXPECT_EQ(Run(bad), 1) << bad;
    EXPECT_FALSE(Err().empty()) << bad;
  }
  // None of the refused runs changed a byte of the database.
  EXPECT_EQ(ReadFileBytes(Db()), before);
}
