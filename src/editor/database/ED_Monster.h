#pragma once
// The enemy page: graphic with hue, parameters, rewards, options, condition
// and attribute ranks, and the action list (at most 500 actions, edited
// through the action dialog, cut, copied and pasted as format 569).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "data/database/ZD_Monster.h"
#include "editor/database/DataBaseBase.h"

class TMarkListBox;
class TOrvaneSheet;
class TZylRankArray;

// A picture box that shows a QImage centred and reports double clicks.
class TMonsterArea : public QWidget {
  Q_OBJECT
public:
  explicit TMonsterArea(QWidget *parent = nullptr);
  void SetImage(const QImage &image) {
    image_ = image;
    update();
  }
  const QImage &Image() const { return image_; }

signals:
  void DoubleClicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  QImage image_;
};

// Rank and flag rows over a table: row k is the table's k-th record, whose
// entry is the array's entry for that record's ID.
void FillMarkRows(TMarkListBox *list, const TCatalog &table, const TZylRankArray &ranks);
// Writes every row back: the array is resized to the table's last ID first.
void StoreMarkRows(const TMarkListBox *list, const TCatalog &table, TZylRankArray &ranks);

class TFormEDMonster : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDMonster(QWidget *parent = nullptr);
  ~TFormEDMonster() override;

  TZylMonsterItem *Record() const { return static_cast<TZylMonsterItem *>(CurrentRecord()); }
  void RefreshPage() override;

  // The graphic selector (BitBtn1, double click on the preview).
  void ChooseGraphic();
  // The action list commands on the selected row.
  void EditAction();
  void CutAction();
  void CopyAction();
  void PasteAction();
  void DeleteAction();
  // Enables the action menu for the selected row.
  void UpdateActionMenu();
  int ActionRow() const;
  void SelectActionRow(int row);
  const TOrvaneSheet &Graphic() const { return *sheet_; }

  TOverEdit *OverEdit1;
  TMonsterArea *MonsterArea;
  QPushButton *BitBtn1;
  QCheckBox *CheckBox3, *CheckBox4;
  // Max HP, max MP, attack, defense, spirit, agility, experience, gold.
  TDialEdit *DialEdit[8];
  QComboBox *ComboBox1;
  TDialEdit *DialEdit9, *DialEdit10;
  QCheckBox *CheckBox1, *CheckBox2;
  QWidget *LabelDropRate, *LabelCritical;
  TMarkListBox *MarkListBox1, *MarkListBox2;
  QTreeWidget *ListView1;
  QMenu *ActionMenu;
  QAction *Menu_Edit, *Menu_Cut, *Menu_Copy, *Menu_Paste, *Menu_Delete;

protected:
  void LoadRecord() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FillActions(int select);
  void LoadGraphic();

  std::unique_ptr<TOrvaneSheet> sheet_;
};
