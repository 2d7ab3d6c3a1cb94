#pragma once
// The place picker: a map tree beside a map view, for commands that name a
// map and a cell. The caller sets the caption, the tree, MapID, X, Y and
// the options, runs it and reads MapID, X and Y back after OK. The tree's
// current map is the same after closing as before opening.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/ZD_Map.h"
#include "graphics/GR_ChipSet.h"
#include "widgets/ZylBase.h"

class TZylMapTree;
class TFormMapTree;
class TFormMapPosSetter;

class TFormMapSetPlace : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormMapSetPlace(QWidget *parent = nullptr);
  ~TFormMapSetPlace() override;

  // The tree (not owned) and the map being edited, whose unsaved edits the
  // picker shows instead of the files (may be null).
  void SetTree(TZylMapTree *tree, const TZylMap *editedMap = nullptr);

  // In: the place to show; out after OK: the place chosen. MapID 0 and
  // X, Y -1 mean none.
  int32_t MapID = 0;
  int32_t X = -1;
  int32_t Y = -1;
  // Areas count as places of their own instead of their map.
  bool AreasSelectable = false;
  // OK needs a cell, not only a map.
  bool CellRequired = true;
  // The map cannot be changed, only the cell.
  bool TreeLocked = false;

  TFormMapTree *MapTreeView;
  TFormMapPosSetter *MapPosSetter;
  QToolButton *ButtonZoom1, *ButtonZoom2, *ButtonZoom4;
  QLabel *LabelPlace;
  QPushButton *ButtonOk, *ButtonCancel;

  // Opens the picker on MapID, X, Y; showing the dialog does it once.
  void Prepare();
  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void TreeItemSelected();
  void UpdateState();
  void SetZoom(int cellSize);

  TZylMapTree *tree_ = nullptr;
  const TZylMap *editedMap_ = nullptr;
  // The map shown, loaded by the picker's own tree.
  TZylMap map_;
  TZylChipSetGraphic graphic_;
  std::string mapName_;
  int32_t savedCurrentMap_ = 0;
  bool prepared_ = false;
};

// The picker as the teleport command runs it: captioned caption, opened on
// mapID, x, y (a map not in the tree opens with no cell); the tree items'
// stored scroll positions are put back afterwards. True on OK, with the
// chosen place in mapID, x, y.
bool PickTeleportPlace(const QString &caption, TZylMapTree &tree, const TZylMap *editedMap,
                       int32_t &mapID, int32_t &x, int32_t &y, QWidget *owner);
