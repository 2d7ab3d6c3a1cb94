#pragma once
// The troop page: the members on the 320 x 160 battle field (add, delete,
// arrange, drag, hidden at start), the automatic name, the terrains, the
// editor's backdrop, the battle test, and the battle event pages with their
// start conditions and scripts.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <map>
#include <memory>
#include <vector>

#include "data/database/MonGroupEdit.h"
#include "data/database/ZD_MonGroup.h"
#include "editor/database/DataBaseBase.h"

class TDashBox;
class TMarkListBox;
class TMobileHint;
class TOrvaneSheet;
class TScriptListBox;

// The battle field: paints through the page and hands it the mouse.
class TBattleField : public QWidget {
  Q_OBJECT
public:
  explicit TBattleField(QWidget *parent = nullptr);
  QImage Image;

signals:
  void Pressed(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
  void Moved(QPoint pos, Qt::KeyboardModifiers modifiers);
  void Released(Qt::MouseButton button, QPoint pos);
  void DeletePressed();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};

class TFormEDMonGroup : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDMonGroup(QWidget *parent = nullptr);
  ~TFormEDMonGroup() override;

  TZylMonGroupItem *Record() const { return static_cast<TZylMonGroupItem *>(CurrentRecord()); }
  void SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map) override;
  void RefreshPage() override;
  void DropCurrentRecord() override;

  // Members.
  void AddMember();
  void DeleteMember();
  void DeleteAllMembers();
  void ArrangeMembers();
  void AutoName();
  int SelectedMember() const { return selected_; }
  // The mouse on the field, in field pixels.
  void FieldPress(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers);
  void FieldMove(QPoint pos, Qt::KeyboardModifiers modifiers);
  void FieldRelease(Qt::MouseButton button, QPoint pos);
  bool Dragging() const { return dragging_; }
  // The field as drawn now.
  QImage RenderField();
  // The size of an enemy's graphic as drawn on the field.
  TGraphicSize GraphicSize(int32_t monsterId);

  // Backdrop and terrains.
  void ChangeBackdrop();
  void UseTerrainBackdrop(int row);
  void BattleTest();

  // Battle event pages.
  int SelectedPage() const { return TabControl1->currentIndex(); }
  void SelectPage(int tab);
  void NewPage();
  void CopyPage();
  void PastePage();
  void DeletePage();
  void EditTrigger();

  TOverEdit *OverEdit1;
  QPushButton *ButtonAutoName;
  QListWidget *MonsterList;
  QPushButton *ButtonAdd, *ButtonDelete, *ButtonDeleteAll, *ButtonDress;
  TBattleField *MainArea;
  QPushButton *ButtonChangeBackdrop;
  TMarkListBox *MarkListBox1;
  QPushButton *ButtonBattleTest;
  QTabBar *TabControl1;
  QPushButton *ButtonPageNew, *ButtonPageCopy, *ButtonPagePaste, *ButtonPageDelete;
  TDashBox *DashBox1;
  TScriptListBox *ListBox1;
  TMobileHint *Hint;
  QMenu *MemberMenu;
  QAction *Menu_Hidden;

protected:
  void LoadRecord() override;

private:
  TZylBattleEventPageItem *CurrentPage() const;
  void RebuildTabs(int select);
  // Puts the selected page's script into the list anew.
  void LoadScript();
  void LoadBackdrop();
  void LoadGraphics();
  TMonsterSizeOf SizeOf();
  void Interacting(const std::function<void()> &f);
  void EndCapture();

  std::unique_ptr<TOrvaneSheet> backdrop_;
  // One sheet per enemy shown, by enemy ID (so any number of members).
  std::map<int32_t, std::unique_ptr<TOrvaneSheet>> sheets_;
  int selected_ = -1;
  bool captured_ = false;
  bool dragging_ = false;
  QPoint drag_;
  QPoint pressPos_;
  int rightMember_ = -1;
  bool interacting_ = false;
  bool tabsUpdating_ = false;
  TZylMapTree *tree_ = nullptr;
  TZylMap *map_ = nullptr;
};
