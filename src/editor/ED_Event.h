#pragma once
// The event editor: one map event, page by page, over a private working
// copy (TEventEditModel). Nothing reaches the map except through OnApply,
// which OK and Apply run. A selector that renamed a switch or variable
// sets the database-changed flag: OK saves the database, Cancel puts the
// switch and variable tables back as they were when the window opened.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <vector>

#include "data/EventEdit.h"
#include "graphics/OrvaneSheet.h"
#include "widgets/ZylBase.h"

class TDashBox;
class TDialEdit;
class TMenuButton;
class TOverEdit;
class TScriptListBox;
class TScrollFrame;
class TZylChipSetGraphic;
class TZylMap;
class TZylMapTree;

// The 56 x 64 graphic preview; a double click asks for the selector.
class TEventGraphicView : public QWidget {
  Q_OBJECT
public:
  explicit TEventGraphicView(QWidget *parent = nullptr);
  void SetImage(const QImage &image);
  const QImage &Image() const { return image_; }
signals:
  void DoubleClicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  QImage image_;
};

class TFormEDEvent : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDEvent(QWidget *parent = nullptr);
  ~TFormEDEvent() override;

  // The context the caller sets before showing: the tree and the map for
  // names and command dialogs, the map's tileset graphic for tile pages
  // (may be null), the event's ID for the caption.
  void SetContext(TZylMapTree *tree, TZylMap *map, TZylChipSetGraphic *tiles, int32_t eventId);
  int32_t EventId() const { return eventId_; }
  // The working copy; the caller fills it (Model().Open) before showing.
  TEventEditModel &Model() { return model_; }
  // Run by OK and Apply with the window; copies the working event into
  // the map.
  std::function<void(TFormEDEvent &)> OnApply;
  bool DataBaseChanged() const { return dbChanged_; }

  // Showing: caption, name, tabs, every control. Showing the window does
  // it once; tests may call it first.
  void Prepare();
  void RefreshAll();
  // The user's operations, also reached by buttons, keys and the mouse.
  void SelectPage(int index);
  void ChooseGraphic();
  void EditMoveRoute();
  void ChooseSwitch(bool second);
  void ChooseVariable();
  void Apply();
  // One step of the preview animation.
  void PreviewTick();

  TOverEdit *OverEdit1;
  QPushButton *ButtonPageNew, *ButtonPageCopy, *ButtonPagePaste, *ButtonPageDelete;
  QTabBar *TabControl;
  QCheckBox *CheckBoxAA, *CheckBoxAB, *CheckBoxAC, *CheckBoxAD, *CheckBoxAE, *CheckBoxAF;
  TDashBox *DashBoxAA, *DashBoxAB, *DashBoxAC;
  TDialEdit *DialEditAC, *DialEditAF1, *DialEditAF2;
  QComboBox *ComboBoxAD, *ComboBoxAE;
  TScrollFrame *ScrollFrameB;
  TEventGraphicView *PreviewB;
  QCheckBox *CheckBoxB;
  QPushButton *ButtonB;
  QComboBox *ComboBoxC1, *ComboBoxC2;
  QLabel *LabelC2;
  QPushButton *ButtonC;
  QComboBox *ComboBoxD, *ComboBoxE;
  QCheckBox *CheckBoxE;
  QComboBox *ComboBoxF, *ComboBoxG;
  TScriptListBox *ListBox1;
  TMenuButton *MenuButtonMusic;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonApply, *ButtonHelp;
  QAction *Action_PgUp, *Action_PgDn, *Action_CtrlTab, *Action_ShiftCtrlTab;
  QTimer *Timer1;

  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;
  // A wheel turn nothing else took scrolls the script.
  void wheelEvent(QWheelEvent *event) override;

private:
  void BuildConditionGroup(QGroupBox *group);
  void BuildPageGroups(QWidget *pagePanel);
  void RebuildTabs();
  void RefreshPageButtons();
  void RefreshCondition();
  void RefreshPageSettings();
  void RefreshScript();
  void LoadSheet();
  void PaintPreview();
  void ConditionClicked();
  void StoreTimer();
  void Modified();
  // A selector changed the database: names everywhere may differ.
  void DataBaseTouched();
  // Saves the database when a selector changed it; false (with the error
  // shown) when the file could not be written.
  bool SaveDataBase();
  void TakeSnapshot();
  void RestoreSnapshot();

  TEventEditModel model_;
  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
  TZylChipSetGraphic *tiles_ = nullptr;
  int32_t eventId_ = 0;
  TOrvaneSheet sheet_;
  bool dbChanged_ = false;
  bool nameChanged_ = false;
  bool refreshing_ = false;
  bool prepared_ = false;
  // The switch and variable tables as the database file has them (taken
  // at open and after each save).
  std::vector<uint8_t> switchSnapshot_, variableSnapshot_;
  // Item and actor IDs by combo row (tables may have gaps).
  std::vector<int32_t> itemIds_, actorIds_;
};
