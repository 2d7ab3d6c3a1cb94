// The skill and item pages' rules: message presets, groups by type and the
// animation preview clock.
#include <gtest/gtest.h>

#include "core/SjisText.h"
#include "data/database/SkillItemEdit.h"

using namespace skill_item_edit;

TEST(SkillItemEdit, MessagePresetsKeepToTheFieldAndToCharacters) {
  const std::string name18 = Sjis("ファイアボールＸ１"); // nine double-byte characters
  ASSERT_EQ(name18.size(), 18u);
  EXPECT_EQ(SkillMessagePreset(name18, presetCast), Sjis("は") + name18 + Sjis("を唱えた！"));
  const std::string name19 = name18 + "2";
  EXPECT_EQ(SkillMessagePreset(name19, presetRelease), Sjis("は") + name19 + Sjis("を放った"));
  EXPECT_EQ(SkillMessagePreset("", presetUse), Sjis("はを使った！"));
  // A stored name longer than its field: the text stops before the
  // character that would pass 30 bytes, never in its middle.
  const std::string name21 = "A" + Sjis("ファイアボールＸ１２"); // 21 bytes
  const std::string cut = SkillMessagePreset(name21, presetCast);
  EXPECT_EQ(cut, Sjis("は") + name21 + Sjis("を唱え"));
  EXPECT_LE(cut.size(), kUseMessage1Bytes);
  EXPECT_TRUE(SjisDecodes(cut));
  const std::string odd = "A" + Sjis("ファイアボールＸ１２３"); // 23 bytes
  EXPECT_EQ(SkillMessagePreset(odd, presetCast).size(), 29u);
}

TEST(SkillItemEdit, CutSjisStopsAtCharacterBoundaries) {
  const std::string s = "a" + Sjis("あい") + "b";
  const std::pair<size_t, std::string> cases[] = {
      {0, ""}, {1, "a"}, {2, "a"}, {3, "a" + Sjis("あ")}, {4, "a" + Sjis("あ")}, {6, s}, {9, s}};
  for (const auto &[limit, expected] : cases)
    EXPECT_EQ(CutSjis(s, limit), expected) << limit;
  // A lead byte at the very end counts as one byte.
  EXPECT_EQ(CutSjis(std::string("ab\x82"), 3), std::string("ab\x82"));
}

TEST(SkillItemEdit, GroupsByType) {
  // type: normal, sound, use message, switch
  const bool skill[4][4] = {{1, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 1}};
  for (int t = 0; t < 4; ++t) {
    const TSkillGroups g = SkillGroupsFor(t);
    EXPECT_EQ((std::vector<bool>{g.Normal, g.Sound, g.UseMessage, g.Switch}),
              (std::vector<bool>{skill[t][0], skill[t][1], skill[t][2], skill[t][3]}))
        << t;
  }
  // type: uses, actors, equip caption, params, weapon, armour, attrib/cond,
  // medicine, book, seed, special, switch
  const char *items[11] = {"000000000000", "011110100000", "011101100000", "011101100000",
                           "011101100000", "011101100000", "110000010000", "110000001000",
                           "110000000100", "110000000010", "100000000001"};
  for (int t = 0; t < 11; ++t) {
    const TItemGroups g = ItemGroupsFor(t);
    const bool got[12] = {g.Uses,   g.Actors, g.ActorsEquip, g.ParamChange,
                          g.Weapon, g.Armor,  g.AttribCond,  g.Medicine,
                          g.Book,   g.Seed,   g.Special,     g.Switch};
    std::string s;
    for (bool b : got)
      s += b ? '1' : '0';
    EXPECT_EQ(s, items[t]) << "type " << t;
  }
}

TEST(SkillItemEdit, AnimationReferencesBeyondTheTableBecomeOne) {
  const std::pair<int32_t, int32_t> cases[] = {{5, 1}, {3, 3}, {1, 1}, {0, 0}, {-4, -4}};
  for (auto [stored, shown] : cases) {
    int32_t id = stored;
    EXPECT_EQ(FixAnimationRef(id, 3), stored != shown);
    EXPECT_EQ(id, shown);
  }
}

TEST(SkillItemEdit, PreviewPlaysPausesAndStartsAgain) {
  TPreviewClock clock;
  clock.Restart(1000, 0);
  std::vector<int> seen;
  for (int64_t t = 1000; t < 1000 + 33 * 18; t += 33)
    seen.push_back(clock.Tick(t, 3));
  // Three frames, a pause of five, again.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1}));
  // Another record waits ten frames first, another animation two.
  clock.Restart(5000, 10);
  EXPECT_EQ(clock.Index(), -10);
  EXPECT_EQ(clock.Tick(5000, 3), -10);
  EXPECT_EQ(clock.Tick(5000 + 33 * 10, 3), 0);
  clock.Restart(9000, 2);
  EXPECT_EQ(clock.Tick(9001, 3), -2);
  EXPECT_EQ(clock.Tick(9000 + 66, 3), 0);
  // Long animations pause at most twenty frames.
  clock.Restart(0, 0);
  EXPECT_EQ(clock.Tick(33 * 59, 40), 59);
  EXPECT_EQ(clock.Tick(33 * 60, 40), 0);
}
