/*
 * Dialog that places a rectangle with an area maker view over one map, three zoom buttons and a
 * label showing the rectangle's text. OK is enabled only while the rectangle is non-empty, and
 * this is refreshed on every RectChanged. SetMapData must come before showing, because the first
 * show calls Prepare. Prepare records the current tree item's scroll, loads the chip set for the
 * map's tile set, and opens the map at 16-pixel cells while keeping any rectangle set earlier.
 * done writes the recorded scroll back to that item whether the dialog was accepted or cancelled.
 */
#include "editor/MapSetArea.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/MapTreeOps.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "editor/AreaMaker.h"

TFormMapSetArea::TFormMapSetArea(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormMapSetArea"));
  setWindowTitle(QStringLiteral("エリア位置"));
  AreaMaker = new TFormAreaMaker(this);
  // The picker's view animates nothing: it is for placing a rectangle.
  AreaMaker->SetAnimated(false);

  // Each button's click sets its own cell size: 32 pixels for 1/1, 16 for 1/2 and 8 for 1/4.
  auto zoom = [this](const char *name, const QString &caption, int cellSize) {
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, cellSize] { SetZoom(cellSize); });
    return b;
  };
  ButtonZoom1 = zoom("ButtonZoom1", QStringLiteral("1/1"), 32);
  ButtonZoom2 = zoom("ButtonZoom2", QStringLiteral("1/2"), 16);
  ButtonZoom4 = zoom("ButtonZoom4", QStringLiteral("1/4"), 8);
  auto *zoomGroup = new QButtonGroup(this);
  zoomGroup->setExclusive(true);
  for (QToolButton *b : {ButtonZoom1, ButtonZoom2, ButtonZoom4})
    zoomGroup->addButton(b);
  // 1/2 starts checked to match the 16-pixel cell size that Prepare sets.
  ButtonZoom2->setChecked(true);

  LabelArea = new QLabel(this);
  LabelArea->setObjectName(QStringLiteral("LabelArea"));
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(ButtonZoom1);
  bottom->addWidget(ButtonZoom2);
  bottom->addWidget(ButtonZoom4);
  bottom->addWidget(LabelArea, 1);
  bottom->addWidget(ButtonOk);
  bottom->addWidget(ButtonCancel);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(AreaMaker, 1);
  layout->addLayout(bottom);
  resize(660, 541);

  connect(AreaMaker, &TFormAreaMaker::RectChanged, this, [this] { UpdateState(); });
  UpdateState();
}

TFormMapSetArea::~TFormMapSetArea() = default;

void TFormMapSetArea::SetMapData(TZylMapTree *tree, TZylMap *map) {
  tree_ = tree;
  map_ = map;
}

void TFormMapSetArea::SetRect(const TCellRect &rect) {
  AreaMaker->SetRect(rect);
}
TCellRect TFormMapSetArea::Rect() const {
  return AreaMaker->Rect();
}

void TFormMapSetArea::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  Prepare();
}

void TFormMapSetArea::Prepare() {
  // Needs both the tree and the map. The prepared_ flag keeps a second show from reopening the map
  // and losing the view.
  if (prepared_ || !tree_ || !map_)
    return;
  prepared_ = true;
  // The view scrolls through the tree item; put its position back on close.
  if (const TZylMapTreeItem *item = tree_->FindByID(tree_->CurrentMap)) {
    savedItem_ = item->ID;
    savedX_ = item->ScrollX;
    savedY_ = item->ScrollY;
  }
  graphic_.SetChipSet(ZylDataBase().ChipSet().FindItem(map_->TileSetID));
  AreaMaker->SetMapData(tree_, map_, &graphic_);
  AreaMaker->SetCellSize(16);
  // The rectangle given by SetRect before showing is saved across SetMap and set again afterwards.
  const TCellRect keep = AreaMaker->Rect();
  AreaMaker->SetMap();
  AreaMaker->SetRect(keep);
  UpdateState();
}

// Any size other than 32 or 8 checks the 1/2 button, so 16 and also an odd value such as 24 both
// land there.
void TFormMapSetArea::SetZoom(int cellSize) {
  AreaMaker->SetCellSize(cellSize);
  (cellSize == 32 ? ButtonZoom1 : cellSize == 8 ? ButtonZoom4 : ButtonZoom2)->setChecked(true);
}

void TFormMapSetArea::UpdateState() {
  const TCellRect r = AreaMaker->Rect();
  // The label text is built from the area form of the same four edges.
  const TZylAreaRect a{r.Left, r.Top, r.Right, r.Bottom};
  LabelArea->setText(QString::fromStdString(AreaRectText(a)));
  ButtonOk->setEnabled(!r.IsEmpty());
}

void TFormMapSetArea::done(int result) {
  // Restores on both OK and Cancel. savedItem_ stays -1 when Prepare found no current item, and
  // then nothing is touched.
  if (tree_ && savedItem_ >= 0)
    if (TZylMapTreeItem *item = tree_->FindByID(savedItem_)) {
      item->ScrollX = savedX_;
      item->ScrollY = savedY_;
    }
  TFormZylBase::done(result);
}
