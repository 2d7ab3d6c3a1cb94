#pragma once
// The map tree pane: the project's maps and areas under the root (the game
// title). Selecting an item loads its map; the context menus create, set
// up, copy, paste, delete and shift maps and create, set up and delete
// areas; dragging moves a map under another one. The pane keeps the working copies current. Locked,
// the same pane serves as the map chooser of the position pickers.
#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>
#include <functional>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"

class TMapTreeWidget;
class TFormEDMap;
class TFormEDArea;

class TFormMapTree : public QWidget {
  Q_OBJECT
public:
  explicit TFormMapTree(QWidget *parent = nullptr);

  // The tree and the map in memory; owned by the caller.
  void SetObjects(TZylMapTree *tree, TZylMap *map);
  TZylMapTree *Tree() const { return tree_; }
  TZylMap *Map() const { return map_; }
  // Consulted before any file when a map is loaded (a picker passes the
  // editor's map, so it sees unsaved edits).
  const TZylMap *CachedMap = nullptr;
  // Client size of the map view, to centre areas.
  void SetViewSize(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
  }
  bool ShowAreas = true;
  // Raised while the owner is notified after the map properties changed.
  bool PropertiesChanged = false;
  // After every selection change and every change of the tree.
  std::function<void()> OnChange;
  // Counts the loads of the map in memory (selection, paste, shift, close):
  // the owner re-opens the map view only when it moved on, else redraws.
  uint64_t MapLoads = 0;

  // Reads the project's tree file, names the root after the game and shows
  // the tree with the current map selected. Raises when the file is
  // damaged.
  void LoadMapTree();
  void RebuildView();
  // No project: empty tree and view, no map.
  void ClosePane();
  // The map in memory to its working copy, when it has edits.
  void FlushMap();
  // Flush, then commit every working copy and write the tree file.
  void SaveMaps();
  bool HasUnsavedMaps() const;
  // Locked: no drag, no context menu, nothing written back into the tree.
  void Lock(bool locked);
  bool Locked() const { return locked_; }

  // Selects the node of the current map (its map's node when the item has
  // none, else the root), loading it.
  void SelectCurrent();
  // Selects the node of an item; false when it has none.
  bool SelectItem(int32_t id);
  QTreeWidgetItem *NodeOf(int32_t id) const;
  static int32_t IDOf(const QTreeWidgetItem *node);
  // The selected item's ID, -1 when nothing is selected.
  int32_t SelectedID() const;
  QTreeWidget *TreeView() const;

  // The commands of the context menus, on the selected item.
  void CopyMap();
  void PasteMap();
  void DeleteItem();
  void ShiftMap();
  void NewMap();
  void MapProperties();
  void NewArea();
  void AreaProperties();
  // How the property dialogs are run: true on OK. Tests fill them in
  // instead of showing them.
  std::function<bool(TFormEDMap &)> RunMapDialog;
  std::function<bool(TFormEDArea &)> RunAreaDialog;
  // Takes parent, depth, expanded flag and order back from the view.
  void SyncFromView();
  // Dropping: allowed targets, and the move itself.
  bool CanDrop(const QTreeWidgetItem *dragged, const QTreeWidgetItem *target) const;
  void DropOn(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
  // What a drag of the node carries: this pane and the item ID. Drops
  // from anywhere else are refused.
  QMimeData *DragData(const QTreeWidgetItem *node) const;

  // The menu of the selected item's type; nullptr while locked or when
  // nothing is selected.
  QMenu *CurrentMenu() const;
  void UpdateMenuItems();

  QAction *Menu_MapSetting, *Menu_MapNew, *Menu_AreaNew, *Menu_Copy, *Menu_Paste, *Menu_Delete,
      *Menu_Shift, *Menu_AreaSetting;
  QMenu *PopupMenuRoot, *PopupMenuMap, *PopupMenuArea;

private:
  friend class TMapTreeWidget;
  void ItemSelected(QTreeWidgetItem *node);
  void ShowMenu(const QPoint &globalPos);
  QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, int32_t id);
  QTreeWidgetItem *MakeNode(int32_t id) const;
  void Notify();
  // Runs a command, showing what it raises.
  void Run(const std::function<void()> &command);

  TMapTreeWidget *view_;
  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  bool locked_ = false;
  // Set while the view changes under the pane's own hand.
  bool quiet_ = false;
};
