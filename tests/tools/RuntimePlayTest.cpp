// The game runtime played through --replay and --state on a small project
// built here: walking and what blocks it, events by every trigger, the
// interpreter's messages, choices, switches, variables, transfers and pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "project/RuntimeData.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// The runtime as projects get it: the stripped copy beside the tool.
std::string RuntimePath() {
  return (fs::path(TAVREL_TOOL_PATH).parent_path() / "TAV_RT.exe.dat").string();
}

using TLine = TZylEventScriptLine;

// Lower chip 5001 is a wall; everything else is open floor (5000).
constexpr uint16_t kFloor = 5000;
constexpr uint16_t kWall = 5001;

struct TEventSetup {
  int32_t ID = 1;
  int32_t X = 0, Y = 0;
  uint8_t Trigger = etActionKey;
  uint8_t Priority = 1;
  std::vector<TLine> Script{};
  // A second page shown while switch ConditionSwitch is ON (0: none).
  int32_t ConditionSwitch = 0;
  std::vector<TLine> Script2{};
};

void SetScript(TZylEventScriptList &script, const std::vector<TLine> &lines) {
  script.Clear();
  for (const TLine &l : lines)
    script.Add(l);
  script.Add(TLine(0, 0));
}

class RuntimePlay : public ::testing::Test {
protected:
  void SetUp() override {
    project_ = dir_.Str() + "Game/";
    fs::create_directories(project_);
    db_.Reset();
    TZylChipSetItem *chips = db_.ChipSet().FindItem(1);
    chips->SetLowerPass(kWall - 4982, 0);
    map_.SetWidth(20);
    map_.SetHeight(15);
    map_.TileSetID = 1;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x)
        map_.Lower.SetCell(x, y, kFloor);
  }

  void AddEvent(const TEventSetup &setup) {
    TZylEventItem *e = map_.Events.FindOrCreateItem(setup.ID);
    e->X = setup.X;
    e->Y = setup.Y;
    TZylEventPageItem *page = e->Pages.Item(0);
    page->Trigger = setup.Trigger;
    page->Priority = setup.Priority;
    SetScript(page->Script, setup.Script);
    if (setup.ConditionSwitch) {
      TZylEventPageItem *second = e->Pages.FindOrCreateItem(2);
      second->Trigger = setup.Trigger;
      second->Priority = setup.Priority;
      second->Condition.Flags = ecSwitchA;
      second->Condition.SwitchAId = setup.ConditionSwitch;
      SetScript(second->Script, setup.Script2);
    }
  }

  TZylCommonEventItem &AddCommonEvent(int32_t id, uint8_t trigger,
                                      const std::vector<TLine> &lines) {
    TZylCommonEventItem *c = db_.CommonEvent().FindOrCreateItem(id);
    c->Trigger = trigger;
    SetScript(c->Script, lines);
    return *c;
  }

  // Writes the project with the hero starting at (x, y) of map 1; map 2 is
  // an empty 10 x 10 floor.
  void Write(int32_t x, int32_t y) {
    db_.SaveToFile(project_ + "TAV_RT.zdb");
    SetGameTitle(project_, "Test");
    map_.SaveToProject(project_, 1);
    TZylMap second;
    second.SetWidth(10);
    second.SetHeight(10);
    for (int cy = 0; cy < 10; ++cy)
      for (int cx = 0; cx < 10; ++cx)
        second.Lower.SetCell(cx, cy, kFloor);
    second.SaveToProject(project_, 2);
    TZylMapTree tree;
    tree.SetFolders(project_, dir_.Str() + "work/");
    tree.AddItem(0, 0);
    tree.FindByID(0)->Type = ttRoot;
    for (int32_t id : {1, 2}) {
      tree.AddItem(0, id);
      tree.FindByID(id)->Type = ttMap;
    }
    tree.StartPositions.SetStartMapID(0, 1);
    tree.StartPositions.SetStartX(0, x);
    tree.StartPositions.SetStartY(0, y);
    tree.CurrentMap = 1;
    tree.SaveTree();
  }

  // Runs the replay (lines "FRAME KEYS") and returns the state file.
  std::string Play(const std::vector<std::string> &replay, int frames = -1) {
    std::string text;
    for (const std::string &l : replay)
      text += l + "\n";
    WriteText(dir_.Str() + "replay.txt", text);
    const std::string state = dir_.Str() + "state.json";
    fs::remove(state);
    std::string cmd = "cd " + project_ + " && XDG_CONFIG_HOME=" + dir_.Str() + "config " +
                      RuntimePath() + " TestPlay HideTitle Window --replay " + dir_.Str() +
                      "replay.txt --state " + state;
    if (frames >= 0)
      cmd += " --frames " + std::to_string(frames);
    const int rc = std::system((cmd + " 2>" + dir_.Str() + "log.txt").c_str());
    EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, 0) << ReadText(dir_.Str() + "log.txt");
    if (const char *keep = std::getenv("TAVREL_KEEP_RUNTIME_PROJECT"))
      fs::copy(project_, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return fs::exists(state) ? ReadText(state) : std::string();
  }

  std::string Log() const { return ReadText(dir_.Str() + "log.txt"); }

  TTempDir dir_;
  std::string project_;
  TZylDataBase db_;
  TZylMap map_;
};

long JsonInt(const std::string &json, const std::string &key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": (-?[0-9]+)")))
    return -999;
  return std::stol(m[1]);
}

// The text between the brackets of "key": [...] or braces of "key": {...}.
std::string JsonList(const std::string &json, const std::string &key) {
  const size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos)
    return "?";
  const size_t open = at + key.size() + 4;
  const char close = json[open] == '[' ? ']' : '}';
  return json.substr(open + 1, json.find(close, open) - open - 1);
}

TLine Message(const std::string &utf8) {
  return TLine(10110, 0, Sjis(utf8));
}
TLine SwitchOn(int32_t id) {
  return TLine(10210, 0, "", {0, id, id, 0});
}
// Variable id op= value (op 0 assign, 1 add).
TLine SetVar(int32_t id, int32_t op, int32_t value, int32_t indent = 0) {
  return TLine(10220, indent, "", {0, id, id, op, 0, value, 0});
}

} // namespace

TEST_F(RuntimePlay, WalkingStopsAtWallsEventsAndTheMapEdge) {
  map_.Lower.SetCell(5, 2, kWall);
  AddEvent({.ID = 1, .X = 2, .Y = 5, .Priority = 1});
  // Events below and above the hero do not block.
  AddEvent({.ID = 2, .X = 1, .Y = 2, .Priority = 0});
  Write(2, 2);
  struct Case {
    const char *Key;
    long X, Y, Direction;
  } cases[] = {
      {"right", 4, 2, 1}, // the wall at x 5
      {"down", 2, 4, 2},  // the same-level event at y 5
      {"up", 2, 0, 0},    // the top edge
      {"left", 0, 2, 3},  // across the event below
  };
  for (const Case &c : cases) {
    const std::string state = Play({"0 " + std::string(c.Key)}, 200);
    EXPECT_EQ(JsonInt(state, "x"), c.X) << c.Key;
    EXPECT_EQ(JsonInt(state, "y"), c.Y) << c.Key;
    EXPECT_EQ(JsonInt(state, "direction"), c.Direction) << c.Key;
    EXPECT_EQ(JsonInt(state, "frame"), 200);
  }
}

TEST_F(RuntimePlay, ActionKeyEventShowsItsMessageAndSetsASwitch) {
  AddEvent({.ID = 1,
            .X = 3,
            .Y = 2,
            .Script = {Message("こんにちは"), TLine(20110, 0, Sjis("二行目")), SwitchOn(5)}});
  Write(2, 2);
  // Facing away, the key does nothing; facing the event it talks.
  std::string state = Play({"0 left", "3 -", "10 ok", "12 -", "40 ok", "42 -"}, 80);
  EXPECT_EQ(JsonList(state, "messages"), "");
  EXPECT_EQ(JsonList(state, "switches"), "");
  // Turned toward the event (it blocks the step), then the key twice: open
  // the message, close it.
  state = Play({"0 right", "3 -", "10 ok", "12 -", "40 ok", "42 -"}, 80);
  EXPECT_EQ(JsonList(state, "messages"), "\"こんにちは\\n二行目\"");
  EXPECT_EQ(JsonList(state, "switches"), "5");
  // While the message waits, the switch is not set yet.
  state = Play({"0 right", "3 -", "10 ok", "12 -"}, 80);
  EXPECT_EQ(JsonList(state, "switches"), "");
}

TEST_F(RuntimePlay, TouchEventTransfersToAnotherMap) {
  AddEvent({.ID = 1,
            .X = 3,
            .Y = 2,
            .Trigger = etHeroTouch,
            .Priority = 0,
            .Script = {TLine(10810, 0, "", {2, 7, 8}), SetVar(1, 0, 42)}});
  Write(2, 2);
  const std::string state = Play({"0 right", "4 -"}, 150);
  EXPECT_EQ(JsonInt(state, "map"), 2);
  EXPECT_EQ(JsonInt(state, "x"), 7);
  EXPECT_EQ(JsonInt(state, "y"), 8);
  // The script goes on after the transfer.
  EXPECT_EQ(JsonList(state, "variables"), "\"1\": 42");
}

TEST_F(RuntimePlay, ChoicesBranchOnTheChosenIndex) {
  const std::vector<TLine> script = {TLine(10140, 0, "A/B", {5}),
                                     TLine(20140, 0, "A", {0}),
                                     SetVar(1, 0, 10, 1),
                                     TLine(10, 1),
                                     TLine(20140, 0, "B", {1}),
                                     SetVar(1, 0, 20, 1),
                                     TLine(10, 1),
                                     TLine(20140, 0, "", {4}),
                                     SetVar(1, 0, 30, 1),
                                     TLine(10, 1),
                                     TLine(20141, 0),
                                     SetVar(2, 1, 1)};
  AddEvent({.ID = 1, .X = 3, .Y = 2, .Script = script});
  Write(2, 2);
  struct Case {
    std::vector<std::string> Keys;
    const char *Choices;
    const char *Variables;
  } cases[] = {
      {{"20 ok", "22 -"}, "0", "\"1\": 10, \"2\": 1"},
      {{"20 down", "22 -", "30 ok", "32 -"}, "1", "\"1\": 20, \"2\": 1"},
      {{"20 down", "22 -", "24 down", "26 -", "30 ok", "32 -"}, "0", "\"1\": 10, \"2\": 1"},
      {{"20 cancel", "22 -"}, "4", "\"1\": 30, \"2\": 1"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> keys = {"0 right", "3 -", "10 ok", "12 -"};
    keys.insert(keys.end(), c.Keys.begin(), c.Keys.end());
    const std::string state = Play(keys, 80);
    EXPECT_EQ(JsonList(state, "choices"), c.Choices) << c.Choices;
    EXPECT_EQ(JsonList(state, "variables"), c.Variables) << c.Choices;
  }
}

TEST_F(RuntimePlay, ParallelCommonEventCountsWhileItsSwitchIsOn) {
  AddCommonEvent(1, ctParallel, {SetVar(1, 1, 1), TLine(11410, 0, "", {1})});
  TZylCommonEventItem &gated = AddCommonEvent(2, ctParallel, {SetVar(2, 1, 1)});
  gated.SwitchFlag = 1;
  gated.SwitchID = 9;
  Write(2, 2);
  const std::string state = Play({"0 -"}, 60);
  // One count, then one every six frames (a wait of a tenth of a second).
  EXPECT_EQ(JsonInt(state, "1"), 10);
  EXPECT_EQ(JsonInt(state, "2"), -999); // its switch is off
}

TEST_F(RuntimePlay, AutoStartPageRunsOnceWhenItErasesItself) {
  AddEvent(
      {.ID = 1, .X = 9, .Y = 9, .Trigger = etAuto, .Script = {SetVar(1, 1, 1), TLine(12320, 0)}});
  // Event 2 ends its own auto start by turning to its second page.
  AddEvent({.ID = 2,
            .X = 9,
            .Y = 10,
            .Trigger = etAuto,
            .Script = {SetVar(2, 1, 1), SwitchOn(3)},
            .ConditionSwitch = 3});
  map_.Events.FindItem(2)->Pages.FindItem(2)->Trigger = etActionKey;
  Write(2, 2);
  const std::string state = Play({"0 -"}, 30);
  EXPECT_EQ(JsonList(state, "variables"), "\"1\": 1, \"2\": 1");
  // And the hero walks afterwards: nothing holds the map.
  EXPECT_GT(JsonInt(Play({"0 -", "30 down"}, 80), "y"), 2);
}

TEST_F(RuntimePlay, ConditionsSwitchPages) {
  AddEvent({.ID = 1,
            .X = 3,
            .Y = 2,
            .Script = {Message("one"), SwitchOn(1)},
            .ConditionSwitch = 1,
            .Script2 = {Message("two")}});
  Write(2, 2);
  const std::string state = Play(
      {"0 right", "3 -", "10 ok", "12 -", "20 ok", "22 -", "30 ok", "32 -", "40 ok", "42 -"}, 60);
  EXPECT_EQ(JsonList(state, "messages"), "\"one\", \"two\"");
}

TEST_F(RuntimePlay, BadLinesEndTheirEventAndUnknownCommandsAreSkipped) {
  AddEvent(
      {.ID = 1,
       .X = 9,
       .Y = 9,
       .Trigger = etAuto,
       .Script = {TLine(19999, 0), SetVar(1, 0, 1), TLine(12120, 0, "", {7}), SetVar(2, 0, 1)}});
  AddEvent({.ID = 2,
            .X = 9,
            .Y = 10,
            .Trigger = etParallel,
            .Script = {TLine(12010, 0, "", {0, 1, 0}), SetVar(3, 1, 1, 1)}}); // no end line
  Write(2, 2);
  const std::string state = Play({"0 -"}, 20);
  EXPECT_EQ(JsonInt(state, "1"), 1);
  EXPECT_EQ(JsonInt(state, "2"), -999);
  EXPECT_EQ(JsonInt(state, "3"), -999);
  const std::string log = Log();
  EXPECT_NE(log.find("command 19999"), std::string::npos) << log;
  // Logged once, though the auto start runs it every frame.
  EXPECT_EQ(log.find("command 19999"), log.rfind("command 19999"));
  EXPECT_NE(log.find("label 7"), std::string::npos) << log;
}
