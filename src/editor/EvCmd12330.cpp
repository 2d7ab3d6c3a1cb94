/*
 * Dialog for command 12330 that chooses the event to call. Kind 0 selects a common event record.
 * Kind 1 selects a map event and a page directly. Kind 2 reads the event and page numbers from two
 * variables. The direct page field's upper bound follows the page count of the selected event, is
 * recomputed on every refresh, and is used once at construction to lower a stored page that is out
 * of range.
 */
#include "editor/EvCmd12330.h"

#include <QHBoxLayout>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd12330::TFormEvCmd12330(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(12330, context, parent) {
  using namespace ev12330;
  QGroupBox *g = Group(QStringLiteral("呼び出すイベント"));
  auto *common = new QHBoxLayout;
  Lay(g)->addLayout(common);
  Radio(common, Kind, QStringLiteral("コモンイベント"), 0);
  RecordCombo(common, Common, ZylDataBase().CommonEvent());
  auto *direct = new QHBoxLayout;
  Lay(g)->addLayout(direct);
  Radio(direct, Kind, QStringLiteral("マップイベント（直接指定）"), 1);
  MapEventCombo(direct, Event);
  // Starts with 1..9999 bounds; the refresher below narrows them to the selected event's page
  // count.
  TDialEdit *page = Number(direct, Page, 1, 9999, QStringLiteral("ページ"));
  page->setObjectName(QStringLiteral("EditPage"));
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, Kind, QStringLiteral("マップイベント（変数で指定）"), 2);
  auto *vars = new QVBoxLayout;
  byVar->addLayout(vars);
  VariableField(vars, EventVariable, QStringLiteral("の番号のイベント"));
  VariableField(vars, PageVariable, QStringLiteral("の番号のページ"));
  // The page field's maximum is the chosen event's page count: this event
  // (or the edited one) counts EventItem's pages, 1 when there is none.
  auto pages = [this]() -> int {
    const int32_t event = Model().Value(Event);
    const TEvCmdContext &c = Context();
    // 10005 is the "このイベント" entry in the event combo. It and the event whose ID is EventId both
    // count the working EventItem. When EventItem is absent, the result is 1.
    if (event == 10005 || (c.EventItem && event == c.EventId))
      return c.EventItem ? std::max(1, c.EventItem->Pages.Count()) : 1;
    // Any other event is looked up on the open map. Returning 0 means the event was not found, or
    // no map is open, and callers treat 0 as "no limit known".
    const TZylEventItem *item = c.Map ? c.Map->Events.FindItem(event) : nullptr;
    return item ? std::max(1, item->Pages.Count()) : 0;
  };
  // A stored page above the count is lowered to it on showing.
  if (Model().Value(Kind) == 1)
    if (const int max = pages(); max > 0 && Model().Value(Page) > max)
      Model().SetValue(Page, max);
  // When the page count is unknown, the bound is 9999. The stored page is written again after the
  // bounds change. Example: an event with 3 pages limits the field to 1–3.
  OnRefresh([this, page, pages] {
    const int max = pages();
    page->SetBounds(1, max > 0 ? max : 9999);
    if (Model().Active(Page))
      page->SetStoredValue(Model().Value(Page));
  });
  Finish();
}
