/*
 * Tests project management, material lookup and folder-name safety under a per-test configuration
 * folder, project base path and runtime package. The fixture sets these global paths before each
 * test, and afterwards clears the project path and the configuration folder. Lookups list project
 * files first, then runtime package files marked with the <RTP> suffix, and name checks reject
 * anything that could reach outside the base or the material folders. TProjectManager creates,
 * opens, renames, deletes and closes projects, calling back into handlers that the tests count.
 * TWorkFolder provides a private scratch folder that goes away when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "core/SjisText.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/NewProject.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A private configuration folder, base path, runtime package and package
// folder for each test.
class ProjectEnv : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    rtp = dir.Str() + "rtp/";
    packages = dir.Str() + "packages/";
    fs::create_directories(base);
    fs::create_directories(rtp);
    SetProjectBasePath(base);
    // The package path is stored without its trailing delimiter, yet lookups below still return
    // rtp + "CharSet/...", so the delimiter is added when paths are built.
    WriteRegistryString("RuntimePackagePath", rtp.substr(0, rtp.size() - 1));
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }

  TTempDir dir;
  std::string base, rtp, packages;
};

} // namespace

// The expected order ignores case ("a1" before "A2") and puts "a10" after "A2", while "12" still
// sorts before "3".
TEST_F(ProjectEnv, NaturalOrder) {
  std::vector<std::string> names{"b", "a10", "12", "A2", "a1", "3"};
  std::sort(names.begin(), names.end(), CompareMaterialNames);
  EXPECT_EQ(names, (std::vector<std::string>{"12", "3", "a1", "A2", "a10", "b"}));
}

// Project names come first, and a package name shadowed by a project file with the same stem is
// dropped. Guard.BMP and Guard.png give one entry, and Hero.bmp.txt and .hidden.png are not
// listed.
TEST_F(ProjectEnv, ProjectThenRuntimePackage) {
  const std::string project = base + "Game/";
  WriteText(project + "CharSet/Hero.png", "p");
  WriteText(project + "CharSet/Hero.bmp.txt", "not a material");
  WriteText(project + "CharSet/.hidden.png", "h");
  WriteText(rtp + "CharSet/Hero.bmp", "r");
  WriteText(rtp + "CharSet/Guard.BMP", "r");
  WriteText(rtp + "CharSet/Guard.png", "r");
  SetProjectPath(project);

  EXPECT_EQ(ListMaterials("CharSet", ImageExtensions()),
            (std::vector<std::string>{"Hero", "Guard <RTP>"}));
  EXPECT_EQ(ResolveMaterialPath("Hero", "CharSet", ImageExtensions()),
            project + "CharSet/Hero.png");
  // Guard resolves to the BMP file although a PNG also exists, and the uppercase extension still
  // matches.
  EXPECT_EQ(ResolveMaterialPath("Guard", "CharSet", ImageExtensions()), rtp + "CharSet/Guard.BMP");
  // A name found nowhere comes back unchanged, and an empty name stays empty.
  EXPECT_EQ(ResolveMaterialPath("Nobody", "CharSet", ImageExtensions()), "Nobody");
  EXPECT_EQ(ResolveMaterialPath("", "CharSet", ImageExtensions()), "");
  EXPECT_TRUE(HasRtpMark("Guard <RTP>"));
  // The mark is only recognised with its separating space.
  EXPECT_FALSE(HasRtpMark("Guard<RTP>"));
  EXPECT_EQ(StripRtpMark("Guard <RTP>"), "Guard");

  // Without a runtime package every lookup there misses quietly.
  WriteRegistryString("RuntimePackagePath", "");
  EXPECT_EQ(ListMaterials("CharSet", ImageExtensions()), (std::vector<std::string>{"Hero"}));
  EXPECT_EQ(ResolveMaterialPath("Guard", "CharSet", ImageExtensions()), "Guard");
}

// Names with separators, parent or current folder references, absolute paths or an embedded NUL
// all resolve to an empty string instead of a path.
TEST_F(ProjectEnv, MaterialNamesNeverLeaveTheMaterialFolders) {
  const std::string project = base + "Game/";
  WriteText(project + "secret.png", "s");
  WriteText(project + "CharSet/x.png", "x");
  WriteText(dir.Str() + "outside.png", "o");
  SetProjectPath(project);
  const std::vector<std::string> names{"../secret",  dir.Str() + "outside", "CharSet/x", "..", ".",
                                       "..\\secret", std::string("x\0y", 3)};
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ResolveMaterialPath(name, "CharSet", ImageExtensions()), "");
  }
  // A double-byte name whose second byte is the backslash code is plain.
  const std::string so = Sjis("ソ");
  ASSERT_EQ(static_cast<unsigned char>(so[1]), 0x5C);
  WriteText(project + "CharSet/ソ.png", "x");
  EXPECT_EQ(ResolveMaterialPath(so, "CharSet", ImageExtensions()), project + "CharSet/ソ.png");
  EXPECT_EQ(ListMaterials("CharSet", ImageExtensions()), (std::vector<std::string>{"x", so}));
}

// A lead byte must not hide a separator, NUL, newline or DEL that follows it. Reserved characters,
// empty, "." and ".." are refused as well.
TEST_F(ProjectEnv, FolderNameRules) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"Project1", true},
      {Sjis("ソフト"), true},
      {"a/b", false},
      {"a\\b", false},
      {"a:b", false},
      {"a?", false},
      {"a*", false},
      {"<a>", false},
      {"a|b", false},
      {"\"a\"", false},
      {"", false},
      {".", false},
      {"..", false},
      // A lead byte never hides a separator, NUL or control byte after it.
      {"\xC3\x81/x", false},
      {"a\x81/nested", false},
      {std::string("a\x81\0b", 4), false},
      {"a\x81\nb", false},
      {"a\x81\x7F", false},
      {"\x83\x51\x81\x5B", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidFolderName(c.name), c.ok);
  }
}

// Links inside the tree are removed as links and their targets survive; a link passed as the root
// itself is removed without being followed.
TEST_F(ProjectEnv, DeleteFolderTreeRemovesLinksNotTargets) {
  const std::string victim = dir.Str() + "victim/";
  WriteText(victim + "keep.txt", "k");
  const std::string tree = dir.Str() + "tree/";
  WriteText(tree + "sub/file.txt", "f");
  fs::create_directory_symlink(victim, tree + "sub/link");
  fs::create_symlink(victim + "keep.txt", tree + "filelink");
  EXPECT_TRUE(DeleteFolderTree(tree));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(victim + "keep.txt"));

  // A link given as the folder itself goes, its target stays.
  fs::create_directory_symlink(victim, dir.Str() + "alias");
  EXPECT_TRUE(DeleteFolderTree(dir.Str() + "alias"));
  EXPECT_TRUE(fs::exists(victim + "keep.txt"));
}

// DeleteProject only takes a plain child name of the base. Empty, dot, parent, nested and absolute
// names are refused, and nothing outside the base is touched.
TEST_F(ProjectEnv, ProjectCommandsDeleteOnlyDirectChildrenOfTheBase) {
  WriteText(dir.Str() + "precious/file.txt", "x");
  WriteText(base + "Game/TAV_RT.exe", "x");
  TProjectManager pm;
  for (const std::string name : {"..", ".", "", "../precious", "Game/..", "/tmp"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(pm.DeleteProject(name));
  }
  EXPECT_TRUE(fs::exists(dir.Str() + "precious/file.txt"));
  EXPECT_TRUE(pm.DeleteProject("Game"));
  EXPECT_FALSE(fs::exists(base + "Game"));
}

// The work folder is a real directory with owner-only 0700 permissions and the name TAV_TEMP. A
// second TWorkFolder empties it, and leaving the scope removes it.
TEST_F(ProjectEnv, WorkFolderIsPrivate) {
  std::string path;
  {
    TWorkFolder work;
    path = work.Path();
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(ExcludeTrailingDelimiter(path)).filename(), "TAV_TEMP");
    WriteText(path + "Map0001.zmu", "x");
    // A second editor start finds it empty again.
    TWorkFolder again;
    EXPECT_FALSE(fs::exists(path + "Map0001.zmu"));
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ProjectEnv, ListingAndProposingProjects) {
  TProjectManager pm;
  fs::create_directories(base + "Project2");
  // Project2 exists, so the first unused number, Project1, is proposed; once both exist, Project3
  // is proposed.
  EXPECT_EQ(pm.ProposeFolderName(), "Project1");
  fs::create_directories(base + "Project1");
  EXPECT_EQ(pm.ProposeFolderName(), "Project3");

  // Only folders holding TAV_RT.exe count, and a hidden one does not. A project without a stored
  // title lists as Untitled.
  WriteText(base + "Project1/TAV_RT.exe", "x");
  WriteText(base + "Project2/TAV_RT.exe", "x");
  SetGameTitle(base + "Project2", "Quest");
  fs::create_directories(base + "NotAProject");
  WriteText(base + ".hidden/TAV_RT.exe", "x");
  const auto list = pm.ListProjects();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Folder, "Project1");
  EXPECT_EQ(list[0].Title, "Untitled");
  EXPECT_EQ(list[1].Title, "Quest");

  // RenameProject returns an error message, or an empty string on success. A rename onto an
  // existing project fails and leaves that project intact.
  EXPECT_EQ(pm.RenameProject("Project2", "a/b", "T"),
            "フォルダ名に使用できない文字が含まれています。");
  EXPECT_EQ(pm.RenameProject("Project2", "  ", "T"), "フォルダ名を入力してください。");
  EXPECT_EQ(pm.RenameProject("Project2", "Project1", "T"),
            "プロジェクトフォルダの名前変更ができません。");
  EXPECT_EQ(pm.RenameProject("Project2", "Renamed", "New"), "");
  EXPECT_EQ(GetGameTitle(base + "Renamed"), "New");
  EXPECT_TRUE(fs::exists(base + "Project1/TAV_RT.exe"));
}

TEST_F(ProjectEnv, CreateOpenAndClose) {
  fs::create_directories(packages);
  WriteText(packages + kRuntimePackageFile, "runtime");

  TProjectManager pm;
  int opened = 0, closed = 0;
  // The create handler fills the new folder from the package folder and reports success through
  // accept.
  pm.OnCreateProject = [&](const std::string &title, bool &accept) {
    accept = FillNewProjectFiles(ProjectPath(), title, packages);
  };
  pm.OnOpenProject = [&](bool &accept) {
    ++opened;
    accept = true;
  };
  pm.OnCloseProject = [&] { ++closed; };

  // Without the database package nothing is left behind.
  ASSERT_EQ(pm.MakeProjectFolder("Project1"), "");
  try {
    pm.CreateProject("Project1", "Title");
    FAIL() << "creating without the database package succeeded";
  } catch (const EZylError &e) {
    EXPECT_STREQ(e.what(), "プロジェクトの作成に失敗しました。");
  }
  EXPECT_FALSE(fs::exists(base + "Project1"));
  EXPECT_FALSE(pm.IsOpen());
  EXPECT_EQ(ProjectPath(), "");

  // With both packages present, creation opens the project through OnOpenProject, makes every
  // material folder, copies the database and remembers the folder as the last one opened.
  WriteText(packages + kDatabasePackageFile, "database");
  ASSERT_EQ(pm.MakeProjectFolder("Project1"), "");
  pm.CreateProject("Project1", "Title");
  EXPECT_TRUE(pm.IsOpen());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ProjectPath(), base + "Project1/");
  for (const auto &f : MaterialFolders())
    EXPECT_TRUE(fs::is_directory(base + "Project1/" + f.Name)) << f.Name;
  EXPECT_EQ(ReadText(base + "Project1/TAV_RT.zdb"), "database");
  EXPECT_EQ(GetGameTitle(base + "Project1"), "Title");
  EXPECT_EQ(GetOpenedProjectFolder(), "Project1");

  pm.CloseProject();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(GetOpenedProjectFolder(), "");
  // CloseProject cleared the remembered folder, so OpenLastProject has nothing to open.
  pm.OpenLastProject(); // nothing to reopen
  EXPECT_FALSE(pm.IsOpen());

  // A project folder that vanished opens nothing, silently.
  pm.OpenProject("Gone");
  EXPECT_FALSE(pm.IsOpen());
  pm.OpenProject("Project1");
  EXPECT_TRUE(pm.IsOpen());
  EXPECT_EQ(opened, 2);
}

// Names made of .tavrel- followed by exactly six letters or digits count as leftovers and are
// deleted when the project opens. Other lengths, other characters, names without the leading dot,
// other prefixes and folders are all left alone.
TEST_F(ProjectEnv, OpeningAProjectClearsOnlyOurStrayTemporaryFiles) {
  const std::string project = base + "Game/";
  fs::create_directories(project);
  // What a save that died before its rename leaves, and look-alikes that
  // are someone else's.
  const std::vector<std::pair<std::string, bool>> files = {
      {".tavrel-a1B2c3", false}, {".tavrel-ZZZZZZ", false}, {".tavrel-abc", true},
      {".tavrel-abcdefg", true}, {".tavrel-ab.d3f", true},  {"tavrel-abcdef", true},
      {".other-abcdef", true},   {"TAV_RT.zmt", true},
  };
  for (const auto &[name, stays] : files)
    WriteText(project + name, "x");
  fs::create_directory(project + ".tavrel-folder"); // not a file: stays
  TProjectManager pm;
  pm.RememberOpened = false;
  pm.OnOpenProject = [](bool &accept) { accept = true; };
  pm.OpenProject("Game");
  ASSERT_TRUE(pm.IsOpen());
  for (const auto &[name, stays] : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::exists(project + name), stays);
  }
  EXPECT_TRUE(fs::exists(project + ".tavrel-folder"));
  pm.CloseProject();
}
