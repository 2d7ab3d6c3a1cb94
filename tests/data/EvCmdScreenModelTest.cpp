#include <gtest/gtest.h>

#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdScreenModels.h"

void PrintTo(const TZylEventScriptLine &l, std::ostream *os);

namespace {

using L = TZylEventScriptLine;
using P = std::vector<int32_t>;

const TEvModelContext kMap{false, true};
const TEvModelContext kCommon{false, false};
const TEvModelContext kBattle{true, false};

TZylEventScriptList Lines(std::initializer_list<L> lines) {
  TZylEventScriptList list;
  for (const L &line : lines)
    list.Add(line);
  return list;
}

std::vector<L> AsVector(const TZylEventScriptList &list) {
  std::vector<L> v;
  for (int i = 0; i < list.Count(); ++i)
    v.push_back(*list.Line(i));
  return v;
}

using TEdit = std::function<void(TEvCmdModel &)>;

TZylEventScriptList Edit(const TZylEventScriptList &in, const TEvModelContext &ctx,
                         const TEdit &f = {}) {
  auto model = MakeEvCmdModel(in.Line(0)->Code);
  EXPECT_TRUE(model->Begin(&in, ctx));
  if (f)
    f(*model);
  TZylEventScriptList out;
  model->Confirm(out);
  return out;
}

// The lines of a new command after f, confirmed.
TZylEventScriptList New(int32_t code, const TEvModelContext &ctx, const TEdit &f = {}) {
  auto model = MakeEvCmdModel(code);
  model->Begin(nullptr, ctx);
  if (f)
    f(*model);
  TZylEventScriptList out;
  model->Confirm(out);
  return out;
}

TEdit Set(std::initializer_list<std::pair<int, int32_t>> list) {
  return [values = std::vector<std::pair<int, int32_t>>(list)](TEvCmdModel &m) {
    for (auto [field, value] : values)
      m.SetValue(field, value);
  };
}

class EvCmdScreenModel : public ::testing::Test {
protected:
  void SetUp() override { ResetEvCmdMemory(); }
  void TearDown() override { ResetEvCmdMemory(); }
};

} // namespace

// After this, every command of the catalog has a dialog: a new one of each
// code passes the catalog check in every host that offers it.
TEST_F(EvCmdScreenModel, EveryCatalogCommandCanBeMadeInEveryHost) {
  const std::string chosen = "pic1";
  for (const TEvModelContext &ctx : {kMap, kCommon, kBattle}) {
    const TEvHost host = ctx.Battle ? TEvHost::Battle : TEvHost::Map;
    for (const TEvCommandInfo &info : EvCommands()) {
      if (!EvCommandAllowed(host, info.Code))
        continue;
      SCOPED_TRACE(info.Code);
      if (info.HasWindow && !EvCmdModelExists(info.Code))
        continue; // a dialog of another set, not built here
      TZylEventScriptList lines;
      std::string why;
      ASSERT_TRUE(EvCmdNewLines(info.Code, ctx, lines, why, &chosen)) << why;
      EXPECT_TRUE(CheckEvScript(lines, host, TEvCheckMode::Fragment).empty());
    }
  }
  // A picture or panorama needs its file first.
  TZylEventScriptList lines;
  std::string why;
  for (int32_t code : {11110, 11720})
    EXPECT_FALSE(EvCmdNewLines(code, kMap, lines, why));
}

// Stored values no control can show and parameters the variant does not
// use survive an untouched OK, in every host.
TEST_F(EvCmdScreenModel, StoredCommandsComeBackUnchanged) {
  const std::vector<TZylEventScriptList> stored = {
      Lines({L(11010, 0, {}, {-2})}),
      Lines({L(11010, 0, {}, {25})}),
      Lines({L(11020, 0, {}, {20})}),
      Lines({L(11030, 0, {}, {300, -5, 100, 100, 5000, 7})}),
      Lines({L(11040, 0, {}, {40, 31, 31, 31, 5, 0})}),
      Lines({L(11050, 0, {}, {0, 12, 2, 1})}),
      Lines({L(11060, 0, {}, {0, 3, 9, 5, 1})}),
      Lines({L(11060, 0, {}, {3, 2, 200, 9, 0})}),
      Lines({L(11070, 0, {}, {4, 9})}),
      Lines({L(11110, 0, "pic", {70, 1, 12, 13, 1, 5000, 100, 0, 100, 100, 100, 100, 0, 9})}),
      Lines({L(11110, 0, "pic", {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 3, 2})}),
      Lines({L(11120, 0, "junk", {1, 0, 160, 120, 5, 100, 0, 7, 100, 100, 100, 100, 2, 4, 10, 1})}),
      Lines({L(11130, 0, {}, {0})}),
      Lines({L(11210, 0, {}, {999, 77, 1, 1})}),
      Lines({L(11310, 0, {}, {1})}),
      Lines({L(11320, 0, {}, {4000, 31, 31, 31, 31, 10, 1})}),
      Lines({L(11330, 0, {}, {77, 3, 1, 0, 0, 1, 12, 255})}),
      Lines({L(11410, 0, {}, {1001})}),
      Lines({L(11510, 0, "song", {1500, 80, 120, 30})}),
      Lines({L(11520, 0, {}, {7500})}),
      Lines({L(11550, 0, "(OFF)", {100, 100, 50})}),
      Lines({L(11560, 0, "mov", {1, 4, 5, 1000, 0})}),
      Lines({L(11610, 0, {}, {3, 0, 1, 0, 1})}),
      Lines({L(11710, 0, {}, {42})}),
      Lines({L(11720, 0, "sky", {0, 1, 1, 5, 0, 3})}),
      Lines({L(11740, 0, {}, {25})}),
      Lines({L(11750, 0, {}, {1, 300, 2})}),
      Lines({L(11810, 0, {}, {1, 4, 0, 0, 0, 37})}),
      Lines({L(11830, 0, {}, {4, 10, 12, 0, 9})}),
      Lines({L(11840, 0, {}, {1})}),
      Lines({L(12010, 0, {}, {0, 3, 1, 9, 9, 1}), L(10, 1), L(22010, 0), L(10, 1), L(22011, 0)}),
      Lines({L(12010, 0, "name", {5, 2, 0, 8, 0, 0}), L(10, 1), L(22011, 0)}),
      Lines({L(12010, 0, {}, {1, 5, 1, 4, 5, 0}), L(11410, 1, {}, {3}), L(10, 1), L(22011, 0)}),
      Lines({L(12110, 0, {}, {500})}),
      Lines({L(12120, 0, {}, {7})}),
  };
  const std::vector<TZylEventScriptList> battle = {
      Lines({L(13210, 0, "back", {})}),
      Lines({L(13260, 0, {}, {4, -1, 0})}),
      Lines({L(13260, 0, {}, {4, 9, 1})}),
      Lines({L(13310, 0, {}, {3, 2, 4, 0, 0, 1}), L(10, 1), L(23310, 0), L(10, 1), L(23311, 0)}),
      Lines({L(13310, 0, {}, {1, 2, 1, 3, 5, 0}), L(10, 1), L(23311, 0)}),
  };
  for (const TEvModelContext &ctx : {kMap, kCommon, kBattle}) {
    for (const TZylEventScriptList &lines : ctx.Battle ? battle : stored) {
      SCOPED_TRACE(testing::PrintToString(*lines.Line(0)));
      TZylEventScriptList nested;
      nested.InsertCopies(0, lines, 2);
      TZylEventScriptList out;
      bool viaModel = false;
      ASSERT_TRUE(EvCmdRoundTrip(nested, ctx, out, viaModel));
      EXPECT_TRUE(viaModel);
      EXPECT_EQ(AsVector(out), AsVector(lines));
      EXPECT_EQ(AsVector(Edit(nested, ctx)), AsVector(lines));
    }
  }
}

// Values behind an unticked box or an unused mode: kept on an untouched
// OK, 0 for a new command and once the user unticks the box.
TEST_F(EvCmdScreenModel, ValuesBehindABoxFollowTheBox) {
  struct Case {
    const char *what;
    L line;
    TEdit edit;
    P expected;
  } cases[] = {
      {"unticking the teleport switch",
       L(11810, 0, {}, {0, 4, 1, 2, 1, 37}),
       Set({{ev11810::UseSwitch, 0}}),
       {0, 4, 1, 2, 0, 0}},
      {"unticking the escape switch",
       L(11830, 0, {}, {4, 1, 2, 1, 37}),
       Set({{ev11830::UseSwitch, 0}}),
       {4, 1, 2, 0, 0}},
      {"a loop box unticked clears its scroll and speed",
       L(11720, 0, "sky", {1, 1, 1, 5, 1, -3}),
       Set({{ev11720::LoopH, 0}}),
       {0, 1, 0, 0, 1, -3}},
      {"a scroll box unticked clears its speed only",
       L(11720, 0, "sky", {1, 1, 1, 5, 1, -3}),
       Set({{ev11720::ScrollV, 0}}),
       {1, 1, 1, 5, 0, 0}},
      {"fixing the scroll clears direction, distance, speed and wait",
       L(11060, 0, {}, {2, 3, 9, 5, 1}),
       Set({{ev11060::Operation, 0}}),
       {0, 0, 0, 0, 0}},
      {"returning keeps speed and wait only",
       L(11060, 0, {}, {2, 3, 9, 5, 1}),
       Set({{ev11060::Operation, 3}}),
       {3, 0, 0, 5, 1}},
      {"no effect writes no strength",
       L(11110, 0, "p", {1, 0, 1, 2, 0, 100, 0, 1, 100, 100, 100, 100, 1, 7}),
       Set({{evPicture::Effect, evPicture::fxNone}}),
       {1, 0, 1, 2, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}},
      {"the wave keeps its own strength",
       L(11110, 0, "p", {1, 0, 1, 2, 0, 100, 0, 1, 100, 100, 100, 100, 1, 7}),
       Set({{evPicture::Effect, evPicture::fxWave}}),
       {1, 0, 1, 2, 0, 100, 0, 1, 100, 100, 100, 100, 2, 5}},
      {"position by variables",
       L(11120, 0, {}, {1, 0, 1, 2, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 1}),
       Set({{evPicture::PosMode, 1}}),
       {1, 1, 1, 1, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const TZylEventScriptList out = Edit(Lines({c.line}), kMap, c.edit);
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Line(0)->Params, c.expected);
    EXPECT_EQ(out.Line(0)->StrParam, c.line.StrParam);
  }
  // A first-use command writes 0 behind its unticked box.
  ResetEvCmdMemory();
  EXPECT_EQ(New(11810, kMap).Line(0)->Params, (P{0, 1, 0, 0, 0, 0}));
}

// Remembered values shared between dialogs, and the values the dialogs
// remap (the whole troop, the scroll direction).
TEST_F(EvCmdScreenModel, SharedRememberedValues) {
  // A shake confirmed without waiting: the next tint starts without.
  New(11050, kMap, Set({{ev11050::Wait, 0}}));
  EXPECT_EQ(New(11030, kMap).Line(0)->Params, (P{100, 100, 100, 100, 10, 0}));
  EXPECT_EQ(New(13260, kBattle).Line(0)->Params, (P{1, -1, 0}));
  // A label of 7 makes the next jump start at 7; erase and show share the
  // transition.
  New(12110, kMap, Set({{evLabel::Label, 7}}));
  EXPECT_EQ(New(12120, kMap).Line(0)->Params, (P{7}));
  New(11020, kMap, Set({{evTransition::Transition, 5}}));
  EXPECT_EQ(New(11010, kMap).Line(0)->Params, (P{5}));
  // A picture shown: the next display starts with its number, file and
  // place; the move shares number and place, the erase the number.
  auto show = MakeEvCmdModel(11110);
  show->Begin(nullptr, kMap);
  EXPECT_FALSE(show->OkAllowed());
  show->SetText("pic");
  EXPECT_TRUE(show->OkAllowed());
  Set({{evPicture::PictureNumber, 12}, {evPicture::X, -40}, {evPicture::Magnify, 300}})(*show);
  TZylEventScriptList out;
  show->Confirm(out);
  EXPECT_EQ(out.Line(0)->StrParam, "pic");
  EXPECT_EQ(out.Line(0)->Params, (P{12, 0, -40, 120, 0, 300, 0, 1, 100, 100, 100, 100, 0, 0}));
  auto again = MakeEvCmdModel(11110);
  again->Begin(nullptr, kMap);
  EXPECT_EQ(again->Text(), "pic");
  // The move also shares the wait box the shake left unticked.
  EXPECT_EQ(New(11120, kMap).Line(0)->Params,
            (P{12, 0, -40, 120, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 0}));
  EXPECT_EQ(New(11130, kMap).Line(0)->Params, (P{12}));
  // A cancelled dialog stores nothing.
  auto cancelled = MakeEvCmdModel(11130);
  cancelled->Begin(nullptr, kMap);
  cancelled->SetValue(evPicture::PictureNumber, 40);
  EXPECT_EQ(New(11130, kMap).Line(0)->Params, (P{12}));
  // A music and a sound start from "(OFF)" and the record defaults.
  EXPECT_EQ(*New(11510, kMap).Line(0), L(11510, 0, "(OFF)", {0, 100, 100, 50}));
  EXPECT_EQ(*New(11550, kMap).Line(0), L(11550, 0, "(OFF)", {100, 100, 50}));
}

// The conditional branch in every variant: the values of its type are
// written, the others 0; the bodies are kept; else off drops its body and
// on again gives a fresh one.
TEST_F(EvCmdScreenModel, ConditionalBranchVariants) {
  using namespace ev12010;
  using namespace evBranch;
  struct Case {
    const char *what;
    TEdit edit;
    P params;
    std::string text;
  } cases[] = {
      {"switch OFF", Set({{Switch, 9}, {SwitchState, 1}}), {0, 9, 1, 0, 0, 0}, ""},
      {"variable against a constant",
       Set({{Type, ctVariable}, {Variable, 3}, {Constant, -50}, {Compare, 5}}),
       {1, 3, 0, -50, 5, 0},
       ""},
      {"variable against a variable",
       Set({{Type, ctVariable},
            {Variable, 3},
            {OperandType, 1},
            {OperandVariable, 8},
            {Compare, 2}}),
       {1, 3, 1, 8, 2, 0},
       ""},
      {"timer 99 min 59 s at most",
       Set({{Type, ctTimer}, {TimerSeconds, 5999}, {TimerCompare, 1}}),
       {2, 5999, 1, 0, 0, 0},
       ""},
      {"gold",
       Set({{Type, ctGold}, {Gold, 999999}, {GoldCompare, 1}}),
       {3, 999999, 1, 0, 0, 0},
       ""},
      {"item not possessed",
       Set({{Type, ctItem}, {Item, 4}, {ItemState, 1}}),
       {4, 4, 1, 0, 0, 0},
       ""},
      {"actor in the party", Set({{Type, ctActor}, {Actor, 2}}), {5, 2, 0, 0, 0, 0}, ""},
      {"actor name",
       [](TEvCmdModel &m) {
         Set({{Type, ctActor}, {Actor, 2}, {ActorTest, atName}})(m);
         m.SetText("Alex");
       },
       {5, 2, 1, 0, 0, 0},
       "Alex"},
      {"actor level",
       Set({{Type, ctActor}, {ActorTest, atLevel}, {Level, 50}}),
       {5, 1, 2, 50, 0, 0},
       ""},
      {"actor HP", Set({{Type, ctActor}, {ActorTest, atHp}, {Hp, 999}}), {5, 1, 3, 999, 0, 0}, ""},
      {"actor skill",
       Set({{Type, ctActor}, {ActorTest, atSkill}, {Skill, 7}}),
       {5, 1, 4, 7, 0, 0},
       ""},
      {"actor item",
       Set({{Type, ctActor}, {ActorTest, atItem}, {ActorItem, 8}}),
       {5, 1, 5, 8, 0, 0},
       ""},
      {"actor condition",
       Set({{Type, ctActor}, {ActorTest, atCondition}, {Condition, 3}}),
       {5, 1, 6, 3, 0, 0},
       ""},
      {"character facing left",
       Set({{Type, ctCharacter}, {Character, 10005}, {Direction, 3}}),
       {6, 10005, 3, 0, 0, 0},
       ""},
      {"airship", Set({{Type, ctVehicle}, {Vehicle, 2}}), {7, 2, 0, 0, 0, 0}, ""},
      {"decision key with else", Set({{Type, ctDecisionKey}, {Else, 1}}), {8, 0, 0, 0, 0, 1}, ""},
      {"music looped", Set({{Type, ctMusicLooped}}), {9, 0, 0, 0, 0, 0}, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ResetEvCmdMemory();
    const TZylEventScriptList out = New(12010, kMap, c.edit);
    EXPECT_EQ(*out.Line(0), L(12010, 0, c.text, c.params));
    EXPECT_TRUE(CheckEvScript(out, TEvHost::Map, TEvCheckMode::Fragment).empty());
    // The then body, and the else body when set.
    EXPECT_EQ(out.Count(), c.params[5] ? 5 : 3);
  }
  // The name of an actor test is remembered for the run; the other tests
  // keep their own values.
  auto m = MakeEvCmdModel(12010);
  m->Begin(nullptr, kMap);
  EXPECT_EQ(m->Text(), "");
  m->SetText("Alex");
  Set({{Type, ctActor}, {ActorTest, atName}, {Level, 20}})(*m);
  TZylEventScriptList out;
  m->Confirm(out);
  m->Begin(nullptr, kMap);
  EXPECT_EQ(m->Text(), "Alex");
  m->SetValue(ActorTest, atLevel);
  m->WriteLines(out);
  EXPECT_EQ(*out.Line(0), L(12010, 0, {}, {5, 1, 2, 20, 0, 0}));

  // Battle: an actor can act, an enemy can act.
  EXPECT_EQ(
      New(13310, kBattle, Set({{Type, ev13310::ctEnemy}, {ev13310::Member, 2}})).Line(0)->Params,
      (P{3, 2, 0, 0, 0, 0}));
  EXPECT_EQ(
      New(13310, kBattle, Set({{Type, ev13310::ctActor}, {ev13310::Actor, 4}, {ev13310::Else, 1}}))
          .Line(0)
          ->Params,
      (P{2, 4, 0, 0, 0, 1}));
}

TEST_F(EvCmdScreenModel, ConditionalBranchKeepsItsBodies) {
  using ev12010::Else;
  const TZylEventScriptList stored =
      Lines({L(12010, 3, {}, {0, 1, 0, 0, 0, 1}), L(11410, 4, {}, {5}), L(10, 4), L(22010, 3),
             L(12210, 4), L(10, 5), L(22210, 4), L(10, 4), L(22011, 3)});
  // Another switch: both bodies stay.
  EXPECT_EQ(
      AsVector(Edit(stored, kMap, Set({{evBranch::Switch, 2}}))),
      AsVector(Lines({L(12010, 0, {}, {0, 2, 0, 0, 0, 1}), L(11410, 1, {}, {5}), L(10, 1),
                      L(22010, 0), L(12210, 1), L(10, 2), L(22210, 1), L(10, 1), L(22011, 0)})));
  const TZylEventScriptList noElse =
      Lines({L(12010, 0, {}, {0, 1, 0, 0, 0, 0}), L(11410, 1, {}, {5}), L(10, 1), L(22011, 0)});
  EXPECT_EQ(AsVector(Edit(stored, kMap, Set({{Else, 0}}))), AsVector(noElse));
  // Off and on again: one fresh closing line for the else body.
  const TZylEventScriptList fresh =
      Lines({L(12010, 0, {}, {0, 1, 0, 0, 0, 1}), L(11410, 1, {}, {5}), L(10, 1), L(22010, 0),
             L(10, 1), L(22011, 0)});
  EXPECT_EQ(AsVector(Edit(stored, kMap, Set({{Else, 0}, {Else, 1}}))), AsVector(fresh));
  EXPECT_EQ(AsVector(Edit(noElse, kMap, Set({{Else, 1}}))), AsVector(fresh));
  // The battle branch the same way.
  const TZylEventScriptList battle =
      Lines({L(13310, 0, {}, {0, 1, 0, 0, 0, 1}), L(13410, 1), L(10, 1), L(23310, 0), L(12420, 1),
             L(10, 1), L(23311, 0)});
  EXPECT_EQ(AsVector(Edit(battle, kBattle, Set({{ev13310::Else, 0}, {ev13310::Else, 1}}))),
            AsVector(Lines({L(13310, 0, {}, {0, 1, 0, 0, 0, 1}), L(13410, 1), L(10, 1), L(23310, 0),
                            L(10, 1), L(23311, 0)})));
}

TEST_F(EvCmdScreenModel, PictureAttributesText) {
  EXPECT_EQ(PictureAttributesText(100, 5, 200, 0, evPicture::fxNone, 5, 5),
            "色調(R100,G005,B200,S000)");
  EXPECT_EQ(PictureAttributesText(100, 100, 100, 100, evPicture::fxRotation, 3, 5),
            "色調(R100,G100,B100,S100)，回転描画速度3");
  EXPECT_EQ(PictureAttributesText(100, 100, 100, 100, evPicture::fxWave, 3, 9),
            "色調(R100,G100,B100,S100)，波形描画強度9");
}
