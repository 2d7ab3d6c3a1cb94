// tavrel-tool: the library's command-line face. Every failure is one line on
// stderr and exit status 1.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <regex>

#include "ToolCommands.h"
#include "core/ZylError.h"

namespace {

// Keeps process-wide registries of tool commands and file kinds in function-local statics, filled
// through RegisterToolCommand and RegisterFileKind. main looks up the first argument by name and
// passes the remaining arguments to that command's Run. The help words print the name-sorted
// command list to stdout. No arguments print the same list to stderr with status 1, and an unknown
// name prints an error line with status 1. Exceptions thrown by a command become one stderr line
// and exit status 1.
std::vector<TToolCommand> &Commands() {
  static std::vector<TToolCommand> commands;
  return commands;
}

std::vector<TFileKind> &FileKinds() {
  static std::vector<TFileKind> kinds;
  return kinds;
}

int Usage(std::FILE *out) {
  std::fprintf(out, "usage: tavrel-tool COMMAND [ARGS...]\n\ncommands:\n");
  // Sorts a copy, so the registry keeps its registration order.
  auto sorted = Commands();
  std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return a.Name < b.Name; });
  for (const auto &c : sorted)
    std::fprintf(out, "  %s %s\n      %s\n", c.Name.c_str(), c.Usage.c_str(), c.Summary.c_str());
  // The same listing serves help (success) and a missing command (failure), so the stream decides
  // the status.
  return out == stdout ? 0 : 1;
}

} // namespace

std::vector<std::string> ProjectMapFiles(const std::string &project) {
  namespace fs = std::filesystem;
  // regex_match needs the whole name to match, for example Map0001.zmu but not Map01.zmu.
  static const std::regex kMapName("Map[0-9]{4}\\.zmu");
  std::vector<std::string> maps;
  std::error_code ec;
  // An error opening or advancing the directory just ends the loop, so a missing project yields an
  // empty list.
  for (fs::directory_iterator it(project, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (std::regex_match(name, kMapName))
      maps.push_back(name);
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

void RegisterToolCommand(TToolCommand command) {
  Commands().push_back(std::move(command));
}
const std::vector<TToolCommand> &ToolCommands() {
  return Commands();
}
void RegisterFileKind(TFileKind kind) {
  FileKinds().push_back(std::move(kind));
}

// For a signature "ABC", bytes must hold at least 4 bytes: 3, then A, B, C. The first registered
// match wins.
const TFileKind *FindFileKind(const std::vector<uint8_t> &bytes) {
  for (const auto &k : FileKinds()) {
    const size_t n = k.Signature.size();
    // A counted string: one length byte for every signature we know.
    if (n < 128 && bytes.size() > n && bytes[0] == n &&
        std::equal(k.Signature.begin(), k.Signature.end(), bytes.begin() + 1))
      return &k;
  }
  return nullptr;
}

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty())
    return Usage(stderr);
  if (args[0] == "help" || args[0] == "--help" || args[0] == "-h")
    return Usage(stdout);
  // With duplicate names, the first registered command is the one that runs.
  auto it = std::find_if(Commands().begin(), Commands().end(),
                         [&](const TToolCommand &c) { return c.Name == args[0]; });
  if (it == Commands().end()) {
    std::fprintf(stderr, "tavrel-tool: unknown command '%s' (try 'tavrel-tool help')\n",
                 args[0].c_str());
    return 1;
  }
  args.erase(args.begin());
  try {
    return it->Run(args);
  } catch (const TToolError &e) {
    std::fprintf(stderr, "tavrel-tool: %s\n", e.Message.c_str());
  } catch (const EStreamReadError &e) {
    std::fprintf(stderr, "tavrel-tool: %s (damaged or not a data file of this kind)\n", e.what());
  } catch (const std::bad_alloc &) {
    std::fprintf(stderr, "tavrel-tool: out of memory\n");
  } catch (const std::exception &e) {
    std::fprintf(stderr, "tavrel-tool: %s\n", e.what());
  }
  // Reached only after one of the handlers above has printed its message.
  return 1;
}
