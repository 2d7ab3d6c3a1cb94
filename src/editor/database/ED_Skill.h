#pragma once
// The skill page. The skill's type decides which groups show; the scope
// decides whether the effect groups read as raising or lowering. Hidden
// groups keep their values.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "data/database/ZD_Skill.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/SkillItemShared.h"
#include "widgets/DashBox.h"
#include "widgets/MarkListBox.h"
#include "widgets/Slider.h"

class TFormEDSkill : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDSkill(QWidget *parent = nullptr);

  TZylSkillItem *Record() const { return static_cast<TZylSkillItem *>(CurrentRecord()); }
  void RefreshPage() override;

  // The use message presets: 0 "を唱えた", 1 "を放った", 2 "を使った".
  void ApplyPreset(int preset);
  void ChooseSound();
  void ChooseSwitch();

  // Selectors; tests replace them. false on Cancel. The switch selector
  // also says whether it changed the switch names (also on Cancel).
  std::function<bool(TZylSound &sound)> PickSound;
  std::function<bool(int32_t &id, bool &namesChanged)> PickSwitch;

  TOverEdit *OverEdit1, *OverEdit2, *OverEdit3, *OverEdit4;
  QComboBox *ComboBox1; // type
  TDialEdit *DialEdit1; // MP cost
  QPushButton *Button1, *Button2, *Button3;
  QComboBox *ComboBox2; // scope
  QComboBox *ComboBox3; // failure message
  QComboBox *ComboBox4; // battle animation
  TAnimationPreview *AnimationArea;
  TSlider *Slider1, *Slider2, *Slider3;
  QLabel *LabelSlider1, *LabelSlider2, *LabelSlider3;
  TDialEdit *DialEdit2, *DialEdit3;
  QCheckBox *CheckBox[6]; // CheckBox1..6
  QCheckBox *CheckBox7, *CheckBox8, *CheckBox9;
  TMarkListBox *MarkListBox1; // conditions
  TMarkListBox *MarkListBox2; // attributes
  TDashBox *DashBox1;         // sound
  TDashBox *DashBox2;         // switch
  QCheckBox *CheckBoxS1, *CheckBoxS2;
  QGroupBox *GroupUseMessage, *GroupNormal, *GroupSound, *GroupScene, *GroupSwitch;
  QGroupBox *GroupParams, *GroupConditions, *GroupAttributes;

protected:
  void LoadRecord() override;

private:
  TTableRows conditions_, attributes_;
};
