/*
 * The editor's main window, which ties the project manager, map tree, chip palette and map view
 * together. The constructor builds actions, menus and panes, restores the saved placement,
 * installs the project manager's callbacks and opens the last project. A 200 ms timer and the end
 * of every Run keep the action states current. Commands go through Run, which turns exceptions
 * into error boxes and quits on out-of-memory. Opening a project loads the database and the tree
 * and then restores the saved edit mode and zoom. Closing goes through CloseQuery, which saves or
 * discards map edits and stores mode and zoom for the project.
 */
#include "editor/MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <new>

#include "core/Clipboard.h"
#include "core/ZylError.h"
#include "data/database/ZD_DataBase.h"
#include "editor/AboutBox.h"
#include "editor/ChipSelector.h"
#include "editor/DataUnit.h"
#include "editor/MapEditor.h"
#include "editor/MapTreeView.h"
#include "editor/Splash.h"
#include "editor/database/DataBaseForm.h"
#include "project/HelperUtils.h"
#include "project/NewProject.h"
#include "project/RuntimeData.h"
#include "project/TestPlay.h"
#include "project/WorkFolder.h"
#include "project/audio/Sonvel.h"
#include "project/forms/BattleTest.h"
#include "project/forms/MaterialBase.h"
#include "project/forms/ProcessWait.h"
#include "project/forms/ProjNew.h"
#include "project/forms/ProjOpen.h"
#include "project/forms/SelMusic.h"
#include "widgets/ZylBase.h"

namespace {

// Registry value that SavePlacement writes and RestorePlacement reads.
constexpr const char *kPlacementValue = "FormZylMain_Placement";

// The window placement block: length, flags, show state, minimised and
// maximised positions, then the normal rectangle; 32-bit little-endian.
std::vector<uint8_t> PlacementBlock(const QRect &normal, bool maximized) {
  // Eleven 32-bit words make 44 bytes, the same number as the leading length word that
  // RestorePlacement checks. right()+1 and bottom()+1 turn QRect's inclusive edges into exclusive
  // ones; for example, an 800×600 window at (10,20) stores 10, 20, 810, 620.
  std::vector<uint8_t> b;
  for (uint32_t v : {44u, 0u, maximized ? 3u : 1u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                     0xFFFFFFFFu, uint32_t(normal.left()), uint32_t(normal.top()),
                     uint32_t(normal.right() + 1), uint32_t(normal.bottom() + 1)})
    PutLE32(b, v);
  return b;
}

} // namespace

TFormZylMain::TFormZylMain(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("FormZylMain"));
  setWindowTitle(AppTitle());
  setWindowIcon(ProductIcon());
  setFont(ZylFont());
  setMinimumSize(720, 573);

  SetZylTolerantMode(true);
  // Records copied to the clipboard cut their arrays against the open
  // database, as a file save does.
  SetZylTableCounter([](TZylTable table) { return ZylDataBase().TableCount(table); });
  // The sound system is created here, and SonvelRelease is called both in closeEvent and in the
  // destructor.
  SonvelCreate();
  SonvelInitWave();
  workFolder_ = std::make_unique<TWorkFolder>();
  // An empty project folder with only the work folder, until HandleOpenProject sets both.
  tree_.SetFolders({}, workFolder_->Path());
  // No project yet: no map, so the view shows only its hatching.
  map_.ResetToNoMap();

  // Actions must exist before the menus and panes that add them and before ConnectMapPanes
  // connects them.
  BuildActions();
  BuildMenusAndToolbars();
  BuildPanes();

  // The flags are read before their actions are checked; they are written back only in the
  // destructor and in OpenDataBase.
  fullScreen_ = GetFullScreenFlag();
  showTitle_ = GetShowTitleFlag();
  Action_GameFullScreen->setChecked(fullScreen_);
  Action_GameShowTitle->setChecked(showTitle_);

  resize(800, 600);
  // The 800×600 default stays only when no valid saved placement exists.
  RestorePlacement();

  // The callbacks are installed before OpenLastProject, so a project reopened here goes through
  // HandleOpenProject like one opened by hand.
  projectManager_.OnCreateProject = [this](const std::string &title, bool &accept) {
    HandleCreateProject(title, accept);
  };
  projectManager_.OnOpenProject = [this](bool &accept) { HandleOpenProject(accept); };
  projectManager_.OnCloseProject = [this] { HandleCloseProject(); };
  projectManager_.OnBattleTestRecovered = [this](TBattleTestRestore result) {
    ReportBattleTestRecovery(result, ProjectPath(), this);
  };
  projectManager_.OpenLastProject();

  // The timer polls because map edits and selection changes do not all pass through Run.
  connect(&idleTimer_, &QTimer::timeout, this, [this] { UpdateActions(); });
  idleTimer_.start(200);
  UpdateActions();
}

TFormZylMain::~TFormZylMain() {
  SonvelRelease();
  // The counter lambda reads the global database, so it is removed before the window goes away.
  SetZylTableCounter({});
  SavePlacement();
  try {
    SetFullScreenFlag(fullScreen_);
    SetShowTitleFlag(showTitle_);
  } catch (const EZylError &) {
    // A settings file that cannot be written must not stop the exit.
  }
}

const std::string &TFormZylMain::WorkFolderPath() const {
  return workFolder_->Path();
}

TZylDataBase &TFormZylMain::DataBase() const {
  return ZylDataBase();
}

QAction *TFormZylMain::MakeAction(const char *name, const QString &caption, const QString &hint,
                                  const QKeySequence &shortcut) {
  auto *a = new QAction(caption, this);
  // The object name picks the icon through CommandIcon and also names the action.
  a->setObjectName(QString::fromLatin1(name));
  a->setIcon(CommandIcon(a->objectName()));
  // Hints have a short part for the tool tip and a long part for the status bar.
  const int bar = hint.indexOf('|');
  a->setToolTip(bar >= 0 ? hint.left(bar) : hint);
  a->setStatusTip(bar >= 0 ? hint.mid(bar + 1) : hint);
  if (!shortcut.isEmpty())
    a->setShortcut(shortcut);
  return a;
}

void TFormZylMain::BuildActions() {
  Action_ProjectNew =
      MakeAction("Action_ProjectNew", QStringLiteral("新規プロジェクトの作成...(&N)"),
                 QStringLiteral("新規プロジェクト|新しいプロジェクトを作成します"));
  Action_ProjectOpen =
      MakeAction("Action_ProjectOpen", QStringLiteral("プロジェクトを開く...(&O)"),
                 QStringLiteral("プロジェクトを開く|既存のプロジェクトを開きます"));
  Action_ProjectClose =
      MakeAction("Action_ProjectClose", QStringLiteral("プロジェクトを閉じる(&C)"),
                 QStringLiteral("プロジェクトを閉じる|開いているプロジェクトを閉じます"));
  Action_Exit =
      MakeAction("Action_Exit", QStringLiteral("終了(&X)"),
                 QStringLiteral("終了|エディタを終了します"), QKeySequence(Qt::ALT | Qt::Key_F4));
  Action_MapSave = MakeAction("Action_MapSave", QStringLiteral("マップデータの保存(&S)"),
                              QStringLiteral("マップデータの保存|編集したマップデータを保存します"),
                              QKeySequence(Qt::CTRL | Qt::Key_S));
  Action_MapRevert =
      MakeAction("Action_MapRevert", QStringLiteral("保存データからやり直し(&R)..."),
                 QStringLiteral("やり直し|マップの編集結果を破棄して保存データに戻します"),
                 QKeySequence(Qt::CTRL | Qt::Key_R));
  Action_MapModeLayer1 =
      MakeAction("Action_MapModeLayer1", QStringLiteral("下層チップ(&L)"),
                 QStringLiteral("下層チップ|下層チップを編集します"), QKeySequence(Qt::Key_F5));
  Action_MapModeLayer2 =
      MakeAction("Action_MapModeLayer2", QStringLiteral("上層チップ(&U)"),
                 QStringLiteral("上層チップ|上層チップを編集します"), QKeySequence(Qt::Key_F6));
  Action_MapModeEvent =
      MakeAction("Action_MapModeEvent", QStringLiteral("イベント(&E)"),
                 QStringLiteral("イベント|イベントを編集します"), QKeySequence(Qt::Key_F7));
  Action_MapScale1 = MakeAction("Action_MapScale1", QStringLiteral("1/1倍(&1)"),
                                QStringLiteral("1/1倍|等倍で表示します"));
  Action_MapScale2 = MakeAction("Action_MapScale2", QStringLiteral("1/2倍(&2)"),
                                QStringLiteral("1/2倍|1/2倍で表示します"));
  Action_MapScale3 = MakeAction("Action_MapScale3", QStringLiteral("1/4倍(&4)"),
                                QStringLiteral("1/4倍|1/4倍で表示します"));
  Action_MapScale4 = MakeAction("Action_MapScale4", QStringLiteral("1/8倍(&8)"),
                                QStringLiteral("1/8倍|1/8倍で表示します"));
  Action_ToolDataBase = MakeAction("Action_ToolDataBase", QStringLiteral("データベース(&D)..."),
                                   QStringLiteral("データベース|ゲームのデータベースを編集します"),
                                   QKeySequence(Qt::Key_F8));
  Action_ToolMaterial =
      MakeAction("Action_ToolMaterial", QStringLiteral("素材管理(&M)..."),
                 QStringLiteral("素材管理|素材のインポート・エクスポートを行います"));
  Action_ToolSelectMusic =
      MakeAction("Action_ToolSelectMusic", QStringLiteral("BGMセレクタ(&B)..."),
                 QStringLiteral("BGMセレクタ|BGMを試聴します"));
  Action_GameTestPlay = MakeAction("Action_GameTestPlay", QStringLiteral("テストプレーの開始(&S)"),
                                   QStringLiteral("テストプレー|ゲームをテストプレーします"),
                                   QKeySequence(Qt::Key_F9));
  Action_GameFullScreen =
      MakeAction("Action_GameFullScreen", QStringLiteral("フルスクリーン(&F)"),
                 QStringLiteral("フルスクリーン|テストプレーをフルスクリーンで行います"));
  Action_GameShowTitle =
      MakeAction("Action_GameShowTitle", QStringLiteral("タイトル画面表示(&T)"),
                 QStringLiteral("タイトル画面表示|テストプレーでタイトル画面を表示します"));
  Action_HelpContents =
      MakeAction("Action_HelpContents", QStringLiteral("目次(&C)"),
                 QStringLiteral("目次|ヘルプの目次を表示します"), QKeySequence(Qt::Key_F1));
  Action_HelpAbout = MakeAction("Action_HelpAbout", QStringLiteral("バージョン情報(&A)..."),
                                QStringLiteral("バージョン情報|バージョン情報を表示します"));
  Action_MapToolUndo = MakeAction("Action_MapToolUndo", QStringLiteral("元に戻す"),
                                  QStringLiteral("元に戻す|直前のマップ編集を元に戻します"));
  Action_MapToolSelect = MakeAction("Action_MapToolSelect", QStringLiteral("領域選択"),
                                    QStringLiteral("領域選択|範囲を選択します"));
  Action_MapToolZoom = MakeAction("Action_MapToolZoom", QStringLiteral("ズーム"),
                                  QStringLiteral("ズーム|表示倍率を変えます"));
  Action_MapToolPen = MakeAction("Action_MapToolPen", QStringLiteral("ペン"),
                                 QStringLiteral("ペン|チップを描きます"));
  Action_MapToolRect = MakeAction("Action_MapToolRect", QStringLiteral("四角形"),
                                  QStringLiteral("四角形|四角形に塗ります"));
  Action_MapToolEllipse = MakeAction("Action_MapToolEllipse", QStringLiteral("楕円"),
                                     QStringLiteral("楕円|楕円形に塗ります"));
  Action_MapToolSeedFill =
      MakeAction("Action_MapToolSeedFill", QStringLiteral("領域塗りつぶし"),
                 QStringLiteral("領域塗りつぶし|同じチップの続く領域を塗りつぶします"));

  for (QAction *a :
       {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1,
        Action_MapScale2, Action_MapScale3, Action_MapScale4, Action_GameFullScreen,
        Action_GameShowTitle, Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen,
        Action_MapToolRect, Action_MapToolEllipse, Action_MapToolSeedFill})
    a->setCheckable(true);

  connect(Action_ProjectNew, &QAction::triggered, this,
          [this] { Run([this] { NewProjectDialog(projectManager_, this); }); });
  connect(Action_ProjectOpen, &QAction::triggered, this,
          [this] { Run([this] { OpenProjectDialog(projectManager_, this); }); });
  connect(Action_ProjectClose, &QAction::triggered, this, [this] {
    Run([this] {
      // CloseQuery can cancel or fail, and then the project stays open.
      if (CloseQuery())
        projectManager_.CloseProject();
    });
  });
  // Exit goes through close(), so closeEvent and CloseQuery decide whether the window really
  // closes.
  connect(Action_Exit, &QAction::triggered, this, &QWidget::close);
  connect(Action_MapSave, &QAction::triggered, this, [this] { Run([this] { SaveMaps(); }); });
  connect(Action_MapRevert, &QAction::triggered, this, [this] { Run([this] { RevertMaps(); }); });
  const std::pair<QAction *, int> modes[] = {{Action_MapModeLayer1, memLowerLayer},
                                             {Action_MapModeLayer2, memUpperLayer},
                                             {Action_MapModeEvent, memEvent}};
  for (auto [a, mode] : modes)
    connect(a, &QAction::triggered, this, [this, m = mode] { Run([=, this] { SetEditMode(m); }); });
  // Cell sizes in pixels for 1/1, 1/2, 1/4 and 1/8; CloseQuery and HandleOpenProject map them to
  // and from 0..3.
  const std::pair<QAction *, int> zooms[] = {
      {Action_MapScale1, 32}, {Action_MapScale2, 16}, {Action_MapScale3, 8}, {Action_MapScale4, 4}};
  for (auto [a, unit] : zooms)
    connect(a, &QAction::triggered, this, [this, u = unit] { Run([=, this] { SetZoomUnit(u); }); });
  QAction *tools[] = {Action_MapToolSelect, Action_MapToolZoom,    Action_MapToolPen,
                      Action_MapToolRect,   Action_MapToolEllipse, Action_MapToolSeedFill};
  // Tool index i is what SetMapTool stores and what UpdateActions compares in tools6, so both
  // lists must keep this order.
  for (int i = 0; i < 6; ++i)
    connect(tools[i], &QAction::triggered, this, [this, i] { SetMapTool(i); });
  connect(Action_GameTestPlay, &QAction::triggered, this, [this] { Run([this] { TestPlay(); }); });
  connect(Action_GameFullScreen, &QAction::triggered, this, [this] {
    // The checkable action has already toggled itself; setChecked forces it to match the member,
    // which is the value that counts.
    fullScreen_ = !fullScreen_;
    Action_GameFullScreen->setChecked(fullScreen_);
  });
  connect(Action_GameShowTitle, &QAction::triggered, this, [this] {
    showTitle_ = !showTitle_;
    Action_GameShowTitle->setChecked(showTitle_);
  });
  connect(Action_ToolMaterial, &QAction::triggered, this, [this] {
    Run([this] {
      TFormMaterialBase material(this);
      CenterOnOwner(&material);
      material.exec();
      // The images may have changed under the same names.
      chipSetGraphic_.Clear();
      // Both graphics are cleared before RefreshMapPanes reloads the chip set by the map's tile
      // set ID.
      charSetGraphic_.Clear();
      RefreshMapPanes();
    });
  });
  connect(Action_ToolDataBase, &QAction::triggered, this,
          [this] { Run([this] { OpenDataBase(); }); });
  connect(Action_ToolSelectMusic, &QAction::triggered, this, [this] {
    Run([this] {
      TFormSelMusic player(this, true);
      CenterOnOwner(&player);
      player.exec();
    });
  });
  connect(Action_HelpContents, &QAction::triggered, this, [this] { OpenHelp(); });
  connect(Action_HelpAbout, &QAction::triggered, this, [this] {
    TFormAboutBox about(this);
    CenterOnOwner(&about);
    about.exec();
  });
}

void TFormZylMain::BuildMenusAndToolbars() {
  QMenu *project = menuBar()->addMenu(QStringLiteral("プロジェクト(&P)"));
  project->addActions({Action_ProjectNew, Action_ProjectOpen, Action_ProjectClose});
  project->addSeparator();
  project->addAction(Action_Exit);

  QMenu *map = menuBar()->addMenu(QStringLiteral("マップ(&M)"));
  map->addActions({Action_MapSave, Action_MapRevert});
  map->addSeparator();
  QMenu *mode = map->addMenu(QStringLiteral("編集モード(&E)"));
  mode->addActions({Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent});
  QMenu *scale = map->addMenu(QStringLiteral("表示倍率(&S)"));
  scale->addActions({Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4});

  QMenu *tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
  tool->addActions({Action_ToolDataBase, Action_ToolMaterial, Action_ToolSelectMusic});

  QMenu *game = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
  game->addAction(Action_GameTestPlay);
  game->addSeparator();
  game->addActions({Action_GameFullScreen, Action_GameShowTitle});

  QMenu *help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->addAction(Action_HelpContents);
  help->addSeparator();
  help->addAction(Action_HelpAbout);

  QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  bar->setIconSize(QSize(16, 16));
  bar->addActions({Action_ProjectNew, Action_ProjectOpen, Action_ProjectClose});
  bar->addSeparator();
  bar->addActions({Action_MapSave, Action_MapRevert});
  bar->addSeparator();
  bar->addActions({Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent});
  bar->addSeparator();
  bar->addActions({Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4});
  bar->addSeparator();
  bar->addActions({Action_ToolDataBase, Action_ToolMaterial, Action_ToolSelectMusic});
  bar->addSeparator();
  bar->addActions({Action_GameTestPlay, Action_GameFullScreen, Action_GameShowTitle});
  bar->addSeparator();
  bar->addAction(Action_HelpContents);

  // Minimum widths of the three status panels. Panel 0 shows hints, panel 1 the edit mode, and
  // panel 2 the map name and cursor; panel 2 takes the spare width.
  static const int widths[3] = {320, 144, 50};
  for (int i = 0; i < 3; ++i) {
    status_[i] = new QLabel(this);
    status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    status_[i]->setMinimumWidth(widths[i]);
    status_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(status_[i], i == 2 ? 1 : 0);
  }
  // Long hints go to panel 0 instead of replacing the panels.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString &message) {
    if (!message.isEmpty()) {
      status_[0]->setText(message);
      // clearMessage emits messageChanged with an empty text, which the isEmpty test ignores, so
      // this does not loop.
      statusBar()->clearMessage();
    }
  });
}

void TFormZylMain::BuildPanes() {
  auto *left = new QWidget(this);
  left->setObjectName(QStringLiteral("PanelLeft"));
  auto *leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  auto *toolBar = new QToolBar(left);
  toolBar->setObjectName(QStringLiteral("ToolBarMapTools"));
  toolBar->setIconSize(QSize(16, 16));
  toolBar->addAction(Action_MapToolUndo);
  toolBar->addSeparator();
  toolBar->addActions({Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen,
                       Action_MapToolRect, Action_MapToolEllipse, Action_MapToolSeedFill});
  leftLayout->addWidget(toolBar);
  leftSplitter_ = new QSplitter(Qt::Vertical, left);
  leftSplitter_->setObjectName(QStringLiteral("SmartSplitter1"));
  chipPalette_ = new TFormChipSelector(leftSplitter_);
  mapTreePane_ = new TFormMapTree(leftSplitter_);
  mapTreePane_->SetObjects(&tree_, &map_);
  mapTreePane_->OnChange = [this] { HandleMapTreeChange(); };
  chipPalette_->setMinimumHeight(52);
  mapTreePane_->setMinimumHeight(52);
  leftSplitter_->setChildrenCollapsible(false);
  leftLayout->addWidget(leftSplitter_, 1);
  // 6 × 32 + 20 = 212 pixels fixed width for the tool bar, palette and tree column.
  left->setFixedWidth(6 * 32 + 20);

  // The left column keeps its width; the map view takes the rest.
  auto *central = new QWidget(this);
  auto *centralLayout = new QHBoxLayout(central);
  centralLayout->setContentsMargins(0, 0, 0, 0);
  centralLayout->setSpacing(2);
  centralLayout->addWidget(left);
  mapView_ = new TFormMapEditor(central);
  centralLayout->addWidget(mapView_, 1);
  setCentralWidget(central);
  // Equal sizes give the palette and the map tree equal shares of the column's height.
  leftSplitter_->setSizes({1, 1});
  ConnectMapPanes();
}

void TFormZylMain::ConnectMapPanes() {
  // The view and the palette share one chip set graphic held by this window, so clearing or
  // swapping it affects both.
  mapView_->SetMapData(&tree_, &map_, &chipSetGraphic_);
  mapView_->Render().SetCharGraphic(&charSetGraphic_);
  chipPalette_->SetGraphic(&chipSetGraphic_);
  connect(Action_MapToolUndo, &QAction::triggered, this,
          [this] { Run([this] { mapView_->Undo(); }); });
  connect(mapView_, &TFormMapEditor::MapChanged, this, [this] { UpdateActions(); });
  connect(mapView_, &TFormMapViewer::ViewSizeChanged, this,
          [this](int w, int h) { mapTreePane_->SetViewSize(w, h); });
  connect(mapView_, &TFormMapEditor::CursorMoved, this, [this](int x, int y, bool inside) {
    QString text = currentMapName_;
    if (inside) {
      // %.3d pads to three digits, so cell (5,12) shows as "(005,012)".
      text += QStringLiteral(" ") + QString::asprintf("(%.3d,%.3d)", x, y);
      if (mapView_->Mode() == emEvent)
        text += QStringLiteral(" ") + FromSjis(mapView_->Events.NameAt(x, y));
    }
    status_[2]->setText(text);
  });
  connect(mapView_, &TFormMapEditor::BrushPicked, this, [this] {
    // A single chip with a palette cell is framed there; anything else
    // frames nothing.
    const TZylCurrentChip &b = mapView_->Model().Brush();
    int col = 0, row = 0;
    // CellOf fails for a chip that has no palette cell, and then the palette selection is cleared.
    if (b.Width == 1 && b.Height == 1 &&
        TFormChipSelector::CellOf(chipPalette_->Mode(), b.Chip(0, 0), col, row))
      chipPalette_->SetSelection({col, row, col + 1, row + 1});
    else
      chipPalette_->SetSelection({-1, -1, -1, -1});
  });
  connect(mapView_, &TFormMapEditor::ModeToggled, this, [this](int mode) {
    Run([this, mode] {
      SetEditMode(mode);
      chipPalette_->SetSelection({-1, -1, -1, -1});
    });
  });
  connect(mapView_, &TFormMapEditor::ZoomChanged, this, [this](int unit) {
    zoomUnit_ = unit;
    UpdateActions();
  });
  connect(chipPalette_, &TFormChipSelector::SelectionFinished, this,
          [this] { SetBrushFromPalette(); });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // A drag in progress is dropped when the application loses focus, so no button release is
    // awaited.
    if (s != Qt::ApplicationActive) {
      mapView_->CancelDrag();
      chipPalette_->CancelDrag();
    }
  });
}

void TFormZylMain::SetBrushFromPalette() {
  const TCellRect r = chipPalette_->GetSelection();
  const int mode = chipPalette_->Mode();
  // The selection is ignored if it is empty or negative, if the palette mode is outside 0..2, or
  // if the palette mode differs from the view's mode, so a palette from another layer never
  // paints.
  if (r.IsEmpty() || r.Left < 0 || r.Top < 0 || mode < 0 || mode > 2 || mode != mapView_->Mode())
    return;
  TZylCurrentChip &b = mapView_->Model().Brush();
  b.Reset();
  // The brush is clipped to kSide on each side, taking the top-left part of a larger selection.
  b.Width = std::min(r.Width(), TZylCurrentChip::kSide);
  b.Height = std::min(r.Height(), TZylCurrentChip::kSide);
  for (int j = 0; j < b.Height; ++j)
    for (int i = 0; i < b.Width; ++i)
      b.Chip(i, j) = static_cast<uint16_t>(TFormChipSelector::ChipAt(mode, r.Left + i, r.Top + j));
  // The view is told only after every chip is written.
  mapView_->BrushChanged();
}

void TFormZylMain::RefreshMapPanes() {
  if (!mapView_ || !chipPalette_)
    return;
  // A lower layer with zero width or height means no map is loaded.
  const bool hasMap = map_.Lower.Width() > 0 && map_.Lower.Height() > 0;
  if (hasMap)
    chipSetGraphic_.SetChipSet(DataBase().ChipSet().FindItem(map_.TileSetID));
  else
    chipSetGraphic_.Clear();
  // Only a map that moved on is re-opened (which empties its undo steps and
  // drops a floating selection); anything else redraws.
  const uint64_t loads = mapTreePane_ ? mapTreePane_->MapLoads : 0;
  const bool properties = mapTreePane_ && mapTreePane_->PropertiesChanged;
  const TZylMapEditModel &model = mapView_->Model();
  // The map is reopened when its properties changed, when the tree loaded a map since the last
  // refresh, or when the size no longer matches the undo backup.
  const bool reopen = properties || loads != shownMapLoads_ ||
                      model.BackupLower.Width() != map_.Lower.Width() ||
                      model.BackupLower.Height() != map_.Lower.Height();
  // The load count is recorded before SetMap, so the next refresh redraws unless another load
  // happens.
  shownMapLoads_ = loads;
  if (reopen)
    mapView_->SetMap(properties);
  else
    mapView_->RedrawAll();
  chipPalette_->Refresh(hasMap);
}

void TFormZylMain::OpenDataBase() {
  // The battle test started from the database window reads the flag.
  try {
    // The flag is written here as well as in the destructor, so the battle test sees the current
    // toggle.
    SetFullScreenFlag(fullScreen_);
  } catch (const EZylError &) {
    // The window must open even when the settings cannot be written.
  }
  if (const TZylChipSetItem *current = chipSetGraphic_.ChipSet()) {
    // The map keeps drawing with a private copy of its chip set while the database window may
    // change or delete the record.
    detachedChipSet_ = std::make_unique<TZylChipSetItem>(current->ID);
    detachedChipSet_->Assign(*current);
    chipSetGraphic_.SetChipSet(detachedChipSet_.get());
  }
  struct TReattach {
    TFormZylMain &main;
    // Back to the database's record before anything paints again.
    ~TReattach() {
      try {
        main.RefreshMapPanes();
      } catch (const std::exception &) {
        main.chipSetGraphic_.Clear();
      }
      main.detachedChipSet_.reset();
    }
  } reattach{*this};
  const bool hasMap = map_.Lower.Width() > 0 && map_.Lower.Height() > 0;
  // The database window gets the map only when one is shown.
  TFormDataBase window(&tree_, hasMap ? &map_ : nullptr, this);
  CenterOnOwner(&window);
  window.exec();
}

void TFormZylMain::Run(const std::function<void()> &command) {
  try {
    command();
  } catch (const std::bad_alloc &) {
    ShowError(QStringLiteral("メモリが足りません"), this);
    QApplication::exit(1);
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
  }
  // Runs after success and after a caught error alike, so the actions follow whatever state the
  // command left behind.
  UpdateActions();
}

bool TFormZylMain::HasUnsavedMaps() const {
  // Without a loaded project, nothing counts as unsaved, whatever the tree or map hold.
  return projectLoaded_ && (map_.Modified || tree_.HasChanges());
}

void TFormZylMain::UpdateActions() {
  // Loaded rather than IsOpen: the open handler runs before the manager
  // counts the project as open, and the commands must be ready by then.
  const bool open = projectLoaded_;
  Action_ProjectNew->setEnabled(!open);
  Action_ProjectOpen->setEnabled(!open);
  Action_ProjectClose->setEnabled(open);
  const bool unsaved = HasUnsavedMaps();
  Action_MapSave->setEnabled(unsaved);
  Action_MapRevert->setEnabled(unsaved);
  for (QAction *a :
       {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1,
        Action_MapScale2, Action_MapScale3, Action_MapScale4, Action_GameFullScreen,
        Action_GameShowTitle, Action_ToolMaterial, Action_GameTestPlay, Action_ToolSelectMusic})
    a->setEnabled(open);
  Action_ToolDataBase->setEnabled(open);
  // Undo is enabled only when the view reports an undo step.
  Action_MapToolUndo->setEnabled(open && mapView_->CanUndo());
  // The drawing tools are disabled in event mode.
  const bool tools = open && editMode_ != memEvent;
  for (QAction *a : {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen,
                     Action_MapToolRect, Action_MapToolEllipse, Action_MapToolSeedFill})
    a->setEnabled(tools);
  Action_MapModeLayer1->setChecked(editMode_ == memLowerLayer);
  Action_MapModeLayer2->setChecked(editMode_ == memUpperLayer);
  Action_MapModeEvent->setChecked(editMode_ == memEvent);
  Action_MapScale1->setChecked(open && zoomUnit_ == 32);
  Action_MapScale2->setChecked(open && zoomUnit_ == 16);
  Action_MapScale3->setChecked(open && zoomUnit_ == 8);
  Action_MapScale4->setChecked(open && zoomUnit_ == 4);
  QAction *tools6[] = {Action_MapToolSelect, Action_MapToolZoom,    Action_MapToolPen,
                       Action_MapToolRect,   Action_MapToolEllipse, Action_MapToolSeedFill};
  for (int i = 0; i < 6; ++i)
    tools6[i]->setChecked(open && mapTool_ == i);
}

void TFormZylMain::SetEditMode(int mode) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  editMode_ = mode;
  mapView_->SetMode(mode);
  chipPalette_->SetMode(mode);
  if (mode == memEvent)
    mapView_->Model().UndoStore.Reset();
  static const char *const names[] = {"下層チップ編集モード", "上層チップ編集モード",
                                      "イベント編集モード"};
  // The mode indexes the names directly: 0 lower, 1 upper, 2 event; any other value leaves the
  // panel empty.
  status_[1]->setText(mode >= 0 && mode <= 2 ? QString::fromUtf8(names[mode]) : QString());
  QApplication::restoreOverrideCursor();
  UpdateActions();
}

void TFormZylMain::SetZoomUnit(int unit) {
  zoomUnit_ = unit;
  mapView_->SetCellSize(unit);
  UpdateActions();
}

void TFormZylMain::SetMapTool(int tool) {
  mapTool_ = tool;
  mapView_->SetTool(tool);
  UpdateActions();
}

void TFormZylMain::SaveMaps() {
  mapTreePane_->SaveMaps();
  // Saved is final: undo never steps back past it.
  mapView_->Model().UndoStore.Reset();
}

void TFormZylMain::TestPlay() {
  if (!projectLoaded_)
    return;
  if (HasUnsavedMaps()) {
    if (ShowMessageBox(QStringLiteral("マップの編集結果を保存します。\nよろしいですか？"),
                       QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                       this) != QMessageBox::Yes)
      return;
    SaveMaps();
    // If the save still leaves unsaved maps, the test play does not start.
    if (HasUnsavedMaps())
      return;
  }
  UpdateActions();
  // audio lives until RunRuntimeAndWait returns, covering the whole test play.
  TAudioPause audio;
  RunRuntimeAndWait(
      this, QStringLiteral("テストプレー"), ProjectPath(), TestPlayArgs(showTitle_, fullScreen_),
      QStringLiteral("プロセスの作成に失敗しました。\nテストプレーは実行できません。"));
}

void TFormZylMain::RevertMaps() {
  if (ShowMessageBox(QStringLiteral("マップの編集結果を破棄します。\nよろしいですか？"),
                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                     this) != QMessageBox::Yes)
    return;
  // The map shown before the revert is reselected if reloading the tree moves the selection.
  const int32_t current = tree_.CurrentMap;
  // With Modified cleared, nothing flushes this map's edits before the tree reloads.
  map_.Modified = false;       // its edits are discarded, not flushed
  mapTreePane_->LoadMapTree(); // discards every working copy
  if (current != tree_.CurrentMap)
    mapTreePane_->SelectItem(current);
}

void TFormZylMain::HandleMapTreeChange() {
  // The map ID is 0 when the current tree item has no map, and then no name is shown.
  const int32_t mapID = tree_.MapIDOf(tree_.CurrentMap);
  const TZylMapTreeItem *item = mapID ? tree_.FindByID(mapID) : nullptr;
  currentMapName_ = item ? FromSjis(item->Name) : QString();
  // The cell shown belonged to the map before; the pointer gives a new one.
  status_[2]->setText(currentMapName_);
  RefreshMapPanes();
  UpdateActions();
}

bool TFormZylMain::CloseQuery() {
  if (!projectLoaded_)
    return true;
  // The path is read before any save runs and is used for the mode and zoom settings below.
  const std::string project = ProjectPath();
  try {
    if (HasUnsavedMaps()) {
      const auto answer = ShowMessageBox(
          QStringLiteral("マップの編集結果を保存します。\nよろしいですか？"), QMessageBox::Warning,
          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
      if (answer == QMessageBox::Cancel)
        return false;
      if (answer == QMessageBox::Yes) {
        // The user asked for a save: one that fails keeps the project open,
        // else the working copies would go with the working folder.
        try {
          SaveMaps();
        } catch (const std::exception &e) {
          ShowError(QString::fromUtf8(e.what()), this);
          return false;
        }
        // A save that returns but leaves changes keeps the project open.
        if (HasUnsavedMaps())
          return false;
      }
    } else {
      tree_.SaveTree(); // keeps the current map and the view state
    }
    // A mode outside the three edit modes is stored as 0, the lower layer.
    const int mode = editMode_ >= memLowerLayer && editMode_ <= memEvent ? editMode_ : 0;
    // Cell sizes 32, 16, 8 and 4 are stored as 0, 1, 2 and 3, the inverse of HandleOpenProject's
    // mapping; for example, zoom 8 is stored as 2 and reopened as 8.
    const int zoom = zoomUnit_ == 16 ? 1 : zoomUnit_ == 8 ? 2 : zoomUnit_ == 4 ? 3 : 0;
    SetMapEditMode(project, mode);
    SetMapEditZoom(project, zoom);
  } catch (const EFileError &) {
    // A file that cannot be written does not keep the window open.
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
    return false;
  }
  return true;
}

void TFormZylMain::HandleCreateProject(const std::string &title, bool &accept) {
  // accept set to false stops the project manager from going on with creation.
  accept = FillNewProjectFiles(ProjectPath(), title, GetPackageFolder());
  if (accept)
    FillNewProjectMaps(tree_, map_, title, ProjectPath(), workFolder_->Path());
}

void TFormZylMain::HandleOpenProject(bool &accept) {
  const std::string project = ProjectPath();
  // The database is loaded first; the tree and panes that follow look up its records.
  DataBase().LoadFromProject(project);
  if (DataBase().TakeDamageNotice())
    ShowError(QStringLiteral("データベースファイルが壊れています。読み込めた部分だけを開きます。\n"
                             "保存すると元のファイルは TAV_RT.zdb.bak として残ります。"),
              this);
  tree_.SetFolders(project, workFolder_->Path());
  // LoadMapTree runs after SetFolders so it reads the new project's folder.
  mapTreePane_->LoadMapTree(); // selects and loads the current map
  const int mode = GetMapEditMode(project);
  const int zoom = GetMapEditZoom(project);
  // A saved mode of 1 means upper, 2 means event, and anything else means lower; a saved zoom of
  // 1..3 means 16, 8 or 4, and anything else means 32.
  SetEditMode(mode == 1 ? memUpperLayer : mode == 2 ? memEvent : memLowerLayer);
  SetZoomUnit(zoom == 1 ? 16 : zoom == 2 ? 8 : zoom == 3 ? 4 : 32);
  // Tool 2 is the pen in the tools order.
  SetMapTool(2);
  setWindowTitle(AppTitle() + QStringLiteral(" - ") + FromSjis(GetGameTitle(project)));
  // Set last, after the mode and zoom calls, so the commands are enabled only once everything is
  // loaded.
  projectLoaded_ = true;
  UpdateActions();
  accept = true;
}

void TFormZylMain::HandleCloseProject() {
  projectLoaded_ = false;
  // The database is reset before the pane closes, and RefreshMapPanes then finds no map and clears
  // the chip set graphic.
  DataBase().Reset();
  mapTreePane_->ClosePane();
  tree_.PendingDeletions.clear();
  tree_.SetFolders({}, workFolder_->Path());
  // The view, palette and editMode_ all move to the no-project mode together.
  editMode_ = memNoProject;
  mapView_->SetMode(memNoProject);
  chipPalette_->SetMode(memNoProject);
  RefreshMapPanes();
  currentMapName_.clear();
  status_[1]->clear();
  status_[2]->clear();
  setWindowTitle(AppTitle());
}

void TFormZylMain::OpenHelp() {
  ShowHelpPage(QStringLiteral("index.html"), this);
}

void TFormZylMain::closeEvent(QCloseEvent *event) {
  bool ok = false;
  // ok stays false if CloseQuery throws, so an error also keeps the window open.
  Run([&] { ok = CloseQuery(); });
  if (!ok) {
    event->ignore();
    return;
  }
  projectManager_.RememberOpened = false; // the project is reopened at the next start
  projectManager_.CloseProject();
  projectManager_.RememberOpened = true;
  SonvelRelease();
  event->accept();
}

void TFormZylMain::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
}

void TFormZylMain::RestorePlacement() {
  std::vector<uint8_t> b;
  // Nothing is restored if the value is missing, is not exactly 44 bytes, or its length word is
  // not 44.
  if (!ReadRegistryBinary(kPlacementValue, b) || b.size() != 44 || GetLE32(b.data()) != 44)
    return;
  const auto v = [&](int i) { return static_cast<int32_t>(GetLE32(b.data() + 4 * i)); };
  // Words 7 to 10 hold the normal rectangle; subtracting 1 turns the stored exclusive edges back
  // into QRect's inclusive ones. The show-state word is not read.
  const QRect normal(QPoint(v(7), v(8)), QPoint(v(9) - 1, v(10) - 1));
  // Only sizes from the minimum (720×573) up to under 20000 pixels on each side are applied;
  // anything else keeps the default size.
  if (normal.width() >= minimumWidth() && normal.height() >= minimumHeight() &&
      normal.width() < 20000 && normal.height() < 20000)
    setGeometry(normal);
}

void TFormZylMain::SavePlacement() {
  try {
    // A write error is dropped, so saving the placement never stops the window from closing.
    WriteRegistryBinary(kPlacementValue, PlacementBlock(normalGeometry(), isMaximized()));
  } catch (const EZylError &) {
  }
}
