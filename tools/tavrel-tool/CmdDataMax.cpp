// set-max: the maximum-count change of one database table, as the database
// window and the switch and variable selectors make it.
#include <charconv>

#include "ToolCommands.h"
#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Reads the whole database, finds the table by exact name and writes the file back to the same
// path only when ChangeMaxCount reports a change, so asking for the current count leaves the file
// untouched.
int SetMax(const std::vector<std::string> &args) {
  if (args.size() != 3)
    throw TToolError{"usage: tavrel-tool set-max DATABASE TABLE COUNT"};
  int count = 0;
  const std::string &n = args[2];
  // from_chars must consume the whole argument, so "12x" is refused, and a value too large for int
  // sets ec.
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
  if (ec != std::errc() || end != n.data() + n.size() || count < 1 ||
      count > TCatalog::MaxDatabaseID)
    throw TToolError{"COUNT must be a number from 1 to 5000"};
  auto db = std::make_unique<TZylDataBase>();
  TMemoryStream in(ReadFileBytes(args[0]));
  db->ReadStream(in);
  for (const auto &t : db->Tables()) {
    if (t.Name != args[1])
      continue;
    // A table with no List is a single record whose size cannot be changed.
    if (!t.List)
      throw TToolError{"table " + args[1] + " holds one record, not a list"};
    if (t.List->ChangeMaxCount(count))
      db->SaveToFile(args[0]);
    return 0;
  }
  // Reached only when no table name matches args[1] exactly.
  throw TToolError{"no table named " + args[1]};
}

TToolRegistrar setMaxCmd({"set-max", "DATABASE TABLE COUNT",
                          "makes a list table (switches, actors, ...) hold IDs 1..COUNT", SetMax});

} // namespace
