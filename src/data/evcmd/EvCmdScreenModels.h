#pragma once
// Field numbers of the screen, picture, sound, map setting and branch
// command models. First-use values are in EvCmdScreenModels.cpp.
#include <cstdint>
#include <string>

// 11010, 11020: the list index minus one.
namespace evTransition {
enum : int { Transition };
}
// 11030 (tone), 11040 (flash colour: the fourth is the strength).
namespace evScreenColour {
enum : int { Red, Green, Blue, Fourth, Duration, Wait };
}
namespace ev11050 {
enum : int { Strength, Speed, Duration, Wait };
}
namespace ev11060 {
enum : int { Operation, Direction, Distance, Speed, Wait };
}
namespace ev11070 {
enum : int { Effect, Strength };
}
// 11110, 11120, 11130 share one numbering; each uses its own fields.
namespace evPicture {
enum : int {
  PictureNumber,
  PosMode,
  X,
  Y,
  XVariable,
  YVariable,
  Red,
  Green,
  Blue,
  Saturation,
  Effect,
  Rotation,
  Wave,
  Scroll,
  Magnify,
  Transparency,
  UseColour,
  Duration,
  Wait,
};
// Effects.
enum : int32_t { fxNone, fxRotation, fxWave };
} // namespace evPicture
namespace ev11210 {
enum : int { Animation, Character, Wait, WholeMap };
}
namespace ev13260 {
enum : int { Animation, Member, Wait };
}
// 11310, 11820, 11840, 11930, 11960: one choice.
namespace evChoice {
enum : int { Operation };
}
namespace ev11320 {
enum : int { Character, Red, Green, Blue, Strength, Duration, Wait };
}
namespace ev11330 {
enum : int { Character, Frequency, Repeat, Skip };
}
namespace ev11410 {
enum : int { Duration };
}
// 11510: the music record after its file name.
namespace evMusic {
enum : int { FadeIn, Volume, Tempo, Balance };
}
namespace ev11520 {
enum : int { FadeTime };
}
// 11550: the sound record after its file name.
namespace evSound {
enum : int { Volume, Tempo, Balance };
}
namespace ev11560 {
enum : int { PosMode, X, Y, XVariable, YVariable, Width, Height };
}
namespace ev11610 {
enum : int { Variable, Wait, Directions, Decision, Cancel };
}
namespace ev11710 {
enum : int { Tileset };
}
namespace ev11720 {
enum : int { LoopH, LoopV, ScrollH, SpeedH, ScrollV, SpeedV };
}
namespace ev11740 {
enum : int { Steps };
}
namespace ev11750 {
enum : int { Layer, From, To };
}
// 11810 (operation first), 11830 (no operation).
namespace ev11810 {
enum : int { Operation, Map, X, Y, UseSwitch, Switch };
}
namespace ev11830 {
enum : int { Map, X, Y, UseSwitch, Switch };
}
// 12110, 12120.
namespace evLabel {
enum : int { Label };
}
// The conditions 12010 and 13310 share (switch and variable) come first.
namespace evBranch {
enum : int {
  Type,
  Switch,
  SwitchState,
  Variable,
  OperandType,
  Constant,
  OperandVariable,
  Compare,
  Next
};
} // namespace evBranch
namespace ev12010 {
enum : int {
  TimerSeconds = evBranch::Next,
  TimerCompare,
  Gold,
  GoldCompare,
  Item,
  ItemState,
  Actor,
  ActorTest,
  Level,
  Hp,
  Skill,
  ActorItem,
  Condition,
  Character,
  Direction,
  Vehicle,
  Else,
};
// Condition types and actor tests.
enum : int32_t {
  ctSwitch,
  ctVariable,
  ctTimer,
  ctGold,
  ctItem,
  ctActor,
  ctCharacter,
  ctVehicle,
  ctDecisionKey,
  ctMusicLooped
};
enum : int32_t { atInParty, atName, atLevel, atHp, atSkill, atItem, atCondition };
} // namespace ev12010
namespace ev13310 {
enum : int { Actor = evBranch::Next, Member, Else };
enum : int32_t { ctSwitch, ctVariable, ctActor, ctEnemy };
} // namespace ev13310

// The text a picture dialog shows for its display attributes:
// "色調(R100,G100,B100,S100)" and, with an effect, "，回転描画速度5" or
// "，波形描画強度5" (UTF-8).
std::string PictureAttributesText(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                  int32_t effect, int32_t rotation, int32_t wave);
