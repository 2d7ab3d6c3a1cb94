#pragma once
// The common event page: trigger, condition switch, name and script.
#include "data/database/ZD_CmnEvent.h"
#include "editor/database/DataBaseBase.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

class TDashBox;
class TScriptListBox;

class TFormEDCommonEvent : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDCommonEvent(QWidget *parent = nullptr);

  TZylCommonEventItem *Record() const {
    return static_cast<TZylCommonEventItem *>(CurrentRecord());
  }
  void SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map) override;
  void RefreshPage() override;
  void DropCurrentRecord() override;
  // Opens the switch selector for the condition switch.
  void ChooseSwitch();

  // The trigger choices, in list order.
  static constexpr uint8_t kTriggers[3] = {ctCalled, ctAuto, ctParallel};

  QGroupBox *GroupBox1;
  TOverEdit *OverEdit1;
  QGroupBox *GroupBox2;
  QComboBox *ComboBox1;
  QGroupBox *GroupBox3;
  QCheckBox *CheckBox1;
  TDashBox *DashBox1;
  QGroupBox *GroupBox4;
  // The script, edited in place: every change goes to the record at once.
  TScriptListBox *ListBox1;

protected:
  void LoadRecord() override;

private:
  // Hands the current record's script to the list (cursor and selection
  // start over).
  void LoadScript();
};
