/*
 * Place-picking dialog: a map tree on the left chooses the map, a cell picker view on the right
 * chooses the cell, and the label and OK button follow both. The caller sets the tree and the
 * public MapID, X and Y, then shows the dialog. The first show runs Prepare, which makes MapID the
 * tree's current map and scrolls its stored position so the cell sits near the middle. done copies
 * the chosen cell into X and Y and gives the tree back its current map. PickTeleportPlace wraps
 * this in a copy of every tree item's scroll, so the caller sees only mapID, x and y change.
 */
#include "editor/MapSetPlace.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/ZD_MapTree.h"
#include "data/database/ZD_ChipSet.h"
#include "data/database/ZD_DataBase.h"
#include "editor/MapPosSetter.h"
#include "editor/MapTreeView.h"

TFormMapSetPlace::TFormMapSetPlace(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormMapSetPlace"));
  setWindowTitle(QStringLiteral("場所の設定"));

  MapTreeView = new TFormMapTree(this);
  MapTreeView->setFixedWidth(160);
  MapPosSetter = new TFormMapPosSetter(this);
  MapPosSetter->setObjectName(QStringLiteral("MapPosSetter"));

  auto zoom = [this](const char *name, const QString &caption) {
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
  };
  ButtonZoom1 = zoom("ButtonZoom1", QStringLiteral("1/1"));
  ButtonZoom2 = zoom("ButtonZoom2", QStringLiteral("1/2"));
  ButtonZoom4 = zoom("ButtonZoom4", QStringLiteral("1/4"));
  auto *zoomGroup = new QButtonGroup(this);
  zoomGroup->setExclusive(true);
  for (QToolButton *b : {ButtonZoom1, ButtonZoom2, ButtonZoom4})
    zoomGroup->addButton(b);
  // The buttons map to 32, 16 and 8 pixels per cell.
  connect(ButtonZoom1, &QToolButton::clicked, this, [this] { SetZoom(32); });
  connect(ButtonZoom2, &QToolButton::clicked, this, [this] { SetZoom(16); });
  connect(ButtonZoom4, &QToolButton::clicked, this, [this] { SetZoom(8); });
  ButtonZoom2->setChecked(true);

  LabelPlace = new QLabel(this);
  LabelPlace->setObjectName(QStringLiteral("LabelPlace"));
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
  bottom->addWidget(LabelPlace, 1);
  bottom->addWidget(ButtonOk);
  bottom->addWidget(ButtonCancel);
  auto *top = new QHBoxLayout;
  top->addWidget(MapTreeView);
  top->addWidget(MapPosSetter, 1);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(556, 301);

  // A tree selection updates MapID and the name, and every picker view resize is passed on to the
  // tree view.
  MapTreeView->OnChange = [this] { TreeItemSelected(); };
  connect(MapPosSetter, &TFormMapPosSetter::ViewSizeChanged, this,
          [this](int w, int h) { MapTreeView->SetViewSize(w, h); });
  connect(MapPosSetter, &TFormMapPosSetter::PosChanged, this, [this] { UpdateState(); });
  // A double click accepts only when OK would accept too.
  connect(MapPosSetter, &TFormMapPosSetter::PosDoubleClicked, this, [this] {
    if (MapPosSetter->HasPos() && ButtonOk->isEnabled())
      ButtonOk->click();
  });
  UpdateState();
}

TFormMapSetPlace::~TFormMapSetPlace() = default;

void TFormMapSetPlace::SetTree(TZylMapTree *tree, const TZylMap *editedMap) {
  tree_ = tree;
  editedMap_ = editedMap;
}

void TFormMapSetPlace::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  Prepare();
}

void TFormMapSetPlace::Prepare() {
  // Runs once per showing; done clears prepared_ so the next exec prepares again.
  if (prepared_ || !tree_)
    return;
  prepared_ = true;
  // Kept so done can restore the tree's current map.
  savedCurrentMap_ = tree_->CurrentMap;
  // A positive MapID that is not in the tree is ignored, and the current map stays. A negative one
  // does nothing either.
  const TZylMapTreeItem *wanted = MapID > 0 ? tree_->FindByID(MapID) : nullptr;
  if (wanted) {
    tree_->CurrentMap = MapID;
  } else if (MapID == 0) {
    const TZylMapTreeItem *current = tree_->FindByID(tree_->CurrentMap);
    if (current && current->Type == ttArea)
      tree_->CurrentMap = tree_->MapIDOf(current->ID);
  }
  // The view is placed and the cell framed only for a found map with both coordinates at 0 or
  // above.
  const bool atPlace = wanted && tree_->CurrentMap == MapID && X >= 0 && Y >= 0;
  if (atPlace) {
    // The stored position is the view's top-left corner at 1/1: put the
    // cell near the middle.
    TZylMapTreeItem *item = tree_->FindByID(MapID);
    // For example, cell (10, 5) gives a stored position of (160, 40): five cells to the left and
    // 3.75 cells above the cell's corner at 32 pixels.
    item->ScrollX = X * 32 - 160;
    item->ScrollY = Y * 32 - 120;
  }
  // The picker starts at 1/2 on each showing, matching the checked button, whatever zoom was used
  // before.
  MapPosSetter->SetCellSize(16);
  ButtonZoom2->setChecked(true);
  MapPosSetter->SetMapData(tree_, &map_, &graphic_);

  MapTreeView->SetObjects(tree_, &map_);
  MapTreeView->CachedMap = editedMap_;
  MapTreeView->SetViewSize(MapPosSetter->viewport()->width(), MapPosSetter->viewport()->height());
  MapTreeView->Lock(true);
  MapTreeView->RebuildView();
  // The cell is framed only when the map loaded into map_ really is MapID.
  if (atPlace && map_.ID == MapID)
    MapPosSetter->SetPos(X, Y);
  // A locked tree is disabled and its base painted in the window colour, in both normal and
  // disabled states.
  if (TreeLocked) {
    MapTreeView->setEnabled(false);
    QPalette p = MapTreeView->TreeView()->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    p.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Window));
    MapTreeView->TreeView()->setPalette(p);
  }
  UpdateState();
}

void TFormMapSetPlace::TreeItemSelected() {
  if (!tree_)
    return;
  const TZylMapTreeItem *item = tree_->FindByID(MapTreeView->SelectedID());
  // When areas may not be picked, an area selection counts as its parent item.
  if (item && item->Type == ttArea && !AreasSelectable)
    item = tree_->FindByID(item->Parent);
  // No item, or the root, clears the choice to MapID 0 and an empty name.
  if (item && item->Type != ttRoot) {
    MapID = item->ID;
    mapName_ = item->Name;
  } else {
    MapID = 0;
    mapName_.clear();
  }
  // A lower layer of zero width or height means no map is loaded in map_, and then the chip
  // graphic is cleared instead.
  const bool hasMap = map_.Lower.Width() > 0 && map_.Lower.Height() > 0;
  if (hasMap)
    graphic_.SetChipSet(ZylDataBase().ChipSet().FindItem(map_.TileSetID));
  else
    graphic_.Clear();
  MapPosSetter->SetMap(); // forgets the cell
  UpdateState();
}

void TFormMapSetPlace::UpdateState() {
  const bool hasPos = MapPosSetter->HasPos();
  const QString name = FromSjis(mapName_);
  // For example, map 7 with cell (3, 12) reads "0007:" plus the name plus " (003,012)". The
  // precision pads the numbers with zeros.
  if (MapID > 0 && hasPos)
    LabelPlace->setText(
        QString::asprintf("%.4d:", MapID) + name +
        QString::asprintf(" (%.3d,%.3d)", MapPosSetter->PosX(), MapPosSetter->PosY()));
  else if (MapID > 0)
    LabelPlace->setText(QString::asprintf("%.4d:", MapID) + name);
  else
    LabelPlace->clear();
  // OK needs a chosen cell, unless CellRequired is off, in which case a map alone is enough.
  ButtonOk->setEnabled(hasPos || (!CellRequired && MapID > 0));
}

void TFormMapSetPlace::SetZoom(int cellSize) {
  MapPosSetter->SetCellSize(cellSize);
  ButtonZoom1->setChecked(cellSize == 32);
  ButtonZoom2->setChecked(cellSize == 16);
  ButtonZoom4->setChecked(cellSize == 8);
}

void TFormMapSetPlace::done(int result) {
  if (result == QDialog::Accepted) {
    // An accept while OK is disabled is ignored, and the dialog stays open.
    if (!ButtonOk->isEnabled())
      return;
    // On cancel, X and Y keep their values.
    X = MapPosSetter->PosX();
    Y = MapPosSetter->PosY();
  }
  // Restored for both results, but only if Prepare actually changed it.
  if (tree_ && prepared_)
    tree_->CurrentMap = savedCurrentMap_;
  prepared_ = false;
  TFormZylBase::done(result);
}

bool PickTeleportPlace(const QString &caption, TZylMapTree &tree, const TZylMap *editedMap,
                       int32_t &mapID, int32_t &x, int32_t &y, QWidget *owner) {
  // Opening a place moves its map's stored scroll; the map editor keeps
  // its own view where it was.
  std::vector<std::pair<int32_t, int32_t>> scrolls;
  // Each item's scroll is copied before the dialog can move any of them.
  for (int i = 0; i < tree.Count(); ++i)
    scrolls.emplace_back(tree.ItemAt(i)->ScrollX, tree.ItemAt(i)->ScrollY);
  TFormMapSetPlace picker(owner);
  if (!caption.isEmpty())
    picker.setWindowTitle(caption);
  picker.SetTree(&tree, editedMap);
  picker.MapID = mapID;
  picker.X = x;
  picker.Y = y;
  const bool ok = picker.exec() == QDialog::Accepted;
  // Written back whatever the result. The size bound stops at the items that existed before the
  // dialog opened.
  for (int i = 0; i < tree.Count() && i < static_cast<int>(scrolls.size()); ++i) {
    tree.ItemAt(i)->ScrollX = scrolls[static_cast<size_t>(i)].first;
    tree.ItemAt(i)->ScrollY = scrolls[static_cast<size_t>(i)].second;
  }
  // On cancel, the caller's mapID, x and y are left untouched.
  if (!ok)
    return false;
  mapID = picker.MapID;
  x = picker.X;
  y = picker.Y;
  return true;
}
