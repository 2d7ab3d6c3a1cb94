#pragma once
// "エリア位置": picks an area's rectangle by dragging on its map. The tree
// item's stored scroll position is the same after closing as before.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "data/MapEditUtils.h"
#include "graphics/GR_ChipSet.h"
#include "widgets/ZylBase.h"

class TZylMap;
class TZylMapTree;
class TFormAreaMaker;

class TFormMapSetArea : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormMapSetArea(QWidget *parent = nullptr);
  ~TFormMapSetArea() override;

  // The tree and the map shown (not owned); the rectangle to start with.
  void SetMapData(TZylMapTree *tree, TZylMap *map);
  void SetRect(const TCellRect &rect);
  TCellRect Rect() const;

  TFormAreaMaker *AreaMaker;
  QToolButton *ButtonZoom1, *ButtonZoom2, *ButtonZoom4;
  QLabel *LabelArea;
  QPushButton *ButtonOk, *ButtonCancel;

  void SetZoom(int cellSize);
  // Opens the view on the map; showing the dialog does it once.
  void Prepare();
  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void UpdateState();

  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  TZylChipSetGraphic graphic_;
  int32_t savedItem_ = -1;
  int32_t savedX_ = 0, savedY_ = 0;
  bool prepared_ = false;
};
