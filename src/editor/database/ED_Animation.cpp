/*
 * Edits one battle animation record: its frames, the cells placed in each frame, and the timings
 * of sound and flash. The page draws the selected frame into an off-screen board, which
 * TAnimationArea paints with outlines and numbered markers over the cells of the selected and
 * previous frames. A strip of patterns is drawn the same way, and TAnimationPatternArea selects a
 * pattern by click. Mouse, keys and context menus on the area, the frame list and the timing list
 * act on Record(), the selected frame row and cell_, and each edit ends in Changed. Play renders
 * every frame in real time into playImage_, which AreaImage shows instead of the live drawing
 * while it is set.
 */
#include "editor/database/ED_Animation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Clipboard.h"
#include "data/database/ZD_AnimationEdit.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/ED_Animation2.h"
#include "editor/database/ED_Animation3.h"
#include "editor/database/ED_Animation4.h"
#include "editor/database/ED_Animation5.h"
#include "editor/database/ED_Animation6.h"
#include "editor/database/ED_Animation7.h"
#include "project/RuntimeData.h"
#include "project/audio/Sonvel.h"
#include "project/forms/SelBattle.h"
#include "widgets/MobileHint.h"

namespace {

// The virtual canvas the drawing area scrolls over, centred at (480, 400). The scroll ranges below
// are the canvas size minus the view size.
constexpr int kCanvasWidth = 960;
constexpr int kCanvasHeight = 800;
constexpr int kPatternSize = TZylAnimationGraphic::kPatternSize;
// Side of one marker cell in markers_. Each glyph is drawn 2 pixels smaller, which leaves a gap
// between neighbouring markers.
constexpr int kMarkerSize = 16;

uint16_t Rgb(int r, int g, int b) {
  return Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// Wraps the board's pixels as 16-bit RGB without copying, so the image is usable only while the
// board keeps its size and buffer.
QImage BoardImage(const TOrvaneBoard &b) {
  return QImage(b.Bits(), b.Width(), b.Height(), b.Stride(), QImage::Format_RGB16);
}

// Lets Qt paint into the board's memory.
QImage WritableBoardImage(TOrvaneBoard &b) {
  // The QImage shares the board's buffer, so a painter on it writes straight into the board.
  return QImage(b.Bits(), b.Width(), b.Height(), b.Stride(), QImage::Format_RGB16);
}

void ShowDamagedClipboard(QWidget *owner) {
  ShowError(QStringLiteral("クリップボードのデータが壊れているため、貼り付けできませんでした。"),
            owner);
}

// Only scopes 1 and 2 have a flash text; any other value gives an empty column. Each channel is
// printed with at least two digits, so red 5 prints as 05.
QString TimingFlashText(const TZylAnimationTimingItem &t) {
  if (t.FlashScope != 1 && t.FlashScope != 2)
    return {};
  return QString::asprintf(t.FlashScope == 1 ? "対象(R%.2d,G%.2d,B%.2d,V%.2d)"
                                             : "画面(R%.2d,G%.2d,B%.2d,V%.2d)",
                           t.FlashRed, t.FlashGreen, t.FlashBlue, t.FlashStrength);
}

// Drops the mouse and key input that queued up while the animation played.
class TInputSwallower : public QObject {
public:
  // Returning true discards the input event; every other event type passes through.
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
    }
  }
};

} // namespace

// ---- drawing area

TAnimationArea::TAnimationArea(TFormEDAnimation &page, QWidget *parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("AnimationArea"));
  setFixedSize(TFormEDAnimation::kAreaWidth, TFormEDAnimation::kAreaHeight);
  // Strong focus lets the area take arrow keys and shortcuts. Mouse tracking delivers moves with
  // no button held, and AreaMove ignores those outside a capture.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void TAnimationArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Paints whatever AreaImage returns: the live frame, or the last play image while Play runs.
  p.drawImage(0, 0, page_.AreaImage());
}

void TAnimationArea::mousePressEvent(QMouseEvent *event) {
  page_.AreaPress(event);
}

void TAnimationArea::mouseMoveEvent(QMouseEvent *event) {
  // A middle-button drag scrolls by the mouse delta and returns before any cell editing; moving 10
  // pixels right lowers ScrollX by 10, so the canvas follows the pointer.
  if (page_.scrolling_) {
    const QPoint d = event->position().toPoint() - page_.scrollFrom_;
    page_.scrollFrom_ = event->position().toPoint();
    page_.ScrollX->setValue(page_.ScrollX->value() - d.x());
    page_.ScrollY->setValue(page_.ScrollY->value() - d.y());
    return;
  }
  page_.AreaMove(event->position().toPoint(), event->modifiers());
}

void TAnimationArea::mouseReleaseEvent(QMouseEvent *event) {
  page_.AreaRelease(event);
}

void TAnimationArea::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return;
  // The press before the double-click has already started a capture, which is ended here.
  // ignorePress_ makes AreaPress skip the next press that reaches it, and then the cell dialog
  // opens.
  page_.ignorePress_ = true;
  page_.EndCapture();
  page_.CellProperties();
}

void TAnimationArea::keyPressEvent(QKeyEvent *event) {
  page_.AreaKey(event);
}

void TAnimationArea::focusInEvent(QFocusEvent *event) {
  // Repaints on focus changes because the selected cell's marker colour depends on whether the
  // area has focus.
  QWidget::focusInEvent(event);
  update();
}

void TAnimationArea::focusOutEvent(QFocusEvent *event) {
  QWidget::focusOutEvent(event);
  update();
}

// ---- pattern strip

TAnimationPatternArea::TAnimationPatternArea(TFormEDAnimation &page, QWidget *parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("PatternArea"));
  // One pattern high plus one pixel, which leaves room for the separator line.
  setFixedHeight(kPatternSize + 1);
  setMinimumWidth(kPatternSize * 4);
}

void TAnimationPatternArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawImage(0, 0, page_.PatternImage());
}

void TAnimationPatternArea::mousePressEvent(QMouseEvent *event) {
  // Converts the click to strip coordinates, and dividing by kPatternSize gives the pattern index.
  // SelectPattern clamps clicks beyond the last pattern.
  const int x = static_cast<int>(event->position().x()) + page_.PatternScroll->value();
  page_.SelectPattern(x / kPatternSize);
}

// ---- the page

TFormEDAnimation::TFormEDAnimation(QWidget *parent)
    : TFormDataBaseBase(parent), areaBoard_(std::make_unique<TOrvaneBoard>()),
      patternBoard_(std::make_unique<TOrvaneBoard>()) {
  setObjectName(QStringLiteral("FormEDAnimation"));
  // Sounds fired while the animation plays go to the audio player with the timing's volume, tempo
  // and balance.
  graphic_.SoundHook = [](const std::string &path, int32_t volume, int32_t tempo, int32_t balance) {
    SonvelPlaySoundEx(path, volume, tempo, balance);
  };
  // The target sheet sizes itself to the loaded image and draws with transparency.
  target_.AutoSize = true;
  target_.Transparent = true;
  areaBoard_->SetSize(kAreaWidth, kAreaHeight);
  BuildMarkers();
  hint_ = new TMobileHint(this);

  // The list column is built first, and StartRecordList at the end of the constructor fills it
  // once every control exists.
  QWidget *list = MakeRecordList(&ZylDataBase().Animation(), cfAnimations, QStringLiteral("anim"));

  // Left column: name, graphic, target, frame count, frames.
  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);

  auto *graphicGroup = new QGroupBox(QStringLiteral("戦闘アニメグラフィック"), this);
  DashBox1 = new TDashBox(graphicGroup);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  (new QHBoxLayout(graphicGroup))->addWidget(DashBox1);
  connect(DashBox1, &TDashBox::clicked, this, &TFormEDAnimation::SelectGraphic);

  auto *targetGroup = new QGroupBox(QStringLiteral("対象キャラ(エディタ用)"), this);
  ComboBox1 = new QComboBox(targetGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  (new QHBoxLayout(targetGroup))->addWidget(ComboBox1);
  // The chosen target is stored in the system record rather than the animation, so it is shared by
  // every animation. Each item's data holds a monster ID.
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
    if (Updating() || index < 0)
      return;
    ZylDataBase().System().EditorTargetMonster = ComboBox1->itemData(index).toInt();
    Changed();
  });

  auto *countGroup = new QGroupBox(QStringLiteral("フレーム数"), this);
  DashBox2 = new TDashBox(countGroup);
  DashBox2->setObjectName(QStringLiteral("DashBox2"));
  (new QHBoxLayout(countGroup))->addWidget(DashBox2);
  connect(DashBox2, &TDashBox::clicked, this, &TFormEDAnimation::ChangeFrameCount);

  auto *framesGroup = new QGroupBox(QStringLiteral("フレーム"), this);
  ListBox1 = new QListWidget(framesGroup);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The page filters the frame list's key presses in eventFilter to run the frame commands.
  ListBox1->installEventFilter(this);
  SpeedButton1 = new QPushButton(QStringLiteral("&Back"), framesGroup);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2 = new QPushButton(QStringLiteral("&Next"), framesGroup);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  auto *framesLayout = new QVBoxLayout(framesGroup);
  framesLayout->addWidget(ListBox1, 1);
  auto *backNext = new QHBoxLayout;
  backNext->addWidget(SpeedButton1);
  backNext->addWidget(SpeedButton2);
  framesLayout->addLayout(backNext);
  // Back and Next stay inside the list. With an empty list Next computes -1, which SelectFrame
  // ignores.
  connect(SpeedButton1, &QPushButton::clicked, this,
          [this] { SelectFrame(std::max(SelectedFrame() - 1, 0)); });
  connect(SpeedButton2, &QPushButton::clicked, this,
          [this] { SelectFrame(std::min(SelectedFrame() + 1, ListBox1->count() - 1)); });
  // A new frame drops the cell selection because cell_ indexes the cells of the previous frame.
  // The handler does nothing inside TUpdating blocks such as list rebuilds.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) {
    if (Updating())
      return;
    SelectCell(-1);
    RefreshPage();
  });

  FrameMenu = new QMenu(this);
  Menu_FrameCopy =
      FrameMenu->addAction(QStringLiteral("コピー(&C)"), this, &TFormEDAnimation::FrameCopy);
  Menu_FrameCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_FramePaste =
      FrameMenu->addAction(QStringLiteral("貼り付け(&P)"), this, &TFormEDAnimation::FramePaste);
  Menu_FramePaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_FrameClear =
      FrameMenu->addAction(QStringLiteral("クリア(&L)"), this, &TFormEDAnimation::FrameClear);
  Menu_FrameClear->setShortcut(QKeySequence(Qt::Key_Delete));
  Menu_FrameCut =
      FrameMenu->addAction(QStringLiteral("切り取り(&T)"), this, &TFormEDAnimation::FrameCut);
  Menu_FrameCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  // Cut is hidden in the menu, but eventFilter still runs it on Ctrl+X.
  Menu_FrameCut->setVisible(false);
  FrameMenu->addSeparator();
  Menu_FrameInsert =
      FrameMenu->addAction(QStringLiteral("挿入(&I)"), this, &TFormEDAnimation::FrameInsert);
  Menu_FrameInsert->setShortcut(QKeySequence(Qt::Key_Insert));
  Menu_FrameDelete =
      FrameMenu->addAction(QStringLiteral("削除(&D)"), this, &TFormEDAnimation::FrameDelete);
  Menu_FrameDelete->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    PrepareFrameMenu();
    FrameMenu->exec(ListBox1->viewport()->mapToGlobal(pos));
  });

  // Right column: timings, scope, base line, grid, drawing area, patterns.
  auto *timingGroup = new QGroupBox(QStringLiteral("効果音とフラッシュのタイミング"), this);
  ListView1 = new QTreeWidget(timingGroup);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels(
      {QStringLiteral("フレーム"), QStringLiteral("効果音"), QStringLiteral("フラッシュ")});
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView1->installEventFilter(this);
  ListView1->setFixedHeight(96);
  (new QVBoxLayout(timingGroup))->addWidget(ListView1);
  // Returns the current timing row, or -1 when there is none. The last row is the empty row for
  // adding, whose index equals Timings.Count().
  auto rowOf = [this] {
    return ListView1->currentIndex().isValid() ? ListView1->currentIndex().row() : -1;
  };
  TimingMenu = new QMenu(this);
  Menu_TimingEdit = TimingMenu->addAction(QStringLiteral("編集(&E)..."), this,
                                          [this, rowOf] { TimingEdit(rowOf()); });
  Menu_TimingEdit->setShortcut(QKeySequence(Qt::Key_Return));
  TimingMenu->addSeparator();
  Menu_TimingCut = TimingMenu->addAction(QStringLiteral("切り取り(&T)"), this,
                                         [this, rowOf] { TimingCut(rowOf()); });
  Menu_TimingCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_TimingCopy = TimingMenu->addAction(QStringLiteral("コピー(&C)"), this,
                                          [this, rowOf] { TimingCopy(rowOf()); });
  Menu_TimingCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_TimingPaste = TimingMenu->addAction(QStringLiteral("貼り付け(&P)"), this,
                                           [this, rowOf] { TimingPaste(rowOf()); });
  Menu_TimingPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_TimingDelete = TimingMenu->addAction(QStringLiteral("削除(&D)"), this,
                                            [this, rowOf] { TimingDelete(rowOf()); });
  Menu_TimingDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    if (QTreeWidgetItem *item = ListView1->itemAt(pos))
      ListView1->setCurrentItem(item);
    PrepareTimingMenu();
    TimingMenu->exec(ListView1->viewport()->mapToGlobal(pos));
  });
  // A double-click edits that row's timing; on the adding row, TimingEdit creates a new timing.
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem *item, int) { TimingEdit(ListView1->indexOfTopLevelItem(item)); });

  auto *scopeGroup = new QGroupBox(QStringLiteral("適用範囲"), this);
  ComboBox2 = new QComboBox(scopeGroup);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("単体"), QStringLiteral("全体")});
  (new QHBoxLayout(scopeGroup))->addWidget(ComboBox2);
  connect(ComboBox2, &QComboBox::activated, this, &TFormEDAnimation::ChangeScope);
  auto *baseGroup = new QGroupBox(QStringLiteral("Y座標基準ライン"), this);
  ComboBox3 = new QComboBox(baseGroup);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  ComboBox3->addItems({QStringLiteral("頭上"), QStringLiteral("中心"), QStringLiteral("足元")});
  (new QHBoxLayout(baseGroup))->addWidget(ComboBox3);
  connect(ComboBox3, &QComboBox::activated, this, &TFormEDAnimation::ChangeVerticalBase);
  CheckBox1 = new QCheckBox(QStringLiteral("グリッド使用"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    if (Updating())
      return;
    ZylDataBase().System().EditorGrid = on ? 1 : 0;
    Changed();
  });

  AnimationArea = new TAnimationArea(*this, this);
  ScrollX = new QScrollBar(Qt::Horizontal, this);
  ScrollX->setObjectName(QStringLiteral("ScrollX"));
  // The start value 320 puts the canvas centre, x 480, at x 160 of the view; ScrollY's 320 puts y
  // 400 at 80.
  ScrollX->setRange(0, kCanvasWidth - kAreaWidth);
  ScrollX->setPageStep(kAreaWidth);
  ScrollX->setValue(320);
  ScrollY = new QScrollBar(Qt::Vertical, this);
  ScrollY->setObjectName(QStringLiteral("ScrollY"));
  ScrollY->setRange(0, kCanvasHeight - kAreaHeight);
  ScrollY->setPageStep(kAreaHeight);
  ScrollY->setValue(320);
  for (QScrollBar *bar : {ScrollX, ScrollY})
    connect(bar, &QScrollBar::valueChanged, this, [this] { AnimationArea->update(); });

  PatternArea = new TAnimationPatternArea(*this, this);
  PatternScroll = new QScrollBar(Qt::Horizontal, this);
  PatternScroll->setObjectName(QStringLiteral("PatternScroll"));
  // The range covers the whole strip of patterns, and each scroll step redraws the strip board.
  PatternScroll->setRange(0, kPatternCount * kPatternSize - kAreaWidth);
  PatternScroll->setPageStep(kAreaWidth);
  connect(PatternScroll, &QScrollBar::valueChanged, this, [this] { RedrawPatterns(); });

  auto button = [this](const QString &text, const QString &name) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(name);
    return b;
  };
  Button1 = button(QStringLiteral("前フレーム転送"), QStringLiteral("Button1"));
  Button2 = button(QStringLiteral("フレーム操作..."), QStringLiteral("Button2"));
  Button3 = button(QStringLiteral("フレーム補完..."), QStringLiteral("Button3"));
  Button4 = button(QStringLiteral("セル一括設定..."), QStringLiteral("Button4"));
  Button5 = button(QStringLiteral("再生 "), QStringLiteral("Button5"));
  connect(Button1, &QPushButton::clicked, this, &TFormEDAnimation::CopyPreviousFrame);
  connect(Button2, &QPushButton::clicked, this, &TFormEDAnimation::OpenFrameTool);
  connect(Button3, &QPushButton::clicked, this, &TFormEDAnimation::OpenComplement);
  connect(Button4, &QPushButton::clicked, this, &TFormEDAnimation::OpenManyCell);
  connect(Button5, &QPushButton::clicked, this, &TFormEDAnimation::Play);

  CellMenu = new QMenu(this);
  Menu_CellProperty =
      CellMenu->addAction(QStringLiteral("設定(&P)..."), this, &TFormEDAnimation::CellProperties);
  CellMenu->setDefaultAction(Menu_CellProperty);
  CellMenu->addSeparator();
  Menu_CellCut =
      CellMenu->addAction(QStringLiteral("切り取り(&T)"), this, &TFormEDAnimation::CellCut);
  Menu_CellCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_CellCopy =
      CellMenu->addAction(QStringLiteral("コピー(&C)"), this, &TFormEDAnimation::CellCopy);
  Menu_CellCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_CellPaste =
      CellMenu->addAction(QStringLiteral("貼り付け(&P)"), this, &TFormEDAnimation::CellPaste);
  Menu_CellPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_CellDelete =
      CellMenu->addAction(QStringLiteral("削除(&D)"), this, &TFormEDAnimation::CellDelete);
  Menu_CellDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  CellMenu->addSeparator();
  Menu_CellRaise =
      CellMenu->addAction(QStringLiteral("優先順位を上げる"), this, &TFormEDAnimation::CellRaise);
  Menu_CellRaise->setShortcut(QKeySequence(Qt::Key_PageUp));
  Menu_CellLower =
      CellMenu->addAction(QStringLiteral("優先順位を下げる"), this, &TFormEDAnimation::CellLower);
  Menu_CellLower->setShortcut(QKeySequence(Qt::Key_PageDown));

  // Layout.
  auto *left = new QVBoxLayout;
  left->addWidget(nameGroup);
  left->addWidget(graphicGroup);
  left->addWidget(targetGroup);
  left->addWidget(countGroup);
  left->addWidget(framesGroup, 1);
  auto *settings = new QHBoxLayout;
  settings->addWidget(scopeGroup);
  settings->addWidget(baseGroup);
  settings->addWidget(CheckBox1);
  auto *area = new QGridLayout;
  area->setSpacing(0);
  area->addWidget(AnimationArea, 0, 0);
  area->addWidget(ScrollY, 0, 1);
  area->addWidget(ScrollX, 1, 0);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5})
    buttons->addWidget(b);
  auto *right = new QVBoxLayout;
  right->addWidget(timingGroup);
  right->addLayout(settings);
  right->addLayout(area);
  right->addWidget(PatternArea);
  right->addWidget(PatternScroll);
  right->addLayout(buttons);
  right->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(left);
  layout->addLayout(right, 1);

  // The target choice is filled before StartRecordList so that LoadRecord can select the stored
  // target monster.
  FillTargetChoice();
  StartRecordList();
}

TFormEDAnimation::~TFormEDAnimation() = default;

void TFormEDAnimation::BuildMarkers() {
  // Three rows of eight markers: row 0 is red for the selected frame's cells, row 1 is white for
  // the selected cell while the area has focus, and row 2 is blue for the previous frame's cells.
  markers_ = QImage(kMarkerSize * 8, kMarkerSize * 3, QImage::Format_ARGB32);
  markers_.fill(Qt::transparent);
  QPainter p(&markers_);
  QFont font = ZylFont();
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  const QColor backs[] = {QColor(255, 0, 0), QColor(255, 255, 255), QColor(0, 0, 255)};
  const QColor texts[] = {QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 255, 255)};
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 8; ++k) {
      // Marker k shows the number k + 1, so only cells 0 to 7 get a numbered glyph.
      const QRect r(k * kMarkerSize, row * kMarkerSize, kMarkerSize - 2, kMarkerSize - 2);
      p.fillRect(r, backs[row]);
      p.setPen(texts[row]);
      p.drawText(r, Qt::AlignCenter, QString::number(k + 1));
    }
}

void TFormEDAnimation::FillTargetChoice() {
  const QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  const TZylMonster &enemies = ZylDataBase().Monster();
  for (int k = 0; k < enemies.Count(); ++k) {
    const TZylMonsterItem *m = enemies.Item(k);
    // The item data is the monster ID, which findData later uses to select the stored target.
    ComboBox1->addItem(FromSjis(CatalogLabel(m->ID, m->Name)), m->ID);
  }
}

TZylAnimationPatternItem *TFormEDAnimation::CurrentFrame() const {
  // The selected list row is used directly as the frame index.
  return Record() ? Record()->Frames.Item(SelectedFrame()) : nullptr;
}

TZylAnimationCellItem *TFormEDAnimation::CurrentCell() const {
  TZylAnimationPatternItem *frame = CurrentFrame();
  // cell_ is -1 when no cell is selected.
  return frame ? frame->Cells.Item(cell_) : nullptr;
}

int TFormEDAnimation::SelectedFrame() const {
  return ListBox1->currentRow();
}

void TFormEDAnimation::SelectFrame(int pos) {
  if (pos < 0 || pos >= ListBox1->count())
    return;
  ListBox1->setCurrentRow(pos);
}

void TFormEDAnimation::SelectPattern(int pattern) {
  // Clamped, so a click past the last pattern selects the last one.
  pattern_ = std::clamp(pattern, 0, kPatternCount - 1);
  RedrawPatterns();
}

void TFormEDAnimation::SelectCell(int index) {
  cell_ = index;
  AnimationArea->update();
}

int TFormEDAnimation::TargetHeight() const {
  // Without a loaded target image the height is 0, so the base-line shifts in BasePoint vanish.
  return hasTarget_ ? target_.Height() : 0;
}

int TFormEDAnimation::GridStep() const {
  // With the grid on, positions snap to 8 pixels; otherwise they move by single pixels.
  return ZylDataBase().System().EditorGrid ? 8 : 1;
}

QPoint TFormEDAnimation::BasePoint() const {
  // Starts from the canvas centre (480, 400) in view coordinates. For a single-target animation
  // the base moves half the target's height up for base 0, or down for base 2; for example, scroll
  // (320, 320) and a 100-pixel target at base 0 give (160, 30).
  QPoint base(480 - ScrollX->value(), 400 - ScrollY->value());
  const TZylAnimationItem *a = Record();
  if (a && a->Scope == 0) {
    if (a->VerticalBase == 0)
      base.ry() -= TargetHeight() / 2;
    else if (a->VerticalBase == 2)
      base.ry() += TargetHeight() / 2;
  }
  return base;
}

void TFormEDAnimation::Changed() {
  // The record is marked changed before the base tells the host and refreshes the page.
  if (TZylAnimationItem *a = Record())
    a->MarkChanged();
  TFormDataBaseBase::Changed();
}

void TFormEDAnimation::DropCurrentRecord() {
  // The graphic drops its link to the record before the base forgets it.
  graphic_.SetAnimation(nullptr, false);
  TFormDataBaseBase::DropCurrentRecord();
}

void TFormEDAnimation::RebuildFrameList() {
  const int n = Record() ? Record()->FrameCount() : 0;
  // The list is rebuilt only when the frame count differs, so a refresh keeps the selection. On a
  // rebuild the old row stays if it is still valid, and otherwise the last frame is selected; for
  // example, row 7 with 5 frames selects row 4.
  if (ListBox1->count() == n)
    return;
  const int keep = ListBox1->currentRow();
  ListBox1->clear();
  for (int k = 0; k < n; ++k)
    ListBox1->addItem(QString::asprintf(" < %.2d >", k + 1));
  ListBox1->setCurrentRow(keep >= 0 && keep < n ? keep : n - 1);
}

void TFormEDAnimation::RebuildTimings(int selectRow) {
  ListView1->clear();
  if (TZylAnimationItem *a = Record()) {
    for (int k = 0; k < a->Timings.Count(); ++k) {
      const TZylAnimationTimingItem *t = a->Timings.Item(k);
      auto *item = new QTreeWidgetItem(ListView1);
      item->setText(0, QString::asprintf(" < %.2d >", t->Frame));
      // A timing whose sound is kOffName shows an empty sound column.
      item->setText(1, t->Sound.Name == kOffName ? QString() : FromSjis(t->Sound.Name));
      item->setText(2, TimingFlashText(*t));
    }
  }
  // An empty last row is always added, so a timing can be added by editing that row even when the
  // record has none.
  new QTreeWidgetItem(ListView1); // the row for adding
  if (selectRow >= 0 && selectRow < ListView1->topLevelItemCount()) {
    ListView1->setCurrentItem(ListView1->topLevelItem(selectRow));
    // Scrolls to the row after the selection, clamped to the last row, so the next row stays
    // visible.
    ListView1->scrollToItem(
        ListView1->topLevelItem(std::min(selectRow + 1, ListView1->topLevelItemCount() - 1)));
  }
}

void TFormEDAnimation::LoadRecord() {
  // Runs with the updating flag set, so the row changes below do not reach the currentRowChanged
  // handler.
  TFormDataBaseBase::LoadRecord();
  TZylAnimationItem *a = Record();
  RebuildFrameList();
  // A newly loaded record always starts at its first frame, whereas RefreshPage keeps the current
  // row.
  ListBox1->setCurrentRow(ListBox1->count() > 0 ? 0 : -1);
  cell_ = -1;
  ComboBox2->setCurrentIndex(a && a->Scope <= 1 ? a->Scope : -1);
  TZylSystem &system = ZylDataBase().System();
  // A stored target above the monster count is reset to 1. findData then selects the item with
  // that ID, or nothing when no monster has it.
  if (system.EditorTargetMonster > ZylDataBase().Monster().Count())
    system.EditorTargetMonster = 1;
  ComboBox1->setCurrentIndex(ComboBox1->findData(system.EditorTargetMonster));
  CheckBox1->setChecked(system.EditorGrid != 0);
  RebuildTimings(-1);
  LoadGraphics();
}

void TFormEDAnimation::LoadGraphics() {
  graphic_.SetAnimation(Record(), false);
  LoadTarget();
  RedrawPatterns();
  AnimationArea->update();
}

void TFormEDAnimation::LoadTarget() {
  const TZylMonsterItem *enemy =
      ZylDataBase().Monster().FindItem(ZylDataBase().System().EditorTargetMonster);
  // The key joins the graphic name and the hue, so the target is reloaded only when either
  // changes. An empty key, meaning no monster, never counts as a match.
  const std::string key =
      enemy ? enemy->Graphic + "\n" + std::to_string(enemy->Hue) : std::string();
  if (key == targetKey_ && !targetKey_.empty())
    return;
  targetKey_ = key;
  // The old image is dropped before any early return, so a failed load leaves no target.
  hasTarget_ = false;
  target_.FreeImage();
  if (!enemy)
    return;
  const std::string path = ResolveMaterialPath(enemy->Graphic, "Monster", ImageExtensions());
  // Only a non-empty path that begins with '/' is loaded.
  if (path.empty() || path.front() != '/')
    return;
  target_.LoadFromFile(path, false);
  // A load that yields no pixels leaves hasTarget_ false.
  if (target_.Width() <= 0 || target_.Height() <= 0)
    return;
  target_.RotateHue(enemy->Hue);
  target_.Transparent = true;
  hasTarget_ = true;
}

void TFormEDAnimation::RefreshPage() {
  TZylAnimationItem *a = Record();
  {
    // The scoped updating flag keeps the combo and list handlers from writing back while the
    // controls are set.
    TUpdating updating(*this);
    DashBox1->SetText(a ? FromSjis(a->Graphic) : QString());
    DashBox2->SetText(a ? QString::number(a->FrameCount()) : QString());
    RebuildFrameList();
    ComboBox2->setCurrentIndex(a && a->Scope <= 1 ? a->Scope : -1);
    ComboBox3->setEnabled(a && a->Scope == 0);
    // The base line applies only to single-target animations. For scope 1 the combo is disabled
    // and shows nothing.
    ComboBox3->setCurrentIndex(a && a->Scope == 0 && a->VerticalBase <= 2 ? a->VerticalBase : -1);
    // Copying from the previous frame needs a frame before the selected one.
    Button1->setEnabled(SelectedFrame() > 0);
  }
  // Runs outside the updating block. The target follows the system record, and a changed graphic
  // name reloads the animation's images.
  LoadTarget();
  if (a && graphic_.GraphicName() != a->Graphic)
    LoadGraphics();
  AnimationArea->update();
}

// ---- drawing

QRect TFormEDAnimation::CellRect(const TZylAnimationCellItem &cell) const {
  // Clamped for drawing only; the cell keeps its values.
  const int zoom = std::clamp(cell.Zoom, 0, 800);
  // Half the cell side, after clamping zoom to 0..800: at zoom 100 a cell covers 96 pixels, and at
  // zoom 50 it covers 48.
  const int half = static_cast<int>(std::lround(48.0 * zoom / 100.0));
  const QPoint base = BasePoint();
  const int cx = std::clamp(cell.X, -10000, 10000) + base.x();
  const int cy = std::clamp(cell.Y, -10000, 10000) + base.y();
  // The right and bottom edges are inclusive, so the rectangle is exactly 2 * half wide and high.
  return QRect(QPoint(cx - half, cy - half), QPoint(cx + half - 1, cy + half - 1));
}

QImage TFormEDAnimation::AreaImage() {
  // While Play runs, the last rendered play image replaces the live drawing.
  if (!playImage_.isNull())
    return playImage_;
  QImage out;
  DrawArea(*areaBoard_, out);
  return out;
}

void TFormEDAnimation::DrawArea(TOrvaneBoard &board, QImage &out) {
  // The board is resized to the view for each drawing. The painter below lives in its own block,
  // so it is finished before the board's own drawing calls write to the same buffer.
  board.SetSize(kAreaWidth, kAreaHeight);
  const QPoint base = BasePoint();
  const TZylAnimationItem *a = Record();
  const int sy = ScrollY->value();
  {
    QImage canvas = WritableBoardImage(board);
    QPainter p(&canvas);
    p.setPen(QColor(128, 128, 128));
    // A grey rectangle the size of the view, then green guides: a 640-pixel square around the
    // base, its middle band, the vertical axis, and for single targets the base line.
    p.drawRect(base.x() - 160, 320 - sy, kAreaWidth - 1, kAreaHeight - 1);
    p.setPen(QColor(0, 128, 0));
    if (a && a->Scope == 0)
      p.drawLine(base.x() - 320, base.y(), base.x() + 319, base.y());
    p.drawRect(base.x() - 320, base.y() - 320, 639, 639);
    p.drawRect(base.x() - 320, base.y() - 160, 639, 319);
    p.drawLine(base.x(), base.y() - 320, base.x(), base.y() + 319);
  }
  if (hasTarget_) {
    // Both tones are reset before the fixed editor tone is applied, so tones left over from Play
    // do not carry into the editor view.
    target_.Tone1().Reset(false);
    target_.Tone2().Reset(false);
    target_.Tone1().SetTone(40, 40, 40, 100, true);
    // The target is drawn at the canvas centre, whatever the base line.
    const QPoint centre(480 - ScrollX->value(), 400 - sy);
    board.DrawSheet(centre.x() - target_.Width() / 2, centre.y() - target_.Height() / 2,
                    target_.BoundsRect(), target_);
  }
  const int frame = SelectedFrame();
  std::vector<std::pair<QRect, int>> marks; // rectangle, marker row
  std::vector<int> markIndex;
  // The previous frame's cells get only blue outlines and markers; their pixels are not drawn.
  if (a && frame > 0) {
    const TZylAnimationPatternItem *prev = a->Frames.Item(frame - 1);
    for (int k = 0; prev && k < prev->Cells.Count(); ++k)
      if (prev->Cells.Item(k)->InUse) {
        marks.push_back({CellRect(*prev->Cells.Item(k)), 2});
        markIndex.push_back(k);
      }
  }
  const bool focused = AnimationArea->hasFocus();
  if (const TZylAnimationPatternItem *cur = CurrentFrame()) {
    graphic_.ResetColours();
    for (int k = 0; k < cur->Cells.Count(); ++k) {
      if (!cur->Cells.Item(k)->InUse)
        continue;
      // Draws cell k of the selected frame. Its outline is white only while it is selected and the
      // area has focus; otherwise it is red.
      graphic_.DrawCell(board, base.x(), false, k, frame, base.y());
      marks.push_back({CellRect(*cur->Cells.Item(k)), focused && k == cell_ ? 1 : 0});
      markIndex.push_back(k);
    }
  }
  // A 32-bit copy takes the outlines and markers, so the board itself stays unchanged.
  out = BoardImage(board).convertToFormat(QImage::Format_RGB32);
  QPainter p(&out);
  const QColor frames[] = {QColor(255, 0, 0), QColor(255, 255, 255), QColor(0, 0, 255)};
  for (size_t i = 0; i < marks.size(); ++i) {
    const auto &[rect, row] = marks[i];
    p.setPen(frames[row]);
    p.drawRect(rect);
    // Frames from other programs may hold more cells than there are glyphs.
    if (markIndex[i] < 8)
      p.drawImage(rect.topLeft() + QPoint(1, 1), markers_,
                  QRect(markIndex[i] * kMarkerSize, row * kMarkerSize, kMarkerSize, kMarkerSize));
  }
}

void TFormEDAnimation::RedrawPatterns() {
  // At least 1 wide, so the board has a size even before the strip is laid out.
  const int width = std::max(PatternArea->width(), 1);
  patternBoard_->SetSize(width, kPatternSize + 1);
  graphic_.ResetColours();
  patternBoard_->FillRect(patternBoard_->BoundsRect(), graphic_.BackgroundColour());
  const int scroll = PatternScroll->value();
  for (int i = 0; i < kPatternCount; ++i) {
    const int x = kPatternSize * i - scroll;
    // Patterns lying wholly outside the visible strip are skipped.
    if (x + kPatternSize < 0 || x > width)
      continue;
    graphic_.DrawPattern(*patternBoard_, x, i, 0);
    // A one-pixel line on the right and bottom of each pattern separates it from its neighbours.
    patternBoard_->FillRect({x + kPatternSize - 1, 0, 1, kPatternSize}, 0);
    patternBoard_->FillRect({x, kPatternSize - 1, kPatternSize, 1}, 0);
  }
  PatternArea->update();
}

QImage TFormEDAnimation::PatternImage() {
  QImage out = BoardImage(*patternBoard_).convertToFormat(QImage::Format_RGB32);
  QPainter p(&out);
  p.setPen(Qt::white);
  // A white frame around the selected pattern, shifted by the scroll; it starts one pixel left of
  // and above the pattern so that it surrounds it.
  p.drawRect(kPatternSize * pattern_ - PatternScroll->value() - 1, -1, 96, 96);
  return out;
}

// ---- drawing area input

bool TFormEDAnimation::WithinReach(QPoint p) const {
  const QPoint base = BasePoint();
  // A point is within reach when it lies within kCellRange of the base on both axes, which is a
  // square around the base.
  return std::abs(p.x() - base.x()) <= anim_edit::kCellRange &&
         std::abs(p.y() - base.y()) <= anim_edit::kCellRange;
}

int TFormEDAnimation::HitTest(QPoint p, bool reachBelow) const {
  const TZylAnimationPatternItem *frame = CurrentFrame();
  if (!frame)
    return -1;
  int hit = -1;
  // Walks from the last cell down, so the cell drawn on top is found first. With reachBelow the
  // second hit is returned instead; for example, if cells 2 and 5 are both under the point, the
  // result is 5 normally and 2 with Ctrl.
  for (int k = frame->Cells.Count() - 1; k >= 0; --k) {
    const TZylAnimationCellItem *cell = frame->Cells.Item(k);
    if (!cell->InUse || !CellRect(*cell).contains(p))
      continue;
    if (hit < 0) {
      hit = k;
      if (!reachBelow)
        break;
    } else {
      return k; // Ctrl reaches the cell underneath
    }
  }
  return hit;
}

void TFormEDAnimation::AreaPress(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  // The middle button starts the scrolling that TAnimationArea::mouseMoveEvent performs, and edits
  // nothing.
  if (event->button() == Qt::MiddleButton) {
    scrolling_ = true;
    scrollFrom_ = p;
    return;
  }
  hint_->HideHint();
  if (captured_ && dragging_ && event->button() == Qt::RightButton) {
    // Right button while dragging: the drag is undone.
    if (TZylAnimationPatternItem *frame = CurrentFrame()) {
      // undo_ holds the frame's cells as they were at the press.
      frame->Cells.Assign(undo_);
      Changed();
    }
    EndCapture();
    return;
  }
  // Any other press during a capture is ignored.
  if (captured_)
    return;
  // Skips the press that follows a double-click.
  if (ignorePress_) {
    ignorePress_ = false;
    return;
  }
  AnimationArea->setFocus();
  TZylAnimationPatternItem *frame = CurrentFrame();
  if (!frame)
    return;
  // Remembered so that only the release of a right press that started here opens the cell menu.
  rightPress_ = event->button() == Qt::RightButton;
  const int hit = HitTest(p, event->modifiers() & Qt::ControlModifier);
  const QPoint base = BasePoint();
  if (hit >= 0) {
    SelectCell(hit);
    // The undo copy is taken before the drag changes anything.
    undo_.Assign(frame->Cells);
  } else {
    SelectCell(-1);
    // An empty spot out of reach neither adds a cell nor starts a capture.
    if (!WithinReach(p))
      return;
    undo_.Assign(frame->Cells);
    // A left press on an empty spot within reach adds a cell with the selected pattern at the
    // press position, if the frame has room.
    if (event->button() == Qt::LeftButton && anim_edit::CanTakeCell(*frame)) {
      TZylAnimationCellItem *slot = frame->TakeCellSlot();
      slot->Pattern = pattern_;
      slot->X = p.x() - base.x();
      slot->Y = p.y() - base.y();
      SelectCell(frame->Cells.IndexOf(slot->ID));
      Changed();
    }
  }
  // Right presses capture too, but only left presses drag. The AreaMove call applies the first
  // drag step at once.
  captured_ = true;
  dragging_ = event->button() == Qt::LeftButton;
  dragPos_ = p - base;
  AreaMove(p, event->modifiers());
}

void TFormEDAnimation::AreaMove(QPoint p, Qt::KeyboardModifiers mods) {
  if (!captured_ || !dragging_)
    return;
  TZylAnimationCellItem *cell = CurrentCell();
  TZylAnimationPatternItem *frame = CurrentFrame();
  if (!cell || !frame)
    return;
  const int step = GridStep();
  const QPoint base = BasePoint();
  const int32_t oldX = cell->X, oldY = cell->Y;
  // dragPos_ carries the drag position from one event to the next. DragToward updates it together
  // with the cell's coordinate for the grid step.
  int32_t dx = dragPos_.x(), dy = dragPos_.y();
  anim_edit::DragToward(dx, cell->X, p.x() - base.x(), step);
  anim_edit::DragToward(dy, cell->Y, p.y() - base.y(), step);
  dragPos_ = QPoint(dx, dy);
  anim_edit::SnapCell(*cell, step);
  // With Shift held, every other cell moves by the dragged cell's delta and is snapped as well.
  if (mods & Qt::ShiftModifier) {
    for (int k = 0; k < frame->Cells.Count(); ++k) {
      TZylAnimationCellItem *other = frame->Cells.Item(k);
      if (other == cell)
        continue;
      other->X += cell->X - oldX;
      other->Y += cell->Y - oldY;
      anim_edit::SnapCell(*other, step);
    }
  }
  hint_->ShowHint(AnimationArea->mapToGlobal(p), QString::asprintf("%d, %d", cell->X, cell->Y));
  // Changed runs only when the cell moved, or whenever Shift is held.
  if (cell->X != oldX || cell->Y != oldY || (mods & Qt::ShiftModifier))
    Changed();
  AnimationArea->update();
}

void TFormEDAnimation::EndCapture() {
  captured_ = false;
  dragging_ = false;
  hint_->HideHint();
}

void TFormEDAnimation::AreaRelease(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton) {
    scrolling_ = false;
    return;
  }
  const bool wasCaptured = captured_;
  EndCapture();
  // Only a right press and release captured here goes on to the menu.
  if (!wasCaptured || event->button() != Qt::RightButton || !rightPress_)
    return;
  rightPress_ = false;
  const QPoint p = event->position().toPoint();
  const TZylAnimationCellItem *cell = CurrentCell();
  // The menu opens over the selected cell, or anywhere within reach when no cell is selected.
  // pastePoint_ records where a paste from that menu puts the cell.
  const bool open = cell ? CellRect(*cell).contains(p) : WithinReach(p);
  pastePoint_ = p - BasePoint();
  if (open) {
    PrepareCellMenu();
    CellMenu->popup(AnimationArea->mapToGlobal(p));
  }
}

void TFormEDAnimation::AreaKey(QKeyEvent *event) {
  const QPoint base = BasePoint();
  // Keyboard pastes go to view position (160, 80), which is the base at the default scroll.
  pastePoint_ = QPoint(160 - base.x(), 80 - base.y());
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int s = GridStep();
  // The menu states are refreshed first, so each key below runs its action only when the matching
  // menu entry would be enabled.
  PrepareCellMenu();
  auto run = [](QAction *action) {
    if (action->isEnabled())
      action->trigger();
  };
  switch (event->key()) {
  case Qt::Key_Up:
    CellMove(0, -s, shift);
    break;
  case Qt::Key_Down:
    CellMove(0, s, shift);
    break;
  case Qt::Key_Left:
    CellMove(-s, 0, shift);
    break;
  case Qt::Key_Right:
    CellMove(s, 0, shift);
    break;
  case Qt::Key_PageUp:
    run(Menu_CellRaise);
    break;
  case Qt::Key_PageDown:
    run(Menu_CellLower);
    break;
  case Qt::Key_Delete:
    run(Menu_CellDelete);
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    run(Menu_CellProperty);
    break;
  case Qt::Key_C:
    if (ctrl)
      run(Menu_CellCopy);
    break;
  case Qt::Key_X:
    if (ctrl)
      run(Menu_CellCut);
    break;
  case Qt::Key_V:
    if (ctrl)
      run(Menu_CellPaste);
    break;
  case Qt::Key_Menu: {
    // The menu key opens the cell menu at the same view position that keyboard pastes use.
    CellMenu->popup(AnimationArea->mapToGlobal(QPoint(160, 80)));
    break;
  }
  default:
    // Unhandled keys are ignored so they pass on to the parent widgets.
    event->ignore();
    return;
  }
  event->accept();
}

// ---- menus

void TFormEDAnimation::PrepareFrameMenu() {
  const int n = Record() ? Record()->FrameCount() : 0;
  const bool frame = CurrentFrame() != nullptr;
  Menu_FrameCopy->setEnabled(frame);
  Menu_FrameCut->setEnabled(frame);
  Menu_FrameClear->setEnabled(frame);
  Menu_FramePaste->setEnabled(frame && ZylClipboard().HasFormat(cfAnimFrame));
  // Insert stops at kInsertLimit frames, and delete needs at least two so that a record keeps one
  // frame.
  Menu_FrameInsert->setEnabled(frame && n < anim_edit::kInsertLimit);
  Menu_FrameDelete->setEnabled(frame && n > 1);
}

void TFormEDAnimation::PrepareCellMenu() {
  const TZylAnimationPatternItem *frame = CurrentFrame();
  const TZylAnimationCellItem *cell = CurrentCell();
  const bool used = cell && cell->InUse;
  Menu_CellProperty->setEnabled(used);
  Menu_CellCut->setEnabled(used);
  Menu_CellCopy->setEnabled(used);
  Menu_CellDelete->setEnabled(used);
  Menu_CellPaste->setEnabled(frame && ZylClipboard().HasFormat(cfAnimCell) &&
                             anim_edit::CanTakeCell(*frame));
  // Raise is offered for cells 0 to 6 and lower for any cell above 0, matching the bounds that
  // CellRaise and CellLower check.
  Menu_CellRaise->setEnabled(cell && cell_ >= 0 && cell_ <= 6);
  Menu_CellLower->setEnabled(cell && cell_ > 0);
}

void TFormEDAnimation::PrepareTimingMenu() {
  const TZylAnimationItem *a = Record();
  const int row = ListView1->currentIndex().isValid() ? ListView1->currentIndex().row() : -1;
  // holds means the row is an existing timing, and room means one more timing fits. Editing the
  // adding row and pasting both insert, so both need room.
  const bool holds = a && row >= 0 && row < a->Timings.Count();
  const bool room = a && a->Timings.Count() < TZylAnimationTiming::kMaxTimings;
  Menu_TimingEdit->setEnabled(row >= 0 && (holds || room));
  Menu_TimingCut->setEnabled(holds);
  Menu_TimingCopy->setEnabled(holds);
  Menu_TimingDelete->setEnabled(holds);
  Menu_TimingPaste->setEnabled(row >= 0 && room && ZylClipboard().HasFormat(cfAnimTiming));
}

bool TFormEDAnimation::eventFilter(QObject *watched, QEvent *event) {
  // Only key presses are handled here; every other event goes to the base.
  if (event->type() != QEvent::KeyPress)
    return TFormDataBaseBase::eventFilter(watched, event);
  auto *key = static_cast<QKeyEvent *>(event);
  const auto mods = key->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  // Returns true even when the action is disabled, so the key is consumed either way.
  auto run = [](QAction *action) {
    if (action->isEnabled())
      action->trigger();
    return true;
  };
  if (watched == ListBox1) {
    PrepareFrameMenu();
    // Plain B and N act as the Back and Next buttons. With Alt held they are left to the buttons'
    // mnemonics.
    if (!(mods & Qt::AltModifier) && !ctrl && key->key() == Qt::Key_B) {
      SpeedButton1->click();
      return true;
    }
    if (!(mods & Qt::AltModifier) && !ctrl && key->key() == Qt::Key_N) {
      SpeedButton2->click();
      return true;
    }
    if (ctrl && key->key() == Qt::Key_C)
      return run(Menu_FrameCopy);
    if (ctrl && key->key() == Qt::Key_V)
      return run(Menu_FramePaste);
    if (ctrl && key->key() == Qt::Key_X)
      return run(Menu_FrameCut);
    // Shift+Delete deletes the frame, while plain Delete only clears its cells.
    if (key->key() == Qt::Key_Delete)
      return run(shift ? Menu_FrameDelete : Menu_FrameClear);
    if (key->key() == Qt::Key_Insert)
      return run(Menu_FrameInsert);
  } else if (watched == ListView1) {
    PrepareTimingMenu();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
      return run(Menu_TimingEdit);
    if (ctrl && key->key() == Qt::Key_C)
      return run(Menu_TimingCopy);
    if (ctrl && key->key() == Qt::Key_V)
      return run(Menu_TimingPaste);
    if (ctrl && key->key() == Qt::Key_X)
      return run(Menu_TimingCut);
    if (key->key() == Qt::Key_Delete)
      return run(Menu_TimingDelete);
  }
  return TFormDataBaseBase::eventFilter(watched, event);
}

// ---- frame commands

void TFormEDAnimation::FrameCopy() {
  if (const TZylAnimationPatternItem *frame = CurrentFrame())
    frame->CopyToClipboard(cfAnimFrame);
}

void TFormEDAnimation::FramePaste() {
  TZylAnimationPatternItem *frame = CurrentFrame();
  // The clipboard is read into a temporary frame, and only its cells are copied over, so the
  // current frame keeps its place in the table.
  TZylAnimationPatternItem pasted(0);
  if (!frame)
    return;
  if (!anim_edit::ReadClipRecord(cfAnimFrame, pasted)) {
    ShowDamagedClipboard(this);
    return;
  }
  frame->Cells.Assign(pasted.Cells);
  SelectCell(-1);
  Changed();
}

void TFormEDAnimation::FrameClear() {
  if (TZylAnimationPatternItem *frame = CurrentFrame()) {
    frame->Cells.Clear();
    SelectCell(-1);
    Changed();
  }
}

// Cut copies the cells and then clears them; the frame itself stays.
void TFormEDAnimation::FrameCut() {
  FrameCopy();
  FrameClear();
}

void TFormEDAnimation::FrameInsert() {
  TZylAnimationItem *a = Record();
  // Refused without a selected frame or once kInsertLimit frames exist.
  if (!a || SelectedFrame() < 0 || a->FrameCount() >= anim_edit::kInsertLimit)
    return;
  const int pos = SelectedFrame();
  anim_edit::InsertFrame(*a, pos);
  {
    // The list is rebuilt under the updating flag, so the row change does not run the list
    // handler; the calls after the block do that work once.
    TUpdating updating(*this);
    RebuildFrameList();
    ListBox1->setCurrentRow(pos);
  }
  RebuildTimings(-1);
  SelectCell(-1);
  Changed();
}

void TFormEDAnimation::FrameDelete() {
  TZylAnimationItem *a = Record();
  if (!a || SelectedFrame() < 0 || a->FrameCount() <= 1)
    return;
  const int pos = SelectedFrame();
  anim_edit::DeleteFrame(*a, pos);
  {
    TUpdating updating(*this);
    RebuildFrameList();
    // After the last frame is deleted, the selection moves to the new last frame.
    ListBox1->setCurrentRow(std::min(pos, ListBox1->count() - 1));
  }
  RebuildTimings(-1);
  SelectCell(-1);
  Changed();
}

// ---- cell commands

void TFormEDAnimation::CellProperties() {
  TZylAnimationCellItem *cell = CurrentCell();
  if (!cell || !cell->InUse)
    return;
  TFormEDAnimationCell dialog(this);
  dialog.SetCell(*cell);
  dialog.adjustSize();
  PlaceNearOwner(&dialog, 240, 100);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The frame may have changed under a modal loop only through this page.
  if (TZylAnimationCellItem *now = CurrentCell()) {
    // Writes into the cell fetched again after the dialog closes.
    dialog.GetCell(*now);
    Changed();
  }
}

void TFormEDAnimation::CellCopy() {
  if (const TZylAnimationCellItem *cell = CurrentCell(); cell && cell->InUse)
    cell->CopyToClipboard(cfAnimCell);
}

void TFormEDAnimation::CellCut() {
  CellCopy();
  CellDelete();
}

void TFormEDAnimation::CellPaste() {
  TZylAnimationPatternItem *frame = CurrentFrame();
  if (!frame || !anim_edit::CanTakeCell(*frame))
    return;
  TZylAnimationCellItem pasted(0);
  if (!anim_edit::ReadClipRecord(cfAnimCell, pasted)) {
    ShowDamagedClipboard(this);
    return;
  }
  const int index =
      anim_edit::PasteCell(*frame, pasted, pastePoint_.x(), pastePoint_.y(), GridStep());
  // PasteCell returns the new cell's index or a negative value. Only a success selects the cell
  // and reports a change.
  if (index >= 0) {
    SelectCell(index);
    Changed();
  }
}

void TFormEDAnimation::CellDelete() {
  TZylAnimationPatternItem *frame = CurrentFrame();
  const TZylAnimationCellItem *cell = CurrentCell();
  if (!frame || !cell || !cell->InUse)
    return;
  // DeleteCell returns the index to select next.
  SelectCell(anim_edit::DeleteCell(*frame, cell_));
  Changed();
}

void TFormEDAnimation::CellRaise() {
  if (TZylAnimationPatternItem *frame = CurrentFrame(); frame && cell_ >= 0 && cell_ <= 6) {
    // RaiseCell returns the cell's new index, which becomes the selection.
    SelectCell(anim_edit::RaiseCell(*frame, cell_));
    Changed();
  }
}

void TFormEDAnimation::CellLower() {
  if (TZylAnimationPatternItem *frame = CurrentFrame(); frame && cell_ > 0) {
    SelectCell(anim_edit::LowerCell(*frame, cell_));
    Changed();
  }
}

void TFormEDAnimation::CellMove(int dx, int dy, bool allCells) {
  TZylAnimationPatternItem *frame = CurrentFrame();
  if (!frame)
    return;
  const int step = GridStep();
  bool moved = false;
  for (int k = 0; k < frame->Cells.Count(); ++k) {
    // With allCells false only the selected cell moves, so with cell_ at -1 nothing moves and no
    // change is reported.
    if (!allCells && k != cell_)
      continue;
    TZylAnimationCellItem *cell = frame->Cells.Item(k);
    cell->X += dx;
    cell->Y += dy;
    anim_edit::SnapCell(*cell, step);
    moved = true;
  }
  if (moved)
    Changed();
}

// ---- timings

void TFormEDAnimation::TimingEdit(int row) {
  TZylAnimationItem *a = Record();
  if (!a || row < 0)
    return;
  TZylAnimationTimingItem *existing = a->Timings.Item(row);
  // A null item means a new timing, which needs room under kMaxTimings.
  if (!existing && a->Timings.Count() >= TZylAnimationTiming::kMaxTimings)
    return;
  TZylAnimationTimingItem work(0);
  if (existing)
    work.Assign(*existing);
  else
    work.Frame =
        anim_edit::ResolveFrame(TFormEDAnimationTiming::RememberedFrame(), a->FrameCount());
  TFormEDAnimationTiming dialog(this);
  dialog.SetTiming(work, a->FrameCount());
  dialog.adjustSize();
  PlaceNearOwner(&dialog, 304, 80);
  if (dialog.exec() != QDialog::Accepted)
    return;
  dialog.GetTiming(work);
  TFormEDAnimationTiming::RememberedFrame() = work.Frame;
  int pos;
  if (existing) {
    existing->Assign(work);
    // An edited timing is sorted back into place, and its new row is selected.
    pos = anim_edit::SortTimings(*a, existing);
  } else {
    pos = anim_edit::AddTiming(*a, work);
  }
  RebuildTimings(pos);
  Changed();
}

void TFormEDAnimation::TimingCopy(int row) {
  if (const TZylAnimationItem *a = Record())
    if (const TZylAnimationTimingItem *t = a->Timings.Item(row))
      t->CopyToClipboard(cfAnimTiming);
}

void TFormEDAnimation::TimingCut(int row) {
  TimingCopy(row);
  TimingDelete(row);
}

void TFormEDAnimation::TimingPaste(int row) {
  TZylAnimationItem *a = Record();
  if (!a || row < 0 || a->Timings.Count() >= TZylAnimationTiming::kMaxTimings)
    return;
  TZylAnimationTimingItem pasted(0);
  if (!anim_edit::ReadClipRecord(cfAnimTiming, pasted)) {
    ShowDamagedClipboard(this);
    return;
  }
  RebuildTimings(anim_edit::AddTiming(*a, pasted));
  Changed();
}

void TFormEDAnimation::TimingDelete(int row) {
  TZylAnimationItem *a = Record();
  if (!a || !a->Timings.Item(row))
    return;
  a->Timings.RemoveAt(a->Timings.Item(row)->ID);
  // The selection stays on the same row, which now holds the next timing or the adding row.
  RebuildTimings(std::min(row, a->Timings.Count()));
  Changed();
}

// ---- buttons and settings

void TFormEDAnimation::SelectGraphic() {
  TZylAnimationItem *a = Record();
  if (!a)
    return;
  TFormSelBattle selector(this);
  selector.SetName(a->Graphic);
  PlaceNearOwner(&selector, 212, 44);
  if (selector.exec() != QDialog::Accepted)
    return;
  // Changed runs only when the name differs, but the graphics reload either way.
  if (selector.Name() != a->Graphic) {
    a->Graphic = selector.Name();
    Changed();
  }
  LoadGraphics();
}

void TFormEDAnimation::ChangeFrameCount() {
  TZylAnimationItem *a = Record();
  int count = 0;
  // Execute fills count only on OK, and only then is the frame count set.
  if (!a || !TFormEDAnimationFrameMax::Execute(this, 212, 44, a->FrameCount(), count))
    return;
  a->SetFrameCount(count);
  SelectCell(-1);
  Changed();
}

void TFormEDAnimation::CopyPreviousFrame() {
  TZylAnimationItem *a = Record();
  // The first frame has no previous frame to copy from.
  if (!a || SelectedFrame() < 1)
    return;
  anim_edit::CopyPreviousFrame(*a, SelectedFrame());
  SelectCell(-1);
  Changed();
}

void TFormEDAnimation::OpenFrameTool() {
  TZylAnimationItem *a = Record();
  if (!a)
    return;
  TFormEDAnimationFrameTool dialog(this);
  dialog.Load(a->FrameCount());
  dialog.adjustSize();
  PlaceNearOwner(&dialog, 544, 180);
  if (dialog.exec() != QDialog::Accepted)
    return;
  anim_edit::ApplyFrameTool(*a, dialog.Take());
  SelectCell(-1);
  Changed();
}

void TFormEDAnimation::OpenComplement() {
  TZylAnimationItem *a = Record();
  if (!a)
    return;
  TFormEDAnimationComplement dialog(this);
  dialog.Load(a->FrameCount());
  dialog.adjustSize();
  PlaceNearOwner(&dialog, 440, 190);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Complement reports whether anything changed, and only then is Changed called.
  if (anim_edit::Complement(*a, dialog.Take()))
    Changed();
}

void TFormEDAnimation::OpenManyCell() {
  TZylAnimationItem *a = Record();
  if (!a)
    return;
  TFormEDAnimationManyCell dialog(this);
  dialog.Load(a->FrameCount());
  dialog.adjustSize();
  PlaceNearOwner(&dialog, 232, 110);
  if (dialog.exec() != QDialog::Accepted)
    return;
  anim_edit::ApplyManyCell(*a, dialog.Take());
  Changed();
}

void TFormEDAnimation::ChangeScope(int scope) {
  TZylAnimationItem *a = Record();
  if (Updating() || !a || scope < 0 || scope == a->Scope)
    return;
  // The scope and base changes receive the target's height, which is 0 when no target is loaded.
  anim_edit::SetScope(*a, static_cast<uint8_t>(scope), TargetHeight());
  Changed();
}

void TFormEDAnimation::ChangeVerticalBase(int base) {
  TZylAnimationItem *a = Record();
  if (Updating() || !a || base < 0 || base == a->VerticalBase)
    return;
  anim_edit::SetVerticalBase(*a, static_cast<uint8_t>(base), TargetHeight());
  Changed();
}

void TFormEDAnimation::Play() {
  TZylAnimationItem *a = Record();
  if (!a)
    return;
  // Play runs on the GUI thread: it sleeps between frames and repaints directly, so no events are
  // processed until it ends.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  graphic_.BuildFlashTables(false);
  TOrvaneSheet screen;
  screen.SetSize(1, 1);
  const QPoint base = BasePoint();
  const QPoint centre(480 - ScrollX->value(), 400 - ScrollY->value());
  TOrvaneBoard board;
  QElapsedTimer clock;
  clock.start();
  const int n = a->FrameCount();
  // Ten extra frames before and after the animation show the target alone. Frame i is due at 330 +
  // 33 * i ms after the start, so frame -10 is due at 0 ms and frame 0 at 330 ms.
  for (int i = -10; i < n + 10; ++i) {
    board.SetSize(kAreaWidth, kAreaHeight);
    const auto &screenFlash = graphic_.ScreenFlash();
    // A screen flash for this frame with strength above 0 fills the whole board first.
    if (i >= 0 && i < static_cast<int>(screenFlash.size()) &&
        screenFlash[static_cast<size_t>(i)].Strength > 0)
      board.FillRect(board.BoundsRect(), FlashedBlack(screenFlash[static_cast<size_t>(i)]));
    if (hasTarget_) {
      target_.Tone1().Reset(false);
      target_.Tone2().Reset(false);
      graphic_.ApplyTargetFlash(target_, i);
      graphic_.ApplyScreenFlash(target_, i);
      // The colour table is refreshed after the flash tones are applied.
      target_.UpdateColorTable();
      board.DrawSheet(centre.x() - target_.Width() / 2, centre.y() - target_.Height() / 2,
                      target_.BoundsRect(), target_);
    }
    if (i >= 0 && i < n) {
      graphic_.PlaySounds(i);
      graphic_.DrawFrame(board, base.x(), i, base.y());
    }
    const qint64 due = 330 + 33 * static_cast<qint64>(i);
    // Waits until the frame is due, sleeping at least 1 ms per round.
    while (clock.elapsed() < due)
      QThread::msleep(static_cast<unsigned long>(std::max<qint64>(1, due - clock.elapsed())));
    playImage_ = BoardImage(board).convertToFormat(QImage::Format_RGB32);
    // repaint draws immediately, because the loop gives the event loop no chance to process update
    // requests.
    AnimationArea->repaint();
  }
  // Clearing playImage_ returns the area to live drawing.
  playImage_ = QImage();
  // Input queued during playback is discarded in one event pass under an application-wide filter,
  // and the filter is then removed.
  TInputSwallower swallow;
  qApp->installEventFilter(&swallow);
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&swallow);
  QApplication::restoreOverrideCursor();
  AnimationArea->update();
}
