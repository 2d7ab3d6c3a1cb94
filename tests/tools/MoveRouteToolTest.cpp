/*
 * Feeds hex route bytes to the move-route subcommand and checks the listing it prints or its
 * refusal. Each case gets its own folder, so one run's output cannot show up in the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "support/TestUtil.h"

namespace {

int RunTool(const TTempDir &dir, const std::string &args) {
  const std::string cmd = std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + dir.Str() +
                          "out' 2>'" + dir.Str() + "err'";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(MoveRouteTool, ListsTheRouteOrRefusesIt) {
  const struct {
    const char *hex;
    int status;
    const char *out;
  } cases[] = {
      {"", 0, "◇\n"},
      {"00 2001 22024162 04", 0, "◇上に移動\n◇スイッチ[0001]をON\n◇変更：Ab-5\n◇\n"},
      {"220541", 1, ""},
      {"0", 1, ""},
      {"zz", 1, ""},
  };
  // A refused route prints nothing on stdout. Every accepted listing ends with a lone ◇ line,
  // which is all an empty route prints.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.hex);
    TTempDir dir;
    EXPECT_EQ(RunTool(dir, std::string("move-route '") + c.hex + "'"), c.status);
    EXPECT_EQ(ReadText(dir.Str() + "out"), c.out);
  }
}
