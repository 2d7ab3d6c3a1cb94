/*
 * Tests the tool's new-project, resave and dump commands as a whole, through the built binary.
 * Tool runs it with the config folder moved into the temp dir and collects the exit status, stdout
 * and stderr. One test makes a project and requires every data file to resave to identical bytes
 * and dump as an object. Others require damaged, cut or unknown input to fail with exit status 1
 * and a single prefixed error line, and require dump to refuse non-data files unless raw chunks
 * are asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
  int status = -1; // exit status, or -1 when killed by a signal
  std::string out, err;
};

TRun Tool(const TTempDir &dir, const std::string &args) {
  const std::string out = dir.Str() + "stdout", err = dir.Str() + "stderr";
  const std::string cmd = std::string("XDG_CONFIG_HOME='") + dir.Str() + "config' \"" +
                          TAVREL_TOOL_PATH + "\" " + args + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  TRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// Counts newline characters, so a message lacking a final newline counts as zero lines.
int Lines(const std::string &s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

TEST(Tool, NewProjectThenEveryFileResavesByteForByte) {
  TTempDir dir;
  fs::create_directories(dir.Path() / "base");
  const TRun made = Tool(dir, "new-project '" + dir.Str() + "base' Game 'テスト'");
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string project = dir.Str() + "base/Game/";
  // Prints the new project's folder with a trailing slash.
  EXPECT_EQ(made.out, project + "\n");
  for (const char *f : {"TAV_RT.exe", "TAV_RT.zdb", "TAV_RT.zmt", "Map0001.zmu", "TAV_RT.ini"})
    EXPECT_TRUE(fs::exists(project + f)) << f;
  // The title on the command line is stored as code page 932.
  EXPECT_EQ(ReadText(project + "TAV_RT.ini"), "[TAV_RT]\nGameTitle=" + Sjis("テスト") + "\n");
  // A tool run is not remembered as the editor's last project.
  EXPECT_FALSE(fs::exists(dir.Path() / "config" / "Kestrin" / "Tavrel.ini"));

  for (const char *f : {"TAV_RT.zdb", "TAV_RT.zmt", "Map0001.zmu"}) {
    SCOPED_TRACE(f);
    // Resaving each data file to another path and comparing bytes checks that loading and saving
    // lose nothing.
    const TRun r = Tool(dir, "resave '" + project + f + "' '" + dir.Str() + "again'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(dir.Str() + "again"), ReadFileBytes(project + f));
    const TRun d = Tool(dir, "dump '" + project + f + "'");
    EXPECT_EQ(d.status, 0) << d.err;
    // A dump of each data file must start as a JSON object.
    EXPECT_EQ(d.out.front(), '{');
  }

  // The same folder again is refused, and nothing is lost.
  const TRun again = Tool(dir, "new-project '" + dir.Str() + "base' Game Other");
  // Refusing the existing folder must leave the first project's title file unchanged.
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(ReadText(project + "TAV_RT.ini"), "[TAV_RT]\nGameTitle=" + Sjis("テスト") + "\n");

  // A title Shift-JIS cannot hold names the character and makes nothing.
  const TRun foreign = Tool(dir, "new-project '" + dir.Str() + "base' Other 'Ωmega Café'");
  EXPECT_EQ(foreign.status, 1);
  // The character that cannot be encoded is named in quotes, and the Other folder is never
  // created.
  EXPECT_NE(foreign.err.find("\"é\""), std::string::npos) << foreign.err;
  EXPECT_FALSE(fs::exists(dir.Path() / "base" / "Other"));
}

TEST(Tool, BadInputIsOneLineAndExitStatusOne) {
  TTempDir dir;
  fs::create_directories(dir.Path() / "base");
  ASSERT_EQ(Tool(dir, "new-project '" + dir.Str() + "base' Game T").status, 0);
  const std::string project = dir.Str() + "base/Game/";

  // Damaged copies of real files: cut at several places, and noise.
  std::vector<std::string> inputs = {dir.Str() + "missing"};
  // Gives each cut file a unique name across all three sources.
  int n = 0;
  for (const char *f : {"TAV_RT.zdb", "TAV_RT.zmt", "Map0001.zmu"}) {
    const auto bytes = ReadFileBytes(project + f);
    // Cut lengths of 0, 1, 5, half and one short of full; for a 100-byte file that is 0, 1, 5, 50
    // and 99.
    for (size_t cut : {size_t(0), size_t(1), size_t(5), bytes.size() / 2, bytes.size() - 1}) {
      const std::string p = dir.Str() + "cut" + std::to_string(n++);
      WriteFileAtomic(p, bytes.data(), cut);
      inputs.push_back(p);
    }
  }
  const std::string noise = dir.Str() + "noise";
  // The explicit length fixes how many bytes of the literal are written.
  WriteFileAtomic(noise, std::string("\x0bZylDataBase\x8f\xff\xff\xff\x7f\x01\x02", 18));
  inputs.push_back(noise);

  // Each damaged input is tried with both dump and resave, and each must fail with exactly one
  // stderr line starting with the tool's prefix.
  for (const std::string &in : inputs) {
    for (const std::string &cmd :
         {"dump '" + in + "'", "resave '" + in + "' '" + dir.Str() + "out'"}) {
      SCOPED_TRACE(cmd);
      const TRun r = Tool(dir, cmd);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(Lines(r.err), 1) << r.err;
      EXPECT_EQ(r.err.rfind("tavrel-tool: ", 0), 0u) << r.err;
    }
  }

  // No command, an unknown command and too few arguments must all exit 1.
  for (const char *args : {"", "no-such-command", "dump", "resave a", "new-project a b"}) {
    SCOPED_TRACE(args);
    const TRun r = Tool(dir, args);
    EXPECT_EQ(r.status, 1);
  }
}

TEST(Tool, DumpRefusesFilesThatAreNoDataFile) {
  TTempDir dir;
  std::string random(4096, '\0');
  for (size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<char>((i * 2654435761u) >> 13);
  const struct {
    const char *name;
    std::string bytes;
  } files[] = {
      {"random", random},
      {"picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"text", "[TAV_RT]\nGameTitle=Game\n"},
      // A record that parses as chunks but names no known kind.
      {"chunks", std::string("\x05Other\x01\x01\x07\x00", 10)},
      {"empty", ""},
  };
  for (const auto &f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = dir.Str() + f.name;
    WriteFileAtomic(path, f.bytes);
    const TRun r = Tool(dir, "dump '" + path + "'");
    // Plain dump refuses each of these with nothing on stdout.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("not a database, map tree or map unit"), std::string::npos) << r.err;
    // Asked for, the raw chunk view shows any file.
    const TRun raw = Tool(dir, "dump --chunks '" + path + "'");
    // The chunk view must succeed on every file here, the empty one included.
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out.substr(0, 1), "{");
  }
}
