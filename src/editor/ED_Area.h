#pragma once
// The area dialog, for a new area ("エリアの作成") and for an existing one
// ("エリアの設定"): name, rectangle (picked on the map) and encounters. It
// edits copies; the caller reads them back after OK.
#include <QPushButton>
#include <functional>

#include "data/MapTreeOps.h"
#include "widgets/ZylBase.h"

class TZylDataBase;
class TZylMap;
class TZylMapTree;
class TOverEdit;
class TDashBox;
class TEncountListBox;

class TFormEDArea : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDArea(QWidget *parent = nullptr);
  ~TFormEDArea() override;

  void SetDataBase(const TZylDataBase *db);
  // The tree and the map the rectangle is picked on (not owned).
  void SetMapData(TZylMapTree *tree, TZylMap *map);
  void SetAreaValues(bool create, int32_t id, const TZylAreaValues &values);
  // After OK.
  void GetAreaValues(TZylAreaValues &values) const;

  // Opens the rectangle picker; OK there takes its rectangle.
  void PickRect();
  // How a picker is run: tests replace it. Returns true on OK with the
  // rectangle.
  std::function<bool(TZylAreaRect &rect)> RunPicker;

  TOverEdit *EditName;
  TDashBox *BoxRect;
  TEncountListBox *ListEncount;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

private:
  void ShowRect();

  const TZylDataBase *db_;
  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  TZylAreaValues values_;
  bool nameEdited_ = false;
};
