// The models of the data, party and enemy command dialogs, and the table
// of models by code.
#include <functional>
#include <map>

#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdModels.h"
#include "data/evcmd/EvCmdParts.h"

namespace {

// Variable operation: the operand of each type keeps its own values; a
// character operand exists only with a map, an enemy operand only in battle.
class TModel10220 : public TPartsModel {
public:
  // One first-use value per field, in the order of the ev10220 enum: evTarget's five fields, then
  // Operation (index 5) through EnemyProperty (index 20), so the value at index 16 belongs to
  // Character.
  TModel10220()
      : TPartsModel(10220, {0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 10001, 0, 0, 0, 0}) {
    using namespace ev10220;
    // The target range takes param 0, the operation param 3 and the operand mode param 4.
    Target();
    Plain(3, Operation);
    // Entries follow the order of the op enum, so the entry at index opCharacter (6) is
    // {Character, CharacterProperty}, and a type with a single value fills its second slot with
    // -1. Adding an operand type means adding its enum value and its entry at the same position.
    AddMode(4, OperandType,
            {{Constant, -1},
             {Variable, -1},
             {VariableHolder, -1},
             {RandomMin, RandomMax},
             {Item, ItemProperty},
             {Actor, ActorProperty},
             {Character, CharacterProperty},
             {Other, -1},
             {Member, EnemyProperty}});
  }

protected:
  void Normalise() override {
    using namespace ev10220;
    // A map character in a troop page, or an enemy outside one, cannot be
    // shown: the operand becomes a constant.
    const int32_t type = Value(OperandType);
    // Example: a stored command with operand type 6 (opCharacter) opened in a troop page becomes
    // opConstant (0), and type 8 (opEnemy) outside battle becomes opConstant too.
    if ((Context().Battle && type == opCharacter) || (!Context().Battle && type == opEnemy))
      SetValue(OperandType, opConstant);
  }
};

// Returns the concrete type so TPartsModel's chained builder calls stay reachable; the factories
// convert it to TEvCmdModel on return.
std::unique_ptr<TPartsModel> Parts(int32_t code, std::vector<int32_t> firstUse) {
  return std::make_unique<TPartsModel>(code, std::move(firstUse));
}

// 10410, 10420, 10460, 10470: actor target, operation, operand, and an
// option (the level-up message, or knock-out that applies to reducing).
std::unique_ptr<TEvCmdModel> ActorOperand(int32_t code, bool option, bool optionOnReduce) {
  using namespace evActorOperand;
  // Fields: actor mode, actor and variable (0..2), Operation 3, OperandType 4, Constant 5,
  // Variable 6, Option 7; Operand(3, OperandType) binds fields 5 and 6 because they sit right
  // after the type field.
  auto m = Parts(code, {0, 1, 1, 0, 0, 1, 1, 0});
  m->ActorTarget().Plain(2, Operation).Operand(3, OperandType);
  if (option) {
    // With optionOnReduce (10460), the option part applies only while Operation holds 1; otherwise
    // (10410, 10420) it applies whatever the operation.
    if (optionOnReduce)
      m->Plain(5, Option, Operation, {1});
    else
      m->Plain(5, Option);
  }
  return m;
}

const TEvModelTable &Factories() {
  // The lambda runs once, on the first call, and the language makes that initialisation happen
  // once even with concurrent first calls; the table is never changed afterwards.
  static const TEvModelTable table = [] {
    TEvModelTable t = {
        {10150,
         [] {
           auto m = Parts(10150, {1, 1});
           m->Plain(0, ev10150::Digits).Plain(1, ev10150::Variable);
           return m;
         }},
        {10210,
         [] {
           auto m = Parts(10210, {0, 1, 1, 1, 1, 0});
           m->Target().Plain(3, ev10210::Operation);
           return m;
         }},
        {10220, [] { return std::make_unique<TModel10220>(); }},
        {10230,
         [] {
           using namespace ev10230;
           auto m = Parts(10230, {0, 0, 0, 1, 0, 0});
           m->Plain(0, Operation);
           // The seconds-or-variable operand applies only while Operation is 0, and the Show and
           // InBattle boxes only while it is 1.
           m->AddMode(1, OperandType, {{Seconds}, {Variable}}, Operation, {0});
           m->Plain(3, Show, Operation, {1}).Plain(4, InBattle, Operation, {1});
           return m;
         }},
        {10310,
         [] {
           auto m = Parts(10310, {0, 0, 1, 1});
           m->Plain(0, ev10310::Operation).Operand(1, ev10310::OperandType);
           return m;
         }},
        {10320,
         [] {
           using namespace ev10320;
           auto m = Parts(10320, {0, 0, 1, 1, 0, 1, 1});
           // FixedOrVariable and Operand take the two fields after their mode field, so ItemMode 1
           // binds Item 2 and ItemVariable 3, and OperandType 4 binds Constant 5 and Variable 6;
           // the enum must keep that adjacency.
           m->Plain(0, Operation).FixedOrVariable(1, ItemMode).Operand(3, OperandType);
           return m;
         }},
        {10330,
         [] {
           auto m = Parts(10330, {0, 0, 1, 1});
           m->Plain(0, ev10330::Operation).FixedOrVariable(1, ev10330::ActorMode);
           return m;
         }},
        {10410, [] { return ActorOperand(10410, true, false); }},
        {10420, [] { return ActorOperand(10420, true, false); }},
        {10430,
         [] {
           using namespace ev10430;
           auto m = Parts(10430, {0, 1, 1, 0, 0, 0, 1, 1});
           m->ActorTarget().Plain(2, Operation).Plain(3, Kind).Operand(4, OperandType);
           return m;
         }},
        {10440,
         [] {
           using namespace ev10440;
           auto m = Parts(10440, {0, 1, 1, 0, 0, 1, 1});
           m->ActorTarget().Plain(2, Operation).FixedOrVariable(3, SkillMode);
           return m;
         }},
        {10450,
         [] {
           using namespace ev10450;
           // Equipping uses the item, unequipping the slot ("すべて" is 5).
           auto m = Parts(10450, {0, 1, 1, 0, 0, 1, 1, 5});
           m->ActorTarget().Plain(2, Operation).FixedOrVariable(3, ItemMode, Operation, {0});
           // Two parts share param 3, and the gate on Operation picks which field it carries: the
           // item choice for 0, the slot for 1.
           m->Plain(3, Slot, Operation, {1});
           return m;
         }},
        {10460, [] { return ActorOperand(10460, true, true); }},
        {10470, [] { return ActorOperand(10470, false, false); }},
        {10480,
         [] {
           auto m = Parts(10480, {0, 1, 1, 0, 1});
           m->ActorTarget().Plain(2, ev10480::Operation).Plain(3, ev10480::Condition);
           return m;
         }},
        {10490,
         [] {
           auto m = Parts(10490, {0, 1, 1});
           m->ActorTarget();
           return m;
         }},
        {10500,
         [] {
           using namespace ev10500;
           auto m = Parts(10500, {0, 1, 1, 1, 100, 0, 5, 0, 1});
           m->ActorTarget().Plain(2, Attack).Plain(3, Defence).Plain(4, Mind).Plain(5, Variance);
           // Variable (field 8) applies only while UseVariable (field 7) is 1; it starts at 1 and
           // UseVariable at 0.
           m->Plain(6, UseVariable).Plain(7, Variable, UseVariable, {1});
           return m;
         }},
        {10740,
         [] {
           auto m = Parts(10740, {1, 0, 0});
           m->Plain(0, ev10740::Actor).Plain(1, ev10740::Mode).Plain(2, ev10740::ShowName);
           return m;
         }},
        {13110,
         [] {
           using namespace evEnemyOperand;
           auto m = Parts(13110, {0, 0, 0, 1, 1, 0});
           m->Plain(0, Member).Plain(1, Operation).Operand(2, OperandType);
           // Fields run from Member 0 to Option 5; Option sits at param 4 and applies only while
           // Operation is 1. 13120 below is the same without it.
           m->Plain(4, Option, Operation, {1});
           return m;
         }},
        {13120,
         [] {
           using namespace evEnemyOperand;
           auto m = Parts(13120, {0, 0, 0, 1, 1});
           m->Plain(0, Member).Plain(1, Operation).Operand(2, OperandType);
           return m;
         }},
        {13130,
         [] {
           auto m = Parts(13130, {0, 0, 1});
           m->Plain(0, ev13130::Member).Plain(1, ev13130::Operation).Plain(2, ev13130::Condition);
           return m;
         }},
        {13150,
         [] {
           auto m = Parts(13150, {0});
           m->Plain(0, ev13150::Member);
           return m;
         }},
    };
    // The screen commands are added by assignment, so a code that also appears above ends up with
    // the screen model.
    AddEvCmdScreenModels(t);
    return t;
  }();
  return table;
}

} // namespace

std::unique_ptr<TEvCmdModel> MakeEvCmdModel(int32_t code) {
  const auto &table = Factories();
  auto it = table.find(code);
  // An unknown code gives nullptr; a known one calls its factory, so each call returns a new
  // model.
  return it == table.end() ? nullptr : it->second();
}

bool EvCmdModelExists(int32_t code) {
  return Factories().count(code) != 0;
}

// Codes come out in ascending order because std::map keeps its keys sorted, and they include those
// AddEvCmdScreenModels added.
std::vector<int32_t> EvCmdModelCodes() {
  std::vector<int32_t> codes;
  for (const auto &[code, factory] : Factories())
    codes.push_back(code);
  return codes;
}
