#pragma once
// The editing model of a script list, without windows: the lines, the
// cursor and its anchor, the selection of whole commands, the enabling of
// the editing commands and the commands themselves (insert, edit, cut,
// copy, paste, delete, select all) with the clipboard block of command
// lines.
//
// Structure is read from the lines: the depth of a line is its indent, a
// head is a line below code 20000 (commands, body ends, the end line).
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Clipboard.h"
#include "data/EvCatalog.h"
#include "data/ZD_Event.h"

// Which editing commands may run now.
struct TScriptEditEnabling {
  bool Insert = false;
  bool Edit = false;
  bool Cut = false;
  bool Copy = false;
  bool Paste = false;
  bool Delete = false;
  bool SelectAll = false;
  bool operator==(const TScriptEditEnabling &) const = default;
};

// The clipboard block of command lines: a 32-bit little-endian byte count,
// then the encoded lines with the indents they had, no end line.
std::vector<uint8_t> MakeScriptLinesBlock(const TZylEventScriptList &lines);
// False, with out cleared, when the stated size does not match the bytes,
// the lines do not decode or there are none.
bool ParseScriptLinesBlock(const std::vector<uint8_t> &block, TZylEventScriptList &out);

// A replaced range of lines: Removed lines at Position gave way to
// Inserted lines. The list's owner keeps its drawn texts in step with it.
struct TScriptLinesChange {
  int Position = 0;
  int Removed = 0;
  int Inserted = 0;
};

class TScriptEditModel {
public:
  explicit TScriptEditModel(TEvHost host = TEvHost::Map) : host_(host) {}

  // Takes a script as it stands (nothing is corrected) and puts the cursor
  // on its first line.
  void SetScript(const TZylEventScriptList &script);
  const TZylEventScriptList &Script() const { return script_; }
  TEvHost Host() const { return host_; }
  void SetHost(TEvHost host) { host_ = host; }
  int Count() const { return script_.Count(); }

  // Structure.
  int Depth(int i) const;
  bool IsHead(int i) const;
  // The nearest head above or below line i, or -1 when there is none.
  int HeadAbove(int i) const;
  int HeadBelow(int i) const;

  // The cursor. extend: the Shift key is held, so the anchor stays; a move
  // made by the program passes false and the anchor follows the cursor.
  // The selection is recomputed on every call, also when the cursor does
  // not move.
  void SetItemIndex(int index, bool extend = false);
  int ItemIndex() const { return itemIndex_; }
  int Anchor() const { return anchor_; }
  // The selected range, inclusive; -1 and -1 when nothing is selected.
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ >= 0; }
  bool IsSelected(int i) const { return HasSelection() && i >= selStart_ && i <= selEnd_; }
  // Copies of the selected lines with their own indents.
  TZylEventScriptList SelectedLines() const;

  // Keyboard moves; pageRows is the visible rows of the list.
  enum class TMove { Up, Down, Home, End, PageUp, PageDown };
  void Move(TMove move, int pageRows, bool extend);

  // The enabling rules, evaluated now. clipboardHasBlock: the clipboard
  // holds command lines; editable: whether a command of that first code
  // can be edited here (its dialog exists), by default every code this
  // host offers.
  TScriptEditEnabling Enabling(bool clipboardHasBlock,
                               const std::function<bool(int32_t)> &editable = {}) const;

  // Runs the picker, which fills the list it is given with one new command
  // (first line at indent 0) and returns whether it made one.
  using TLinesProvider = std::function<bool(TZylEventScriptList &lines)>;
  // Inserts the picker's command before the selection; the cursor then
  // moves to the nearest head below its first line. False when disabled,
  // cancelled or the lines are no whole command for this host.
  bool Insert(const TLinesProvider &picker);
  // Gives the selected command's lines to the dialog, which replaces them
  // with the edited command; the edited command stays selected.
  bool Edit(const TLinesProvider &dialog, const std::function<bool(int32_t)> &editable = {});
  bool Copy(TClipboardPort &clipboard) const;
  bool Cut(TClipboardPort &clipboard);
  // Pastes the clipboard's command lines before the selection, after the
  // filter of this host. A block that does not hold whole well-formed
  // commands pastes nothing.
  bool Paste(TClipboardPort &clipboard);
  bool PasteBlock(const std::vector<uint8_t> &block);
  bool Delete();
  void SelectAll();

  // Set by every change of the lines; the owner clears it.
  bool Modified = false;
  // Called after every change of the lines, before the cursor moves.
  std::function<void(const TScriptLinesChange &)> OnLinesChanged;

private:
  void Replace(int position, int removed, const TZylEventScriptList *lines);
  void Recompute();
  // Lines a picker or dialog hands back must be one whole command here,
  // shallow enough to fit at position.
  bool AcceptableCommand(const TZylEventScriptList &lines, int position) const;
  bool FitsAt(const TZylEventScriptList &lines, int position) const;

  TEvHost host_;
  TZylEventScriptList script_;
  int itemIndex_ = 0;
  int anchor_ = -1;
  int selStart_ = -1;
  int selEnd_ = -1;
};
