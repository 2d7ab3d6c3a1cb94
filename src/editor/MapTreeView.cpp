/*
 * Shows a map tree in a QTreeWidget and edits it through context menus, shortcuts and drag and
 * drop. Each view node holds its tree item's ID in Qt::UserRole, and commands go from node to ID
 * to item through FindByID. Selecting a node loads that map into the shared map object. After the
 * view changes, SyncFromView walks it and passes parents, levels and expanded states back to the
 * tree. Commands run inside Run, so an exception becomes an error box, and Notify calls OnChange.
 * quiet_ mutes the selection and expand handlers while the pane edits the view itself, and locked_
 * blocks editing.
 */
#include "editor/MapTreeView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <unordered_map>

#include "core/Clipboard.h"
#include "core/ZylError.h"
#include "data/MapTreeOps.h"
#include "editor/ED_Area.h"
#include "editor/ED_Map.h"
#include "editor/MapShift.h"
#include "project/RuntimeData.h"
#include "widgets/ZylBase.h"

namespace {

// The payload is "<pane address> <item ID>". Dragged checks the address, so only drags started in
// this same pane are taken.
constexpr const char *kDragFormat = "application/x-tavrel-map-tree-item";

// Sets a wait cursor for its scope and restores it on every exit, including an exception passed to
// Run. Copying is deleted so that one cursor is never restored twice.
class TWaitCursor {
public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor &) = delete;
  TWaitCursor &operator=(const TWaitCursor &) = delete;
};

// The pictures of the root, a map and an area, by item type.
QIcon TypeIcon(int type) {
  // Built once, on the first call, and shared by all panes. The index t is drawn as the root when
  // it equals ttRoot, as a map for ttMap, and as an area otherwise.
  static QIcon icons[3];
  if (icons[0].isNull()) {
    for (int t = 0; t < 3; ++t) {
      QPixmap pm(16, 16);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      if (t == ttRoot) {
        p.setBrush(QColor(64, 128, 224));
        p.setPen(QColor(24, 48, 120));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QColor(120, 200, 96));
        p.drawLine(QPointF(4, 6), QPointF(12, 6));
        p.drawLine(QPointF(3, 10), QPointF(11, 10));
      } else if (t == ttMap) {
        p.setBrush(QColor(96, 176, 80));
        p.setPen(QColor(40, 88, 32));
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(QColor(200, 232, 176));
        p.drawLine(QPointF(5.5, 3), QPointF(5.5, 13));
        p.drawLine(QPointF(2, 8.5), QPointF(14, 8.5));
      } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(208, 64, 64), 1.5, Qt::DashLine));
        p.drawRect(QRectF(2, 3, 12, 10));
      }
      p.end();
      icons[t] = QIcon(pm);
    }
  }
  // A type outside 0..2 gets icon 0.
  return icons[type >= 0 && type < 3 ? type : 0];
}

} // namespace

// The tree view: drags and drops its own items by their IDs, and leaves
// the moving to the pane.
class TMapTreeWidget : public QTreeWidget {
public:
  // owner_ is also the Qt parent of the widget.
  explicit TMapTreeWidget(TFormMapTree *owner) : QTreeWidget(owner), owner_(owner) {}

protected:
  QStringList mimeTypes() const override { return {QString::fromLatin1(kDragFormat)}; }
  QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override {
    // Only the first item is used, which fits the view's single selection.
    return items.isEmpty() ? nullptr : owner_->DragData(items.first());
  }

  void startDrag(Qt::DropActions) override {
    QTreeWidgetItem *node = currentItem();
    if (owner_->Locked() || !node)
      return;
    // Our own drag: the base would remove the items after a move.
    auto *drag = new QDrag(this);
    drag->setMimeData(owner_->DragData(node));
    drag->setPixmap(node->icon(0).pixmap(16, 16));
    // The actual move happens in dropEvent through DropOn, so exec's result is not used.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
  }

  // Returns the node for a payload from this pane. It returns null for another format, another
  // pane's address, a payload that is not two fields, a bad number, or an ID no longer in the
  // view.
  QTreeWidgetItem *Dragged(const QMimeData *data) const {
    if (!data || !data->hasFormat(QString::fromLatin1(kDragFormat)))
      return nullptr;
    const QList<QByteArray> parts = data->data(QString::fromLatin1(kDragFormat)).split(' ');
    if (parts.size() != 2 || parts[0] != QByteArray::number(reinterpret_cast<quintptr>(owner_)))
      return nullptr;
    bool ok = false;
    const int32_t id = parts[1].toInt(&ok);
    return ok ? owner_->NodeOf(id) : nullptr;
  }
  // A drop over empty space has a null target, which CanDrop refuses.
  bool Allowed(QDropEvent *e) const {
    return !owner_->Locked() &&
           owner_->CanDrop(Dragged(e->mimeData()), itemAt(e->position().toPoint()));
  }

  void dragEnterEvent(QDragEnterEvent *e) override {
    // Any payload from this pane is accepted on entry; dragMoveEvent then decides at each
    // position.
    if (owner_->Locked() || !Dragged(e->mimeData())) {
      e->ignore();
      return;
    }
    e->setDropAction(Qt::MoveAction);
    e->accept();
  }
  void dragMoveEvent(QDragMoveEvent *e) override {
    QTreeWidget::dragMoveEvent(e); // scrolling near the edges
    if (Allowed(e)) {
      e->setDropAction(Qt::MoveAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  void dropEvent(QDropEvent *e) override {
    QTreeWidgetItem *dragged = Dragged(e->mimeData());
    QTreeWidgetItem *target = itemAt(e->position().toPoint());
    if (!Allowed(e)) {
      e->ignore();
      return;
    }
    e->setDropAction(Qt::MoveAction);
    e->accept();
    // Leaves the view's drag state before DropOn moves nodes around.
    setState(NoState);
    owner_->DropOn(dragged, target);
  }

  void contextMenuEvent(QContextMenuEvent *e) override {
    // The menu key opens it at the view's top-left corner.
    owner_->ShowMenu(e->reason() == QContextMenuEvent::Mouse ? e->globalPos()
                                                             : viewport()->mapToGlobal(QPoint()));
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    // The base runs first so that a click's selection or expand change is in place before the tree
    // is synced.
    QTreeWidget::mouseReleaseEvent(e);
    if (!owner_->Locked() && isEnabled())
      owner_->SyncFromView();
  }

private:
  TFormMapTree *owner_;
};

TFormMapTree::TFormMapTree(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapTreeView"));
  view_ = new TMapTreeWidget(this);
  view_->setObjectName(QStringLiteral("TreeView1"));
  view_->setHeaderHidden(true);
  view_->setColumnCount(1);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setDragEnabled(true);
  view_->setAcceptDrops(true);
  // Drop events arrive at the viewport, so it must accept them as well.
  view_->viewport()->setAcceptDrops(true);
  view_->setDragDropMode(QAbstractItemView::DragDrop);
  view_->setDefaultDropAction(Qt::MoveAction);
  // A drop always makes the dragged node the last child of the node under the cursor, so positions
  // between items have no meaning.
  view_->setDropIndicatorShown(false);
  view_->setContextMenuPolicy(Qt::DefaultContextMenu);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  // Only actions with a key are added to the view, so that their WidgetShortcut works while the
  // view has focus. Every action starts disabled until UpdateMenuItems runs.
  auto action = [this](const char *name, const QString &caption, const QKeySequence &key) {
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      view_->addAction(a);
    }
    a->setEnabled(false);
    return a;
  };
  Menu_MapSetting = action("Menu_MapSetting", QStringLiteral("マップの設定(&R)..."), {});
  Menu_MapNew = action("Menu_MapNew", QStringLiteral("マップの作成(&N)..."), {});
  Menu_AreaNew = action("Menu_AreaNew", QStringLiteral("エリアの作成(&A)..."), {});
  Menu_Copy = action("Menu_Copy", QStringLiteral("コピー(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_Paste =
      action("Menu_Paste", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_Delete = action("Menu_Delete", QStringLiteral("削除(&D)..."), QKeySequence(Qt::Key_Delete));
  Menu_Shift =
      action("Menu_Shift", QStringLiteral("シフト(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_H));
  Menu_AreaSetting = action("Menu_AreaSetting", QStringLiteral("エリアの設定(&R)..."), {});

  PopupMenuRoot = new QMenu(this);
  PopupMenuRoot->setObjectName(QStringLiteral("PopupMenuRoot"));
  PopupMenuRoot->addActions({Menu_MapNew, Menu_Paste});
  PopupMenuMap = new QMenu(this);
  PopupMenuMap->setObjectName(QStringLiteral("PopupMenuMap"));
  PopupMenuMap->addActions({Menu_MapSetting, Menu_MapNew, Menu_AreaNew});
  PopupMenuMap->addSeparator();
  PopupMenuMap->addActions({Menu_Copy, Menu_Paste, Menu_Delete});
  PopupMenuMap->addSeparator();
  PopupMenuMap->addAction(Menu_Shift);
  PopupMenuArea = new QMenu(this);
  PopupMenuArea->setObjectName(QStringLiteral("PopupMenuArea"));
  PopupMenuArea->addActions({Menu_AreaSetting, Menu_Delete});
  // Refreshed before each show, because the selection or the clipboard may have changed.
  for (QMenu *m : {PopupMenuRoot, PopupMenuMap, PopupMenuArea})
    connect(m, &QMenu::aboutToShow, this, [this] { UpdateMenuItems(); });

  connect(Menu_Copy, &QAction::triggered, this, [this] { Run([this] { CopyMap(); }); });
  connect(Menu_Paste, &QAction::triggered, this, [this] { Run([this] { PasteMap(); }); });
  connect(Menu_Delete, &QAction::triggered, this, [this] { Run([this] { DeleteItem(); }); });
  connect(Menu_Shift, &QAction::triggered, this, [this] { Run([this] { ShiftMap(); }); });
  connect(Menu_MapNew, &QAction::triggered, this, [this] { Run([this] { NewMap(); }); });
  connect(Menu_MapSetting, &QAction::triggered, this, [this] { Run([this] { MapProperties(); }); });
  connect(Menu_AreaNew, &QAction::triggered, this, [this] { Run([this] { NewArea(); }); });
  connect(Menu_AreaSetting, &QAction::triggered, this,
          [this] { Run([this] { AreaProperties(); }); });
  // These are replaceable function members, and by default they run the dialog modally. The
  // commands also treat an empty one as a cancel.
  RunMapDialog = [](TFormEDMap &dialog) { return dialog.exec() == QDialog::Accepted; };
  RunAreaDialog = [](TFormEDArea &dialog) { return dialog.exec() == QDialog::Accepted; };

  // A new current item loads its map through ItemSelected.
  connect(view_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem *node, QTreeWidgetItem *) { ItemSelected(node); });
  // Expanding or collapsing is a click on the view as well.
  for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed})
    connect(view_, signal, this, [this](QTreeWidgetItem *) {
      // Changes made by the pane itself under quiet_ are not synced here.
      if (!quiet_ && !locked_ && view_->isEnabled())
        SyncFromView();
    });
}

QTreeWidget *TFormMapTree::TreeView() const {
  return view_;
}

// The caller takes the returned QMimeData, as Qt's mimeData and QDrag::setMimeData expect.
QMimeData *TFormMapTree::DragData(const QTreeWidgetItem *node) const {
  auto *data = new QMimeData;
  data->setData(QString::fromLatin1(kDragFormat),
                QByteArray::number(reinterpret_cast<quintptr>(this)) + ' ' +
                    QByteArray::number(IDOf(node)));
  return data;
}

void TFormMapTree::SetObjects(TZylMapTree *tree, TZylMap *map) {
  tree_ = tree;
  map_ = map;
}

// Only std::exception is caught; anything else passes on.
void TFormMapTree::Run(const std::function<void()> &command) {
  try {
    command();
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
  }
}

void TFormMapTree::Notify() {
  if (OnChange)
    OnChange();
}

// A null node gives -1, which matches no item.
int32_t TFormMapTree::IDOf(const QTreeWidgetItem *node) {
  return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

int32_t TFormMapTree::SelectedID() const {
  return IDOf(view_->currentItem());
}

// Walks every node in order and returns the first with that ID, or null.
QTreeWidgetItem *TFormMapTree::NodeOf(int32_t id) const {
  for (QTreeWidgetItemIterator it(view_); *it; ++it)
    if (IDOf(*it) == id)
      return *it;
  return nullptr;
}

// An ID missing from the tree gets empty text and the map icon.
QTreeWidgetItem *TFormMapTree::MakeNode(int32_t id) const {
  const TZylMapTreeItem *item = tree_->FindByID(id);
  auto *node = new QTreeWidgetItem;
  node->setData(0, Qt::UserRole, id);
  node->setText(0, item ? FromSjis(item->Name) : QString());
  node->setIcon(0, TypeIcon(item ? int{item->Type} : int{ttMap}));
  return node;
}

QTreeWidgetItem *TFormMapTree::AddNode(QTreeWidgetItem *parent, int32_t id) {
  QTreeWidgetItem *node = MakeNode(id);
  if (parent)
    parent->addChild(node);
  else
    view_->addTopLevelItem(node);
  return node;
}

// When the root is missing after a load error, the error becomes the "broken" message. Otherwise
// the original error is rethrown. A notice of partial damage is shown and the load goes on, and
// the root's name is replaced with the game title.
void TFormMapTree::LoadMapTree() {
  const char *broken = "マップツリーデータが壊れています。\nこのプロジェクトは読み込めません。";
  try {
    tree_->LoadTree();
  } catch (const EZylError &) {
    if (!tree_->FindByID(0))
      throw EZylError(broken);
    throw;
  }
  TZylMapTreeItem *root = tree_->FindByID(0);
  if (!root)
    throw EZylError(broken);
  if (tree_->TakeDamageNotice())
    ShowError(QStringLiteral("マップツリーデータが壊れています。読み込めた部分だけを開きます。"),
              this);
  root->Name = GetGameTitle(tree_->ProjectPath);
  RebuildView();
}

// The view is disabled and quiet_ is set, so clearing and filling it trigger neither loading nor
// syncing. Each Children entry is an index into built.Nodes. SelectCurrent then selects a node and
// loads its map.
void TFormMapTree::RebuildView() {
  view_->setEnabled(false);
  quiet_ = true;
  view_->clear();
  const TZylTreeView built = tree_->BuildView(ShowAreas);
  // Built detached and handed to the view in one go: adding items one by
  // one to a shown tree costs time for each.
  std::vector<QTreeWidgetItem *> nodes(built.Nodes.size(), nullptr);
  for (size_t n = 0; n < built.Nodes.size(); ++n)
    nodes[n] = MakeNode(built.Nodes[n].ID);
  for (size_t n = 0; n < built.Nodes.size(); ++n) {
    QList<QTreeWidgetItem *> children;
    children.reserve(static_cast<qsizetype>(built.Nodes[n].Children.size()));
    for (int c : built.Nodes[n].Children)
      children.append(nodes[static_cast<size_t>(c)]);
    if (!children.isEmpty())
      nodes[n]->addChildren(children);
  }
  QList<QTreeWidgetItem *> top;
  for (int n : built.TopLevel)
    top.append(nodes[static_cast<size_t>(n)]);
  view_->addTopLevelItems(top);
  // Expansion is applied only now, because QTreeWidgetItem::setExpanded needs the item to be in a
  // view already.
  for (size_t n = 0; n < nodes.size(); ++n)
    if (built.Nodes[n].Expanded)
      nodes[n]->setExpanded(true);
  quiet_ = false;
  view_->setEnabled(true);
  SelectCurrent();
}

// Tries the current map's ID, then the ID MapIDOf gives for it, then the root 0. If the node is
// already current, setCurrentItem would emit no signal, so ItemSelected is called directly to
// force the load.
void TFormMapTree::SelectCurrent() {
  if (!tree_)
    return;
  QTreeWidgetItem *node = NodeOf(tree_->CurrentMap);
  if (!node)
    node = NodeOf(tree_->MapIDOf(tree_->CurrentMap));
  if (!node)
    node = NodeOf(0);
  if (!node)
    return;
  if (view_->currentItem() == node)
    ItemSelected(node);
  else
    view_->setCurrentItem(node);
  view_->scrollToItem(node);
}

// Returns false when no node has the ID. As in SelectCurrent, an already current node is loaded
// again.
bool TFormMapTree::SelectItem(int32_t id) {
  QTreeWidgetItem *node = NodeOf(id);
  if (!node)
    return false;
  if (view_->currentItem() == node)
    ItemSelected(node);
  else
    view_->setCurrentItem(node);
  view_->scrollToItem(node);
  return true;
}

// The wait cursor's scope closes before any error box, so the box appears with the normal cursor.
// MapLoads counts every load attempt. Menus, syncing and Notify still run after a load that threw,
// because Run caught it.
void TFormMapTree::ItemSelected(QTreeWidgetItem *node) {
  if (!node || quiet_ || !view_->isEnabled() || !tree_ || !map_)
    return;
  Run([&] {
    {
      TWaitCursor wait;
      ++MapLoads;
      SelectTreeItem(*tree_, *map_, IDOf(node), CachedMap, viewWidth_, viewHeight_);
    }
    if (map_->TakeDamageNotice())
      ShowError(QStringLiteral("マップファイル %1 が壊れています。読み込めた部分だけを開きます。\n"
                               "保存すると元のファイルは %1.bak として残ります。")
                    .arg(QString::fromStdString(MapFileName(map_->ID))),
                this);
  });
  UpdateMenuItems();
  if (!locked_)
    SyncFromView();
  Notify();
}

// Empties the view quietly, then the tree and the map. This counts as a load.
void TFormMapTree::ClosePane() {
  quiet_ = true;
  view_->clear();
  quiet_ = false;
  if (tree_)
    tree_->ClearTree();
  if (map_)
    map_->ResetToNoMap();
  ++MapLoads;
  UpdateMenuItems();
  Notify();
}

// Calls the free FlushMap only when both the tree and the map are set.
void TFormMapTree::FlushMap() {
  if (tree_ && map_)
    ::FlushMap(*tree_, *map_);
}

void TFormMapTree::SaveMaps() {
  TWaitCursor wait;
  FlushMap();
  tree_->SaveTree();
}

// Unsaved means either the loaded map is modified or the tree reports changes.
bool TFormMapTree::HasUnsavedMaps() const {
  return (map_ && map_->Modified) || (tree_ && tree_->HasChanges());
}

// Locking stops drags and disables every menu action, since CurrentMenu returns null while locked.
void TFormMapTree::Lock(bool locked) {
  locked_ = locked;
  view_->setDragEnabled(!locked);
  UpdateMenuItems();
}

// Produces the nodes in preorder, with parent -1 for top-level nodes. Children are pushed in
// reverse so they pop in view order. Example: top-level A with children B and C gives A(-1, 0),
// B(A, 1), C(A, 1).
void TFormMapTree::SyncFromView() {
  if (!tree_ || locked_)
    return;
  std::vector<TZylViewNodeState> nodes;
  // Walked with a stack of its own: a deep tree must not run out of ours.
  struct TStep {
    QTreeWidgetItem *node;
    int32_t parentID;
    int level;
  };
  std::vector<TStep> stack;
  for (int i = view_->topLevelItemCount() - 1; i >= 0; --i)
    stack.push_back({view_->topLevelItem(i), -1, 0});
  while (!stack.empty()) {
    const TStep step = stack.back();
    stack.pop_back();
    const int32_t id = IDOf(step.node);
    nodes.push_back({id, step.parentID, step.level, step.node->isExpanded()});
    for (int i = step.node->childCount() - 1; i >= 0; --i)
      stack.push_back({step.node->child(i), id, step.level + 1});
  }
  tree_->SyncFromView(nodes);
}

// Chosen by the selected item's type. It is null when the pane is locked or the selection is not
// in the tree.
QMenu *TFormMapTree::CurrentMenu() const {
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(SelectedID()) : nullptr;
  if (locked_ || !item)
    return nullptr;
  return item->Type == ttRoot ? PopupMenuRoot : item->Type == ttMap ? PopupMenuMap : PopupMenuArea;
}

// Enables exactly the actions in the current menu; Delete belongs to both the map and the area
// menus. Paste also needs a map on the clipboard.
void TFormMapTree::UpdateMenuItems() {
  QMenu *menu = CurrentMenu();
  const auto in = [menu](QAction *a) { return menu && menu->actions().contains(a); };
  for (QAction *a : {Menu_MapSetting, Menu_MapNew, Menu_AreaNew, Menu_AreaSetting, Menu_Copy,
                     Menu_Delete, Menu_Shift})
    a->setEnabled(in(a));
  Menu_Paste->setEnabled(in(Menu_Paste) && ZylClipboard().HasFormat(cfMap));
}

void TFormMapTree::ShowMenu(const QPoint &globalPos) {
  if (QMenu *menu = CurrentMenu()) {
    UpdateMenuItems();
    menu->exec(globalPos);
  }
}

// Copies only when the selected map is the one loaded, because the block is built from map_.
void TFormMapTree::CopyMap() {
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(SelectedID()) : nullptr;
  if (locked_ || !item || item->Type != ttMap || map_->ID != item->ID)
    return;
  ZylClipboard().SetData(cfMap, MakeMapCopyBlock(*item, *map_));
  UpdateMenuItems();
}

// A paste goes under the root or a map, never an area. An ID of 0 from PasteMapBlock means nothing
// was pasted. quiet_ around setExpanded keeps the expand handler from syncing before SelectItem
// loads the new map.
void TFormMapTree::PasteMap() {
  QTreeWidgetItem *parent = view_->currentItem();
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(IDOf(parent)) : nullptr;
  std::vector<uint8_t> block;
  if (locked_ || !item || item->Type == ttArea || !ZylClipboard().GetData(cfMap, block))
    return;
  int32_t id = 0;
  {
    TWaitCursor wait;
    id = PasteMapBlock(*tree_, *map_, item->ID, block);
  }
  if (id == 0)
    return;
  ++MapLoads;
  QTreeWidgetItem *node = AddNode(parent, id);
  // The copy's expanded flag, until the node shows otherwise.
  const bool expanded = tree_->FindByID(id)->Expanded != 0;
  quiet_ = true;
  node->setExpanded(expanded);
  quiet_ = false;
  SelectItem(id);
  Notify();
}

// The root and nodes without a view parent are refused. The parent is made current first, so its
// map loads before the node goes. Deleting quietly keeps the removal from triggering another
// selection.
void TFormMapTree::DeleteItem() {
  QTreeWidgetItem *node = view_->currentItem();
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(IDOf(node)) : nullptr;
  if (locked_ || !item || item->Type == ttRoot || !node->parent())
    return;
  const int32_t id = item->ID;
  if (!AskYesNo(QStringLiteral("「%1」を削除します。\nよろしいですか？").arg(FromSjis(item->Name)),
                this))
    return;
  view_->setCurrentItem(node->parent());
  quiet_ = true;
  delete node; // with its subtree
  quiet_ = false;
  tree_->RemoveItem(id);
  Notify();
}

// Works only on the loaded map. The dialog's Delta goes to ShiftMapWithStarts, and MapLoads goes
// up because the map's contents change.
void TFormMapTree::ShiftMap() {
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(SelectedID()) : nullptr;
  if (locked_ || !item || item->Type != ttMap || map_->ID != item->ID)
    return;
  TFormMapShift dialog(this);
  dialog.SetMapSize(map_->Width, map_->Height);
  if (dialog.exec() != QDialog::Accepted)
    return;
  int dx = 0, dy = 0;
  dialog.Delta(dx, dy);
  ++MapLoads;
  ShiftMapWithStarts(*tree_, *map_, dx, dy);
  Notify();
}

// The loop starts at the target itself, so a drop on the dragged node or its own subtree is
// refused before the tree's own rules apply.
bool TFormMapTree::CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const {
  if (!tree_ || !dragged || !target || locked_)
    return false;
  // The view decides what lies inside the dragged subtree.
  for (const QTreeWidgetItem *p = target; p; p = p->parent())
    if (p == dragged)
      return false;
  return CanDropItem(*tree_, IDOf(dragged), IDOf(target));
}

// Records the expanded state of every node in the dragged subtree and restores it after the move.
// It also restores the current item, then syncs the tree and marks the root.
void TFormMapTree::DropOn(QTreeWidgetItem *dragged, QTreeWidgetItem *target) {
  if (!CanDrop(dragged, target))
    return;
  // Moving takes the nodes out of the view for a moment: keep their
  // expanded states and the selection as they are.
  std::vector<std::pair<QTreeWidgetItem *, bool>> expanded;
  for (std::vector<QTreeWidgetItem *> stack{dragged}; !stack.empty();) {
    QTreeWidgetItem *node = stack.back();
    stack.pop_back();
    expanded.emplace_back(node, node->isExpanded());
    for (int i = 0; i < node->childCount(); ++i)
      stack.push_back(node->child(i));
  }
  QTreeWidgetItem *current = view_->currentItem();
  quiet_ = true;
  QTreeWidgetItem *from = dragged->parent();
  if (from)
    from->removeChild(dragged);
  else
    view_->takeTopLevelItem(view_->indexOfTopLevelItem(dragged));
  target->addChild(dragged);
  for (auto [node, on] : expanded)
    node->setExpanded(on);
  if (current)
    view_->setCurrentItem(current);
  quiet_ = false;
  SyncFromView();
  // Only the order changed; the root's mark makes the tree count as changed.
  if (TZylMapTreeItem *root = tree_->FindByID(0))
    root->Modified = true;
  Notify();
}

// FindFreeMapID returns 0 when no ID is free. A top-level map gets tile set 1, and any other map
// gets the loaded map's TileSetID. The node is made current under quiet_, so UpdateMenuItems and
// SyncFromView are called here in place of ItemSelected.
void TFormMapTree::NewMap() {
  QTreeWidgetItem *parentNode = view_->currentItem();
  const TZylMapTreeItem *parent = tree_ ? tree_->FindByID(IDOf(parentNode)) : nullptr;
  if (locked_ || !map_ || !parent || parent->Type == ttArea)
    return;
  const int32_t id = FindFreeMapID(*tree_);
  if (id == 0)
    return;
  const int32_t parentID = parent->ID;
  const bool topLevel = parent->Type == ttRoot;
  TZylMapTreeItem values(id);
  TZylMapProps props;
  NewMapValues(id, topLevel, topLevel ? 1 : map_->TileSetID, values, props);
  TFormEDMap dialog(this);
  dialog.SetMapValues(true, id, topLevel, values, props);
  if (!RunMapDialog || !RunMapDialog(dialog))
    return;
  dialog.GetMapValues(values, props);
  {
    TWaitCursor wait;
    if (!CreateMap(*tree_, *map_, parentID, id, values, props))
      return;
  }
  // The new map is already the one in memory, with the dialog's values:
  // selecting its node needs no loading.
  QTreeWidgetItem *node = AddNode(parentNode, id);
  quiet_ = true;
  view_->setCurrentItem(node);
  quiet_ = false;
  view_->scrollToItem(node);
  UpdateMenuItems();
  SyncFromView();
  Notify();
}

// A map counts as top level when its parent is missing or is the root. PropertiesChanged is true
// only during Notify, so the OnChange handler can tell a property change from other changes.
void TFormMapTree::MapProperties() {
  QTreeWidgetItem *node = view_->currentItem();
  TZylMapTreeItem *item = tree_ ? tree_->FindByID(IDOf(node)) : nullptr;
  if (locked_ || !map_ || !item || item->Type != ttMap || map_->ID != item->ID)
    return;
  TZylMapTreeItem values(item->ID);
  MapItemValues(*item, values);
  TZylMapProps props = MapPropsOf(*map_);
  const TZylMapTreeItem *parent = tree_->FindByID(item->Parent);
  const bool topLevel = !parent || parent->Type == ttRoot;
  TFormEDMap dialog(this);
  dialog.SetMapValues(false, item->ID, topLevel, values, props);
  if (!RunMapDialog || !RunMapDialog(dialog))
    return;
  dialog.GetMapValues(values, props);
  {
    TWaitCursor wait;
    ChangeMapProperties(*tree_, *map_, item->ID, values, props);
  }
  node->setText(0, FromSjis(item->Name));
  PropertiesChanged = true;
  Notify();
  PropertiesChanged = false;
}

// The new area's node goes under its map's node, which is expanded to show it. SelectItem then
// loads the area.
void TFormMapTree::NewArea() {
  QTreeWidgetItem *mapNode = view_->currentItem();
  const TZylMapTreeItem *item = tree_ ? tree_->FindByID(IDOf(mapNode)) : nullptr;
  if (locked_ || !map_ || !item || item->Type != ttMap || map_->ID != item->ID)
    return;
  const int32_t id = FindFreeMapID(*tree_);
  if (id == 0)
    return;
  const int32_t mapID = item->ID;
  TZylAreaValues values;
  NewAreaValues(id, *map_, values);
  TFormEDArea dialog(this);
  dialog.SetMapData(tree_, map_);
  dialog.SetAreaValues(true, id, values);
  if (!RunAreaDialog || !RunAreaDialog(dialog))
    return;
  dialog.GetAreaValues(values);
  if (!CreateArea(*tree_, *map_, mapID, id, values))
    return;
  AddNode(mapNode, id);
  mapNode->setExpanded(true);
  SelectItem(id);
}

// Only the area item's values are changed; afterwards its node's caption is refreshed from the new
// name.
void TFormMapTree::AreaProperties() {
  QTreeWidgetItem *node = view_->currentItem();
  TZylMapTreeItem *item = tree_ ? tree_->FindByID(IDOf(node)) : nullptr;
  if (locked_ || !map_ || !item || item->Type != ttArea)
    return;
  TZylAreaValues values;
  AreaItemValues(*item, values);
  TFormEDArea dialog(this);
  dialog.SetMapData(tree_, map_);
  dialog.SetAreaValues(false, item->ID, values);
  if (!RunAreaDialog || !RunAreaDialog(dialog))
    return;
  dialog.GetAreaValues(values);
  ChangeAreaProperties(*item, values);
  node->setText(0, FromSjis(item->Name));
  Notify();
}
