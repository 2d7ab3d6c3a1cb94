#pragma once
// Building blocks of the command models and the table they are made from.
#include <functional>
#include <map>
#include <memory>

#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdModels.h"

// A model made of parts alone.
class TPartsModel : public TEvCmdModel {
public:
  using TEvCmdModel::AddMode;
  using TEvCmdModel::AddPlain;
  using TEvCmdModel::AddRange;
  using TEvCmdModel::TEvCmdModel;

  TPartsModel &Plain(int param, int field, int gateField = -1, std::vector<int32_t> gate = {}) {
    AddPlain(param, field, gateField, std::move(gate));
    return *this;
  }
  // Constant or variable.
  TPartsModel &Operand(int param, int typeField) {
    AddMode(param, typeField, {{typeField + 1}, {typeField + 2}});
    return *this;
  }
  // Fixed record or by variable: the same shape as an operand.
  TPartsModel &FixedOrVariable(int param, int modeField, int gateField = -1,
                               std::vector<int32_t> gate = {}) {
    AddMode(param, modeField, {{modeField + 1}, {modeField + 2}}, gateField, std::move(gate));
    return *this;
  }
  TPartsModel &ActorTarget() {
    AddMode(0, evActor::Mode, {{-1}, {evActor::Actor}, {evActor::Variable}});
    return *this;
  }
  TPartsModel &Target() {
    AddRange(0, evTarget::Mode, evTarget::Single, evTarget::First, evTarget::Last,
             evTarget::Holder);
    return *this;
  }
  // A position: mode, then x and y (direct) or their variables; the four
  // value fields follow the mode field.
  TPartsModel &Position(int param, int modeField, int gateField = -1,
                        std::vector<int32_t> gate = {}) {
    AddMode(param, modeField, {{modeField + 1, modeField + 2}, {modeField + 3, modeField + 4}},
            gateField, std::move(gate));
    return *this;
  }
  // The last part applies only while field also holds one of values.
  TPartsModel &AlsoGate(int field, std::vector<int32_t> values) {
    parts_.back().GateField2 = field;
    parts_.back().GateValues2 = std::move(values);
    return *this;
  }
  TPartsModel &Shared(int32_t key, std::vector<int> fields) {
    ShareFields(key, std::move(fields));
    return *this;
  }
  TPartsModel &WithText(int gateField = -1, std::vector<int32_t> gate = {}, bool remembered = true,
                        std::string firstUse = {}) {
    UseText(gateField, std::move(gate), remembered, std::move(firstUse));
    return *this;
  }
  TPartsModel &TextGate2(int field, std::vector<int32_t> values) {
    TextAlsoGate(field, std::move(values));
    return *this;
  }
  // The whole remembered block shared under key.
  TPartsModel &Key(int32_t key) {
    key_ = key;
    return *this;
  }

protected:
  int32_t MemoryKey() const override { return key_ ? key_ : Code(); }

private:
  int32_t key_ = 0;
};

using TEvModelFactory = std::function<std::unique_ptr<TEvCmdModel>()>;
using TEvModelTable = std::map<int32_t, TEvModelFactory>;

// The models of the screen, picture, sound, map setting and branch
// commands (EvCmdScreenModels.cpp).
void AddEvCmdScreenModels(TEvModelTable &table);
