/*
 * Holds the fifteen database tables and moves them between memory and the database file. Each row
 * of tables_ points at a list or a single record, or with neither keeps raw bytes; Reset,
 * ReadStream and WriteStream all walk those rows. LoadFromFile keeps a digest of the file last
 * read or written, so rereading the same content skips Reset. It also marks damaged reads, so the
 * next SaveToFile to that path first copies the old file aside. ZylDataBase hands out one
 * function-local instance.
 */
#include "data/database/ZD_DataBase.h"

#include <algorithm>
#include <filesystem>
#include <zlib.h>

#include "core/AtomicFile.h"
#include "data/ZD_Map.h"

namespace {

// What a table without a class here holds after a reset: one record with
// ID 1 and no chunks for a list, a record of defaults for a single table.
std::vector<uint8_t> PlaceholderPayload(bool isList) {
  return isList ? std::vector<uint8_t>{0x01, 0x01, 0x00} : std::vector<uint8_t>{0x00};
}

TZylDataBaseTable ListTable(int32_t id, const char *name, TCatalog *list) {
  TZylDataBaseTable t;
  t.ChunkID = id;
  t.Name = name;
  t.IsList = true;
  t.List = list;
  return t;
}

TZylDataBaseTable SingleTable(int32_t id, const char *name, TCatalogBaseItem *record) {
  TZylDataBaseTable t;
  t.ChunkID = id;
  t.Name = name;
  t.IsList = false;
  t.Record = record;
  return t;
}

} // namespace

TZylDataBase::TZylDataBase()
    : player_(std::make_unique<TZylPlayer>()), skill_(std::make_unique<TZylSkill>()),
      item_(std::make_unique<TZylItem>()), monster_(std::make_unique<TZylMonster>()),
      monGroup_(std::make_unique<TZylMonGroup>()), vocabulary_(std::make_unique<TZylVocabulary>()),
      system_(std::make_unique<TZylSystem>()), ground_(std::make_unique<TZylGround>()),
      attrib_(std::make_unique<TZylAttrib>()), status_(std::make_unique<TZylStatus>()),
      animation_(std::make_unique<TZylAnimation>()), chipSet_(std::make_unique<TZylChipSet>()),
      switch_(std::make_unique<TZylSwitch>()), variable_(std::make_unique<TZylVariable>()),
      commonEvent_(std::make_unique<TZylCommonEvent>()) {
  // File order. A nullptr keeps the table's chunk as raw bytes.
  tables_.push_back(ListTable(tidPlayer, "actors", player_.get()));
  tables_.push_back(ListTable(tidSkill, "skills", skill_.get()));
  tables_.push_back(ListTable(tidItem, "items", item_.get()));
  tables_.push_back(ListTable(tidMonster, "enemies", monster_.get()));
  tables_.push_back(ListTable(tidMonGroup, "troops", monGroup_.get()));
  tables_.push_back(ListTable(tidGround, "terrain", ground_.get()));
  tables_.push_back(ListTable(tidAttrib, "attributes", attrib_.get()));
  tables_.push_back(ListTable(tidStatus, "conditions", status_.get()));
  tables_.push_back(ListTable(tidAnimation, "animations", animation_.get()));
  tables_.push_back(ListTable(tidChipSet, "tilesets", chipSet_.get()));
  // Vocabulary and system are single records: their chunk is one record's encoding, not a list.
  tables_.push_back(SingleTable(tidVocabulary, "terms", vocabulary_.get()));
  tables_.push_back(SingleTable(tidSystem, "system", system_.get()));
  tables_.push_back(ListTable(tidSwitch, "switches", switch_.get()));
  tables_.push_back(ListTable(tidVariable, "variables", variable_.get()));
  tables_.push_back(ListTable(tidCommonEvent, "commonEvents", commonEvent_.get()));
  // Reset must run after tables_ is filled, since it walks the rows to give every list its one
  // record.
  Reset();
}

TZylDataBase::~TZylDataBase() = default;

void TZylDataBase::ResetTable(TZylDataBaseTable &table) {
  if (table.List) {
    table.List->Clear();
    // Clear then Add leaves each list holding the single record that Reset promises.
    table.List->Add();
  } else if (table.Record) {
    table.Record->Clear();
  } else {
    table.Raw = PlaceholderPayload(table.IsList);
  }
}

void TZylDataBase::Reset() {
  for (auto &t : tables_)
    ResetTable(t);
  // With Valid false in last_, the next LoadFromFile always sees a different digest and resets
  // again.
  last_ = TDigest{};
}

const TZylDataBaseTable *TZylDataBase::FindTable(int32_t chunkID) const {
  auto it = std::find_if(tables_.begin(), tables_.end(),
                         [&](const TZylDataBaseTable &t) { return t.ChunkID == chunkID; });
  return it == tables_.end() ? nullptr : &*it;
}

TZylDataBaseTable *TZylDataBase::TableOf(int32_t chunkID) {
  return const_cast<TZylDataBaseTable *>(FindTable(chunkID));
}

void TZylDataBase::ReadStream(TStream &stream) {
  std::string signature;
  ReadBerString(stream, signature);
  if (signature != kSignature)
    throw EStreamReadError();
  while (stream.Position() < stream.Size()) {
    const int32_t id = ReadBerInt(stream);
    // A negative length cast to uint32_t reads as at least 2^31, so it is treated as cut short
    // unless that many bytes remain.
    const uint32_t declared = static_cast<uint32_t>(ReadBerInt(stream));
    // A table reads from its own payload only: a damaged table cannot run
    // on into the next one, and a cut-short chunk is a read error.
    const bool cutShort = declared > stream.Remaining();
    // Example: declared 40 with 25 bytes left reads those 25 and hands them to a list or record
    // table, which keeps what it parsed; the throw comes only afterwards.
    std::vector<uint8_t> payload(cutShort ? static_cast<size_t>(stream.Remaining()) : declared);
    stream.ReadBuffer(payload.data(), payload.size());
    // A chunk ID with no row is read past and dropped, so it is not written back on save.
    TZylDataBaseTable *table = TableOf(id);
    if (table && table->List) {
      TMemoryStream m(std::move(payload));
      table->List->LoadFromStream(m);
    } else if (table && table->Record) {
      TMemoryStream m(std::move(payload));
      table->Record->LoadFromStream(m);
    } else if (table) {
      // Part of a table is not worth keeping: it would be written back
      // as if whole.
      table->Raw = cutShort ? std::vector<uint8_t>{0x00} : std::move(payload);
    }
    if (cutShort)
      throw EStreamReadError();
  }
}

// Only the four tables that rank and flag arrays refer to are counted; any other value gives 0.
int32_t TZylDataBase::TableCount(TZylTable table) const {
  switch (table) {
  case TZylTable::Actors:
    return player_->Count();
  case TZylTable::Conditions:
    return status_->Count();
  case TZylTable::Attributes:
    return attrib_->Count();
  case TZylTable::Terrain:
    return ground_->Count();
  }
  return 0;
}

void TZylDataBase::WriteStream(TStream &stream) const {
  // Rank and flag arrays are cut against this database's own tables.
  TZylTableCounterScope counts([this](TZylTable table) { return TableCount(table); });
  WriteBerString(stream, kSignature);
  TMemoryStream scratch;
  for (const auto &t : tables_) {
    // One scratch stream is reused, and each payload is built whole first because its length must
    // be written before it.
    scratch.Clear();
    if (t.List)
      t.List->SaveToStream(scratch);
    else if (t.Record)
      t.Record->SaveToStream(scratch);
    else
      scratch.Write(t.Raw.data(), t.Raw.size());
    WriteBerInt(stream, t.ChunkID);
    WriteBerInt(stream, static_cast<int32_t>(scratch.Size()));
    stream.Write(scratch.Data(), scratch.Bytes().size());
  }
}

TZylDataBase::TDigest TZylDataBase::DigestOf(const std::vector<uint8_t> &bytes) {
  TDigest d;
  d.Valid = true;
  d.Size = bytes.size();
  // Both zlib checksums start from their library-defined initial values; the _z forms take a
  // size_t length.
  d.Crc = static_cast<uint32_t>(crc32_z(crc32(0, nullptr, 0), bytes.data(), bytes.size()));
  d.Adler = static_cast<uint32_t>(adler32_z(adler32(0, nullptr, 0), bytes.data(), bytes.size()));
  return d;
}

void TZylDataBase::LoadFromFile(const std::string &path) {
  damaged_ = false;
  backupPending_.clear();
  std::vector<uint8_t> bytes;
  if (!TryReadFileBytes(path, bytes)) {
    // A missing file is an empty project's state; one that is there but
    // cannot be read is damage.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      damaged_ = damageNotice_ = true;
      backupPending_ = path;
    }
    return;
  }
  const TDigest digest = DigestOf(bytes);
  // Example: loading the bytes that SaveToFile just wrote gives an equal digest, so tables the
  // file lacks keep their in-memory records.
  if (!(digest == last_)) {
    Reset();
    last_ = digest;
  }
  const uint64_t damageBefore = TolerantDamageCount();
  try {
    TMemoryStream m(std::move(bytes));
    ReadStream(m);
  } catch (const std::exception &) {
    damaged_ = damageNotice_ = true;
    // The path is remembered so that a SaveToFile to the same path makes the backup first.
    backupPending_ = path;
  }
  // Scripts read past their damage in tolerant mode.
  if (TolerantDamageCount() != damageBefore) {
    damaged_ = damageNotice_ = true;
    backupPending_ = path;
  }
}

void TZylDataBase::SaveToFile(const std::string &path) {
  // Only a save back to the damaged file's own path makes the backup, and only once: the marker is
  // cleared even when no file exists.
  if (!backupPending_.empty() && backupPending_ == path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
      CopyFileAtomic(path, path + kBackupSuffix);
    backupPending_.clear();
  }
  TMemoryStream m;
  WriteStream(m);
  // The digest comes from the bytes written, and only after the write returns, so a failed write
  // leaves last_ as it was.
  m.SaveToFile(path);
  last_ = DigestOf(m.Bytes());
}

void TZylDataBase::LoadFromProject(const std::string &projectPath) {
  LoadFromFile(projectPath + kFileName);
}

void TZylDataBase::SaveToProject(const std::string &projectPath) {
  SaveToFile(projectPath + kFileName);
}

bool TZylDataBase::TakeDamageNotice() {
  const bool notice = damageNotice_;
  // Cleared when taken, so a second call returns false until another damaged read.
  damageNotice_ = false;
  return notice;
}

TZylDataBase &ZylDataBase() {
  // Function-local static: built on the first call, and the same instance afterwards.
  static TZylDataBase db;
  return db;
}
