// The database file: dump by table and record, resave, and new-database.
#include "Json.h"
#include "RecordJson.h"
#include "ToolCommands.h"
#include "data/database/ZD_DataBase.h"

namespace {

// A read error does not stop the dump: the tables read so far are written, and TPartialDump then
// carries both the JSON and the message so the caller prints the JSON before failing.
std::string DumpDataBase(const std::vector<uint8_t> &bytes) {
  auto db = std::make_unique<TZylDataBase>();
  TMemoryStream m(bytes);
  std::string damage;
  // Only stream read errors give a partial dump; any other exception ends the dump.
  try {
    db->ReadStream(m);
  } catch (const EStreamReadError &e) {
    // Show what could be read, and say where it stopped.
    damage = e.what();
  }
  TJsonWriter w;
  w.BeginObject().Key("signature").Utf8(TZylDataBase::kSignature);
  if (!damage.empty())
    w.Key("damaged").Utf8(damage + " at byte " + std::to_string(m.Position()));
  w.Key("tables").BeginArray();
  for (const auto &t : db->Tables()) {
    w.BeginObject().Key("id").Int(t.ChunkID).Key("table").Utf8(t.Name);
    // List tables are written as records, single-record tables as a record, and anything else as
    // the hex of its raw bytes.
    if (t.List)
      WriteListJson(w.Key("records"), *t.List);
    else if (t.Record)
      WriteRecordJson(w.Key("record"), *t.Record);
    else
      w.Key("raw").Hex(t.Raw.data(), t.Raw.size());
    w.EndObject();
  }
  w.EndArray().EndObject();
  if (!damage.empty())
    throw TPartialDump{w.Take(), damage + " at byte " + std::to_string(m.Position())};
  return w.Take();
}

std::vector<uint8_t> ResaveDataBase(const std::vector<uint8_t> &bytes) {
  auto db = std::make_unique<TZylDataBase>();
  TMemoryStream in(bytes);
  db->ReadStream(in);
  // This way the resaved file carries the same save count as its input rather than one more.
  db->System().SaveCount -= 1; // writing raises it again
  TMemoryStream out;
  db->WriteStream(out);
  return out.TakeBytes();
}

int NewDataBase(const std::vector<std::string> &args) {
  if (args.size() != 1)
    throw TToolError{"usage: tavrel-tool new-database OUT"};
  TZylDataBase db;
  db.SaveToFile(args[0]);
  return 0;
}

// Registers the database by its signature, so FindFileKind hands database files to these dump and
// resave functions.
TFileKindRegistrar databaseKind({TZylDataBase::kSignature, "game database", DumpDataBase,
                                 ResaveDataBase});
TToolRegistrar newDataBaseCmd({"new-database", "OUT",
                               "writes an empty database, as a reset leaves it", NewDataBase});

} // namespace
