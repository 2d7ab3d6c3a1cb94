/*
 * Exercises the event editing model, which opens a private copy of an event (or a fresh one when
 * given null) and shows its pages by tab position while each page keeps its stored number. Page
 * edits act on the selected tab, so each test opens, selects, then edits: new, delete and paste
 * shift the numbers of later pages and move the selection. Copy and paste share the process
 * clipboard, and a paste decodes it only when it runs. Graphic changes adjust priority and
 * animation, and static helpers compute the preview frame and its timing.
 */
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "data/EventEdit.h"

namespace {

// Stored page numbers in tab order, so a gap such as 1, 3, 5 shows up in the expected vectors.
std::vector<int32_t> Numbers(const TEventEditModel &m) {
  std::vector<int32_t> out;
  for (int i = 0; i < m.PageCount(); ++i)
    out.push_back(m.PageNumber(i));
  return out;
}

// An event whose pages carry their number in CharIndex and a script line.
void SetPages(TZylEventItem &ev, std::initializer_list<int32_t> numbers) {
  // Clearing first lets each call give the event exactly the listed pages.
  ev.Pages.Clear();
  for (int32_t n : numbers) {
    TZylEventPageItem *p = ev.Pages.FindOrCreateItem(n);
    // CharIndex equal to the page number lets later checks tell which original page ends up at a
    // position after renumbering.
    p->CharIndex = n;
    // The extra script line ahead of the page's own lines lets a paste prove the script came
    // along, and lets a new page be told apart by having one line only.
    p->Script.Insert(0, std::make_unique<TZylEventScriptLine>(10110, 0, "page"));
  }
}

} // namespace

// The new page copies graphic, movement, trigger and route from the selected page, but takes no
// condition and no script.
TEST(EventEdit, NewPageGoesAfterTheCurrentOneWithItsGraphicAndMovement) {
  TZylEventItem ev(9);
  SetPages(ev, {1, 2, 3});
  TZylEventPageItem *p2 = ev.Pages.FindItem(2);
  p2->CharSetName = "Hero";
  p2->Direction = 3;
  p2->Pattern = 0;
  p2->Translucent = 1;
  p2->MoveType = mtCustomRoute;
  p2->MoveFrequency = 7;
  p2->Trigger = etAuto;
  p2->Priority = 2;
  p2->NoOverlap = 1;
  p2->AnimationType = 4;
  p2->MoveSpeed = 5;
  p2->MoveRoute.Repeat = 0;
  p2->Condition.Flags = ecSwitchA;
  p2->Condition.SwitchAId = 12;
  TEventEditModel m;
  m.Open(&ev);
  m.SelectPage(1);
  // With tab 1 selected, the page is placed at index 2 as number 3, and the old page 3 is
  // renumbered 4.
  ASSERT_TRUE(m.NewPage());
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(m.PageIndex(), 2);
  const TZylEventPageItem *n = m.Page();
  EXPECT_EQ(n->ID, 3);
  EXPECT_EQ(n->CharSetName, "Hero");
  EXPECT_EQ(n->CharIndex, 2);
  EXPECT_EQ(n->Direction, 3);
  EXPECT_EQ(n->Pattern, 0);
  EXPECT_EQ(n->Translucent, 1);
  EXPECT_EQ(n->MoveType, mtCustomRoute);
  EXPECT_EQ(n->MoveFrequency, 7);
  EXPECT_EQ(n->Trigger, etAuto);
  EXPECT_EQ(n->Priority, 2);
  EXPECT_EQ(n->NoOverlap, 1);
  EXPECT_EQ(n->AnimationType, 4);
  EXPECT_EQ(n->MoveSpeed, 5);
  EXPECT_EQ(n->MoveRoute.SaveToBytes(), p2->MoveRoute.SaveToBytes());
  EXPECT_EQ(n->Condition.Flags, 0);
  EXPECT_EQ(n->Script.Count(), 1); // the end line only
  // The old page 3 is now page 4.
  EXPECT_EQ(m.Event.Pages.FindItem(4)->CharIndex, 3);
  // The source event is untouched.
  EXPECT_EQ(ev.Pages.Count(), 3);
}

TEST(EventEdit, PagesAreShownByPositionAndKeepTheirNumbers) {
  // A file without pages gets page 1 in the copy only.
  TZylEventItem none(9);
  SetPages(none, {});
  TEventEditModel m;
  m.Open(&none);
  // An event with no pages shows one page 1 in the copy only, and a single page cannot be deleted.
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1}));
  EXPECT_EQ(none.Pages.Count(), 0);
  EXPECT_FALSE(m.CanDeletePage());

  TZylEventItem gaps(9);
  SetPages(gaps, {1, 3, 5});
  m.Open(&gaps);
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1, 3, 5}));
  m.SelectPage(1);
  EXPECT_EQ(m.Page()->CharIndex, 3);
  // Next and previous go by position, not by number, and wrap at both ends.
  EXPECT_EQ(m.NextPageIndex(), 2);
  EXPECT_EQ(m.PreviousPageIndex(), 0);
  m.SelectPage(2);
  EXPECT_EQ(m.NextPageIndex(), 0); // wraps
  m.SelectPage(0);
  EXPECT_EQ(m.PreviousPageIndex(), 2);
  // Untouched, the copy saves as the original.
  EXPECT_EQ(m.Event.SaveToBytes(), gaps.SaveToBytes());

  m.SelectPage(1);
  ASSERT_TRUE(m.NewPage());
  // A new page after number 3 takes 4 and pushes 5 to 6; deleting it pulls 6 back to 5, and the
  // selection stays on tab 2, now showing the former page 5.
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1, 3, 4, 6}));
  ASSERT_TRUE(m.DeletePage());
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(m.PageIndex(), 2);
  EXPECT_EQ(m.Page()->CharIndex, 5);
}

TEST(EventEdit, DeletePageKeepsTheTabOrMovesToTheLast) {
  TZylEventItem ev(9);
  SetPages(ev, {1, 2});
  TEventEditModel m;
  m.Open(&ev);
  ASSERT_TRUE(m.DeletePage());
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1}));
  // Deleting tab 0 of two leaves the former page 2 renumbered 1, and the last page cannot be
  // deleted.
  EXPECT_EQ(m.Page()->CharIndex, 2); // the former page 2
  EXPECT_FALSE(m.DeletePage());

  TZylEventItem three(9);
  SetPages(three, {1, 2, 3});
  m.Open(&three);
  m.SelectPage(2);
  ASSERT_TRUE(m.DeletePage());
  // Deleting the last tab moves the selection to the new last tab.
  EXPECT_EQ(m.PageIndex(), 1);
  EXPECT_EQ(m.Page()->CharIndex, 2);
}

TEST(EventEdit, PastePageChecksTheClipboardAndTheLimitWhenItRuns) {
  TZylEventItem ev(9);
  SetPages(ev, {1, 2});
  TEventEditModel m;
  m.Open(&ev);
  m.SelectPage(1);
  m.CopyPage();
  EXPECT_TRUE(m.CanPastePage());
  m.SelectPage(0);
  // The paste goes after the selected tab, like a new page, and carries the copied script.
  ASSERT_TRUE(m.PastePage());
  EXPECT_EQ(Numbers(m), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(m.PageIndex(), 1);
  EXPECT_EQ(m.Page()->CharIndex, 2);
  EXPECT_EQ(m.Page()->Script.Line(0)->StrParam, "page");

  // The clipboard moved on, or holds a damaged page: nothing is inserted.
  const std::vector<std::pair<int, std::vector<uint8_t>>> gone = {
      {cfMapEvents, {0, 0, 0, 0}},
      {cfEventPage, {9, 0, 0, 0, 1, 0, 0, 0, 2}},          // shorter than stated
      {cfEventPage, {3, 0, 0, 0, 1, 0, 0, 0, 2, 5, 0x7F}}, // a chunk cut short
      {cfEventPage, {0, 0, 0, 0, 0, 0, 0, 0}},             // no record
  };
  // Each entry is either another format or a page record that cannot be decoded, and in every case
  // the page count stays 3.
  for (const auto &[format, bytes] : gone) {
    ZylClipboard().SetData(format, bytes);
    EXPECT_FALSE(m.PastePage());
    EXPECT_EQ(m.PageCount(), 3);
  }

  // A full event takes no new page, whatever the clipboard holds.
  m.CopyPage();
  // A valid page sits on the clipboard from the copy above, so the refusals below come from the
  // page limit alone.
  while (m.PageCount() < kMaxEventPages)
    ASSERT_TRUE(m.NewPage());
  EXPECT_FALSE(m.CanNewPage());
  EXPECT_FALSE(m.CanPastePage());
  EXPECT_FALSE(m.NewPage());
  EXPECT_FALSE(m.PastePage());
  EXPECT_EQ(m.PageCount(), kMaxEventPages);
}

TEST(EventEdit, GraphicRuleBetweenTileAndSheet) {
  const struct {
    const char *before;
    uint8_t priority, anim;
    const char *after;
    uint8_t wantPriority, wantAnim;
  } cases[] = {
      {"", 0, 3, "Hero", 1, 0},      // tile to sheet: same layer as characters
      {"", 2, 3, "Hero", 2, 0},      // only below-characters moves up
      {"Hero", 1, 2, "", 0, 0},      // sheet to tile
      {"Hero", 2, 2, "", 2, 0},      //
      {"Hero", 0, 5, "Other", 0, 5}, // sheet to sheet: nothing else changes
      {"", 0, 4, "", 0, 4},          // tile to tile
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    TEventEditModel m;
    m.Open(nullptr);
    TZylEventPageItem *p = m.Page();
    p->CharSetName = c.before;
    p->Priority = c.priority;
    p->AnimationType = c.anim;
    // Each case checks the rule for switching between a tile and a sheet. Any switch between an
    // empty name and a sheet name resets the animation to 0. Tile to sheet raises priority 0 to 1,
    // sheet to tile lowers 1 to 0, and priority 2 stays. Index, direction and pattern are always
    // stored as given.
    m.SetGraphic(c.after, 6, 1, 2);
    EXPECT_EQ(p->CharSetName, c.after);
    EXPECT_EQ(p->CharIndex, 6);
    EXPECT_EQ(p->Direction, 1);
    EXPECT_EQ(p->Pattern, 2);
    EXPECT_EQ(p->Priority, c.wantPriority);
    EXPECT_EQ(p->AnimationType, c.wantAnim);
  }
}

TEST(EventEdit, PreviewFramesAndIntervals) {
  TZylEventPageItem p(1);
  const struct {
    int32_t direction, pattern;
    uint8_t anim;
    int32_t counter, x, y;
  } cases[] = {
      {2, 1, 0, 0, 24, 64}, {3, 0, 0, 5, 0, 96},  {1, 2, 2, 1, 48, 32},  {0, 1, 1, 0, 24, 0},
      {0, 1, 1, 1, 0, 0},   {0, 1, 1, 2, 24, 0},  {0, 1, 3, 3, 48, 0},   {2, 1, 5, 1, 24, 32},
      {2, 1, 5, 6, 24, 64}, {9, 7, 0, 0, 48, 96}, {-1, -4, 0, 0, 0, 96}, // clamped for drawing
  };
  for (const auto &c : cases) {
    p.Direction = static_cast<uint8_t>(c.direction);
    p.Pattern = c.pattern;
    p.AnimationType = c.anim;
    // X is 24 per pattern column and Y is 32 per direction row. Out-of-range values are clamped
    // for drawing, so direction 9 and pattern 7 give 96, 48. Under animation 1 the counter steps
    // 0, 1, 2 through columns 24, 0, 24. Under animation 5 direction 2 with counter 1 draws row
    // 32.
    const TEventPreviewFrame f = TEventEditModel::PreviewFrame(p, c.counter);
    EXPECT_EQ(f.X, c.x) << c.direction << " " << c.pattern << " " << int(c.anim) << " "
                        << c.counter;
    EXPECT_EQ(f.Y, c.y) << c.direction << " " << c.pattern << " " << int(c.anim) << " "
                        << c.counter;
  }
  // Out-of-range values stay stored.
  EXPECT_EQ(p.Pattern, -4);

  // One interval per move speed 1 to 6. Turning (animation 5) uses the faster table, and speed 0
  // falls back to 400.
  const int other[6] = {266, 200, 166, 133, 116, 100};
  const int turning[6] = {400, 266, 200, 133, 100, 66};
  for (int s = 1; s <= 6; ++s) {
    p.MoveSpeed = s;
    p.AnimationType = 1;
    EXPECT_EQ(TEventEditModel::PreviewInterval(p), other[s - 1]);
    p.AnimationType = 5;
    EXPECT_EQ(TEventEditModel::PreviewInterval(p), turning[s - 1]);
  }
  p.MoveSpeed = 0;
  EXPECT_EQ(TEventEditModel::PreviewInterval(p), 400);

  // Turning starts at the current facing.
  TEventEditModel m;
  m.Open(nullptr);
  m.Page()->Direction = 3;
  m.Counter = 17;
  // Switching into turning sets the counter to the current direction, 3. A repeated call leaves
  // the counter as it is.
  m.SetAnimationType(5);
  EXPECT_EQ(m.Counter, 3);
  m.Counter = 9;
  m.SetAnimationType(5); // already turning
  EXPECT_EQ(m.Counter, 9);
}
