// exp-table and param-curve from the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "support/TestUtil.h"

namespace {

// The tool's exit status and what it wrote to stdout and stderr.
struct TRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool through the shell with both streams redirected into files in dir, then reads them
// back. The status is -1 when the tool did not exit normally.
TRun Tool(const TTempDir &dir, const std::string &args) {
  const std::string out = dir.Str() + "stdout", err = dir.Str() + "stderr";
  const std::string cmd =
      std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

} // namespace

TEST(ActorTool, ExperienceTableAndCurve) {
  TTempDir dir;
  TRun r = Tool(dir, "exp-table 30 30 0");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
            "Ｌ 1 :      0\tＬ 1 :     30\nＬ 2 :     30\tＬ 2 :     54\n");
  r = Tool(dir, "exp-table 51 30 0");
  // A BASE above 50 is refused with status 1 and a message naming the allowed range.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("BASE must be a number from 0 to 50"), std::string::npos) << r.err;

  r = Tool(dir, "param-curve 100 600 3");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("control points: (1,100) (22,200) (38,360) (50,600)\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n1\t100\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n50\t600\n"), std::string::npos);
  r = Tool(dir, "param-curve 100 100 9");
  EXPECT_EQ(r.status, 1);
}
