// move-route: the lines the move route window shows for a route given as
// hex bytes (as stored in a page or after a move command's four values).
#include <cstdio>

#include "ToolCommands.h"
#include "core/SjisText.h"
#include "data/MoveRouteEdit.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

int MoveRoute(const std::vector<std::string> &args) {
  if (args.size() != 1)
    throw TToolError{"usage: tavrel-tool move-route HEX"};
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char c : args[0]) {
    if (c == ' ' || c == ':')
      continue;
    const int d = HexDigit(c);
    if (d < 0)
      throw TToolError{"HEX must be pairs of hex digits"};
    if (high < 0) {
      high = d;
    } else {
      bytes.push_back(static_cast<uint8_t>(high * 16 + d));
      high = -1;
    }
  }
  if (high >= 0)
    throw TToolError{"HEX must be pairs of hex digits"};
  TMoveRouteEdit edit;
  if (!edit.Open(bytes))
    throw TToolError{"damaged route: it ends inside a command"};
  for (const std::string &line : edit.Lines())
    std::printf("%s\n", SjisToUtf8(line).c_str());
  return 0;
}

TToolRegistrar moveRouteCmd({"move-route", "HEX",
                             "prints a move route's commands as the route editor lists them",
                             MoveRoute});

} // namespace
