#pragma once
// The battle animation page: name, graphic, scope and base line, the
// timings, the frames, and a drawing area where the cells of the selected
// frame are placed, dragged and edited over a darkened target enemy.
//
// Every edit goes through Changed, which marks the animation changed
// first: an unchanged animation is saved from its encoded copy, so an edit
// that skipped the mark would be lost on the next save.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <memory>

#include "data/database/ZD_Animation.h"
#include "editor/database/DataBaseBase.h"
#include "graphics/GR_Animation.h"
#include "widgets/DashBox.h"

class TFormEDAnimation;
class TMobileHint;

// The 320 × 160 window on the 960 × 800 canvas of cells.
class TAnimationArea : public QWidget {
  Q_OBJECT
public:
  TAnimationArea(TFormEDAnimation &page, QWidget *parent);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  TFormEDAnimation &page_;
};

// The 25 patterns of the graphic side by side.
class TAnimationPatternArea : public QWidget {
  Q_OBJECT
public:
  TAnimationPatternArea(TFormEDAnimation &page, QWidget *parent);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  TFormEDAnimation &page_;
};

class TFormEDAnimation : public TFormDataBaseBase {
  Q_OBJECT
public:
  static constexpr int kAreaWidth = 320;
  static constexpr int kAreaHeight = 160;
  static constexpr int kPatternCount = 25;

  explicit TFormEDAnimation(QWidget *parent = nullptr);
  ~TFormEDAnimation() override;

  TZylAnimationItem *Record() const { return static_cast<TZylAnimationItem *>(CurrentRecord()); }

  void Changed() override;
  void RefreshPage() override;
  void DropCurrentRecord() override;

  // Page state.
  int SelectedFrame() const; // position, or -1
  void SelectFrame(int pos);
  int SelectedPattern() const { return pattern_; }
  void SelectPattern(int pattern);
  int SelectedCell() const { return cell_; }
  void SelectCell(int index);
  // Where cell offsets are measured from, in area coordinates.
  QPoint BasePoint() const;
  // The height the base line works with: the target graphic's, or 0 when
  // there is none.
  int TargetHeight() const;
  int GridStep() const;
  QPoint PastePoint() const { return pastePoint_; }
  void SetPastePoint(QPoint p) { pastePoint_ = p; }

  // Frame commands (the frame list's menu).
  void FrameCopy();
  void FramePaste();
  void FrameClear();
  void FrameCut();
  void FrameInsert();
  void FrameDelete();
  // Cell commands (the cell menu).
  void CellProperties();
  void CellCut();
  void CellCopy();
  void CellPaste();
  void CellDelete();
  void CellRaise();
  void CellLower();
  void CellMove(int dx, int dy, bool allCells);
  // Timing commands (the timing list's menu); row is a list row.
  void TimingEdit(int row);
  void TimingCut(int row);
  void TimingCopy(int row);
  void TimingPaste(int row);
  void TimingDelete(int row);
  // The buttons.
  void SelectGraphic();
  void ChangeFrameCount();
  void CopyPreviousFrame();
  void OpenFrameTool();
  void OpenComplement();
  void OpenManyCell();
  void Play();
  void ChangeScope(int scope);
  void ChangeVerticalBase(int base);

  // Enables the menus' items for the current state (as opening them does).
  void PrepareFrameMenu();
  void PrepareCellMenu();
  void PrepareTimingMenu();

  // The drawing area's picture as it is painted now.
  QImage AreaImage();
  QImage PatternImage();

  TOverEdit *OverEdit1;
  TDashBox *DashBox1;
  QComboBox *ComboBox1;
  TDashBox *DashBox2;
  QListWidget *ListBox1;
  QPushButton *SpeedButton1;
  QPushButton *SpeedButton2;
  QTreeWidget *ListView1;
  QComboBox *ComboBox2;
  QComboBox *ComboBox3;
  QCheckBox *CheckBox1;
  TAnimationArea *AnimationArea;
  QScrollBar *ScrollX;
  QScrollBar *ScrollY;
  TAnimationPatternArea *PatternArea;
  QScrollBar *PatternScroll;
  QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;

  QMenu *FrameMenu;
  QAction *Menu_FrameCopy, *Menu_FramePaste, *Menu_FrameClear, *Menu_FrameCut, *Menu_FrameInsert,
      *Menu_FrameDelete;
  QMenu *CellMenu;
  QAction *Menu_CellProperty, *Menu_CellCut, *Menu_CellCopy, *Menu_CellPaste, *Menu_CellDelete,
      *Menu_CellRaise, *Menu_CellLower;
  QMenu *TimingMenu;
  QAction *Menu_TimingEdit, *Menu_TimingCut, *Menu_TimingCopy, *Menu_TimingPaste,
      *Menu_TimingDelete;

protected:
  void LoadRecord() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  friend class TAnimationArea;
  friend class TAnimationPatternArea;

  TZylAnimationPatternItem *CurrentFrame() const;
  TZylAnimationCellItem *CurrentCell() const;
  void RebuildFrameList();
  void RebuildTimings(int selectRow);
  void LoadGraphics();
  void LoadTarget();
  void FillTargetChoice();
  void RedrawPatterns();
  QRect CellRect(const TZylAnimationCellItem &cell) const;
  int HitTest(QPoint p, bool reachBelow) const;
  bool WithinReach(QPoint p) const;
  void DrawArea(TOrvaneBoard &board, QImage &out);
  void BuildMarkers();

  // Drawing area mouse handling.
  void AreaPress(QMouseEvent *event);
  void AreaMove(QPoint p, Qt::KeyboardModifiers mods);
  void AreaRelease(QMouseEvent *event);
  void AreaKey(QKeyEvent *event);
  void EndCapture();

  TZylAnimationGraphic graphic_;
  TOrvaneSheet target_;
  std::string targetKey_;
  bool hasTarget_ = false;
  std::unique_ptr<TOrvaneBoard> areaBoard_, patternBoard_;
  QImage markers_;
  int pattern_ = 0;
  int cell_ = -1;
  QPoint pastePoint_;
  bool ignorePress_ = false;
  bool captured_ = false;
  bool dragging_ = false;
  bool rightPress_ = false;
  bool scrolling_ = false;
  QPoint scrollFrom_;
  QPoint dragPos_;
  TZylAnimationCell undo_;
  TMobileHint *hint_ = nullptr;
  QImage playImage_; // the picture shown while playing
};
