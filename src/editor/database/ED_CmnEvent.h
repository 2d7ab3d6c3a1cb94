#pragma once
// The common event page: trigger, condition switch, name and script.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <memory>

#include "data/database/ZD_CmnEvent.h"
#include "editor/database/DataBaseBase.h"

class TDashBox;
class TSmartListBox;
class TEventScriptConverter;

class TFormEDCommonEvent : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDCommonEvent(QWidget *parent = nullptr);
  ~TFormEDCommonEvent() override;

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
  // The script as rendered lines (read-only here).
  TSmartListBox *ListBox1;

private:
  void RenderScript();
  std::unique_ptr<TEventScriptConverter> converter_;
};
