// The models of the screen, picture, sound, map setting and branch command
// dialogs, and of the commands edited in a selector or the route editor.
#include "data/evcmd/EvCmdScreenModels.h"

#include <algorithm>
#include <cstdio>

#include "data/MoveRouteEdit.h"
#include "data/ZD_MoveRoute.h"
#include "data/evcmd/EvCmdParts.h"

namespace {

std::unique_ptr<TPartsModel> Parts(int32_t code, std::vector<int32_t> firstUse) {
  return std::make_unique<TPartsModel>(code, std::move(firstUse));
}

// A command of plain parameters 0..n-1, one field each.
std::unique_ptr<TPartsModel> Plains(int32_t code, std::vector<int32_t> firstUse) {
  const int n = static_cast<int>(firstUse.size());
  auto m = Parts(code, std::move(firstUse));
  for (int i = 0; i < n; ++i)
    m->Plain(i, i);
  return m;
}

// A model whose OK waits for a file to be chosen.
class TFileModel : public TPartsModel {
public:
  using TPartsModel::TPartsModel;
  bool OkAllowed() const override { return !Text().empty(); }
};

// Picture display and move: one numbering, shared remembered values.
std::unique_ptr<TEvCmdModel> PictureModel(int32_t code) {
  using namespace evPicture;
  // Number, position (direct 160, 120; variables 1, 1), tone, effect and
  // its two strengths, scroll, magnification, transparency, transparent
  // colour, duration, wait.
  std::vector<int32_t> firstUse = {1, 0, 160, 120, 1,   1, 100, 100, 100, 100,
                                   0, 5, 5,   0,   100, 0, 1,   10,  1};
  std::unique_ptr<TPartsModel> m =
      code == 11110 ? std::make_unique<TFileModel>(code, firstUse) : Parts(code, firstUse);
  m->Plain(0, PictureNumber).Position(1, PosMode);
  if (code == 11110)
    m->Plain(4, Scroll);
  m->Plain(5, Magnify).Plain(6, Transparency);
  if (code == 11110)
    m->Plain(7, UseColour);
  m->Plain(8, Red).Plain(9, Green).Plain(10, Blue).Plain(11, Saturation);
  m->AddMode(12, Effect, {{-1}, {Rotation}, {Wave}});
  if (code == 11120)
    m->Plain(14, Duration).Plain(15, Wait).Shared(smWait, {Wait});
  else
    m->WithText();
  m->Shared(smPictureNumber, {PictureNumber});
  m->Shared(smPicture, {PosMode, X, Y, XVariable, YVariable, Red, Green, Blue, Saturation, Effect,
                        Rotation, Wave});
  return m;
}

// The move route command: the route bytes are kept as they stand; the
// route editor changes them.
class TModel11330 : public TPartsModel {
public:
  TModel11330()
      : TPartsModel(11330, {MoveRouteDefaults().Target, MoveRouteDefaults().Frequency, 0, 0}) {
    for (int i = 0; i < 4; ++i)
      Plain(i, i);
  }

protected:
  void Load(const TZylEventScriptLine &line) override {
    TPartsModel::Load(line);
    route_.assign(line.Params.begin() + std::min<size_t>(line.Params.size(), kMoveRouteLineHeader),
                  line.Params.end());
  }
  std::vector<int32_t> Params() const override {
    std::vector<int32_t> p = TPartsModel::Params();
    p.insert(p.end(), route_.begin(), route_.end());
    return p;
  }

private:
  std::vector<int32_t> route_;
};

// The conditions both branch commands share: switch and variable.
void SwitchAndVariable(TPartsModel &m) {
  using namespace evBranch;
  m.Plain(1, Switch, Type, {0}).Plain(2, SwitchState, Type, {0});
  m.Plain(1, Variable, Type, {1});
  m.AddMode(2, OperandType, {{Constant}, {OperandVariable}}, Type, {1});
  m.Plain(4, Compare, Type, {1});
}

// A conditional branch keeps its then and else bodies; else turned off
// drops its body, so turning it on again gives a fresh one.
class TBranchModel : public TPartsModel {
public:
  TBranchModel(int32_t code, std::vector<int32_t> firstUse, int elseField)
      : TPartsModel(code, std::move(firstUse)), else_(elseField) {}

protected:
  void Edited(int field, int32_t before) override {
    if (field == else_ && before != 0 && Value(field) == 0)
      DropBody(bkElse);
  }

private:
  int else_;
};

std::unique_ptr<TEvCmdModel> Model12010() {
  using namespace ev12010;
  using evBranch::Type;
  auto m = std::make_unique<TBranchModel>(12010, std::vector<int32_t>{0, 1, 0, 1,     0, 0, 1, 0, 0,
                                                                      0, 0, 0, 1,     0, 1, 0, 1, 1,
                                                                      1, 1, 1, 10001, 0, 0, 0},
                                          Else);
  m->Plain(0, Type);
  SwitchAndVariable(*m);
  m->Plain(1, TimerSeconds, Type, {ctTimer}).Plain(2, TimerCompare, Type, {ctTimer});
  m->Plain(1, Gold, Type, {ctGold}).Plain(2, GoldCompare, Type, {ctGold});
  m->Plain(1, Item, Type, {ctItem}).Plain(2, ItemState, Type, {ctItem});
  m->Plain(1, Actor, Type, {ctActor});
  m->AddMode(2, ActorTest, {{-1}, {-1}, {Level}, {Hp}, {Skill}, {ActorItem}, {Condition}}, Type,
             {ctActor});
  m->Plain(1, Character, Type, {ctCharacter}).Plain(2, Direction, Type, {ctCharacter});
  m->Plain(1, Vehicle, Type, {ctVehicle});
  m->Plain(5, Else);
  m->WithText(Type, {ctActor}).TextGate2(ActorTest, {atName});
  return m;
}

std::unique_ptr<TEvCmdModel> Model13310() {
  using namespace ev13310;
  using evBranch::Type;
  auto m = std::make_unique<TBranchModel>(
      13310, std::vector<int32_t>{0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0}, Else);
  m->Plain(0, Type);
  SwitchAndVariable(*m);
  m->Plain(1, Actor, Type, {ctActor}).Plain(1, Member, Type, {ctEnemy});
  m->Plain(5, Else);
  return m;
}

// A teleport or escape place: map, cell, and a switch behind its box.
std::unique_ptr<TEvCmdModel> PlaceModel(int32_t code) {
  const int first = code == 11810 ? 1 : 0;
  std::vector<int32_t> firstUse = {1, 0, 0, 0, 1};
  if (first)
    firstUse.insert(firstUse.begin(), 0);
  auto m = Parts(code, firstUse);
  for (int i = 0; i < first + 4; ++i)
    m->Plain(i, i);
  m->Plain(first + 4, first + 4, first + 3, {1});
  return m;
}

} // namespace

std::string PictureAttributesText(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                  int32_t effect, int32_t rotation, int32_t wave) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "色調(R%.3d,G%.3d,B%.3d,S%.3d)", red, green, blue, saturation);
  std::string text = buf;
  if (effect == evPicture::fxRotation)
    text += "，回転描画速度" + std::to_string(rotation);
  else if (effect == evPicture::fxWave)
    text += "，波形描画強度" + std::to_string(wave);
  return text;
}

void AddEvCmdScreenModels(TEvModelTable &t) {
  auto transition = [](int32_t code) {
    return [code] {
      auto m = Plains(code, {-1});
      m->Key(smTransition);
      return std::unique_ptr<TEvCmdModel>(std::move(m));
    };
  };
  t[11010] = transition(11010);
  t[11020] = transition(11020);
  t[11030] = [] {
    auto m = Plains(11030, {100, 100, 100, 100, 10, 1});
    m->Shared(smWait, {evScreenColour::Wait});
    return m;
  };
  t[11040] = [] {
    auto m = Plains(11040, {31, 31, 31, 31, 5, 1});
    m->Shared(smWait, {evScreenColour::Wait});
    return m;
  };
  t[11050] = [] {
    auto m = Plains(11050, {5, 5, 2, 1});
    m->Shared(smWait, {ev11050::Wait});
    return m;
  };
  t[11060] = [] {
    using namespace ev11060;
    // Direction and distance apply to shifting, speed and wait to
    // shifting and returning.
    auto m = Parts(11060, {0, 0, 1, 4, 1});
    m->Plain(0, Operation).Plain(1, Direction, Operation, {2}).Plain(2, Distance, Operation, {2});
    m->Plain(3, Speed, Operation, {2, 3}).Plain(4, Wait, Operation, {2, 3});
    m->Shared(smWait, {Wait});
    return m;
  };
  t[11070] = [] { return Plains(11070, {0, 1}); };
  t[11110] = [] { return PictureModel(11110); };
  t[11120] = [] { return PictureModel(11120); };
  t[11130] = [] {
    auto m = Plains(11130, {1});
    m->Shared(smPictureNumber, {evPicture::PictureNumber});
    return m;
  };
  t[11210] = [] {
    auto m = Plains(11210, {1, 10001, 1, 0});
    m->Shared(smWait, {ev11210::Wait});
    return m;
  };
  t[13260] = [] {
    auto m = Plains(13260, {1, -1, 1});
    m->Shared(smWait, {ev13260::Wait});
    return m;
  };
  for (int32_t code : {11310, 11820, 11840, 11930, 11960})
    t[code] = [code] { return Plains(code, {0}); };
  t[11320] = [] {
    auto m = Plains(11320, {10001, 31, 31, 31, 31, 10, 1});
    m->Shared(smWait, {ev11320::Wait});
    return m;
  };
  t[11330] = [] { return std::make_unique<TModel11330>(); };
  t[11410] = [] { return Plains(11410, {10}); };
  t[11510] = [] {
    // The selector starts from its own current music: nothing remembered.
    auto m = Plains(11510, {0, 100, 100, 50});
    m->WithText(-1, {}, false, "(OFF)");
    return m;
  };
  t[11520] = [] { return Plains(11520, {5000}); };
  t[11550] = [] {
    auto m = Plains(11550, {100, 100, 50});
    m->WithText(-1, {}, false, "(OFF)");
    return m;
  };
  t[11560] = [] {
    auto m = Parts(11560, {0, 0, 0, 1, 1, 320, 240});
    m->Position(0, ev11560::PosMode).Plain(3, ev11560::Width).Plain(4, ev11560::Height).WithText();
    return m;
  };
  t[11610] = [] { return Plains(11610, {1, 1, 1, 1, 1}); };
  t[11710] = [] { return Plains(11710, {1}); };
  t[11720] = [] {
    using namespace ev11720;
    // Each scroll box applies while its loop box is ticked, each speed
    // while its scroll box is ticked too.
    auto m = std::make_unique<TFileModel>(11720, std::vector<int32_t>{0, 0, 0, 0, 0, 0});
    m->Plain(0, LoopH).Plain(1, LoopV);
    m->Plain(2, ScrollH, LoopH, {1}).Plain(3, SpeedH, ScrollH, {1}).AlsoGate(LoopH, {1});
    m->Plain(4, ScrollV, LoopV, {1}).Plain(5, SpeedV, ScrollV, {1}).AlsoGate(LoopV, {1});
    m->WithText(-1, {}, false);
    return m;
  };
  t[11740] = [] { return Plains(11740, {25}); };
  t[11750] = [] { return Plains(11750, {0, 0, 0}); };
  t[11810] = [] { return PlaceModel(11810); };
  t[11830] = [] { return PlaceModel(11830); };
  t[12010] = [] { return Model12010(); };
  for (int32_t code : {12110, 12120})
    t[code] = [code] {
      auto m = Plains(code, {1});
      m->Key(smLabel);
      return std::unique_ptr<TEvCmdModel>(std::move(m));
    };
  t[13210] = [] {
    auto m = Parts(13210, {});
    m->WithText(-1, {}, false);
    return m;
  };
  t[13310] = [] { return Model13310(); };
}
