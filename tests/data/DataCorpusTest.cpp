// Replays the fuzzing corpus of the data readers (seeds and every input the
// fuzzers found that reached new code, findings included): each file is read
// or refused with one of the library's errors, and what was read writes back
// in a form that reads again.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AtomicFile.h"

#define FUZZ_CHECK(cond) EXPECT_TRUE(cond)
#include "../../fuzz/DataFuzz.h"

namespace {

namespace fs = std::filesystem;

// An absolute path from the build: __FILE__ may be relative under ccache.
const fs::path kCorpus = fs::path(TAVREL_TESTS_DIR) / "data" / "corpus";

int Replay(const std::string &kind, void (*body)(const uint8_t *, size_t)) {
  int files = 0;
  for (const auto &entry : fs::directory_iterator(kCorpus / kind)) {
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFileBytes(entry.path().string());
    body(bytes.data(), bytes.size());
  }
  return files;
}

} // namespace

TEST(DataCorpus, EveryReaderTakesItsCorpus) {
  const struct {
    const char *kind;
    void (*body)(const uint8_t *, size_t);
  } targets[] = {
      {"database", fuzz::Database},        {"maptree", fuzz::MapTree},   {"mapunit", fuzz::MapUnit},
      {"clipboard", fuzz::ClipboardBlock}, {"settings", fuzz::Settings},
  };
  for (const auto &t : targets) {
    SCOPED_TRACE(t.kind);
    EXPECT_GT(Replay(t.kind, t.body), 0);
  }
}
