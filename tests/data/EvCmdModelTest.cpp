#include <gtest/gtest.h>

#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdModels.h"

// Lines print as code@indent "str" [params] in failures.
void PrintTo(const TZylEventScriptLine &l, std::ostream *os) {
  *os << l.Code << "@" << l.Indent << " \"" << l.StrParam << "\" [";
  for (size_t i = 0; i < l.Params.size(); ++i)
    *os << (i ? "," : "") << l.Params[i];
  *os << "]";
}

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

// Edits lines through a model: f changes working values, then OK.
TZylEventScriptList Edit(const TZylEventScriptList &in, const TEvModelContext &ctx,
                         const std::function<void(TEvCmdModel &)> &f = {}) {
  auto model = MakeEvCmdModel(in.Line(0)->Code);
  EXPECT_TRUE(model->Begin(&in, ctx));
  if (f)
    f(*model);
  TZylEventScriptList out;
  model->Confirm(out);
  return out;
}

class EvCmdModel : public ::testing::Test {
protected:
  void SetUp() override { ResetEvCmdMemory(); }
  void TearDown() override { ResetEvCmdMemory(); }
};

} // namespace

// Every command a picker offers, new from its dialog, is a well-formed
// fragment in each host that offers it, and goes through its model back
// unchanged, nested at any indent.
TEST_F(EvCmdModel, NewCommandsCheckAndRoundTripInEveryHost) {
  int made = 0;
  for (const TEvModelContext &ctx : {kMap, kCommonNoMap, kBattle}) {
    const TEvHost host = ctx.Battle ? TEvHost::Battle : TEvHost::Map;
    for (int32_t code : EvPickerCodes(host)) {
      SCOPED_TRACE(code);
      TZylEventScriptList lines;
      std::string why;
      const std::string chosen = "pic1"; // the file a picture dialog waits for
      if (!EvCmdNewLines(code, ctx, lines, why, &chosen)) {
        EXPECT_TRUE(FindEvCommand(code)->HasWindow && !EvCmdModelExists(code)) << why;
        continue;
      }
      ++made;
      EXPECT_TRUE(CheckEvScript(lines, host, TEvCheckMode::Fragment).empty());
      TZylEventScriptList nested;
      nested.InsertCopies(0, lines, 3);
      TZylEventScriptList out;
      bool viaModel = false;
      ASSERT_TRUE(EvCmdRoundTrip(nested, ctx, out, viaModel));
      EXPECT_EQ(viaModel, EvCmdModelExists(code));
      EXPECT_EQ(AsVector(out), AsVector(lines));
    }
  }
  EXPECT_EQ(made, 2 * (18 + 13 + 33) + (14 + 3 + 10));
}

// Stored values no control can show, missing IDs and non-zero parameters
// the variant does not use survive an untouched OK, and an edit of one
// field changes only what it feeds.
TEST_F(EvCmdModel, StoredValuesSurviveUnlessTheirFieldIsEdited) {
  struct Case {
    const char *what;
    L line;
    TEvModelContext ctx;
    std::function<void(TEvCmdModel &)> edit;
    std::vector<int32_t> expected; // params after the edit; empty: unchanged
  } cases[] = {
      {"constant beyond range", L(10220, 0, {}, {0, 3, 3, 0, 0, 5000000, 0}), kMap, {}, {}},
      {"unused second operand value", L(10220, 0, {}, {0, 3, 3, 0, 1, 7, 9}), kMap, {}, {}},
      {"single target with a different last", L(10210, 0, {}, {0, 4, 8, 0}), kMap, {}, {}},
      {"whole party with an actor value", L(10490, 0, {}, {0, 6}), kMap, {}, {}},
      {"missing actor and an unknown mode", L(10330, 0, {}, {0, 7, 3}), kMap, {}, {}},
      {"unknown operand type", L(10220, 0, {}, {0, 1, 1, 0, 42, 7, 9}), kMap, {}, {}},
      {"missing event in a common event without map",
       L(10220, 0, {}, {0, 1, 1, 0, 6, 77, 2}),
       kCommonNoMap,
       {},
       {}},
      {"string and extra parameters", L(10150, 0, "\x82", {9, 1, 5}), kMap, {}, {}},
      {"timer options unused while setting", L(10230, 0, {}, {0, 0, 125, 1, 1}), kMap, {}, {}},
      {"edit the operation only keeps the unused value",
       L(10500, 0, {}, {0, 6, 1000, 100, 0, 5, 0, 3}),
       kMap,
       [](TEvCmdModel &m) { m.SetValue(ev10500::Attack, 20); },
       {0, 6, 20, 100, 0, 5, 0, 3}},
      {"changing the variant writes unused parameters 0",
       L(10450, 0, {}, {1, 2, 0, 1, 9}),
       kMap,
       [](TEvCmdModel &m) { m.SetValue(ev10450::Operation, 1); },
       {1, 2, 1, 5, 0}},
      {"another slot is no change of variant",
       L(10450, 0, {}, {0, 0, 1, 0, 3}),
       kMap,
       [](TEvCmdModel &m) { m.SetValue(ev10450::Slot, 5); },
       {0, 0, 1, 5, 3}},
      {"leaving whole party writes the actor",
       L(10490, 0, {}, {0, 6}),
       kMap,
       [](TEvCmdModel &m) { m.SetValue(evActor::Mode, 1); },
       {1, 1}},
      {"a range is written as entered",
       L(10210, 0, {}, {0, 4, 4, 0}),
       kMap,
       [](TEvCmdModel &m) {
         m.SetValue(evTarget::Mode, 1);
         m.SetValue(evTarget::First, 9);
         m.SetValue(evTarget::Last, 2);
       },
       {1, 9, 2, 0}},
      {"knock-out applies to reducing only",
       L(13110, 0, {}, {2, 1, 0, 50, 1}),
       kBattle,
       [](TEvCmdModel &m) { m.SetValue(evEnemyOperand::Operation, 0); },
       {2, 0, 0, 50, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const TZylEventScriptList in = Lines({c.line});
    const TZylEventScriptList out = Edit(in, c.ctx, c.edit);
    ASSERT_EQ(out.Count(), 1);
    L expected = c.line;
    if (!c.expected.empty())
      expected.Params = c.expected;
    EXPECT_EQ(*out.Line(0), expected);
  }
}

// The battle variant is the troop's alone: a map character cannot stand in
// a troop page and becomes a constant, an enemy cannot stand outside one.
TEST_F(EvCmdModel, VariableOperandFollowsTheHost) {
  using namespace ev10220;
  struct Case {
    int32_t type;
    TEvModelContext ctx;
    int32_t shownType;
    std::vector<int32_t> written;
  } cases[] = {
      {opCharacter, kBattle, opConstant, {0, 1, 1, 0, 0, 0, 0}},
      {opCharacter, kCommonNoMap, opCharacter, {0, 1, 1, 0, 6, 12, 2}},
      {opCharacter, kMap, opCharacter, {0, 1, 1, 0, 6, 12, 2}},
      {opEnemy, kMap, opConstant, {0, 1, 1, 0, 0, 0, 0}},
      {opEnemy, kBattle, opEnemy, {0, 1, 1, 0, 8, 12, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << (c.ctx.Battle ? " battle" : " map"));
    const TZylEventScriptList in = Lines({L(10220, 0, {}, {0, 1, 1, 0, c.type, 12, 2})});
    auto model = MakeEvCmdModel(10220);
    ASSERT_TRUE(model->Begin(&in, c.ctx));
    EXPECT_EQ(model->Value(OperandType), c.shownType);
    TZylEventScriptList out;
    model->WriteLines(out);
    EXPECT_EQ(out.Line(0)->Params, c.written);
  }
}

TEST_F(EvCmdModel, RememberedValuesCarryOverAndCancelStoresNothing) {
  using namespace ev10220;
  {
    auto m = MakeEvCmdModel(10220);
    m->Begin(nullptr, kMap);
    m->SetValue(OperandType, opRandom);
    m->SetValue(RandomMin, 1);
    m->SetValue(RandomMax, 6);
    TZylEventScriptList out;
    m->Confirm(out);
  }
  {
    // Cancelled: begun and changed, never confirmed.
    auto m = MakeEvCmdModel(10220);
    m->Begin(nullptr, kMap);
    m->SetValue(OperandType, opConstant);
    m->SetValue(Constant, 99);
  }
  {
    // Editing a stored command remembers its values on OK too, but only
    // the fields it uses replace the remembered ones.
    auto m = MakeEvCmdModel(10220);
    EXPECT_TRUE(m->Begin(nullptr, kMap));
    EXPECT_EQ(m->Value(OperandType), opRandom);
    EXPECT_EQ(m->Value(RandomMin), 1);
    EXPECT_EQ(m->Value(RandomMax), 6);
    EXPECT_EQ(m->Value(Constant), 0);
    TZylEventScriptList out;
    m->WriteLines(out);
    EXPECT_EQ(out.Line(0)->Params, (std::vector<int32_t>{0, 1, 1, 0, 3, 1, 6}));
  }
  const TZylEventScriptList stored = Lines({L(10220, 0, {}, {0, 1, 1, 0, 0, 42, 0})});
  Edit(stored, kMap);
  auto m = MakeEvCmdModel(10220);
  m->Begin(nullptr, kMap);
  EXPECT_EQ(m->Value(OperandType), opConstant);
  EXPECT_EQ(m->Value(Constant), 42);
  EXPECT_EQ(m->Value(RandomMax), 6);
  // A round trip is not an OK.
  TZylEventScriptList out;
  bool viaModel = false;
  const TZylEventScriptList other = Lines({L(10220, 0, {}, {0, 1, 1, 0, 3, 2, 3})});
  EvCmdRoundTrip(other, kMap, out, viaModel);
  m->Begin(nullptr, kMap);
  EXPECT_EQ(m->Value(OperandType), opConstant);
}

// Which controls a mode enables.
TEST_F(EvCmdModel, ActiveFieldsFollowTheModes) {
  auto m = MakeEvCmdModel(10230);
  m->Begin(nullptr, kMap);
  using namespace ev10230;
  EXPECT_TRUE(m->Active(Seconds));
  EXPECT_FALSE(m->Active(Variable));
  EXPECT_FALSE(m->Active(Show));
  m->SetValue(Operation, 1);
  EXPECT_FALSE(m->Active(OperandType));
  EXPECT_FALSE(m->Active(Seconds));
  EXPECT_TRUE(m->Active(Show));
  m->SetValue(Operation, 2);
  EXPECT_FALSE(m->Active(InBattle));

  auto t = MakeEvCmdModel(10210);
  t->Begin(nullptr, kMap);
  t->SetValue(evTarget::Mode, 1);
  EXPECT_FALSE(t->Active(evTarget::Single));
  EXPECT_TRUE(t->Active(evTarget::First));
  EXPECT_TRUE(t->Active(evTarget::Last));
  EXPECT_FALSE(t->Active(evTarget::Holder));
}

// A loop edited as a command without window keeps its body; lines of
// another code or a broken block are refused by a model.
TEST_F(EvCmdModel, BlocksAndForeignLines) {
  const TZylEventScriptList loop =
      Lines({L(12210, 2), L(10150, 3, {}, {2, 4}), L(10, 3), L(22210, 2)});
  TZylEventScriptList out;
  bool viaModel = true;
  ASSERT_TRUE(EvCmdRoundTrip(loop, kMap, out, viaModel));
  EXPECT_FALSE(viaModel);
  EXPECT_EQ(AsVector(out),
            AsVector(Lines({L(12210, 0), L(10150, 1, {}, {2, 4}), L(10, 1), L(22210, 0)})));
  const TZylEventScriptList script =
      Lines({L(10150, 0, {}, {1, 1}), L(12210, 0), L(10150, 1, {}, {2, 4}), L(10, 1), L(22210, 0),
             L(0, 0)});
  EXPECT_EQ(AsVector(EvCommandBlockAt(script, 1)),
            AsVector(Lines({L(12210, 0), L(10150, 1, {}, {2, 4}), L(10, 1), L(22210, 0)})));
  auto m = MakeEvCmdModel(10150);
  const TZylEventScriptList foreign = Lines({L(10210, 0, {}, {0, 1, 1, 0})});
  EXPECT_FALSE(m->Begin(&foreign, kMap));
  EXPECT_TRUE(m->IsNew());
}
