#include <gtest/gtest.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

struct Chunk {
  int32_t id;
  std::vector<uint8_t> payload;
};

std::vector<uint8_t> Image(const TZylDataBase &db) {
  TMemoryStream m;
  db.WriteStream(m);
  return m.TakeBytes();
}

// The table chunks of a database image.
std::vector<Chunk> Split(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  EXPECT_EQ(ReadBerString(m), "ZylDataBase");
  std::vector<Chunk> chunks;
  while (m.Remaining() > 0) {
    Chunk c;
    c.id = ReadBerInt(m);
    c.payload.resize(ReadBerCount(m));
    m.ReadBuffer(c.payload.data(), c.payload.size());
    chunks.push_back(std::move(c));
  }
  return chunks;
}

std::vector<uint8_t> Join(const std::vector<Chunk> &chunks,
                          const std::string &signature = "ZylDataBase") {
  TMemoryStream m;
  WriteBerString(m, signature);
  for (const auto &c : chunks) {
    WriteBerInt(m, c.id);
    WriteBerInt(m, static_cast<int32_t>(c.payload.size()));
    m.Write(c.payload.data(), c.payload.size());
  }
  return m.TakeBytes();
}

// A database whose tables all differ from a reset one.
void Fill(TZylDataBase &db) {
  db.Ground().AddItem()->Name = "Grass";
  db.Attrib().AddItem()->Name = "Fire";
  db.Status().AddItem()->Name = "Poison";
  db.Animation().AddItem()->Name = "Slash";
  db.ChipSet().AddItem()->Graphic = "World";
  db.Switch().SetCount(10);
  db.Variable().SetCount(20);
  db.CommonEvent().AddItem()->Name = "Call";
}

void WriteBytes(const std::filesystem::path &p, const std::vector<uint8_t> &bytes) {
  WriteFileAtomic(p.string(), bytes.data(), bytes.size());
}

} // namespace

TEST(DataBase, ResetImageHasEveryTableInOrder) {
  TZylDataBase db;
  const auto chunks = Split(Image(db));
  ASSERT_EQ(chunks.size(), 15u);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(chunks[static_cast<size_t>(i)].id, 11 + i);
  EXPECT_EQ(ToHex(chunks[tidAttrib - 11].payload), "01 01 02 01 00 00");
  EXPECT_EQ(ToHex(chunks[tidSwitch - 11].payload), "01 01 00");

  Fill(db);
  db.Reset();
  TZylDataBase back;
  Fill(back);
  TMemoryStream m(Image(db));
  back.ReadStream(m);
  for (const auto &t : back.Tables())
    if (t.List) {
      ASSERT_EQ(t.List->Count(), 1) << t.Name;
      EXPECT_EQ(t.List->Items(0)->ID, 1) << t.Name;
    }
  EXPECT_EQ(back.Attrib().Item(0)->Name, "");
  EXPECT_EQ(back.Status().Item(0)->Restriction, 1);

  // An empty table is still written: its count alone.
  db.Switch().Clear();
  EXPECT_EQ(ToHex(Split(Image(db))[tidSwitch - 11].payload), "00");
}

TEST(DataBase, WrongSignatureReadsNoTable) {
  TZylDataBase source;
  Fill(source);
  const auto chunks = Split(Image(source));
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
  };
  auto lengthTwelve = Join(chunks, "ZylDataBase!");
  const Case cases[] = {
      {"letter case", Join(chunks, "zylDataBase")},
      {"last byte", Join(chunks, "ZylDataBasf")},
      {"longer", lengthTwelve},
      {"empty", {}},
      {"huge length", Hex("8F FF FF FF 7F 5A")},
  };
  for (const auto &c : cases) {
    TZylDataBase db;
    TMemoryStream m(c.bytes);
    EXPECT_THROW(db.ReadStream(m), EStreamReadError) << c.what;
    EXPECT_EQ(db.Attrib().Count(), 1) << c.what;
    EXPECT_EQ(db.Attrib().Item(0)->Name, "") << c.what;
  }
}

TEST(DataBase, ChunksOutOfTableRangeAndSlackAreSkipped) {
  TZylDataBase source;
  Fill(source);
  auto chunks = Split(Image(source));
  const auto clean = Image(source);
  // An unknown chunk between two tables, and slack after a table's data.
  chunks.insert(chunks.begin() + 5, Chunk{40, Hex("01 02 03")});
  chunks.insert(chunks.begin() + 2, Chunk{3, Hex("00")});
  for (auto &c : chunks)
    if (c.id == tidAttrib)
      c.payload.insert(c.payload.end(), {0xFF, 0xFF, 0x80});
  TZylDataBase db;
  TMemoryStream m(Join(chunks));
  db.ReadStream(m);
  EXPECT_EQ(db.Attrib().FindItem(2)->Name, "Fire");
  EXPECT_EQ(db.Status().FindItem(2)->Name, "Poison");
  EXPECT_EQ(db.Variable().Count(), 20);
  EXPECT_EQ(db.CommonEvent().FindItem(2)->Name, "Call");
  EXPECT_EQ(Image(db), clean);
}

TEST(DataBase, TablesSurviveUntouched) {
  // Every table has its class now: what one database writes, another reads
  // and writes again unchanged (but for the save count, raised by a write).
  TZylDataBase source;
  Fill(source);
  source.Player().Item(0)->Name = "Abc";
  source.Player().AddItem();
  source.System().SmallShipName = "\x81\x00";
  const auto bytes = Image(source);
  TZylDataBase db;
  TMemoryStream m(bytes);
  db.ReadStream(m);
  db.System().SaveCount -= 1;
  EXPECT_EQ(Image(db), bytes);
}

TEST(DataBase, FilesAndTheContentTest) {
  TTempDir dir;
  const std::string path = dir.Str() + "TAV_RT.zdb";
  TZylDataBase source;
  Fill(source);
  source.Status().AddItem()->Name = "Sleep";
  auto chunks = Split(Image(source));
  WriteBytes(path, Join(chunks));

  TZylDataBase db;
  db.LoadFromFile(path);
  EXPECT_FALSE(db.LastReadDamaged());
  ASSERT_EQ(db.Status().Count(), 3);

  // The same file again keeps what memory holds for a table it lacks.
  std::vector<Chunk> lacking;
  for (const auto &c : chunks)
    if (c.id != tidStatus)
      lacking.push_back(c);
  const auto lackingBytes = Join(lacking);
  WriteBytes(path, lackingBytes);
  db.LoadFromFile(path); // another file: reset first
  ASSERT_EQ(db.Status().Count(), 1);
  db.Status().AddItem()->Name = "edited";
  db.LoadFromFile(path);
  EXPECT_EQ(db.Status().Count(), 2);
  EXPECT_EQ(db.Attrib().FindItem(2)->Name, "Fire");

  // Another file with the same size and time is still another file.
  const auto time = std::filesystem::last_write_time(path);
  auto sameSize = lackingBytes;
  const std::string fire = "Fire";
  auto at = std::search(sameSize.begin(), sameSize.end(), fire.begin(), fire.end());
  ASSERT_NE(at, sameSize.end());
  *at = 'H';
  WriteBytes(path, sameSize);
  std::filesystem::last_write_time(path, time);
  db.LoadFromFile(path);
  EXPECT_EQ(db.Status().Count(), 1);
  EXPECT_EQ(db.Attrib().FindItem(2)->Name, "Hire");

  // What was written is the file last written.
  db.Status().AddItem()->Name = "saved";
  db.SaveToFile(path);
  db.Status().RemoveAt(2);
  db.LoadFromFile(path);
  EXPECT_EQ(db.Status().FindItem(2)->Name, "saved");

  // A missing file changes nothing and is no damage.
  db.LoadFromFile(dir.Str() + "none.zdb");
  EXPECT_EQ(db.Status().Count(), 2);
  EXPECT_FALSE(db.LastReadDamaged());
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(DataBase, AnimationsSkippedOnlyWhileTheFileIsTheSame) {
  TTempDir dir;
  const std::string path = dir.Str() + "TAV_RT.zdb";
  TZylDataBase db;
  db.Animation().FindItem(1)->Name = "Fire";
  db.Animation().FindItem(1)->MarkChanged();
  db.Animation().AddItem()->Name = "Ice";
  db.SaveToFile(path);
  const auto first = ReadFileBytes(path);
  db.System().SaveCount -= 1; // every save raises it
  db.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path), first);

  // Reloading the file last written re-parses only what was marked.
  TZylAnimationItem *ice = db.Animation().FindItem(2);
  ice->Graphic = "unmarked";
  db.Animation().FindItem(1)->Graphic = "marked";
  db.Animation().FindItem(1)->MarkChanged();
  db.LoadFromFile(path);
  EXPECT_EQ(db.Animation().FindItem(2), ice);
  EXPECT_EQ(ice->Graphic, "unmarked");
  EXPECT_EQ(db.Animation().FindItem(1)->Graphic, "");
}

TEST(DataBase, DamagedFilesLoadWhatTheyCanAndAreKept) {
  TTempDir dir;
  const std::string path = dir.Str() + "TAV_RT.zdb";
  TZylDataBase source;
  Fill(source);
  const auto whole = Image(source);
  const auto chunks = Split(whole);
  // Cut in the middle of the animation table.
  size_t cutAt = 0;
  {
    std::vector<Chunk> upTo(chunks.begin(), chunks.begin() + (tidAnimation - 11));
    cutAt = Join(upTo).size() + 2 + chunks[tidAnimation - 11].payload.size() / 2;
  }
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(cutAt));
  WriteBytes(path, cut);

  TZylDataBase db;
  db.Switch().SetCount(3);
  db.LoadFromFile(path);
  EXPECT_TRUE(db.LastReadDamaged());
  EXPECT_TRUE(db.TakeDamageNotice());
  EXPECT_FALSE(db.TakeDamageNotice());
  EXPECT_EQ(db.Status().FindItem(2)->Name, "Poison");
  EXPECT_EQ(db.Animation().Count(), 0);
  EXPECT_EQ(db.Switch().Count(), 1); // after it: as the reset left it

  // The first save keeps the damaged file beside it; later saves leave it.
  db.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path + ".bak"), cut);
  db.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path + ".bak"), cut);
  db.LoadFromFile(path);
  EXPECT_FALSE(db.LastReadDamaged());
  EXPECT_FALSE(db.TakeDamageNotice());

  // A wrong signature is damage too; a save elsewhere keeps nothing.
  WriteBytes(path, Join(chunks, "ZylMapTree"));
  std::filesystem::remove(path + ".bak");
  db.LoadFromFile(path);
  EXPECT_TRUE(db.LastReadDamaged());
  db.SaveToFile(dir.Str() + "other.zdb");
  EXPECT_FALSE(std::filesystem::exists(dir.Str() + "other.zdb.bak"));
  db.SaveToProject(dir.Str());
  EXPECT_TRUE(std::filesystem::exists(path + ".bak"));
}

TEST(DataBase, DamageInsideATableStopsTheRead) {
  TZylDataBase source;
  Fill(source);
  auto chunks = Split(Image(source));
  // The status table claims more records than it holds; its chunk length
  // is right, so the damage stays inside it.
  chunks[tidStatus - 11].payload[0] = 3;
  TZylDataBase db;
  db.ChipSet().AddItem()->Name = "kept";
  TMemoryStream m(Join(chunks));
  EXPECT_THROW(db.ReadStream(m), EStreamReadError);
  EXPECT_EQ(db.Attrib().Count(), 2);
  EXPECT_EQ(db.Status().Count(), 0);
  EXPECT_EQ(db.ChipSet().FindItem(2)->Name, "kept");
}
