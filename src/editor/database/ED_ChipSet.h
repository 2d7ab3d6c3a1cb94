#pragma once
// The tileset page: name, graphic, and per chip the terrain, passability
// and counter attribute, edited by clicking the cells of two chip grids in
// one of six modes; the sea animation settings with a running preview.
// The rules of the grids are chipset_edit (data/database/ChipSetEdit.h).
#include <QButtonGroup>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/database/ChipSetEdit.h"
#include "data/database/ZD_ChipSet.h"
#include "editor/database/DataBaseBase.h"
#include "widgets/DashBox.h"
#include "widgets/ScrollFrame.h"

class TOrvaneSheet;
class TOrvaneBoard;
class TSelPreview;
class TZylChipSetGraphic;
class TFormEDChipSet;

// One tab's chip grid: shows its rows of the page's board and hands the
// mouse to the page.
class TChipSetGrid : public QWidget {
  Q_OBJECT
public:
  TChipSetGrid(TFormEDChipSet &page, bool upper, QWidget *parent);
  bool Upper() const { return upper_; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  TFormEDChipSet &page_;
  bool upper_;
  // The middle button drags the grid up and down: where it went down, and
  // the scroll position then.
  int scrollFromY_ = -1, scrollFromValue_ = 0;
};

// The two mark pictures (80 × 48, index 0 transparent): digits on the top
// row, ten icons below. Drawn here rather than loaded.
void BuildChipMarkSheet(TOrvaneSheet &sheet, bool highlight);

class TFormEDChipSet : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDChipSet(QWidget *parent = nullptr);
  ~TFormEDChipSet() override;

  TZylChipSetItem *Record() const { return static_cast<TZylChipSetItem *>(CurrentRecord()); }
  void RefreshPage() override;
  void DropCurrentRecord() override;
  // The tab shown when the next page is built (kept for the run; tests reset it).
  static int RememberedTab();
  static void SetRememberedTab(int tab);

  // The edit mode of the active tab.
  chipset_edit::TMode Mode() const;
  bool UpperTab() const;
  // The mouse on the active grid, in its pixels: moves, presses, releases.
  void PointerAt(int x, int y);
  void PressGrid(Qt::MouseButton button, int x, int y);
  void ReleaseGrid();
  // The terrain ID of the selected terrain line; 0 for none.
  int32_t SelectedTerrain() const;

  void ChooseGraphic();
  void SetAllTerrain();
  void RedrawGrid();
  // The board both grids show, and the sea preview.
  const QImage &GridImage() const { return gridImage_; }
  const QImage &PreviewImage() const;
  int PreviewCounter() const { return counter_; }
  void TickPreview();

  // Selectors; tests replace them. false on Cancel.
  std::function<bool(std::string &name)> PickGraphic;
  std::function<bool(int32_t &terrainID)> PickTerrainForAll;

  TOverEdit *OverEdit1;
  TDashBox *DashBox1;
  QTabWidget *PageControl1;
  TScrollFrame *ScrollBox[2];
  TChipSetGrid *Grid[2];
  QToolButton *SpeedButton[6]; // SpeedButton1..6
  QListWidget *ListBox1;
  QPushButton *Button1;
  TSelPreview *SeaPreview;
  QRadioButton *RadioButtonA1, *RadioButtonA2, *RadioButtonB1, *RadioButtonB2;
  QTimer *Timer1;
  QTimer *Timer2;

protected:
  void LoadRecord() override;

private:
  void RedrawCell(int c, int r);
  void UpdateGridImage();
  void ModeClicked();
  void TrackCursor();
  void SeaClicked(int32_t TZylChipSetItem::*field, int32_t value);
  void RepaintPreview();
  void SelectTerrainLine(int32_t terrainID);

  std::unique_ptr<TZylChipSetGraphic> graphic_;
  std::unique_ptr<TOrvaneSheet> marks_, highlight_;
  std::unique_ptr<TOrvaneBoard> board_, preview_;
  QImage gridImage_;
  std::vector<int32_t> terrainIds_;
  int pointerX_ = -1, pointerY_ = -1;
  int rememberedLine_ = -1;
  int counter_ = 0;
  bool dragging_ = false;
};
