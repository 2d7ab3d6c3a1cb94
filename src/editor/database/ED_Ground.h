#pragma once
// The terrain page: name, damage, encounter rate, battle background,
// vehicle rules and how characters show on the terrain.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <string>

#include "data/database/ZD_Ground.h"
#include "editor/database/DataBaseBase.h"
#include "widgets/ScrollFrame.h"

class TOrvaneSheet;
class TSelPreview;

class TFormEDGround : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDGround(QWidget *parent = nullptr);
  ~TFormEDGround() override;

  TZylGroundItem *Record() const { return static_cast<TZylGroundItem *>(CurrentRecord()); }

  // "設定..." and a double click on the preview.
  void ChooseBackdrop();
  // Opens the backdrop selector on a name; false on Cancel. Tests replace it.
  std::function<bool(std::string &name)> PickBackdrop;

  TOverEdit *OverEdit1;
  TDialEdit *DialEdit1;
  TDialEdit *DialEdit2;
  TScrollFrame *ScrollFrame1;
  TSelPreview *Preview;
  QPushButton *BitBtn1;
  QCheckBox *CheckBox[4];
  QRadioButton *RadioButton[4];

protected:
  void LoadRecord() override;

private:
  void LoadPreview();
  std::unique_ptr<TOrvaneSheet> sheet_;
};
