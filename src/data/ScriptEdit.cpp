/*
 * Implements the window-free editing model of a script list: the lines, a cursor with its anchor,
 * the selection of whole commands derived from them, and the editing commands. The cursor changes
 * only through SetItemIndex, which clamps it and calls Recompute to rebuild the selection;
 * SelectAll sets the range directly. Each editing command checks Enabling first. Insert, Edit and
 * Paste also validate the new lines with AcceptableCommand. Every change goes through Replace,
 * which sets Modified and reports to OnLinesChanged before the caller moves the cursor.
 */
#include "data/ScriptEdit.h"

#include <algorithm>
#include <exception>

std::vector<uint8_t> MakeScriptLinesBlock(const TZylEventScriptList &lines) {
  const std::vector<uint8_t> bytes = lines.Encode();
  std::vector<uint8_t> block;
  block.reserve(bytes.size() + 4);
  // The count covers the encoded bytes only, not the 4 header bytes; ParseScriptLinesBlock
  // compares it with block.size() - 4.
  PutLE32(block, static_cast<uint32_t>(bytes.size()));
  block.insert(block.end(), bytes.begin(), bytes.end());
  return block;
}

bool ParseScriptLinesBlock(const std::vector<uint8_t> &block, TZylEventScriptList &out) {
  out.Clear();
  // Testing the size first keeps GetLE32 from reading a block shorter than 4 bytes; a stated count
  // that differs from the bytes that follow, larger or smaller, rejects the block.
  if (block.size() < 4 || GetLE32(block.data()) != block.size() - 4)
    return false;
  try {
    out.Decode(block.data() + 4, block.size() - 4);
  } catch (const std::exception &) {
    // Cleared again so a failed decode never hands back any lines.
    out.Clear();
    return false;
  }
  // A block that decodes to no lines is a failure too.
  return out.Count() > 0;
}

void TScriptEditModel::SetScript(const TZylEventScriptList &script) {
  // The count is taken before Assign so the change reports every old line as removed and every new
  // one as inserted.
  const int old = Count();
  script_.Assign(script);
  Modified = false;
  if (OnLinesChanged)
    OnLinesChanged({0, old, Count()});
  SetItemIndex(0);
}

int TScriptEditModel::Depth(int i) const {
  const TZylEventScriptLine *line = script_.Line(i);
  // A missing line (i out of range) and a negative indent both give depth 0.
  return line && line->Indent > 0 ? line->Indent : 0;
}

bool TScriptEditModel::IsHead(int i) const {
  const TZylEventScriptLine *line = script_.Line(i);
  return line && line->Code < scFirstSubLine;
}

int TScriptEditModel::HeadAbove(int i) const {
  // Starting at min(i, Count()) - 1 lets an i past the end search from the last line.
  for (int k = std::min(i, Count()) - 1; k >= 0; --k)
    if (IsHead(k))
      return k;
  return -1;
}

int TScriptEditModel::HeadBelow(int i) const {
  for (int k = std::max(i + 1, 0); k < Count(); ++k)
    if (IsHead(k))
      return k;
  return -1;
}

void TScriptEditModel::SetItemIndex(int index, bool extend) {
  const int n = Count();
  // On an empty list n - 1 is -1, so the clamp gives -1 and the max keeps itemIndex_ at 0;
  // Recompute then selects nothing.
  index = std::clamp(index, -1, std::max(n - 1, -1));
  itemIndex_ = std::max(index, 0);
  // An anchor outside the list (the initial -1, or past the end after lines were removed) is reset
  // to the cursor even when extending.
  if (!extend || anchor_ < 0 || anchor_ >= n)
    anchor_ = itemIndex_;
  Recompute();
}

void TScriptEditModel::Recompute() {
  const int n = Count();
  selStart_ = selEnd_ = -1;
  if (n == 0 || itemIndex_ >= n)
    return;
  // The range lo..hi widens to whole commands at c, its shallowest depth; a range with no head at
  // that depth, such as a sub-line clicked alone, selects nothing.
  const int lo = std::min(itemIndex_, anchor_);
  const int hi = std::max(itemIndex_, anchor_);
  int c = Depth(lo);
  for (int k = lo + 1; k <= hi; ++k)
    c = std::min(c, Depth(k));
  int s = -1;
  for (int k = lo; k <= hi && s < 0; ++k)
    if (IsHead(k) && Depth(k) == c)
      s = k;
  if (s < 0)
    return;
  int e = s;
  for (int k = hi; k >= s; --k)
    if (IsHead(k) && Depth(k) == c) {
      e = k;
      break;
    }
  // The block of the last head runs on over its deeper lines and its
  // sub-lines, up to the next head at its depth or a shallower line.
  for (int k = e + 1; k < n; ++k) {
    if (Depth(k) < c)
      break;
    if (Depth(k) == c && IsHead(k)) {
      e = k - 1;
      break;
    }
  }
  // The end line is selected only when it alone is clicked.
  if (e == n - 1 && (itemIndex_ < e || s < e))
    e = n - 2;
  // When the only head found was the last line and the cursor lay above it, e falls below s.
  if (e < s)
    return; // an empty range is nothing selected
  selStart_ = s;
  selEnd_ = e;
}

TZylEventScriptList TScriptEditModel::SelectedLines() const {
  TZylEventScriptList out;
  // HasSelection in the loop guard makes the -1..-1 case give an empty list.
  for (int k = selStart_; HasSelection() && k <= selEnd_; ++k)
    out.Add(*script_.Line(k));
  return out;
}

void TScriptEditModel::Move(TMove move, int pageRows, bool extend) {
  const int n = Count();
  if (n == 0)
    return;
  const int half = std::max(pageRows / 2, 1);
  int target = itemIndex_;
  switch (move) {
  case TMove::Up:
    target = HeadAbove(itemIndex_);
    break;
  case TMove::Down:
    target = HeadBelow(itemIndex_);
    break;
  case TMove::Home:
    target = 0;
    break;
  case TMove::End:
    target = n - 1;
    break;
  case TMove::PageUp:
    target = std::max(itemIndex_ - half, 0);
    if (!IsHead(target) && HeadAbove(target) >= 0)
      target = HeadAbove(target);
    break;
  case TMove::PageDown:
    target = std::min(itemIndex_ + half, n - 1);
    if (!IsHead(target) && HeadBelow(target) >= 0)
      target = HeadBelow(target);
    break;
  }
  // Only Up and Down can give -1; then neither the cursor nor the selection changes.
  if (target < 0)
    return; // no head in that direction
  SetItemIndex(target, extend);
}

TScriptEditEnabling TScriptEditModel::Enabling(bool clipboardHasBlock,
                                               const std::function<bool(int32_t)> &editable) const {
  TScriptEditEnabling e;
  // SelectAll leaves the last line out, so it needs more than one line.
  e.SelectAll = Count() > 1;
  if (!HasSelection())
    return e;
  // With a selection every command starts enabled and the loop only turns some off; Paste needs
  // just the clipboard block.
  e.Insert = e.Edit = e.Cut = e.Copy = e.Delete = true;
  e.Paste = clipboardHasBlock;
  const int32_t a = script_.Line(selStart_)->Indent;
  // Lines deeper than the first selected line sit inside the command and are skipped.
  for (int k = selStart_; k <= selEnd_; ++k) {
    const TZylEventScriptLine &line = *script_.Line(k);
    if (line.Indent != a)
      continue;
    // The end line and body ends can be neither removed nor moved.
    if (line.Code == scEndOfScript || line.Code == scEndOfBody)
      e.Edit = e.Cut = e.Copy = e.Delete = false;
    // A second command at the top of the selection.
    if (k > selStart_ && line.Code < scFirstSubLine)
      e.Insert = e.Edit = false;
  }
  // Checked last, only if nothing ruled it out, on the code of the selected command's head line.
  if (e.Edit) {
    const int32_t code = script_.Line(selStart_)->Code;
    e.Edit = editable ? editable(code) : EvCommandAllowed(host_, code);
  }
  return e;
}

void TScriptEditModel::Replace(int position, int removed, const TZylEventScriptList *lines) {
  // Deleting from the back keeps the indices of the lines still to delete unchanged.
  for (int k = position + removed - 1; k >= position; --k)
    script_.Delete(k);
  const int inserted = lines ? lines->Count() : 0;
  // Extra indent 0: the lines take the depth of the line they go before.
  if (inserted > 0)
    script_.InsertCopies(position, *lines, 0);
  // Cursor and selection are left stale; every caller follows with SetItemIndex, which recomputes
  // them.
  Modified = true;
  if (OnLinesChanged)
    OnLinesChanged({position, removed, inserted});
}

bool TScriptEditModel::FitsAt(const TZylEventScriptList &lines, int position) const {
  // Re-based to the depth at position, the lines must stay within the
  // deepest nesting a script may hold.
  const int32_t first = lines.Line(0)->Indent;
  int32_t deepest = first;
  for (int k = 0; k < lines.Count(); ++k)
    deepest = std::max(deepest, lines.Line(k)->Indent);
  // Past the end there is no line, and the base depth is 0.
  const int64_t base = script_.Line(position) ? script_.Line(position)->Indent : 0;
  // 64-bit sums keep extreme indents from overflowing. Example: lines at indents 2 to 5 placed at
  // a line of depth 3 reach 3 + (5 - 2) = 6, which must not exceed kEvMaxIndent.
  return base + (static_cast<int64_t>(deepest) - first) <= kEvMaxIndent;
}

bool TScriptEditModel::AcceptableCommand(const TZylEventScriptList &lines, int position) const {
  // The count test comes first, so FitsAt, which reads the first line, only sees a non-empty list.
  return lines.Count() > 0 && lines.Line(0)->Code != scEndOfScript &&
         CheckEvScript(lines, host_, TEvCheckMode::Fragment).empty() && FitsAt(lines, position);
}

bool TScriptEditModel::Insert(const TLinesProvider &picker) {
  if (!Enabling(false).Insert || !picker)
    return false;
  const int at = selStart_;
  TZylEventScriptList lines;
  if (!picker(lines) || !AcceptableCommand(lines, at)) {
    Recompute();
    return false;
  }
  Replace(at, 0, &lines);
  SetItemIndex(at);
  // A one-line command leaves the cursor on the command it went before, a
  // block on its first body, where the next insert goes.
  const int next = HeadBelow(at);
  if (next >= 0)
    SetItemIndex(next);
  return true;
}

bool TScriptEditModel::Edit(const TLinesProvider &dialog,
                            const std::function<bool(int32_t)> &editable) {
  if (!Enabling(false, editable).Edit || !dialog)
    return false;
  const int at = selStart_;
  const int count = selEnd_ - selStart_ + 1;
  TZylEventScriptList lines = SelectedLines();
  // Once the old lines go, the line after them is the one the edited lines sit before and take the
  // depth of, so that line is checked.
  if (!dialog(lines) || !AcceptableCommand(lines, at + count)) {
    SetItemIndex(at);
    return false;
  }
  Replace(at, count, &lines);
  SetItemIndex(at);
  return true;
}

bool TScriptEditModel::Copy(TClipboardPort &clipboard) const {
  if (!Enabling(false).Copy)
    return false;
  clipboard.SetData(cfScriptLines, MakeScriptLinesBlock(SelectedLines()));
  return true;
}

bool TScriptEditModel::Cut(TClipboardPort &clipboard) {
  // Copy and Delete are enabled by the same rules, so a cut that copied also deletes.
  if (!Copy(clipboard))
    return false;
  return Delete();
}

bool TScriptEditModel::Paste(TClipboardPort &clipboard) {
  std::vector<uint8_t> block;
  if (!clipboard.GetData(cfScriptLines, block))
    return false;
  return PasteBlock(block);
}

bool TScriptEditModel::PasteBlock(const std::vector<uint8_t> &block) {
  if (!Enabling(true).Paste)
    return false;
  const int at = selStart_;
  TZylEventScriptList lines;
  if (!ParseScriptLinesBlock(block, lines))
    return false;
  // The host's filter may drop lines, so the count is tested again after it.
  FilterEvPaste(lines, host_);
  if (lines.Count() == 0 || !AcceptableCommand(lines, at))
    return false;
  Replace(at, 0, &lines);
  // The command that was selected moved down; it stays selected.
  SetItemIndex(at + lines.Count());
  return true;
}

bool TScriptEditModel::Delete() {
  if (!Enabling(false).Delete)
    return false;
  const int at = selStart_;
  Replace(at, selEnd_ - selStart_ + 1, nullptr);
  // The cursor stays at the same index, now the line that followed the deleted lines.
  SetItemIndex(at);
  return true;
}

void TScriptEditModel::SelectAll() {
  // Everything but the end line; a script of the end line alone gives an
  // empty range, which is nothing selected.
  anchor_ = 0;
  // The cursor keeps its line; with anchor 0 a later extending move selects from the top.
  selStart_ = 0;
  selEnd_ = Count() - 2;
  if (selEnd_ < selStart_)
    selStart_ = selEnd_ = -1;
}
