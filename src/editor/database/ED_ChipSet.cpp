/*
 * The tileset page. At startup it paints digit and icon glyphs into two palettized sheets, one
 * normal and one highlighted. Two TChipSetGrid widgets, one per tab, display the page's
 * gridImage_. The page draws each cell into board_ (the chip first, then the marks from
 * CellMarks), then copies board_ into that image. Grid mouse events go to PressGrid, PointerAt and
 * ReleaseGrid, which edit the record through chipset_edit's Press and DragTerrain. Timer1 polls
 * the cursor every 100 ms and Timer2 advances the sea preview every 200 ms. The chosen tab is kept
 * in a static across page instances.
 */
#include "editor/database/ED_ChipSet.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/ED_ChipSet2.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/OrvaneSheet.h"
#include "project/forms/SelChipSet.h"
#include "project/forms/SelMaterialBase.h"

using namespace chipset_edit;

namespace {

// Process-wide: the destructor writes it and the constructor reads it.
int &RememberedTabValue() {
  static int tab = 0;
  return tab;
}

// Digits as 3 × 5 pixel rows, drawn twice the size.
const char *const kDigits[10][5] = {
    {"111", "101", "101", "101", "111"}, {"010", "110", "010", "010", "111"},
    {"111", "001", "111", "100", "111"}, {"111", "001", "111", "001", "111"},
    {"101", "101", "111", "001", "001"}, {"111", "100", "111", "001", "111"},
    {"111", "100", "111", "101", "111"}, {"111", "001", "001", "001", "001"},
    {"111", "101", "111", "101", "111"}, {"111", "101", "111", "001", "111"},
};

// Draws icon number icon in white inside a 16×16 cell whose top-left corner is (x, y). Outlines
// use a 2-pixel pen, and filled shapes go through poly. Each case draws one shape, and
// save/restore undoes poly's pen and brush changes. An unknown number draws a 2×2 dot.
void DrawIcon(QPainter &p, int icon, int x, int y) {
  const QColor ink = Qt::white;
  p.save();
  p.translate(x, y);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 2));
  auto poly = [&](std::initializer_list<QPoint> points) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygon(QList<QPoint>(points)));
  };
  switch (icon) {
  case iconPassable:
    p.drawEllipse(QRect(3, 3, 9, 9));
    break;
  case iconBlocked:
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
    break;
  case iconStar:
    poly({{8, 2}, {10, 6}, {14, 6}, {11, 9}, {12, 13}, {8, 11}, {4, 13}, {5, 9}, {2, 6}, {6, 6}});
    break;
  case iconSquare:
    p.drawRect(QRect(4, 4, 8, 8));
    break;
  case iconCounter:
    poly({{8, 2}, {14, 8}, {8, 14}, {2, 8}});
    break;
  case iconDown:
    poly({{3, 6}, {13, 6}, {8, 12}});
    break;
  case iconLeft:
    poly({{10, 3}, {10, 13}, {4, 8}});
    break;
  case iconRight:
    poly({{6, 3}, {6, 13}, {12, 8}});
    break;
  case iconUp:
    poly({{3, 10}, {13, 10}, {8, 4}});
    break;
  default:
    p.fillRect(QRect(7, 7, 2, 2), ink);
    break;
  }
  p.restore();
}

} // namespace

// Builds an 80×48 sheet. The top 16 rows hold ten digits, each 8 wide with doubled pixels: digit
// d, column col lands at x = 8d + 1 + 2col, y = 3 + 2row, so digit 3's top-left pixel is at (25,
// 3). Below that, icon k sits at (16*(k%5), 16 + 16*(k/5)), so icon 7 is at (32, 32).
void BuildChipMarkSheet(TOrvaneSheet &sheet, bool highlight) {
  QImage image(80, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    for (int d = 0; d < 10; ++d)
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (kDigits[d][row][col] == '1')
            p.fillRect(8 * d + 1 + 2 * col, 3 + 2 * row, 2, 2, Qt::white);
    for (int k = 0; k < 10; ++k)
      DrawIcon(p, k, 16 * (k % 5), 16 + 16 * (k / 5));
  }
  // Index 1 is the shape, 2 its outline, 0 the transparent rest.
  sheet.SetSize(80, 48);
  // A pixel counts as inked when its alpha is at least 128. Coordinates outside the image are
  // never inked, so the edges need no special case.
  auto inked = [&image](int x, int y) {
    return x >= 0 && y >= 0 && x < 80 && y < 48 && qAlpha(image.pixel(x, y)) >= 128;
  };
  for (int y = 0; y < 48; ++y) {
    uint8_t *line = sheet.ScanLine(y);
    for (int x = 0; x < 80; ++x) {
      uint8_t index = 0;
      if (inked(x, y)) {
        index = 1;
      } else {
        // An uninked pixel gets index 2 if any of its eight neighbours is inked and lies in the
        // same band (y < 16 or not) and the same cell column: 8 wide in the digit band, 16 below.
        // For example, x = 7 next to an inked x = 8 in the digit band gives 8/8 ≠ 7/8, so no
        // outline.
        for (int dy = -1; dy <= 1 && !index; ++dy)
          for (int dx = -1; dx <= 1 && !index; ++dx)
            // The outline stays inside the glyph's own cell.
            if (inked(x + dx, y + dy) && (x + dx) / (y < 16 ? 8 : 16) == x / (y < 16 ? 8 : 16) &&
                ((y + dy) < 16) == (y < 16))
              index = 2;
      }
      line[x] = index;
    }
  }
  sheet.Palette[0] = {0, 0, 0, 0};
  // The highlighted sheet uses different entries for shape and outline and is drawn fully opaque
  // (255), while the normal sheet is drawn at 192.
  sheet.Palette[1] = highlight ? TPaletteEntry{255, 255, 0, 0} : TPaletteEntry{255, 255, 255, 0};
  sheet.Palette[2] = highlight ? TPaletteEntry{128, 0, 0, 0} : TPaletteEntry{0, 0, 0, 0};
  sheet.UpdateColorTable();
  sheet.Transparent = true;
  sheet.Opacity = highlight ? 255 : 192;
}

// Sized to exactly kColumns by Rows(upper) cells. Mouse tracking sends moves without a button to
// mouseMoveEvent, and the opaque-paint attribute is correct because paintEvent fills the whole
// rect.
TChipSetGrid::TChipSetGrid(TFormEDChipSet &page, bool upper, QWidget *parent)
    : QWidget(parent), page_(page), upper_(upper) {
  setFixedSize(kColumns * kCell, Rows(upper) * kCell);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChipSetGrid::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // Both grids share one image, which holds only the rows of the current tab, since RedrawGrid
  // draws Rows(UpperTab()).
  p.drawImage(QPoint(0, 0), page_.GridImage(), rect());
}

void TChipSetGrid::mousePressEvent(QMouseEvent *event) {
  // The middle button starts drag-scrolling by recording the global y and this grid's own scroll
  // value. Other buttons reach the page only while this grid's tab is current.
  if (event->button() == Qt::MiddleButton) {
    scrollFromY_ = event->globalPosition().toPoint().y();
    scrollFromValue_ = page_.ScrollBox[upper_ ? 1 : 0]->verticalScrollBar()->value();
    return;
  }
  if (page_.UpperTab() == upper_)
    page_.PressGrid(event->button(), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

void TChipSetGrid::mouseMoveEvent(QMouseEvent *event) {
  // scrollFromY_ >= 0 marks an active drag-scroll, and release resets it to -1.
  if (scrollFromY_ >= 0 && (event->buttons() & Qt::MiddleButton)) {
    QScrollBar *bar = page_.ScrollBox[upper_ ? 1 : 0]->verticalScrollBar();
    // Moving the pointer down lowers the scroll value, so the content follows the pointer.
    const int moved = event->globalPosition().toPoint().y() - scrollFromY_;
    // Whole rows, as the scroll bar steps.
    bar->setValue((scrollFromValue_ - moved) / kCell * kCell);
    return;
  }
  if (page_.UpperTab() == upper_)
    page_.PointerAt(event->position().toPoint().x(), event->position().toPoint().y());
}

void TChipSetGrid::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton) {
    scrollFromY_ = -1;
    return;
  }
  // Any other release ends a terrain drag, whichever tab this grid belongs to.
  page_.ReleaseGrid();
}

// Both mark sheets are built before any cell is drawn. board_ is sized to kLowerRows rows, and the
// sea preview board is 32×32.
TFormEDChipSet::TFormEDChipSet(QWidget *parent)
    : TFormDataBaseBase(parent), graphic_(std::make_unique<TZylChipSetGraphic>()),
      marks_(std::make_unique<TOrvaneSheet>()), highlight_(std::make_unique<TOrvaneSheet>()),
      board_(std::make_unique<TOrvaneBoard>()), preview_(std::make_unique<TOrvaneBoard>()) {
  setObjectName(QStringLiteral("FormEDChipSet"));
  QWidget *list = MakeRecordList(&ZylDataBase().ChipSet(), cfTilesets, QStringLiteral("chipset"));
  BuildChipMarkSheet(*marks_, false);
  BuildChipMarkSheet(*highlight_, true);
  board_->SetSize(kColumns * kCell, kLowerRows * kCell);
  preview_->SetSize(32, 32);
  auto rec = [this] { return Record(); };

  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);

  auto *graphicGroup = new QGroupBox(QStringLiteral("チップセットグラフィック"), this);
  DashBox1 = new TDashBox(graphicGroup);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  (new QHBoxLayout(graphicGroup))->addWidget(DashBox1);
  connect(DashBox1, &TDashBox::clicked, this, [this] { ChooseGraphic(); });

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Buttons 0-2 sit on the lower tab (terrain, block, four-way) and 3-5 on the upper tab (block,
  // four-way, counter), matching Mode(). Each tab has its own QButtonGroup, so the choice is
  // exclusive within a tab, and the first button of each tab starts checked.
  const char *modeCaptions[6] = {"地形 ",           "通行・ブロック ", "通行・4方向 ",
                                 "通行・ブロック ", "通行・4方向 ",    "カウンター属性 "};
  for (int tab = 0; tab < 2; ++tab) {
    auto *page = new QWidget(PageControl1);
    auto *modeGroup = new QGroupBox(QStringLiteral("編集モード"), page);
    auto *modes = new QVBoxLayout(modeGroup);
    auto *group = new QButtonGroup(page);
    for (int k = 3 * tab; k < 3 * tab + 3; ++k) {
      SpeedButton[k] = new QToolButton(modeGroup);
      SpeedButton[k]->setObjectName(QStringLiteral("SpeedButton%1").arg(k + 1));
      SpeedButton[k]->setText(QString::fromUtf8(modeCaptions[k]));
      SpeedButton[k]->setCheckable(true);
      SpeedButton[k]->setToolButtonStyle(Qt::ToolButtonTextOnly);
      SpeedButton[k]->setMinimumWidth(110);
      group->addButton(SpeedButton[k]);
      modes->addWidget(SpeedButton[k]);
      connect(SpeedButton[k], &QToolButton::clicked, this, [this] { ModeClicked(); });
    }
    SpeedButton[3 * tab]->setChecked(true);
    modes->addStretch(1);
    Grid[tab] = new TChipSetGrid(*this, tab == 1, nullptr);
    Grid[tab]->setObjectName(tab ? QStringLiteral("GridUpper") : QStringLiteral("GridLower"));
    ScrollBox[tab] = new TScrollFrame(page);
    ScrollBox[tab]->setObjectName(QStringLiteral("ScrollBox%1").arg(tab + 1));
    ScrollBox[tab]->SetView(Grid[tab]);
    ScrollBox[tab]->setFocusPolicy(Qt::StrongFocus);
    ScrollBox[tab]->verticalScrollBar()->setSingleStep(kCell);
    ScrollBox[tab]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox[tab]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Width is the grid plus 4 plus the vertical scroll bar, so no horizontal scrolling is needed.
    // The single step of kCell matches the whole-row snapping of middle-button drags.
    ScrollBox[tab]->setFixedWidth(kColumns * kCell + 4 +
                                  ScrollBox[tab]->verticalScrollBar()->sizeHint().width());
    ScrollBox[tab]->setMinimumHeight(8 * kCell);
    auto *row = new QHBoxLayout(page);
    row->addWidget(ScrollBox[tab], 1);
    row->addWidget(modeGroup);
    PageControl1->addTab(page, tab ? QStringLiteral("上層チップ") : QStringLiteral("下層チップ"));
  }

  auto *terrainGroup = new QGroupBox(QStringLiteral("地形"), this);
  ListBox1 = new QListWidget(terrainGroup);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  Button1 = new QPushButton(QStringLiteral("地形の一括設定..."), terrainGroup);
  Button1->setObjectName(QStringLiteral("Button1"));
  auto *terrainLayout = new QVBoxLayout(terrainGroup);
  terrainLayout->addWidget(ListBox1, 1);
  terrainLayout->addWidget(Button1);
  connect(Button1, &QPushButton::clicked, this, [this] { SetAllTerrain(); });

  auto *seaGroup = new QGroupBox(QStringLiteral("海チップアニメ方式"), this);
  SeaPreview = new TSelPreview(32, 32, seaGroup);
  SeaPreview->setObjectName(QStringLiteral("SeaPreview"));
  auto *orderGroup = new QGroupBox(QStringLiteral("順序"), seaGroup);
  RadioButtonA1 = new QRadioButton(QStringLiteral("1-2-3-2"), orderGroup);
  RadioButtonA1->setObjectName(QStringLiteral("RadioButtonA1"));
  RadioButtonA2 = new QRadioButton(QStringLiteral("1-2-3"), orderGroup);
  RadioButtonA2->setObjectName(QStringLiteral("RadioButtonA2"));
  auto *orderLayout = new QVBoxLayout(orderGroup);
  orderLayout->addWidget(RadioButtonA1);
  orderLayout->addWidget(RadioButtonA2);
  auto *speedGroup = new QGroupBox(QStringLiteral("速度"), seaGroup);
  RadioButtonB1 = new QRadioButton(QStringLiteral("低速"), speedGroup);
  RadioButtonB1->setObjectName(QStringLiteral("RadioButtonB1"));
  RadioButtonB2 = new QRadioButton(QStringLiteral("高速"), speedGroup);
  RadioButtonB2->setObjectName(QStringLiteral("RadioButtonB2"));
  auto *speedLayout = new QVBoxLayout(speedGroup);
  speedLayout->addWidget(RadioButtonB1);
  speedLayout->addWidget(RadioButtonB2);
  auto *seaLayout = new QHBoxLayout(seaGroup);
  seaLayout->addWidget(SeaPreview, 0, Qt::AlignTop);
  seaLayout->addWidget(orderGroup);
  seaLayout->addWidget(speedGroup);
  BindChoice<int32_t>({RadioButtonA1, RadioButtonA2},
                      [rec] { return rec() ? &rec()->SeaOrder : nullptr; });
  BindChoice<int32_t>({RadioButtonB1, RadioButtonB2},
                      [rec] { return rec() ? &rec()->SeaSpeed : nullptr; });
  for (QRadioButton *b : {RadioButtonA1, RadioButtonA2, RadioButtonB1, RadioButtonB2})
    connect(b, &QRadioButton::clicked, this, [this] {
      if (Updating() || !Record())
        return;
      // The preview starts over with the new setting.
      counter_ = 0;
      RepaintPreview();
      Timer2->start();
    });

  // Polling lets the highlighted cell follow the pointer even when no mouse event reaches the
  // grid. A pointer outside the grid maps to off-grid coordinates, which clears the highlight.
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { TrackCursor(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(200);
  connect(Timer2, &QTimer::timeout, this, [this] { TickPreview(); });

  // Opens the selector modally, owned by HostWindow() when there is one. On OK it overwrites name
  // and returns true. On cancel it returns false and leaves name untouched.
  PickGraphic = [this](std::string &name) {
    TFormSelChipSet selector(HostWindow() ? HostWindow() : window());
    selector.SetName(name);
    PlaceNearOwner(&selector, 212, 44);
    if (selector.exec() != QDialog::Accepted)
      return false;
    name = selector.Name();
    return true;
  };
  // Same pattern as PickGraphic: terrainID is changed only when the dialog is accepted.
  PickTerrainForAll = [this](int32_t &terrainID) {
    TFormEDChipSetGroundAll dialog(HostWindow() ? HostWindow() : window());
    dialog.TerrainID = terrainID;
    PlaceNearOwner(&dialog, 212, 220);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    terrainID = dialog.TerrainID;
    return true;
  };

  auto *middle = new QVBoxLayout;
  auto *top = new QHBoxLayout;
  top->addWidget(nameGroup);
  top->addWidget(graphicGroup);
  middle->addLayout(top);
  middle->addWidget(PageControl1, 1);
  auto *right = new QVBoxLayout;
  right->addWidget(terrainGroup, 1);
  right->addWidget(seaGroup);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(middle, 1);
  layout->addLayout(right);

  // The terrain list is filled once: names changed on the terrain page
  // show when this page is built again.
  const TZylGround &terrain = ZylDataBase().Ground();
  // terrainIds_ runs parallel to ListBox1, so row k shows the terrain whose ID is terrainIds_[k].
  for (int k = 0; k < terrain.Count(); ++k) {
    const TCatalogItem *item = terrain.Item(k);
    terrainIds_.push_back(item->ID);
    ListBox1->addItem(FromSjis(CatalogLabel(item->ID, item->Name)));
  }
  ListBox1->setCurrentRow(0);
  // -1 means no terrain line has been remembered yet.
  rememberedLine_ = -1;

  StartRecordList();
  {
    // Signals are blocked so that restoring the tab emits nothing. RedrawGrid below then draws the
    // restored tab.
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(RememberedTab());
  }
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    PageControl1->setFocus();
    RedrawGrid();
  });
  RedrawGrid();
  Timer1->start();
  Timer2->start();
}

TFormEDChipSet::~TFormEDChipSet() {
  SetRememberedTab(PageControl1->currentIndex());
}

int TFormEDChipSet::RememberedTab() {
  return RememberedTabValue();
}

void TFormEDChipSet::SetRememberedTab(int tab) {
  // Any value other than 1 is stored as 0, so the remembered tab is always 0 or 1.
  RememberedTabValue() = tab == 1 ? 1 : 0;
}

// graphic_ is detached before the base class drops the record, so it no longer holds the record
// LoadRecord gave it.
void TFormEDChipSet::DropCurrentRecord() {
  graphic_->SetChipSet(nullptr);
  TFormDataBaseBase::DropCurrentRecord();
}

bool TFormEDChipSet::UpperTab() const {
  return PageControl1->currentIndex() == 1;
}

// Upper tab: button 5 gives Counter, button 4 gives UpperFourWay, otherwise UpperBlock. Lower tab:
// button 2 gives LowerFourWay, button 1 gives LowerBlock, otherwise Terrain.
TMode TFormEDChipSet::Mode() const {
  if (UpperTab()) {
    if (SpeedButton[5]->isChecked())
      return TMode::Counter;
    return SpeedButton[4]->isChecked() ? TMode::UpperFourWay : TMode::UpperBlock;
  }
  if (SpeedButton[2]->isChecked())
    return TMode::LowerFourWay;
  return SpeedButton[1]->isChecked() ? TMode::LowerBlock : TMode::Terrain;
}

void TFormEDChipSet::LoadRecord() {
  TFormDataBaseBase::LoadRecord();
  graphic_->SetChipSet(Record());
  RedrawGrid();
  RepaintPreview();
}

void TFormEDChipSet::RefreshPage() {
  DashBox1->SetText(Record() ? FromSjis(Record()->Graphic) : QString());
}

// Cells outside the current tab's grid are ignored. The cell is cleared, its chip is drawn, and
// its last row and column are cleared to index 0 to form grid lines. Marks follow only when a
// record exists. Digit marks take an 8×16 source from the top band, and icons take 16×16 from the
// icon rows, so icon 7 reads from (32, 32).
void TFormEDChipSet::RedrawCell(int c, int r) {
  const bool upper = UpperTab();
  if (c < 0 || c >= kColumns || r < 0 || r >= Rows(upper))
    return;
  const int x = c * kCell, y = r * kCell;
  const int slot = c + kColumns * r;
  board_->FillRect(Bounds(x, y, kCell, kCell), 0);
  graphic_->SetTransparent(false);
  graphic_->DrawChip(*board_, x, y, upper ? UpperSlotChip(slot) : LowerSlotChip(slot), false, kCell,
                     0);
  board_->FillRect(Bounds(x, y + kCell - 1, kCell, 1), 0);
  board_->FillRect(Bounds(x + kCell - 1, y, 1, kCell), 0);
  const TZylChipSetItem *record = Record();
  if (!record)
    return;
  // The pointer flag and the in-cell offsets let CellMarks tell which part of the cell the pointer
  // is over.
  const bool pointer =
      pointerX_ >= 0 && pointerY_ >= 0 && pointerX_ / kCell == c && pointerY_ / kCell == r;
  for (const TMark &m :
       CellMarks(*record, Mode(), slot, pointer, pointerX_ % kCell, pointerY_ % kCell)) {
    const TRect source = m.Digit ? Bounds(8 * m.Index, 0, 8, 16)
                                 : Bounds(16 * (m.Index % 5), 16 + 16 * (m.Index / 5), 16, 16);
    board_->DrawSheet(x + m.X, y + m.Y, source, m.Highlight ? *highlight_ : *marks_);
  }
}

// Wraps board_'s pixels as RGB16 and copies them, so gridImage_ owns its data while board_ keeps
// being drawn into. Both grids are repainted because they share the image.
void TFormEDChipSet::UpdateGridImage() {
  gridImage_ = QImage(board_->Bits(), board_->Width(), board_->Height(), board_->Stride(),
                      QImage::Format_RGB16)
                   .copy();
  Grid[0]->update();
  Grid[1]->update();
}

void TFormEDChipSet::RedrawGrid() {
  const int rows = Rows(UpperTab());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c)
      RedrawCell(c, r);
  UpdateGridImage();
}

void TFormEDChipSet::TrackCursor() {
  TChipSetGrid *grid = Grid[UpperTab() ? 1 : 0];
  // Skipped while dragging, so terrain painting during a drag comes only from real mouse moves.
  if (!grid->isVisible() || dragging_)
    return;
  const QPoint p = grid->mapFromGlobal(QCursor::pos());
  PointerAt(p.x(), p.y());
}

void TFormEDChipSet::PointerAt(int x, int y) {
  const bool upper = UpperTab();
  // Off the grid is no cell; upper slot 0 is never highlighted.
  if (x < 0 || y < 0 || x >= kColumns * kCell || y >= Rows(upper) * kCell ||
      (upper && x < kCell && y < kCell)) {
    x = -1;
    y = -1;
  }
  // During a lower-tab drag, DragTerrain is tried at the new position, and the cell is redrawn
  // only if it reports a change.
  if (dragging_ && !upper && Record() && DragTerrain(*Record(), x, y, SelectedTerrain()))
    RedrawCell(x / kCell, y / kCell);
  // Compared by pixel, not by cell, because the marks depend on the offset inside the cell. When
  // the position does change, the old and new cells are redrawn and the image is refreshed once.
  if (x == pointerX_ && y == pointerY_)
    return;
  const int oldX = pointerX_, oldY = pointerY_;
  pointerX_ = x;
  pointerY_ = y;
  if (oldX >= 0)
    RedrawCell(oldX / kCell, oldY / kCell);
  if (x >= 0)
    RedrawCell(x / kCell, y / kCell);
  UpdateGridImage();
}

// Only left and right presses edit. Focus moves to the scroll box even without a record, so
// keyboard scrolling works.
void TFormEDChipSet::PressGrid(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton && button != Qt::RightButton)
    return;
  ScrollBox[UpperTab() ? 1 : 0]->setFocus();
  if (!Record())
    return;
  // The press position, not an older sample of the pointer, names the chip.
  PointerAt(x, y);
  const TButton b = button == Qt::LeftButton ? TButton::Left : TButton::Right;
  const TMode mode = Mode();
  const TPressResult result = Press(*Record(), mode, x, y, b, SelectedTerrain());
  if (!result.Changed)
    return;
  // A right press in terrain mode moves the list to the terrain Press reports in PickTerrain.
  if (mode == TMode::Terrain && b == TButton::Right)
    SelectTerrainLine(result.PickTerrain);
  // A drag starts only when Press asks for one, and ReleaseGrid ends it.
  dragging_ = result.StartDrag;
  RedrawCell(x / kCell, y / kCell);
  UpdateGridImage();
  Changed();
}

void TFormEDChipSet::ReleaseGrid() {
  dragging_ = false;
}

int32_t TFormEDChipSet::SelectedTerrain() const {
  const int row = ListBox1->currentRow();
  // Returns 0 when no row is current, the row is out of range, or the current row is not selected,
  // as after ModeClicked sets row -1.
  if (row < 0 || row >= static_cast<int>(terrainIds_.size()) || !ListBox1->item(row)->isSelected())
    return 0;
  return terrainIds_[static_cast<size_t>(row)];
}

void TFormEDChipSet::SelectTerrainLine(int32_t terrainID) {
  // Lines are positions: a table read from another file may skip IDs.
  for (size_t k = 0; k < terrainIds_.size(); ++k)
    if (terrainIds_[k] == terrainID) {
      ListBox1->setCurrentRow(static_cast<int>(k));
      return;
    }
  // No match clears the current row, so SelectedTerrain then returns 0.
  ListBox1->setCurrentRow(-1);
}

void TFormEDChipSet::ModeClicked() {
  RedrawGrid();
  // Tests button 0 regardless of the shown tab. Terrain mode re-enables the list and restores the
  // remembered line. Other modes first remember a selected line, then clear and disable the list.
  if (SpeedButton[0]->isChecked()) {
    SetFieldEnabled(ListBox1, true);
    if (rememberedLine_ != -1)
      ListBox1->setCurrentRow(rememberedLine_);
    Button1->setEnabled(true);
  } else {
    if (ListBox1->currentRow() >= 0 && ListBox1->currentItem()->isSelected())
      rememberedLine_ = ListBox1->currentRow();
    SetFieldEnabled(ListBox1, false);
    ListBox1->setCurrentRow(-1);
    Button1->setEnabled(false);
  }
  ScrollBox[UpperTab() ? 1 : 0]->setFocus();
}

void TFormEDChipSet::SetAllTerrain() {
  if (!Record() || Updating())
    return;
  int32_t id = SelectedTerrain();
  // The record is checked again after the modal dialog, since its event loop ran in between. IDs
  // below 1 are rejected.
  if (!PickTerrainForAll(id) || !Record() || id < 1)
    return;
  chipset_edit::SetAllTerrain(*Record(), id);
  RedrawGrid();
  Changed();
}

void TFormEDChipSet::ChooseGraphic() {
  if (!Record() || Updating())
    return;
  std::string name = Record()->Graphic;
  // Checked again after the modal selector, for the same reason as in SetAllTerrain.
  if (!PickGraphic(name) || !Record())
    return;
  Record()->Graphic = name;
  // Rebinding after the name changes makes the redraw use the new graphic.
  graphic_->SetChipSet(Record());
  RedrawGrid();
  Changed();
}

void TFormEDChipSet::TickPreview() {
  ++counter_;
  RepaintPreview();
}

void TFormEDChipSet::RepaintPreview() {
  preview_->Clear();
  if (Record()) {
    graphic_->SetTransparent(false);
    // Draws chip 0 at 32 pixels, and the last argument grows by 12 with each tick of Timer2.
    graphic_->DrawChip(*preview_, 0, 0, 0, false, 32, counter_ * 12);
  }
  // Pushed even without a record, so the cleared board replaces the old picture.
  SeaPreview->SetBoard(*preview_);
}

const QImage &TFormEDChipSet::PreviewImage() const {
  return SeaPreview->Image();
}
