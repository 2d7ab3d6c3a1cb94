// exp-table and param-curve: the actor page's experience list and curve
// generator, without windows.
#include <charconv>
#include <cstdio>

#include "ToolCommands.h"
#include "data/database/PlayerEdit.h"

namespace {

// from_chars must consume the whole text, so "7x", a leading space or a leading '+' fails; a value
// outside lo..hi or out of int32_t range throws a message naming the allowed range.
int32_t ParseInt(const std::string &text, int32_t lo, int32_t hi, const char *what) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    throw TToolError{std::string(what) + " must be a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi)};
  return v;
}

int ExpTable(const std::vector<std::string> &args) {
  if (args.size() != 3)
    throw TToolError{"usage: tavrel-tool exp-table BASE INCREASE CORRECTION"};
  // Prints one line per level from 1 to 50: the total, a tab, then the step to the next level.
  const auto table =
      ZylExpTable(ParseInt(args[0], 0, 50, "BASE"), ParseInt(args[1], -39, 50, "INCREASE"),
                  ParseInt(args[2], 0, 40, "CORRECTION"));
  for (int level = 1; level <= 50; ++level)
    std::printf("%s\t%s\n", ExpTotalLine(table, level).c_str(), ExpNextLine(table, level).c_str());
  return 0;
}

int ParamCurve(const std::vector<std::string> &args) {
  if (args.size() != 3)
    throw TToolError{"usage: tavrel-tool param-curve LEVEL1 LEVEL50 GROWTH"};
  const int32_t s = ParseInt(args[0], 0, 999, "LEVEL1");
  const int32_t t = ParseInt(args[1], 0, 999, "LEVEL50");
  // The growth range comes from kGrowthMin and kGrowthMax, not from fixed numbers here.
  const int g = ParseInt(args[2], kGrowthMin, kGrowthMax, "GROWTH");
  std::printf("control points:");
  // The control points are printed on one line before the curve.
  for (const TCurvePoint &p : CurveControlPoints(s, t, g))
    std::printf(" (%d,%d)", p.X, p.Y);
  std::printf("\n");
  const TParamCurve curve = GenerateParamCurve(s, t, g);
  for (int level = 1; level <= 50; ++level)
    std::printf("%d\t%d\n", level, curve[static_cast<size_t>(level - 1)]);
  return 0;
}

// Constructed during static initialization, before main runs, with the command name, argument
// text, help text and handler.
TToolRegistrar expTableCmd({"exp-table", "BASE INCREASE CORRECTION",
                            "the experience totals and steps for levels 1..50 as the actor "
                            "page's experience dialog lists them",
                            ExpTable});
TToolRegistrar paramCurveCmd({"param-curve", "LEVEL1 LEVEL50 GROWTH",
                              "the control points and the parameter curve the curve generator "
                              "makes (growth -2 early .. 8 late)",
                              ParamCurve});

} // namespace
