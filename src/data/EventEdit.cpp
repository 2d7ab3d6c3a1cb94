/*
 * Keeps a working copy of one event and the index of its current page. NewPage and PastePage
 * insert after the current page and DeletePage removes it; they go through CanNewPage and
 * CanDeletePage, keep the index inside the page list and reset Counter. Counter is the preview
 * animation step. PastePage loads the clipboard's event-page record into a temporary page before
 * inserting anything. The static preview helpers turn a page's pattern, direction, animation type,
 * move speed and character index into a frame offset, an interval and a block index.
 */
#include "data/EventEdit.h"

#include <algorithm>
#include <exception>

#include "core/Clipboard.h"

void TEventEditModel::Open(const TZylEventItem *source) {
  if (source) {
    Event.Assign(*source);
    Event.ID = source->ID;
  } else {
    Event.Clear();
  }
  // The event is left with at least one page, so index 0 names a page.
  if (Event.Pages.Count() == 0)
    Event.Pages.FindOrCreate(1);
  index_ = 0;
  Counter = 0;
}

int32_t TEventEditModel::PageNumber(int i) const {
  const TZylEventPageItem *p = Event.Pages.Item(i);
  return p ? p->ID : 0;
}

void TEventEditModel::SelectPage(int i) {
  // The max with 0 keeps the range valid when there are no pages, since std::clamp needs lo <= hi.
  index_ = std::clamp(i, 0, std::max(PageCount() - 1, 0));
}

bool TEventEditModel::CanPastePage() const {
  return PageCount() < kMaxEventPages && ZylClipboard().HasFormat(cfEventPage);
}

TZylEventPageItem *TEventEditModel::InsertPageAfterCurrent() {
  const TZylEventPageItem *cur = Page();
  // The new page takes the ID after the current page's, e.g. current ID 2 gives 3; with no current
  // page it gets PageCount() + 1.
  TZylEventPageItem *page =
      Event.Pages.InsertItemAt(cur ? cur->ID + 1 : static_cast<int32_t>(PageCount() + 1));
  cur = Page(); // the insert moved the pointers' owners, not the current one
  if (cur) {
    page->CharSetName = cur->CharSetName;
    page->CharIndex = cur->CharIndex;
    page->Direction = cur->Direction;
    page->Pattern = cur->Pattern;
    page->Translucent = cur->Translucent;
    page->MoveType = cur->MoveType;
    page->MoveFrequency = cur->MoveFrequency;
    page->Trigger = cur->Trigger;
    page->Priority = cur->Priority;
    page->NoOverlap = cur->NoOverlap;
    page->AnimationType = cur->AnimationType;
    page->MoveSpeed = cur->MoveSpeed;
    page->MoveRoute.Assign(cur->MoveRoute);
  }
  // Selects the inserted page; min keeps the index in range.
  index_ = std::min(index_ + 1, PageCount() - 1);
  return page;
}

bool TEventEditModel::NewPage() {
  if (!CanNewPage())
    return false;
  InsertPageAfterCurrent();
  Counter = 0;
  return true;
}

void TEventEditModel::CopyPage() const {
  if (const TZylEventPageItem *p = Page())
    p->CopyToClipboard(cfEventPage);
}

bool TEventEditModel::PastePage() {
  if (!CanNewPage())
    return false;
  std::vector<uint8_t> raw;
  TRecordBlock block;
  if (!ZylClipboard().GetData(cfEventPage, raw) || !ParseRecordBlock(raw, block) || block.Count < 1)
    return false;
  // Loading into a temporary first means a malformed record returns false before any page is
  // inserted.
  TZylEventPageItem temp(1);
  try {
    TMemoryStream m(std::move(block.Data));
    temp.LoadFromStream(m);
  } catch (const std::exception &) {
    return false;
  }
  InsertPageAfterCurrent()->Assign(temp);
  Counter = 0;
  return true;
}

bool TEventEditModel::DeletePage() {
  const TZylEventPageItem *p = Page();
  if (!CanDeletePage() || !p)
    return false;
  // Removes by page ID rather than list index; deleting the last of 3 pages at index 2 then moves
  // the index to 1.
  Event.Pages.RemoveAt(p->ID);
  index_ = std::min(index_, PageCount() - 1);
  Counter = 0;
  return true;
}

void TEventEditModel::SetGraphic(const std::string &name, int32_t index, int32_t direction,
                                 int32_t pattern) {
  TZylEventPageItem *p = Page();
  if (!p)
    return;
  const bool wasTile = p->CharSetName.empty();
  p->CharSetName = name;
  p->CharIndex = index;
  p->Direction = static_cast<uint8_t>(direction);
  p->Pattern = pattern;
  const bool isTile = p->CharSetName.empty();
  // Changing between an empty and a named CharSetName swaps Priority between 0 and 1 and resets
  // AnimationType.
  if (wasTile && !isTile) {
    if (p->Priority == 0)
      p->Priority = 1;
    p->AnimationType = 0;
  } else if (!wasTile && isTile) {
    if (p->Priority == 1)
      p->Priority = 0;
    p->AnimationType = 0;
  }
  Counter = 0;
}

void TEventEditModel::SetAnimationType(uint8_t type) {
  TZylEventPageItem *p = Page();
  if (!p)
    return;
  if (type == 5 && p->AnimationType != 5)
    Counter = std::clamp<int32_t>(p->Direction, 0, 3);
  p->AnimationType = type;
}

TEventPreviewFrame TEventEditModel::PreviewFrame(const TZylEventPageItem &page, int32_t counter) {
  static const int32_t kStep[4] = {24, 0, 24, 48};
  // Forces a non-negative phase: counter -1 gives 3.
  const int32_t phase = ((counter % 4) + 4) % 4;
  TEventPreviewFrame f;
  f.X = std::clamp<int32_t>(page.Pattern, 0, 2) * 24;
  f.Y = std::clamp<int32_t>(page.Direction, 0, 3) * 32;
  // Types 1 and 3 step through columns 24, 0, 24, 48. Type 5 steps rows instead, e.g. phase 2
  // gives Y 64.
  if (page.AnimationType == 1 || page.AnimationType == 3)
    f.X = kStep[phase];
  else if (page.AnimationType == 5)
    f.Y = phase * 32;
  return f;
}

int TEventEditModel::PreviewInterval(const TZylEventPageItem &page) {
  static const int kOther[6] = {266, 200, 166, 133, 116, 100};
  static const int kTurning[6] = {400, 266, 200, 133, 100, 66};
  // MoveSpeed 1..6 picks the entry, e.g. speed 4 gives 133 in both tables.
  const int i = std::clamp<int32_t>(page.MoveSpeed, 1, 6) - 1;
  return page.AnimationType == 5 ? kTurning[i] : kOther[i];
}

int32_t TEventEditModel::CharBlockIndex(const TZylEventPageItem &page) {
  return std::clamp<int32_t>(page.CharIndex, 0, 7);
}
