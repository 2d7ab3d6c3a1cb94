// The message, choice, block, place and actor setting command models.
#include <gtest/gtest.h>

#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdModels2.h"

void PrintTo(const TZylEventScriptLine &l, std::ostream *os);

namespace {

using L = TZylEventScriptLine;

const TEvModelContext kMap{false, true};
const TEvModelContext kCommonNoMap{false, false};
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

// Begins a model on lines (none: a new command), lets f change it, then OK.
TZylEventScriptList RunModel(int32_t code, const TZylEventScriptList *in,
                             const TEvModelContext &ctx,
                             const std::function<void(TEvCmdModel &)> &f = {}) {
  auto model = MakeEvCmdModel(code);
  EXPECT_TRUE(model->Begin(in, ctx));
  if (f)
    f(*model);
  TZylEventScriptList out;
  model->Confirm(out);
  return out;
}

class EvCmdModels2 : public ::testing::Test {
protected:
  void SetUp() override { ResetEvCmdMemory(); }
  void TearDown() override { ResetEvCmdMemory(); }
};

} // namespace

// The box's lines become the command's string and continuation lines up
// to the last non-empty one; a stored text of any length loads whole and
// comes back unchanged, and a new message starts empty every time.
TEST_F(EvCmdModels2, MessageAndCommentLines) {
  const TZylEventScriptList message = RunModel(10110, nullptr, kMap, [](TEvCmdModel &m) {
    static_cast<TEvTextModel &>(m).SetLines({"A", "", "C", ""});
  });
  EXPECT_EQ(AsVector(message),
            AsVector(Lines({L(10110, 0, "A"), L(20110, 0, ""), L(20110, 0, "C")})));
  auto again = MakeEvCmdModel(10110);
  again->Begin(nullptr, kMap);
  EXPECT_TRUE(static_cast<TEvTextModel &>(*again).Lines().empty());

  // Five lines, one wider than the box and one that does not decode.
  const TZylEventScriptList comment =
      Lines({L(12410, 3, "1"), L(22410, 3, "2"), L(22410, 3, std::string(90, 'w')),
             L(22410, 3, "\x81"), L(22410, 3, "5")});
  auto model = MakeEvCmdModel(12410);
  ASSERT_TRUE(model->Begin(&comment, kMap));
  EXPECT_EQ(static_cast<TEvTextModel &>(*model).Lines().size(), 5u);
  TZylEventScriptList out;
  model->WriteLines(out);
  TZylEventScriptList expected;
  expected.InsertCopies(0, comment, 0);
  EXPECT_EQ(AsVector(out), AsVector(expected));
  // Changing the first line keeps the other four.
  auto &text = static_cast<TEvTextModel &>(*model);
  std::vector<std::string> lines = text.Lines();
  lines[0] = "one";
  text.SetLines(lines);
  model->WriteLines(out);
  ASSERT_EQ(out.Count(), 5);
  EXPECT_EQ(out.Line(0)->StrParam, "one");
  EXPECT_EQ(out.Line(4)->StrParam, "5");
  EXPECT_TRUE(CheckEvScript(out, TEvHost::Map, TEvCheckMode::Fragment).empty());
}

TEST_F(EvCmdModels2, ChoicesTextsCancelAndBodies) {
  const std::string yes = Sjis("はい"), no = Sjis("いいえ");
  // A new command: two choices, cancel selects the second.
  EXPECT_EQ(AsVector(RunModel(10140, nullptr, kMap)),
            AsVector(Lines({L(10140, 0, yes + "/" + no, {2}), L(20140, 0, yes, {0}), L(10, 1),
                            L(20140, 0, no, {1}), L(10, 1), L(20141, 0)})));

  struct Case {
    const char *what;
    std::vector<std::string> texts;
    int32_t cancel;
    bool ok;
    std::string joined;
  } cases[] = {
      {"empty texts make one empty choice", {"", "", "", ""}, 0, true, ""},
      {"an empty choice before a filled one stays", {"A", "", "C", ""}, 3, true, "A//C"},
      {"cancel past the choices is refused", {"A", "B", "", ""}, 3, false, "A/B"},
      {"own cancel branch", {"A", "", "", ""}, 5, true, "A"},
      {"a slash would split the choice", {"A/B", "", "", ""}, 0, false, "A/B"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeEvCmdModel(10140);
    m->Begin(nullptr, kMap);
    for (int i = 0; i < 4; ++i)
      m->SetStr(i, c.texts[static_cast<size_t>(i)]);
    m->SetValue(ev10140::Cancel, c.cancel);
    EXPECT_EQ(m->OkAllowed(), c.ok);
    if (!c.ok)
      continue;
    TZylEventScriptList out;
    m->WriteLines(out);
    EXPECT_EQ(out.Line(0)->StrParam, c.joined);
    EXPECT_TRUE(CheckEvScript(out, TEvHost::Map, TEvCheckMode::Fragment).empty());
  }

  // Three choices with bodies and a cancel branch, nested at indent 2;
  // dropping the third keeps the bodies of the two that stay and cancel's.
  const TZylEventScriptList stored =
      Lines({L(10140, 2, "A/B/C", {5}), L(20140, 2, "A", {0}), L(10150, 3, {}, {1, 1}), L(10, 3),
             L(20140, 2, "B", {1}), L(10150, 3, {}, {2, 2}), L(10, 3), L(20140, 2, "C", {2}),
             L(10150, 3, {}, {3, 3}), L(10, 3), L(20140, 2, "", {4}), L(10150, 3, {}, {4, 4}),
             L(10, 3), L(20141, 2)});
  const TZylEventScriptList two = RunModel(10140, &stored, kMap, [](TEvCmdModel &m) {
    m.SetStr(2, "");
    m.SetStr(1, "b");
  });
  EXPECT_EQ(AsVector(two), AsVector(Lines({L(10140, 0, "A/b", {5}), L(20140, 0, "A", {0}),
                                           L(10150, 1, {}, {1, 1}), L(10, 1), L(20140, 0, "b", {1}),
                                           L(10150, 1, {}, {2, 2}), L(10, 1), L(20140, 0, "", {4}),
                                           L(10150, 1, {}, {4, 4}), L(10, 1), L(20141, 0)})));
  // Choices are not remembered.
  auto fresh = MakeEvCmdModel(10140);
  fresh->Begin(nullptr, kMap);
  EXPECT_EQ(fresh->Str(0), yes);
  EXPECT_EQ(fresh->Value(ev10140::Cancel), 2);
}

// Battle branches: victory, escape and defeat bodies stay while their
// branch does; a background file is written only with "指定".
TEST_F(EvCmdModels2, BattleEscapeAndDefeatBranches) {
  using namespace ev10710;
  const TZylEventScriptList stored =
      Lines({L(10710, 0, "back", {0, 4, 1, 2, 1, 0}), L(20710, 0), L(10150, 1, {}, {1, 1}),
             L(10, 1), L(20711, 0), L(10150, 1, {}, {2, 2}), L(10, 1), L(20712, 0),
             L(10150, 1, {}, {3, 3}), L(10, 1), L(20713, 0)});
  struct Case {
    const char *what;
    std::function<void(TEvCmdModel &)> edit;
    std::vector<L> expected;
  } cases[] = {
      {"escape ends the event: victory and defeat stay",
       [](TEvCmdModel &m) { m.SetValue(Escape, 1); },
       {L(10710, 0, "back", {0, 4, 1, 1, 1, 0}), L(20710, 0), L(10150, 1, {}, {1, 1}), L(10, 1),
        L(20712, 0), L(10150, 1, {}, {3, 3}), L(10, 1), L(20713, 0)}},
      {"no branch left: no sub-lines, no background file",
       [](TEvCmdModel &m) {
         m.SetValue(Escape, 0);
         m.SetValue(Defeat, 0);
         m.SetValue(Background, 0);
       },
       {L(10710, 0, "", {0, 4, 0, 0, 0, 0})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AsVector(RunModel(10710, &stored, kMap, c.edit)), c.expected);
  }
  // Turning branches on again gives fresh bodies.
  const TZylEventScriptList plain = Lines({L(10710, 0, "", {1, 7, 0, 0, 0, 1})});
  const TZylEventScriptList out =
      RunModel(10710, &plain, kMap, [](TEvCmdModel &m) { m.SetValue(Escape, 2); });
  EXPECT_EQ(AsVector(out), AsVector(Lines({L(10710, 0, "", {1, 7, 0, 2, 0, 1}), L(20710, 0),
                                           L(10, 1), L(20711, 0), L(10, 1), L(20713, 0)})));
}

TEST_F(EvCmdModels2, ShopGoodsAndParameters) {
  auto m = MakeEvCmdModel(10720);
  m->Begin(nullptr, kMap);
  auto &shop = static_cast<TEvShopModel &>(*m);
  shop.AddGoods(std::vector<int32_t>(98, 1));
  shop.AddGoods({2});
  shop.AddGoods({3, 4, 5}); // at 99: only the first goes in
  ASSERT_EQ(shop.Goods().size(), 100u);
  EXPECT_EQ(shop.Goods()[98], 2);
  EXPECT_EQ(shop.Goods()[99], 3);
  shop.RemoveGoods({99, 0, 0, 500});
  EXPECT_EQ(shop.Goods().size(), 98u);
  EXPECT_EQ(shop.Goods().back(), 2);

  // A sell-only shop writes exactly four parameters; its branch bodies
  // stay, and a buying shop lists its goods again.
  const TZylEventScriptList stored =
      Lines({L(10720, 1, {}, {0, 1, 1, 0, 7, 7, 9}), L(20720, 1), L(10150, 2, {}, {1, 1}), L(10, 2),
             L(20721, 1), L(10, 2), L(20722, 1)});
  const TZylEventScriptList sell =
      RunModel(10720, &stored, kMap, [](TEvCmdModel &m) { m.SetValue(ev10720::Type, 2); });
  EXPECT_EQ(sell.Line(0)->Params, (std::vector<int32_t>{2, 1, 1, 0}));
  EXPECT_EQ(sell.Count(), 7);
  EXPECT_TRUE(CheckEvScript(sell, TEvHost::Map, TEvCheckMode::Fragment).empty());
  const TZylEventScriptList removed = RunModel(10720, &stored, kMap, [](TEvCmdModel &m) {
    static_cast<TEvShopModel &>(m).RemoveGoods({0});
    m.SetValue(ev10720::Branch, 0);
  });
  EXPECT_EQ(AsVector(removed), AsVector(Lines({L(10720, 0, {}, {0, 1, 0, 0, 7, 9})})));
}

// Place commands keep their stored map, cell and event in every host, a
// common event without a map included, unless a field is edited.
TEST_F(EvCmdModels2, PlacesKeepStoredValues) {
  const L stored[] = {
      L(10810, 0, {}, {77, 300, 400}),   L(10850, 0, {}, {2, 0, 99, 12, 13}),
      L(10860, 0, {}, {42, 0, 3, 4}),    L(10870, 0, {}, {42, 43}),
      L(10910, 0, {}, {0, 500, 500, 7}), L(10920, 0, {}, {1, 5, 6, 7}),
      L(12330, 0, {}, {1, 42, 9}),       L(10820, 0, {}, {1, 2, 3}),
  };
  for (const TEvModelContext &ctx : {kMap, kCommonNoMap}) {
    for (const L &line : stored) {
      SCOPED_TRACE(line.Code);
      const TZylEventScriptList in = Lines({line});
      EXPECT_EQ(AsVector(RunModel(line.Code, &in, ctx)), AsVector(in));
    }
  }
  // Switching the event place to variables writes the variables only.
  const TZylEventScriptList in = Lines({stored[2]});
  const TZylEventScriptList out =
      RunModel(10860, &in, kCommonNoMap, [](TEvCmdModel &m) { m.SetValue(ev10860::Mode, 1); });
  EXPECT_EQ(out.Line(0)->Params, (std::vector<int32_t>{42, 1, 1, 1}));
}

// Actor and system settings start from the database's current values, and
// a change of actor or kind loads that one's; an edited command keeps its
// stored text until then.
TEST_F(EvCmdModels2, SettingsStartFromTheDataBase) {
  TZylDataBase db;
  db.Player().FindOrCreateItem(1)->Name = "Alex";
  db.Player().FindOrCreateItem(2)->Name = "Brian";
  db.Player().FindOrCreateItem(2)->CharSet = "hero2";
  db.Player().FindOrCreateItem(2)->CharIndex = 5;
  db.System().Music[TZylSystem::smInn].Name = "inn";
  db.System().Music[TZylSystem::smInn].Volume = 80;
  TEvModelContext ctx = kMap;
  ctx.DataBase = &db;

  auto name = MakeEvCmdModel(10610);
  name->Begin(nullptr, ctx);
  EXPECT_EQ(name->Str(0), "Alex");
  name->SetValue(evActorText::Actor, 2);
  EXPECT_EQ(name->Str(0), "Brian");

  const TZylEventScriptList stored = Lines({L(10610, 0, "Zed", {1})});
  auto edited = MakeEvCmdModel(10610);
  edited->Begin(&stored, ctx);
  EXPECT_EQ(edited->Str(0), "Zed");

  auto walk = MakeEvCmdModel(10630);
  walk->Begin(nullptr, ctx);
  walk->SetValue(ev10630::Actor, 2);
  EXPECT_EQ(walk->Str(0), "hero2");
  EXPECT_EQ(walk->Value(ev10630::Index), 5);

  auto music = MakeEvCmdModel(10660);
  music->Begin(nullptr, ctx);
  music->SetValue(ev10660::Kind, 2);
  TZylEventScriptList out;
  music->WriteLines(out);
  EXPECT_EQ(*out.Line(0), L(10660, 0, "inn", {2, 0, 80, 100, 50}));
}
