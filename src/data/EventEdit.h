#pragma once
// The event editor's working state without a window: a private copy of
// one map event, the page shown, and the page operations, graphic rules
// and preview arithmetic of the editor.
//
// Pages are addressed by position: a file may leave gaps between page
// numbers (other events' "call event" lines name pages by number), so the
// pages keep their numbers until the user adds or deletes one.
#include <cstdint>
#include <string>

#include "data/ZD_Event.h"

inline constexpr int kMaxEventPages = 100;

// The part of a 72 x 128 character block the preview draws: a 24 x 32
// frame at (X, Y).
struct TEventPreviewFrame {
  int32_t X = 0;
  int32_t Y = 0;
};

class TEventEditModel {
public:
  TEventEditModel() : Event(0) {}

  // Takes a copy of source (nullptr: a new, cleared event); an event
  // without pages gets page 1 here, and nothing else is corrected.
  void Open(const TZylEventItem *source);

  TZylEventItem Event;

  int PageCount() const { return Event.Pages.Count(); }
  int PageIndex() const { return index_; }
  // The page number shown on tab i.
  int32_t PageNumber(int i) const;
  // Index clamped to the pages.
  void SelectPage(int i);
  TZylEventPageItem *Page() const { return Event.Pages.Item(index_); }
  // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous tab, wrapping.
  int NextPageIndex() const { return PageCount() > 0 ? (index_ + 1) % PageCount() : 0; }
  int PreviousPageIndex() const {
    return PageCount() > 0 ? (index_ + PageCount() - 1) % PageCount() : 0;
  }

  bool CanNewPage() const { return PageCount() < kMaxEventPages; }
  bool CanPastePage() const;
  bool CanDeletePage() const { return PageCount() > 1; }
  // A page after the current one, numbered one higher (later pages move
  // up by one), with the current page's graphic and movement but a
  // cleared condition and script; it becomes the current page.
  bool NewPage();
  void CopyPage() const;
  // The clipboard's page (format 564, read whole into a temporary page
  // first) as a new page after the current one. False, with nothing
  // inserted, when the clipboard holds no readable page or the event is
  // full.
  bool PastePage();
  // Removes the current page; later pages move down by one. The tab index
  // stays, or moves to the last page.
  bool DeletePage();

  // The graphic chosen in the selector. From a tile to a character sheet,
  // priority 0 becomes 1; back to a tile, 1 becomes 0; either change resets
  // the animation type.
  void SetGraphic(const std::string &name, int32_t index, int32_t direction, int32_t pattern);
  // Switching to the turning animation starts the counter at the facing.
  void SetAnimationType(uint8_t type);

  // The frame the preview draws for the page at a counter value; direction,
  // pattern and the like are clamped for drawing only.
  static TEventPreviewFrame PreviewFrame(const TZylEventPageItem &page, int32_t counter);
  // Milliseconds between preview steps.
  static int PreviewInterval(const TZylEventPageItem &page);
  // The character block a page's sheet index picks, clamped to 0..7.
  static int32_t CharBlockIndex(const TZylEventPageItem &page);

  int32_t Counter = 0;

private:
  TZylEventPageItem *InsertPageAfterCurrent();
  int index_ = 0;
};
