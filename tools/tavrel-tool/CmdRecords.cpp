// records: the record-list commands of the database pages (copy a run,
// paste at a line, clear, change the count) on a project's database.
// Lines count from 1 as the record list shows them; with gaps in the IDs a
// line is not an ID. Copied runs are files holding the same block the
// editor puts on the clipboard.
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "ToolCommands.h"
#include "core/AtomicFile.h"
#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"

namespace {

// Blocks pass through the in-process clipboard under a format of their own.
constexpr int kToolFormat = 1;

int Number(const std::string &text, int low, int high, const char *what) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high)
    throw TToolError{std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                     std::to_string(high)};
  return n;
}

// The position of a list line, which must exist.
int LinePos(const TCatalog &list, const std::string &text) {
  if (list.Count() == 0)
    throw TToolError{"the table holds no records"};
  return Number(text, 1, list.Count(), "LINE") - 1;
}

int Records(const std::vector<std::string> &args) {
  const char *usage = "usage: tavrel-tool records PROJECT TABLE list|copy LINE COUNT FILE|"
                      "paste LINE FILE|clear LINE|count N";
  if (args.size() < 3)
    throw TToolError{usage};
  std::string path = args[0];
  if (std::filesystem::is_directory(path))
    path = (std::filesystem::path(path) / TZylDataBase::kFileName).string();
  auto db = std::make_unique<TZylDataBase>();
  if (!std::filesystem::is_regular_file(path))
    throw TToolError{"no database at " + path};
  db->LoadFromFile(path);
  if (db->LastReadDamaged())
    throw TToolError{path + " is damaged; nothing was changed"};
  TCatalog *list = nullptr;
  for (const auto &t : db->Tables())
    if (t.Name == args[1])
      list = t.List;
  if (!list)
    throw TToolError{"no list table named " + args[1]};

  const std::string &op = args[2];
  const size_t argc = args.size() - 3;
  if (op == "list" && argc == 0) {
    for (int i = 0; i < list->Count(); ++i)
      std::printf("%d: %d\n", i + 1, list->Items(i)->ID);
    return 0;
  }
  if (op == "copy" && argc == 3) {
    const int pos = LinePos(*list, args[3]);
    const int count = Number(args[4], 1, TCatalog::MaxDatabaseID, "COUNT");
    const int copied = CopyRecordRun(*list, kToolFormat, pos, count);
    std::vector<uint8_t> block;
    if (copied == 0 || !ZylClipboard().GetData(kToolFormat, block))
      throw TToolError{"nothing to copy"};
    WriteFileAtomic(args[5], block.data(), block.size());
    std::printf("copied %d records\n", copied);
    return 0;
  }
  bool changed = false;
  if (op == "paste" && argc == 2) {
    const int pos = LinePos(*list, args[3]);
    const TRecordPasteResult r = PasteRecordBlock(*list, ReadFileBytes(args[4]), pos);
    if (r.Status != TRecordPasteStatus::Pasted)
      throw TToolError{args[4] + " is no record block of this table; nothing was changed"};
    changed = r.Pasted > 0;
    std::printf("pasted %d records, %d appended\n", r.Pasted, r.Appended);
  } else if (op == "clear" && argc == 1) {
    ClearRecordAt(*list, LinePos(*list, args[3]));
    changed = true;
  } else if (op == "count" && argc == 1) {
    changed = ChangeRecordCount(*list, Number(args[3], 1, TCatalog::MaxDatabaseID, "N"));
  } else {
    throw TToolError{usage};
  }
  if (changed)
    db->SaveToFile(path);
  return 0;
}

TToolRegistrar recordsCmd(
    {"records", "PROJECT TABLE list|copy LINE COUNT FILE|paste LINE FILE|clear LINE|count N",
     "the database record-list commands on one list table (LINE counts from 1; PROJECT may "
     "also be the database file)",
     Records});

} // namespace
