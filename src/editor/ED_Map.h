#pragma once
// The map properties dialog, for a new map ("マップの作成") and for an
// existing one ("マップの設定"). It edits copies: the caller reads the
// values back after OK and applies them (data/MapTreeOps).
//
// Every control keeps the stored value it was given until the user
// changes it, so an untouched OK hands back what came in, even values the
// controls cannot show (a map larger than 500, a missing tileset).
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "data/MapTreeOps.h"
#include "data/ZD_MapTree.h"
#include "widgets/ZylBase.h"

class TZylDataBase;
class TDialEdit;
class TOverEdit;
class TDashBox;
class TEncountListBox;

// A group of radio buttons for a setting 0..n-1. A stored value without a
// button stays until a button is clicked.
class TChoiceGroup : public QGroupBox {
  Q_OBJECT
public:
  TChoiceGroup(const QString &caption, const QStringList &choices, QWidget *parent = nullptr);
  void SetStored(int value);
  int Value() const { return value_; }
  QRadioButton *Button(int i) const { return buttons_.value(i); }

signals:
  // The user chose a button.
  void Chosen(int value);

private:
  QList<QRadioButton *> buttons_;
  int value_ = 0;
};

// The panorama preview: the image at 1:1 when it fits, else scaled down
// keeping its proportions, centred; the background alone when disabled or
// without an image.
class TPanoramaPreview : public QFrame {
  Q_OBJECT
public:
  explicit TPanoramaPreview(QWidget *parent = nullptr);
  void SetImage(const QImage &image);
  const QImage &Image() const { return image_; }
  // Where an image of that size lands in a box of that size; empty for an
  // image or box without area.
  static QRect TargetRect(const QSize &image, const QSize &box);

signals:
  void DoubleClicked();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  QImage image_;
};

class TFormEDMap : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDMap(QWidget *parent = nullptr);
  ~TFormEDMap() override;

  // The tilesets and troops listed; the editor's database by default.
  void SetDataBase(const TZylDataBase *db);
  // Before showing: create or change, the map ID, whether the map lies
  // directly under the root, and the values.
  void SetMapValues(bool create, int32_t id, bool topLevel, const TZylMapTreeItem &values,
                    const TZylMapProps &props);
  // After OK.
  void GetMapValues(TZylMapTreeItem &values, TZylMapProps &props) const;

  // Selectors for the panorama, the music and the battle background: each
  // gets the current value and returns true with the new one on OK. Unset,
  // the boxes only show the stored value.
  std::function<bool(std::string &name)> SelectPanorama;
  std::function<bool(TZylMusic &music)> SelectMusic;
  std::function<bool(std::string &name)> SelectBattleBack;

  TOverEdit *EditName;
  QComboBox *ComboChipSet;
  TDialEdit *EditWidth, *EditHeight;
  QComboBox *ComboScrollType;
  TDialEdit *EditEncStep;
  TEncountListBox *ListEncount;
  QCheckBox *CheckPanorama;
  QGroupBox *GroupPanorama, *GroupOption;
  TPanoramaPreview *PanoramaPreview;
  QPushButton *ButtonPanorama;
  QCheckBox *CheckLoopH, *CheckAutoH, *CheckLoopV, *CheckAutoV;
  QLabel *LabelSpeedH, *LabelSpeedV;
  TDialEdit *EditSpeedH, *EditSpeedV;
  TChoiceGroup *GroupMusic, *GroupBattleBack, *GroupTeleport, *GroupEscape, *GroupSave;
  TDashBox *BoxMusic, *BoxBattleBack;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

  // Refreshes what depends on the check boxes and choices.
  void UpdateEnabled();
  void ChoosePanorama();
  void ChooseMusic();
  void ChooseBattleBack();

private:
  void LoadPreview();
  void ShowValues();

  const TZylDataBase *db_;
  TZylMapTreeItem values_{0};
  TZylMapProps props_;
  bool topLevel_ = false;
  bool nameEdited_ = false;
};
