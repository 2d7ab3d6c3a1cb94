#pragma once
// The actor page: names, graphics with their walking and face previews,
// levels, options, the six small parameter graphs, the experience values,
// starting equipment (with the two-handed rule), the unarmed animation,
// learned skills and the condition and attribute ranks. Its dialogs are
// the parameter curve editor (ED_Player2), the curve generator
// (ED_Player3), the learned-skill dialog (ED_Player4) and the experience
// dialog (ED_Player5).
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "data/database/ZD_Player.h"
#include "editor/database/DataBaseBase.h"

class TMarkListBox;
class TScrollFrame;
class TOrvaneSheet;

// A 24 x 32 frame of a 72 x 128 character block, doubled to 48 x 64 at
// (x, 0) on a picture of the given size filled with the sheet's colour 0.
QImage CharFramePicture(TOrvaneSheet &block, int width, int height, int x, int column, int row,
                        bool translucent);
// A picture that paints an image at an offset.
class TPicturePane : public QWidget {
  Q_OBJECT
public:
  TPicturePane(int width, int height, QPoint offset, QWidget *parent = nullptr);
  void SetImage(const QImage &image);
  const QImage &Image() const { return image_; }

signals:
  void DoubleClicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  QImage image_;
  QPoint offset_;
};

// One small parameter graph.
class TParamGraph : public QWidget {
  Q_OBJECT
public:
  TParamGraph(int param, QWidget *parent = nullptr);
  int Param() const { return param_; }
  // The text after "Now:" as painted.
  QString NowText() const;
  std::function<const TZylPlayerItem *()> Actor;

signals:
  void Open(int param);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  int param_;
};

class TFormEDPlayer : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDPlayer(QWidget *parent = nullptr);
  ~TFormEDPlayer() override;

  TZylPlayerItem *Record() const { return static_cast<TZylPlayerItem *>(CurrentRecord()); }
  void RefreshPage() override;

  // The commands behind the buttons and lists (tests call them too).
  void ChooseCharSet();
  void ChooseFaceSet();
  void OpenParameter(int param);
  void OpenExperience();
  void EditLearning();
  void DeleteLearningEntry();
  // The item IDs the equipment combo box of a slot lists ("(none)" = 0).
  const std::vector<int32_t> &EquipList(int slot) const { return equip_[slot]; }
  int Tick() const { return tick_; }

  TOverEdit *OverEdit1;
  TOverEdit *OverEdit2;
  TScrollFrame *ScrollFrame1;
  TPicturePane *WalkPreview;
  QPushButton *Button1;
  QCheckBox *CheckBox1;
  TScrollFrame *ScrollFrame2;
  TPicturePane *FacePreview;
  QPushButton *Button2;
  TDialEdit *DialEdit1;
  TDialEdit *DialEdit2;
  QCheckBox *CheckBox2;
  TDialEdit *DialEdit3;
  QLabel *LabelRate;
  QCheckBox *CheckBox3;
  QCheckBox *CheckBox4;
  QCheckBox *CheckBox5;
  QCheckBox *CheckBox6;
  TParamGraph *Parameter[TZylPlayerItem::kParamCount];
  QLabel *Panel2;
  QPushButton *Button3;
  QLabel *LabelEquip[TZylPlayerItem::kEquipSlots];
  QComboBox *ComboEquip[TZylPlayerItem::kEquipSlots]; // ComboBox1..5
  QComboBox *ComboBox6;
  QTreeWidget *ListView1;
  QMenu *LearningMenu;
  QAction *Menu_LearningEdit;
  QAction *Menu_LearningDelete;
  QCheckBox *CheckBox7;
  TOverEdit *OverEdit3;
  TMarkListBox *MarkListBox1;
  TMarkListBox *MarkListBox2;
  QTimer *PreviewTimer;

protected:
  void LoadRecord() override;

private:
  void UpdateLevelBounds();
  void BuildEquipLists();
  void ShowEquip(int slot);
  void EquipChosen(int slot, int index);
  void FillLearning(int select = -1);
  void UpdateLearningMenu();
  void LoadGraphics();
  void DrawWalk();
  void RanksClicked(TMarkListBox *list, bool conditions);

  std::array<std::vector<int32_t>, TZylPlayerItem::kEquipSlots> equip_;
  std::vector<int32_t> animations_;
  std::unique_ptr<TOrvaneSheet> walk_;
  std::unique_ptr<TOrvaneSheet> face_;
  int tick_ = 0;
};
