/*
 * Keeps remembered dialog values for the program run and implements the generic model that turns a
 * command line's parameters into working values and back. A model describes its line as parts
 * (plain, mode and range), each gated on field values; Load, Active and Params walk the parts in
 * order and skip any whose gates fail. Begin fills the working values from the remembered block,
 * the shared blocks and the text memory. Then, given a command's lines, it keeps a copy, the split
 * bodies and the loaded head. WriteLines compares the fresh parameters and string against those
 * taken right after loading, so unchanged parameters keep their stored values; Confirm stores the
 * working values into memory before writing.
 */
#include "data/evcmd/EvCmdModel.h"

#include <algorithm>
#include <map>

namespace {

// Remembered value blocks keyed by command code or by a TEvSharedMemory key. The map is
// constructed on first call and lives until ResetEvCmdMemory clears it.
std::map<int32_t, std::vector<int32_t>> &MemoryTable() {
  static std::map<int32_t, std::vector<int32_t>> table;
  return table;
}

// The remembered strings, keyed as the value blocks.
std::map<int32_t, std::string> &TextMemoryTable() {
  static std::map<int32_t, std::string> table;
  return table;
}

} // namespace

// try_emplace stores firstUse only for a new key. An existing block whose length differs from
// firstUse is replaced by it, so callers may index the block up to firstUse.size(). For example, a
// stored 3-value block asked for with a 5-value firstUse becomes that firstUse. The returned
// reference stays valid when other keys are inserted, because std::map does not move its elements.
std::vector<int32_t> &EvCmdMemoryBlock(int32_t key, const std::vector<int32_t> &firstUse) {
  auto [it, added] = MemoryTable().try_emplace(key, firstUse);
  if (it->second.size() != firstUse.size())
    it->second = firstUse;
  return it->second;
}

void ResetEvCmdMemory() {
  MemoryTable().clear();
  TextMemoryTable().clear();
}

// values_ is declared before firstUse_, so it copies firstUse before firstUse_ moves from it.
TEvCmdModel::TEvCmdModel(int32_t code, std::vector<int32_t> firstUse)
    : values_(firstUse), code_(code), firstUse_(std::move(firstUse)) {}

// Because firstUse_ is the default, a fresh block has FieldCount values.
std::vector<int32_t> &TEvCmdModel::Memory() const {
  return EvCmdMemoryBlock(MemoryKey(), firstUse_);
}

// Out-of-range fields, including the -1 defaults of the Range fields, read as 0.
int32_t TEvCmdModel::Value(int field) const {
  return field >= 0 && field < FieldCount() ? values_[static_cast<size_t>(field)] : 0;
}

// Out-of-range writes are ignored. Edited runs only outside loading, so loading a line never
// triggers a subclass's reaction to user edits.
void TEvCmdModel::SetValue(int field, int32_t value) {
  if (field < 0 || field >= FieldCount())
    return;
  const int32_t before = values_[static_cast<size_t>(field)];
  values_[static_cast<size_t>(field)] = value;
  if (!loading_)
    Edited(field, before);
}

// Setting the flag makes WriteLines rebuild the lines even when the parameters and the string are
// unchanged.
void TEvCmdModel::DropBody(int key) {
  if (bodies_.erase(key) != 0)
    bodiesDropped_ = true;
}

void TEvCmdModel::AddPlain(int param, int field, int gateField, std::vector<int32_t> gate) {
  TEvPart p;
  p.PartKind = TEvPart::Plain;
  p.Param = param;
  p.Field = field;
  p.GateField = gateField;
  p.GateValues = std::move(gate);
  parts_.push_back(std::move(p));
}

void TEvCmdModel::AddMode(int param, int modeField, std::vector<std::vector<int>> values,
                          int gateField, std::vector<int32_t> gate) {
  TEvPart p;
  p.PartKind = TEvPart::Mode;
  p.Param = param;
  p.Field = modeField;
  // Width comes from the first mode's field list, or is 1 when there are no modes.
  p.Width = values.empty() ? 1 : static_cast<int>(values.front().size());
  p.Values = std::move(values);
  p.GateField = gateField;
  p.GateValues = std::move(gate);
  parts_.push_back(std::move(p));
}

void TEvCmdModel::AddRange(int param, int modeField, int single, int first, int last, int holder) {
  TEvPart p;
  p.PartKind = TEvPart::Range;
  p.Param = param;
  p.Field = modeField;
  p.Single = single;
  p.First = first;
  p.Last = last;
  p.Holder = holder;
  parts_.push_back(std::move(p));
}

// A gate whose field is negative always holds, and both gates must hold. Gate values are read at
// call time, so they reflect whatever earlier parts have set.
bool TEvCmdModel::Applies(const TEvPart &part) const {
  auto holds = [this](int field, const std::vector<int32_t> &values) {
    return field < 0 || std::find(values.begin(), values.end(), Value(field)) != values.end();
  };
  return holds(part.GateField, part.GateValues) && holds(part.GateField2, part.GateValues2);
}

void TEvCmdModel::ShareFields(int32_t key, std::vector<int> fields) {
  shared_.emplace_back(key, std::move(fields));
}

void TEvCmdModel::UseText(int gateField, std::vector<int32_t> gate, bool remembered,
                          std::string firstUse) {
  textUsed_ = true;
  textRemembered_ = remembered;
  textFirstUse_ = std::move(firstUse);
  textGate_.GateField = gateField;
  textGate_.GateValues = std::move(gate);
}

void TEvCmdModel::TextAlsoGate(int field, std::vector<int32_t> values) {
  textGate_.GateField2 = field;
  textGate_.GateValues2 = std::move(values);
}

bool TEvCmdModel::TextActive() const {
  return textUsed_ && Applies(textGate_);
}

namespace {

// The fields a mode part takes its values from in the given mode, or none.
const std::vector<int> *ModeFields(const TEvPart &part, int32_t mode) {
  // A mode outside Values has no fields, so only the mode parameter is loaded or written.
  if (mode < 0 || mode >= static_cast<int32_t>(part.Values.size()))
    return nullptr;
  return &part.Values[static_cast<size_t>(mode)];
}

} // namespace

// A part's own field (the plain field, or the mode field) is active whenever the part applies. The
// other fields are active only in their mode: for example, a range in mode 1 enables First and
// Last, but not Single or Holder.
bool TEvCmdModel::Active(int field) const {
  for (const TEvPart &part : parts_) {
    if (!Applies(part))
      continue;
    if (part.Field == field)
      return true;
    const int32_t mode = Value(part.Field);
    if (part.PartKind == TEvPart::Mode) {
      if (const std::vector<int> *fields = ModeFields(part, mode))
        if (std::find(fields->begin(), fields->end(), field) != fields->end())
          return true;
    } else if (part.PartKind == TEvPart::Range) {
      if ((mode == 0 && field == part.Single) ||
          (mode == 1 && (field == part.First || field == part.Last)) ||
          (mode == 2 && field == part.Holder))
        return true;
    }
  }
  return false;
}

// Parts load in order, and each gate is checked after the earlier parts have stored their values,
// so a gate may depend on a field that an earlier part of the same line loaded.
void TEvCmdModel::Load(const TZylEventScriptLine &line) {
  for (const TEvPart &part : parts_) {
    if (!Applies(part))
      continue;
    switch (part.PartKind) {
    case TEvPart::Plain:
      SetValue(part.Field, line.GetParam(part.Param));
      break;
    case TEvPart::Mode: {
      // The mode's fields take the parameters right after the mode. For example, with Param 2 and
      // mode 1 where Values[1] = {5, 6}, field 5 gets parameter 3 and field 6 gets parameter 4; -1
      // entries are dropped by SetValue.
      const int32_t mode = line.GetParam(part.Param);
      SetValue(part.Field, mode);
      if (const std::vector<int> *fields = ModeFields(part, mode))
        for (size_t i = 0; i < fields->size(); ++i)
          SetValue((*fields)[i], line.GetParam(part.Param + 1 + static_cast<int>(i)));
      break;
    }
    case TEvPart::Range: {
      const int32_t mode = line.GetParam(part.Param);
      SetValue(part.Field, mode);
      const int32_t a = line.GetParam(part.Param + 1), b = line.GetParam(part.Param + 2);
      if (mode == 0)
        SetValue(part.Single, a);
      else if (mode == 1) {
        SetValue(part.First, a);
        SetValue(part.Last, b);
      } else if (mode == 2)
        SetValue(part.Holder, a);
      break;
    }
    }
  }
}

// Sized from the catalog's parameter count, or empty for an unknown code. put ignores indices
// outside that size, and parts that do not apply leave their parameters at 0.
std::vector<int32_t> TEvCmdModel::Params() const {
  const TEvCommandInfo *info = FindEvCommand(code_);
  std::vector<int32_t> p(static_cast<size_t>(info ? info->ParamCount : 0), 0);
  auto put = [&p](int i, int32_t v) {
    if (i >= 0 && i < static_cast<int>(p.size()))
      p[static_cast<size_t>(i)] = v;
  };
  for (const TEvPart &part : parts_) {
    if (!Applies(part))
      continue;
    const int32_t mode = Value(part.Field);
    switch (part.PartKind) {
    case TEvPart::Plain:
      put(part.Param, mode);
      break;
    case TEvPart::Mode:
      put(part.Param, mode);
      if (const std::vector<int> *fields = ModeFields(part, mode))
        for (size_t i = 0; i < fields->size(); ++i)
          put(part.Param + 1 + static_cast<int>(i), (*fields)[i] < 0 ? 0 : Value((*fields)[i]));
      break;
    case TEvPart::Range:
      put(part.Param, mode);
      // Mode 0 writes the single value to both parameters. Mode 2 writes only the first parameter,
      // leaving the second at 0.
      if (mode == 0) {
        put(part.Param + 1, Value(part.Single));
        put(part.Param + 2, Value(part.Single));
      } else if (mode == 1) {
        put(part.Param + 1, Value(part.First));
        put(part.Param + 2, Value(part.Last));
      } else if (mode == 2) {
        put(part.Param + 1, Value(part.Holder));
      }
      break;
    }
  }
  return p;
}

bool TEvCmdModel::Begin(const TZylEventScriptList *lines, const TEvModelContext &context) {
  context_ = context;
  loading_ = true;
  // Loading_ is set, so neither this copy nor the shared values below trigger Edited.
  values_ = Memory();
  // Each shared key's default block is built from firstUse_ at the listed fields, and the block's
  // values then override those fields.
  for (const auto &[key, fields] : shared_) {
    std::vector<int32_t> firstUse;
    for (int f : fields)
      firstUse.push_back(firstUse_[static_cast<size_t>(f)]);
    const std::vector<int32_t> &block = EvCmdMemoryBlock(key, firstUse);
    for (size_t i = 0; i < fields.size(); ++i)
      SetValue(fields[i], block[i]);
  }
  text_ = textRemembered_ ? TextMemoryTable().try_emplace(MemoryKey(), textFirstUse_).first->second
                          : textFirstUse_;
  // This state is cleared before the lines are checked, so a false return leaves the model as a
  // new command, with IsNew true.
  loadedText_.clear();
  bodiesDropped_ = false;
  original_.Clear();
  bodies_.clear();
  loadedParams_.clear();
  loading_ = false;
  if (!lines || lines->Count() == 0)
    return true;
  const TZylEventScriptLine &head = *lines->Line(0);
  TEvBodies bodies;
  if (head.Code != code_ || !SplitEvBlock(*lines, bodies))
    return false;
  // Stores the lines shifted so that the head sits at indent 0.
  for (int i = 0; i < lines->Count(); ++i) {
    TZylEventScriptLine line = *lines->Line(i);
    line.Indent -= head.Indent;
    original_.Add(std::move(line));
  }
  bodies_ = std::move(bodies);
  loading_ = true;
  Load(head);
  if (TextActive())
    text_ = head.StrParam;
  // Taken before Normalise, so any value that Normalise corrects differs from the loaded one and
  // gets written.
  loadedParams_ = Params();
  loadedText_ = TextOut();
  Normalise();
  loading_ = false;
  return true;
}

void TEvCmdModel::WriteLines(TZylEventScriptList &out) const {
  const std::vector<int32_t> fresh = Params();
  // A new command is built from the fresh parameters. An unchanged one is copied back line for
  // line.
  if (IsNew()) {
    BuildEvCommandLines(out, TZylEventScriptLine(code_, 0, TextOut(), fresh));
    return;
  }
  if (fresh == loadedParams_ && TextOut() == loadedText_ && !bodiesDropped_) {
    out.Assign(original_);
    return;
  }
  TZylEventScriptLine head = *original_.Line(0);
  if (TextOut() != loadedText_)
    head.StrParam = TextOut();
  // Parameters beyond the catalog's count are kept from the stored head.
  const size_t n = std::max(fresh.size(), head.Params.size());
  head.SetParamCount(static_cast<int>(n));
  // Only the parameters whose fresh value differs from the loaded one are replaced. For example,
  // an unused parameter stored as 7 gives 0 both times, so it stays 7.
  for (size_t i = 0; i < fresh.size(); ++i)
    if (i >= loadedParams_.size() || fresh[i] != loadedParams_[i])
      head.Params[i] = fresh[i];
  BuildEvCommandLines(out, head, bodies_);
}

void TEvCmdModel::Confirm(TZylEventScriptList &out) {
  // Stores every field, shared ones included, in this class's own block; the shared blocks are
  // then updated from the current values as well.
  Memory() = values_;
  for (const auto &[key, fields] : shared_) {
    std::vector<int32_t> &block = EvCmdMemoryBlock(key, std::vector<int32_t>(fields.size(), 0));
    for (size_t i = 0; i < fields.size(); ++i)
      block[i] = Value(fields[i]);
  }
  if (textRemembered_)
    TextMemoryTable()[MemoryKey()] = text_;
  WriteLines(out);
}

// Takes the head and every following line until one is less indented, or is at the same indent
// with a code below scFirstSubLine. A bad index yields an empty list.
TZylEventScriptList EvCommandBlockAt(const TZylEventScriptList &script, int index) {
  TZylEventScriptList block;
  if (index < 0 || index >= script.Count())
    return block;
  const TZylEventScriptLine &head = *script.Line(index);
  block.Add(head);
  for (int i = index + 1; i < script.Count(); ++i) {
    const TZylEventScriptLine &line = *script.Line(i);
    if (line.Indent < head.Indent || (line.Indent == head.Indent && line.Code < scFirstSubLine))
      break;
    block.Add(line);
  }
  return block;
}

bool EvCmdNewLines(int32_t code, const TEvModelContext &context, TZylEventScriptList &out,
                   std::string &why, const std::string *chosen) {
  out.Clear();
  const TEvCommandInfo *info = FindEvCommand(code);
  if (!info) {
    why = "no command has the code " + std::to_string(code);
    return false;
  }
  if (!EvCommandAllowed(context.Battle ? TEvHost::Battle : TEvHost::Map, code)) {
    why = "the command " + std::to_string(code) + " is not offered in " +
          (context.Battle ? "battle events" : "map and common events");
    return false;
  }
  if (!info->HasWindow)
    return BuildNoWindowCommand(code, out);
  std::unique_ptr<TEvCmdModel> model = MakeEvCmdModel(code);
  if (!model) {
    why = "the dialog of " + std::to_string(code) + " comes with a later issue";
    return false;
  }
  // With no lines, Begin leaves only the remembered values, as a first-use dialog would show them.
  model->Begin(nullptr, context);
  if (chosen && model->HasText())
    model->SetText(*chosen);
  if (!model->OkAllowed()) {
    why = "OK stays disabled in the dialog of " + std::to_string(code) +
          " until a file is chosen (--str FILE)";
    return false;
  }
  model->WriteLines(out);
  return true;
}

bool EvCmdRoundTrip(const TZylEventScriptList &lines, const TEvModelContext &context,
                    TZylEventScriptList &out, bool &viaModel) {
  viaModel = false;
  out.Clear();
  if (lines.Count() == 0)
    return false;
  // out gets the shifted lines first, so every false return leaves them there unchanged.
  const int32_t shift = lines.Line(0)->Indent;
  for (int i = 0; i < lines.Count(); ++i) {
    TZylEventScriptLine line = *lines.Line(i);
    line.Indent -= shift;
    out.Add(std::move(line));
  }
  const int32_t code = lines.Line(0)->Code;
  const TEvCommandInfo *info = FindEvCommand(code);
  if (!info)
    return false;
  if (!info->HasWindow)
    return BuildNoWindowCommand(code, out);
  std::unique_ptr<TEvCmdModel> model = MakeEvCmdModel(code);
  if (!model)
    return false;
  viaModel = true;
  // The model stores what it loads: a round trip must not change what the
  // next dialog of the run starts from.
  const std::vector<int32_t> memory = model->Memory();
  if (!model->Begin(&lines, context))
    return false;
  model->WriteLines(out);
  model->Memory() = memory;
  return true;
}
