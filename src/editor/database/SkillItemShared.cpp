/*
 * Backs the skill and item pages' animation preview and their flag lists. The preview's timer
 * feeds elapsed milliseconds into the preview clock, which picks the frame index, and Render draws
 * that frame on a double-size board and scales it down. TableRows pairs each catalog row with its
 * record ID. ShowFlags and StoreFlags use that pairing to move flags between a rank array and a
 * mark list by row position.
 */
#include "editor/database/SkillItemShared.h"

#include <QPainter>
#include <algorithm>

#include "core/Catalog.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RankArray.h"
#include "graphics/GR_Animation.h"
#include "graphics/OrvaneSheet.h"
#include "widgets/MarkListBox.h"
#include "widgets/ZylBase.h"

TAnimationPreview::TAnimationPreview(QWidget *parent)
    : QWidget(parent), graphic_(std::make_unique<TZylAnimationGraphic>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  elapsed_.start();
  Timer = new QTimer(this);
  Timer->setInterval(skill_item_edit::TPreviewClock::kFrameMs);
  connect(Timer, &QTimer::timeout, this, [this] { Tick(elapsed_.elapsed()); });
  Timer->start();
}

TAnimationPreview::~TAnimationPreview() = default;

void TAnimationPreview::SetAnimation(int32_t id, int pauseFrames) {
  // IDs below 1 name nothing and are never looked up.
  const TZylAnimationItem *record = id >= 1 ? ZylDataBase().Animation().FindItem(id) : nullptr;
  // Reloads the graphic only when the record changes, so picking the same ID again just restarts
  // the clock with the new pause.
  if (record != graphic_->Animation())
    graphic_->SetAnimation(record, false);
  clock_.Restart(elapsed_.elapsed(), pauseFrames);
  update();
}

const TZylAnimationItem *TAnimationPreview::Animation() const {
  return graphic_->Animation();
}

void TAnimationPreview::Tick(int64_t now) {
  const TZylAnimationItem *a = graphic_->Animation();
  const int before = clock_.Index();
  clock_.Tick(now, a ? a->FrameCount() : 0);
  // Repaints only when the frame index moves, not on every timer step.
  if (clock_.Index() != before)
    update();
}

QImage TAnimationPreview::Render() const {
  // Clamped to 1 so a widget that is not yet laid out still gets a valid image.
  const int w = std::max(width(), 1), h = std::max(height(), 1);
  const TZylAnimationItem *a = graphic_->Animation();
  const int index = clock_.Index();
  if (!a || index < 0 || index >= a->FrameCount()) {
    QImage black(w, h, QImage::Format_RGB16);
    black.fill(Qt::black);
    return black;
  }
  TOrvaneBoard board;
  board.SetSize(2 * w, 2 * h);
  TOrvaneSheet screen;
  screen.SetSize(2 * w, 2 * h);
  screen.UpdateColorTable();
  graphic_->ApplyScreenFlash(screen, index);
  board.DrawSheet(0, 0, screen.BoundsRect(), screen);
  // The board is twice the widget's size, so x = w and y = h are its centre. With Scope 0 the
  // frame moves by half the widget height: h = 100 gives y = 50 for VerticalBase 0, 150 for 2, and
  // 100 for any other value.
  int y = h;
  if (a->Scope == 0) {
    if (a->VerticalBase == 0)
      y -= h / 2;
    else if (a->VerticalBase == 2)
      y += h / 2;
  }
  graphic_->DrawFrame(board, w, index, y);
  // The QImage only wraps the board's pixels; scaled() builds a new image, so nothing returned
  // points into the board, which is destroyed on return.
  return QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
      .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TAnimationPreview::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawImage(0, 0, Render());
}

TTableRows TableRows(const TCatalog &table) {
  TTableRows rows;
  for (int k = 0; k < table.Count(); ++k) {
    const TCatalogItem *item = table.Items(k);
    rows.Names << FromSjis(item->Name);
    rows.IDs.push_back(item->ID);
  }
  return rows;
}

void ShowFlags(TMarkListBox &list, const TTableRows &rows, const TZylRankArray &flags) {
  std::vector<int> values;
  for (int32_t id : rows.IDs)
    values.push_back(flags.Get(id) != 0 ? 1 : 0);
  list.SetRows(rows.Names, values);
}

void StoreFlags(const TMarkListBox &list, const TTableRows &rows, TZylRankArray &flags) {
  int32_t size = 0;
  for (int32_t id : rows.IDs)
    size = std::max(size, id);
  // Sized to the highest ID: IDs 1, 2 and 7 give Resize(7, 0), and an empty row list gives size 0.
  flags.Resize(size, 0);
  for (size_t k = 0; k < rows.IDs.size(); ++k)
    flags.Set(rows.IDs[k], list.Value(static_cast<int>(k)) != 0 ? 1 : 0);
}
