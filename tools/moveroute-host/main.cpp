// Opens the move route window on its own, as the event editor (page) or
// the move command's dialog (command) will, and prints what OK gives back.
//   tavrel-moveroute-host page|command [PROJECT_FOLDER [ROUTE_HEX]]
// With a project its switches and character sets are offered; nothing is
// saved.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "data/ZD_Event.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ED_MoveRoute.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace {

// Parses hex after dropping spaces: "0a ff" gives {10, 255}, and an empty string succeeds with
// nothing. An odd digit count or a pair with a character that is not a hex digit fails, and out
// may then hold the pairs already parsed.
bool ParseHex(const std::string &hex, std::vector<int32_t> &out) {
  std::string digits;
  for (char c : hex)
    if (c != ' ')
      digits += c;
  if (digits.size() % 2)
    return false;
  for (size_t i = 0; i < digits.size(); i += 2) {
    char *end = nullptr;
    const std::string pair = digits.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (!end || *end)
      return false;
    out.push_back(static_cast<int32_t>(v));
  }
  return true;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  // Accepts the mode alone, or the mode with a project and, after that, an optional route;
  // anything else is a usage error with exit 2.
  if (argc < 2 || argc > 4 || (mode != "page" && mode != "command")) {
    std::fprintf(stderr,
                 "usage: tavrel-moveroute-host page|command [PROJECT_FOLDER [ROUTE_HEX]]\n");
    return 2;
  }
  auto db = std::make_unique<TZylDataBase>();
  if (argc > 2) {
    const std::string project = IncludeTrailingDelimiter(argv[2]);
    if (!FolderExists(project)) {
      std::fprintf(stderr, "no such project folder\n");
      return 2;
    }
    SetProjectPath(project);
    db->LoadFromProject(project);
  } else {
    // Without a project, 20 switches are provided so the dialog still has some to offer.
    db->Switch().SetCount(20);
  }
  std::vector<int32_t> route;
  // The route is parsed only when given, and a bad one exits 2 before any window opens.
  if (argc > 3 && !ParseHex(argv[3], route)) {
    std::fprintf(stderr, "ROUTE_HEX must be pairs of hex digits\n");
    return 2;
  }
  bool changed = false;
  bool ok = false;
  std::vector<int32_t> params;
  if (mode == "page") {
    TZylEventPageItem page(1);
    // ParseHex yields values from 0 to 255, so narrowing them to bytes keeps each value.
    std::vector<uint8_t> bytes(route.begin(), route.end());
    try {
      page.MoveRoute.SetFromBytes(bytes);
    } catch (...) {
      std::fprintf(stderr, "damaged route\n");
      return 1;
    }
    ok = EditPageMoveRoute(page, &db->Switch(), changed, nullptr);
    // Printed order for page mode: move frequency, repeat flag, skip-blocked flag, then the route
    // bytes as saved.
    params.push_back(page.MoveFrequency);
    params.push_back(page.MoveRoute.Repeat);
    params.push_back(page.MoveRoute.SkipBlocked);
    for (uint8_t b : page.MoveRoute.GetBytes())
      params.push_back(b);
  } else {
    std::vector<int32_t> p;
    // With a route, the command's parameters begin with four fixed values followed by the route
    // bytes; without one, the line starts with no parameters.
    if (argc > 3) {
      p = {10001, 8, 1, 0};
      p.insert(p.end(), route.begin(), route.end());
    }
    TZylEventScriptLine line(11330, 0, {}, p);
    TMoveRouteCommandContext context;
    context.Switches = &db->Switch();
    ok = EditMoveRouteCommand(line, context, changed, nullptr);
    params = line.Params;
  }
  // Prints "ok" or "cancelled" and notes a changed database; the parameters follow,
  // space-separated, only after OK, and the exit status is 0 either way.
  std::printf("%s%s\n", ok ? "ok" : "cancelled", changed ? " (database changed)" : "");
  if (ok) {
    for (int32_t v : params)
      std::printf("%d ", v);
    std::printf("\n");
  }
  return 0;
}
