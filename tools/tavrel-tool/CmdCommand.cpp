// command-new and command-roundtrip: the command dialogs' models without
// their windows.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>

#include "Json.h"
#include "ToolCommands.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModel.h"

namespace {

// Builds a JSON array with one [code, indent, string, [params]] entry per line, each entry after
// the first on its own line; for example a line with code 1, indent 0 and params {2, 3} gives [[1,
// 0, "...", [2, 3]]], and an empty list gives [].
std::string LinesJson(const TZylEventScriptList &lines) {
  std::string out = "[";
  for (int i = 0; i < lines.Count(); ++i) {
    const TZylEventScriptLine &line = *lines.Line(i);
    out += i ? ",\n [" : "[";
    out += std::to_string(line.Code) + ", " + std::to_string(line.Indent) + ", ";
    out += TJsonWriter().Sjis(line.StrParam).Take() + ", [";
    for (size_t p = 0; p < line.Params.size(); ++p)
      out += (p ? ", " : "") + std::to_string(line.Params[p]);
    out += "]]";
  }
  return out + "]";
}

// The regex allows at most nine digits with an optional minus, so stol cannot overflow int32:
// "-12" passes, while "+5", " 5" and "1e3" are refused.
int32_t ParseCode(const std::string &text) {
  static const std::regex kNumber("-?[0-9]{1,9}");
  if (!std::regex_match(text, kNumber))
    throw TToolError{"not a command code: " + text};
  return static_cast<int32_t>(std::stol(text));
}

int CommandNew(const std::vector<std::string> &args) {
  const char *usage = "usage: tavrel-tool command-new CODE [--host map|common|battle] [--str FILE]";
  // Options after CODE come as name/value pairs, so a valid argument count is odd: "10" and "10
  // --host battle" pass, "10 --host" does not.
  if (args.empty() || args.size() % 2 == 0)
    throw TToolError{usage};
  TEvModelContext context;
  // Default is a map-hosted script; battle turns HasMap off and Battle on, common only turns
  // HasMap off.
  context.HasMap = true;
  std::optional<std::string> chosen;
  for (size_t i = 1; i < args.size(); i += 2) {
    if (args[i] == "--host") {
      const std::string &host = args[i + 1];
      if (host == "battle") {
        context.Battle = true;
        context.HasMap = false;
      } else if (host == "common") {
        context.HasMap = false;
      } else if (host != "map") {
        throw TToolError{"unknown host (map, common or battle): " + host};
      }
    } else if (args[i] == "--str") {
      // The file name is converted with Sjis before being passed on; when --str is absent a null
      // pointer is passed instead.
      chosen = Sjis(args[i + 1]);
    } else {
      throw TToolError{usage};
    }
  }
  TZylEventScriptList lines;
  std::string why;
  // On failure EvCmdNewLines leaves its reason in why, which becomes the tool's error message.
  if (!EvCmdNewLines(ParseCode(args[0]), context, lines, why, chosen ? &*chosen : nullptr))
    throw TToolError{why};
  std::printf("%s\n", LinesJson(lines).c_str());
  return 0;
}

// Counts catalog commands seen, those EvCmdRoundTrip reported as going through a model, and those
// whose written-back lines differ; Changed decides the exit code.
struct TRoundTrip {
  int Commands = 0;
  int ViaModel = 0;
  int Changed = 0;

  void Script(const std::string &where, const TZylEventScriptList &script,
              const TEvModelContext &context) {
    // Lines whose code FindEvCommand does not know are skipped, so only catalog commands are
    // counted and tried.
    for (int i = 0; i < script.Count(); ++i) {
      const TZylEventScriptLine &line = *script.Line(i);
      if (!FindEvCommand(line.Code))
        continue;
      ++Commands;
      const TZylEventScriptList block = EvCommandBlockAt(script, i);
      TZylEventScriptList out;
      bool viaModel = false;
      EvCmdRoundTrip(block, context, out, viaModel);
      ViaModel += viaModel ? 1 : 0;
      // The block is rebased so its first line sits at indent 0 before comparing with the rebuilt
      // lines: a block at indent 2 with a child at 3 becomes indents 0 and 1.
      TZylEventScriptList before;
      for (int k = 0; k < block.Count(); ++k) {
        TZylEventScriptLine l = *block.Line(k);
        l.Indent -= line.Indent;
        before.Add(std::move(l));
      }
      // Equal only when both have the same number of lines and each pair compares equal; the loop
      // stops at the first difference.
      bool same = before.Count() == out.Count();
      for (int k = 0; same && k < out.Count(); ++k)
        same = *before.Line(k) == *out.Line(k);
      if (!same) {
        ++Changed;
        // i + 1 gives the one-based line number of the command's first line.
        std::printf("%s line %d: %d would change\n  from %s\n  to   %s\n", where.c_str(), i + 1,
                    line.Code, LinesJson(before).c_str(), LinesJson(out).c_str());
      }
    }
  }
};

int CommandRoundTrip(const std::vector<std::string> &args) {
  if (args.size() != 1)
    throw TToolError{"usage: tavrel-tool command-roundtrip PROJECT"};
  namespace fs = std::filesystem;
  std::string project = args[0];
  if (!project.empty() && project.back() != '/')
    project += '/';
  std::error_code ec;
  if (!fs::is_regular_file(project + "TAV_RT.zdb", ec))
    throw TToolError{"not a project folder (no TAV_RT.zdb): " + args[0]};
  TZylDataBase db;
  db.LoadFromProject(project);

  // Common events see the tree's current map when it can be read.
  bool currentMap = false;
  // Any failure to read the map tree is swallowed and leaves currentMap false; it becomes true
  // only when the tree names a map above 0 whose file exists.
  try {
    TZylMapTree tree;
    TMemoryStream m = TMemoryStream::FromFile(project + kMapTreeFileName);
    tree.ReadTreeData(m);
    currentMap =
        tree.CurrentMap > 0 && fs::is_regular_file(project + MapFileName(tree.CurrentMap), ec);
  } catch (const std::exception &) {
  }

  TRoundTrip run;
  const TZylCommonEvent &common = db.CommonEvent();
  for (int i = 0; i < common.Count(); ++i) {
    const TZylCommonEventItem *item = common.Item(i);
    // The braces fill the context in its field order; going by the three uses, troop pages get a
    // battle context without a map, map pages a map, and common events a map only when the tree's
    // current map exists.
    run.Script("TAV_RT.zdb common event " + std::to_string(item->ID), item->Script,
               {false, currentMap});
  }
  const TZylMonGroup &troops = db.MonGroup();
  for (int i = 0; i < troops.Count(); ++i) {
    const TZylMonGroupItem *troop = troops.Item(i);
    for (int p = 0; p < troop->Pages.Count(); ++p) {
      const TZylBattleEventPageItem *page = troop->Pages.Item(p);
      run.Script("TAV_RT.zdb troop " + std::to_string(troop->ID) + " page " +
                     std::to_string(page->ID),
                 page->Script, {true, false});
    }
  }
  for (const std::string &name : ProjectMapFiles(project)) {
    TZylMap map;
    try {
      map.LoadFromFile(project + name);
    } catch (const EZylError &e) {
      // An unreadable map is printed but not counted in Changed, so on its own it does not make
      // the exit code 1.
      std::printf("%s: cannot be read: %s\n", name.c_str(), e.what());
      continue;
    }
    for (int e = 0; e < map.Events.Count(); ++e) {
      const TZylEventItem *event = map.Events.Item(e);
      for (int p = 0; p < event->Pages.Count(); ++p) {
        const TZylEventPageItem *page = event->Pages.Item(p);
        run.Script(name + " event " + std::to_string(event->ID) + " page " +
                       std::to_string(page->ID),
                   page->Script, {false, true});
      }
    }
  }
  // Any changed command gives exit code 1 and no summary line.
  if (run.Changed > 0)
    return 1;
  std::printf("%d commands written back unchanged, %d through a model\n", run.Commands,
              run.ViaModel);
  return 0;
}

TToolRegistrar commandNewCmd({"command-new", "CODE [--host map|common|battle] [--str FILE]",
                              "prints as JSON the lines a first-use dialog of that command "
                              "writes on an unchanged OK (--str: the file its selector chose)",
                              CommandNew});
TToolRegistrar commandRoundTripCmd({"command-roundtrip", "PROJECT",
                                    "loads every command of every script into its dialog's "
                                    "model and writes it back; prints every command that "
                                    "would change",
                                    CommandRoundTrip});

} // namespace
