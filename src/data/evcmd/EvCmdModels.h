#pragma once
// Field numbers of the command models, for the dialogs that bind their
// controls to them. Each block lists its working values in order; the
// first-use values are in EvCmdModels.cpp.
#include <cstdint>

// Switch and variable targets (10210, 10220): mode, one ID, range, holder.
namespace evTarget {
enum : int { Mode, Single, First, Last, Holder, Next };
}
// The actor target that starts the actor commands: mode, actor, variable.
namespace evActor {
enum : int { Mode, Actor, Variable, Next };
}

namespace ev10150 {
enum : int { Digits, Variable };
}
namespace ev10210 {
enum : int { Operation = evTarget::Next };
}
namespace ev10220 {
enum : int {
  Operation = evTarget::Next,
  OperandType,
  Constant,
  Variable,
  VariableHolder,
  RandomMin,
  RandomMax,
  Item,
  ItemProperty,
  Actor,
  ActorProperty,
  Character,
  CharacterProperty,
  Other,
  Member,
  EnemyProperty,
};
// Operand types.
enum : int32_t {
  opConstant,
  opVariable,
  opHeldVariable,
  opRandom,
  opItem,
  opActor,
  opCharacter,
  opOther,
  opEnemy
};
} // namespace ev10220
namespace ev10230 {
enum : int { Operation, OperandType, Seconds, Variable, Show, InBattle };
}
namespace ev10310 {
enum : int { Operation, OperandType, Constant, Variable };
}
namespace ev10320 {
enum : int { Operation, ItemMode, Item, ItemVariable, OperandType, Constant, Variable };
}
namespace ev10330 {
enum : int { Operation, ActorMode, Actor, ActorVariable };
}
// 10410, 10420, 10460, 10470 (Option: level-up message or knock-out).
namespace evActorOperand {
enum : int { Operation = evActor::Next, OperandType, Constant, Variable, Option };
}
namespace ev10430 {
enum : int { Operation = evActor::Next, Kind, OperandType, Constant, Variable };
}
namespace ev10440 {
enum : int { Operation = evActor::Next, SkillMode, Skill, SkillVariable };
}
namespace ev10450 {
enum : int { Operation = evActor::Next, ItemMode, Item, ItemVariable, Slot };
}
namespace ev10480 {
enum : int { Operation = evActor::Next, Condition };
}
namespace ev10500 {
enum : int { Attack = evActor::Next, Defence, Mind, Variance, UseVariable, Variable };
}
namespace ev10740 {
enum : int { Actor, Mode, ShowName };
}
// 13110, 13120 (Option: knock-out, 13110 only).
namespace evEnemyOperand {
enum : int { Member, Operation, OperandType, Constant, Variable, Option };
}
namespace ev13130 {
enum : int { Member, Operation, Condition };
}
namespace ev13150 {
enum : int { Member };
}
