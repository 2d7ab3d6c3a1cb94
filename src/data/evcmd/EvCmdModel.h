#pragma once
// Window-free models of the command dialogs. A model turns the lines of one
// command into working values and back, keeps its remembered values for the
// program run, says which working values the current modes use and whether
// OK is allowed. Dialog windows and tavrel-tool share them.
//
// How a model keeps stored data: the working values are loaded from the
// line raw (no clamping, no fallback to the first record). On writing, each
// parameter that the working values would write unchanged since loading
// keeps the stored value, so out-of-range values, missing IDs and non-zero
// parameters the variant does not use survive an untouched OK; a command
// whose values did not change at all is written back line for line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/EvCatalog.h"

// What a model needs to know of the script it works in.
struct TEvModelContext {
  bool Battle = false; // the script belongs to a troop
  bool HasMap = false; // a map is open (map events; common events may lack one)
};

// A part of a command line: a run of parameters filled from working values.
// A part applies only while its gate field holds one of the gate values
// (no gate: always); a part that does not apply writes 0.
struct TEvPart {
  enum Kind {
    Plain, // one parameter, one field
    Mode,  // a mode parameter, then Width values taken from the fields of that mode
    Range, // target of switch or variable operations: mode, then two values
  };
  Kind PartKind = Plain;
  int Param = 0;
  int Field = 0;                        // Plain: the field; Mode, Range: the mode field
  std::vector<std::vector<int>> Values; // Mode: per mode, Width fields (-1: writes 0)
  int Width = 1;
  int Single = -1, First = -1, Last = -1, Holder = -1; // Range fields
  int GateField = -1;
  std::vector<int32_t> GateValues;
  // A second gate that must hold as well (a speed behind its box behind a
  // loop box).
  int GateField2 = -1;
  std::vector<int32_t> GateValues2;
};

// Keys of remembered blocks shared between dialogs (never a command code).
enum TEvSharedMemory : int32_t {
  smWait = -1,          // the wait-until-finished box of the effect commands
  smPictureNumber = -2, // picture display, move and erase
  smPicture = -3,       // position, tone and effect of picture display and move
  smTransition = -4,    // erase and show screen
  smLabel = -5,         // label and jump to label
};

class TEvCmdModel {
public:
  TEvCmdModel(int32_t code, std::vector<int32_t> firstUse);
  virtual ~TEvCmdModel() = default;
  TEvCmdModel(const TEvCmdModel &) = delete;
  TEvCmdModel &operator=(const TEvCmdModel &) = delete;

  int32_t Code() const { return code_; }
  const TEvModelContext &Context() const { return context_; }

  // Starts the dialog: the remembered values, then, when lines hold a
  // command (absolute indents, as selected), the values it stores and its
  // bodies. Returns false when the lines are not one command of this code;
  // the model then stands as for a new command.
  bool Begin(const TZylEventScriptList *lines, const TEvModelContext &context);
  bool IsNew() const { return original_.Count() == 0; }

  int FieldCount() const { return static_cast<int>(values_.size()); }
  int32_t Value(int field) const;
  // A user's change of one working value.
  void SetValue(int field, int32_t value);
  const std::vector<int32_t> &Values() const { return values_; }

  // The line's string as a working value, for commands that store one.
  bool HasText() const { return textUsed_; }
  // Whether the current modes write the string (otherwise it is empty).
  bool TextActive() const;
  const std::string &Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  // Whether the current modes use the field (its control is enabled).
  virtual bool Active(int field) const;
  virtual bool OkAllowed() const { return true; }

  // The lines the dialog writes on OK now (first line at indent 0).
  void WriteLines(TZylEventScriptList &out) const;
  // OK: remembers the working values for the run and writes the lines.
  void Confirm(TZylEventScriptList &out);

  // The remembered block of this model's class (for tests and the tool).
  std::vector<int32_t> &Memory() const;

protected:
  // Loads the fields of the parts that apply, in order.
  virtual void Load(const TZylEventScriptLine &line);
  // The parameters of the working values, unused ones 0.
  virtual std::vector<int32_t> Params() const;
  // Values the context cannot hold, corrected after loading.
  virtual void Normalise() {}
  // A user's change of a field (not loading), after it is stored.
  virtual void Edited(int /*field*/, int32_t /*before*/) {}
  // Forgets the kept body of a branch: the branch gets a fresh body.
  void DropBody(int key);
  // Memory blocks are keyed by code; shared blocks override this.
  virtual int32_t MemoryKey() const { return code_; }

  void AddPlain(int param, int field, int gateField = -1, std::vector<int32_t> gate = {});
  void AddMode(int param, int modeField, std::vector<std::vector<int>> values, int gateField = -1,
               std::vector<int32_t> gate = {});
  void AddRange(int param, int modeField, int single, int first, int last, int holder);
  bool Applies(const TEvPart &part) const;
  // Fields remembered in the block of key, shared with other dialogs,
  // instead of this class's own block.
  void ShareFields(int32_t key, std::vector<int> fields);
  // The command stores a string, written while the gate holds (empty
  // otherwise); remembered: a new command starts from the last confirmed.
  void UseText(int gateField = -1, std::vector<int32_t> gate = {}, bool remembered = true,
               std::string firstUse = {});
  // The string is written only while field also holds one of values.
  void TextAlsoGate(int field, std::vector<int32_t> values);
  // The string the command writes now.
  std::string TextOut() const { return TextActive() ? text_ : std::string(); }

  std::vector<int32_t> values_;
  std::vector<TEvPart> parts_;

private:
  int32_t code_;
  std::vector<int32_t> firstUse_;
  TEvModelContext context_;
  TZylEventScriptList original_; // the edited lines, first at indent 0
  TEvBodies bodies_;
  std::vector<int32_t> loadedParams_; // Params() right after loading
  std::vector<std::pair<int32_t, std::vector<int>>> shared_;
  bool bodiesDropped_ = false;
  bool loading_ = false;
  bool textUsed_ = false;
  bool textRemembered_ = false;
  TEvPart textGate_;
  std::string text_;
  std::string textFirstUse_;
  std::string loadedText_; // TextOut() right after loading
};

// The model of a code, or nullptr when its dialog has none (yet).
std::unique_ptr<TEvCmdModel> MakeEvCmdModel(int32_t code);
bool EvCmdModelExists(int32_t code);
// Every code with a model, ascending.
std::vector<int32_t> EvCmdModelCodes();
// Back to first use for every remembered block (a new program run).
void ResetEvCmdMemory();
// The remembered block of a key, made from firstUse at first use.
std::vector<int32_t> &EvCmdMemoryBlock(int32_t key, const std::vector<int32_t> &firstUse);

// The lines a first-use dialog of a code writes on an unchanged OK, the
// lines of a command without window, or a reason in why. chosen, when
// given, is the string a selector of the dialog chose (a picture file: a
// picture dialog keeps OK disabled until one is chosen).
bool EvCmdNewLines(int32_t code, const TEvModelContext &context, TZylEventScriptList &out,
                   std::string &why, const std::string *chosen = nullptr);
// Loads one command's lines (absolute indents) into what the editor would
// run for it and writes them back unchanged: its model, or the writing of a
// command without window. viaModel tells which. False when nothing handles
// the code (no model yet); out then holds the lines unchanged.
bool EvCmdRoundTrip(const TZylEventScriptList &lines, const TEvModelContext &context,
                    TZylEventScriptList &out, bool &viaModel);
// The lines of the command at index in a script: its line, sub-lines and
// bodies, absolute indents.
TZylEventScriptList EvCommandBlockAt(const TZylEventScriptList &script, int index);
