#include <gtest/gtest.h>

#include "project/MaterialChoice.h"

namespace {

// A listing as the material lookup gives it: project names, then names
// only the runtime package has, marked.
const std::vector<std::string> kListed = {"Battle1", "Field2", "Town10", "Dungeon <RTP>",
                                          "Sea <RTP>"};

} // namespace

TEST(MaterialChoice, StoredNameSelectsItsEntryAndComesBack) {
  struct Case {
    const char *Stored;
    std::vector<std::string> Extras;
    int Selected;
    int Missing;
    const char *Returned; // when the selection is kept
  };
  const Case cases[] = {
      {"Field2", {}, 1, -1, "Field2"},
      {"Field2", {"(OFF)"}, 2, -1, "Field2"},
      {"(OFF)", {"(OFF)"}, 0, -1, "(OFF)"},
      // Only in the runtime package: the marked entry, the bare name back.
      {"Sea", {"(OFF)"}, 5, -1, "Sea"},
      // Another case: selected, and the stored spelling kept.
      {"field2", {}, 1, -1, "field2"},
      {"SEA", {}, 4, -1, "SEA"},
      // Nowhere: kept in an entry of its own after the extras.
      {"Gone", {"(OFF)"}, 1, 1, "Gone"},
      {"Gone", {}, 0, 0, "Gone"},
      // Nothing stored: nothing selected, nothing invented.
      {"", {"(OFF)"}, -1, -1, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Stored);
    const TMaterialChoice choice = MakeMaterialChoice(kListed, c.Extras, c.Stored);
    EXPECT_EQ(choice.Selected, c.Selected);
    EXPECT_EQ(choice.MissingEntry, c.Missing);
    EXPECT_EQ(MaterialChoiceName(choice, choice.Selected, c.Stored, c.Stored), c.Returned);
    EXPECT_EQ(choice.Entries.size(), kListed.size() + c.Extras.size() + (c.Missing >= 0 ? 1 : 0));
  }
}

TEST(MaterialChoice, ExtrasThatNameNoFileNeverTakeAStoredName) {
  // Tile pages: a sheet stored under a page's text is a missing file.
  const std::vector<std::string> pages = {"*Tiles1", "*Tiles2"};
  const TMaterialChoice choice = MakeMaterialChoice(kListed, pages, "*tiles2", false);
  EXPECT_EQ(choice.MissingEntry, 2);
  EXPECT_EQ(choice.Selected, 2);
  EXPECT_EQ(MakeMaterialChoice(kListed, pages, "town10", false).Selected, 4);
  EXPECT_EQ(MakeMaterialChoice(kListed, pages, "*Tiles2").Selected, 1);
}

TEST(MaterialChoice, PickingAnotherEntryGivesItsBareName) {
  const TMaterialChoice choice = MakeMaterialChoice(kListed, {"(OFF)"}, "Gone");
  EXPECT_EQ(MaterialChoiceName(choice, 0, "Gone", "(OFF)"), "(OFF)");
  EXPECT_EQ(MaterialChoiceName(choice, 2, "Gone", "(OFF)"), "Battle1");
  EXPECT_EQ(MaterialChoiceName(choice, 6, "Gone", "(OFF)"), "Sea");
  EXPECT_EQ(MaterialChoiceName(choice, -1, "Gone", "(OFF)"), "(OFF)");
  EXPECT_EQ(MaterialChoiceName(choice, 99, "Gone", "(OFF)"), "(OFF)");
}

TEST(MaterialChoice, SelectionIsTheSeventhVisibleLine) {
  std::vector<std::string> listed;
  for (int i = 1; i <= 30; ++i)
    listed.push_back("M" + std::to_string(i));
  const struct {
    const char *Stored;
    int Top;
  } cases[] = {{"M1", 0}, {"M6", 0}, {"M7", 0}, {"M8", 1}, {"M30", 23}, {"", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Stored);
    EXPECT_EQ(MakeMaterialChoice(listed, {}, c.Stored).TopLine, c.Top);
  }
}

TEST(MaterialChoice, CaseIsIgnoredForAsciiOnly) {
  EXPECT_TRUE(SameMaterialName("Hero", "hERO"));
  EXPECT_FALSE(SameMaterialName("Hero", "Hero2"));
  // Two double-byte characters whose trail bytes differ only by what would
  // be ASCII case.
  EXPECT_FALSE(SameMaterialName("\x83\x41", "\x83\x61"));
  EXPECT_TRUE(SameMaterialName("\x83\x41x", "\x83\x41X"));
}
