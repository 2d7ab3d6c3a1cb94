#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

TEST(AtomicFile, FailedWritesLeaveTheOldFileAndNoLitter) {
  TTempDir dir;
  const std::string target = dir.Str() + "TAV_RT.zmt";
  WriteFileAtomic(target, std::string("old"));
  chmod(target.c_str(), 0640);
  WriteFileAtomic(target, std::string("new"));
  EXPECT_EQ(ReadText(target), "new");
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u); // permissions kept

  // A copy from a missing file or a folder fails and keeps the target.
  EXPECT_THROW(CopyFileAtomic(dir.Str() + "missing", target), EFileError);
  EXPECT_THROW(CopyFileAtomic(dir.Str(), target), EFileError);
  // A folder that cannot hold the temporary file.
  EXPECT_THROW(WriteFileAtomic(dir.Str() + "nofolder/x", std::string("x")), EFileError);
  EXPECT_EQ(ReadText(target), "new");

  // A large copy arrives whole.
  std::string big(3 * 65536 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 31);
  WriteFileAtomic(dir.Str() + "big", big);
  CopyFileAtomic(dir.Str() + "big", target);
  EXPECT_EQ(ReadText(target), big);

  for (const auto &e : fs::directory_iterator(dir.Path()))
    EXPECT_NE(e.path().filename().string().rfind(".tavrel-", 0), 0u) << e.path();
}
