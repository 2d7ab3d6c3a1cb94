/*
 * Turns mouse and key input on the map view into edits of the map held by model_, and paints the
 * cursor frame, the pick-up frame, the selection and the tree-area outlines over the rendered map.
 * A press chooses a drag kind in drag_ from the mode, button and tool. Mouse moves and the
 * auto-scroll timer feed DragTo, and the drag ends in EndDrag when the button that started it is
 * released, or in AbortDrag. Most commands call AbortDrag first, so no half-done stroke or move
 * outlives a mode, tool, map or undo change. Chip commands reach model_ from the popup menu or
 * keys; event commands from the menu and from double clicks all pass through the EventCommand
 * signal into RunEventCommand.
 */
#include "editor/MapEditor.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/Clipboard.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/MapCursors.h"
#include "graphics/GR_ChipSet.h"

namespace {

// Periods in milliseconds: the delay before a right-button pick-up shows its frame, the
// auto-scroll step, and the marching-ants redraw.
constexpr int kPickUpDelayMs = 150;
constexpr int kAutoScrollMs = 40;
constexpr int kSelectionMs = 50;

// Frame colours indexed by Mode(). PaintOverlays returns before indexing when Mode() is outside 0
// to emEvent.
const QColor kModeColors[3] = {QColor(128, 255, 128), QColor(128, 192, 255), QColor(255, 255, 128)};

// The tools that change chips; only these dim the other layer and show the brush frame.
bool PaintTool(int tool) {
  return tool == mtPen || tool == mtRect || tool == mtEllipse || tool == mtFill;
}

// A one-pixel outline just inside r.
void Outline(QPainter &p, const QRect &r, const QColor &color) {
  // An empty rectangle draws nothing.
  if (r.width() <= 0 || r.height() <= 0)
    return;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

// The cursor frame: black outside, then the colour, white and black inside.
void CursorFrame(QPainter &p, const QRect &r, const QColor &color) {
  // Each ring is one pixel wide, so the frame reaches one pixel outside r. RepaintCursorArea's
  // three-pixel margin covers it, and also the extra pixel that event mode shifts the frame by.
  Outline(p, r.adjusted(-1, -1, 1, 1), Qt::black);
  Outline(p, r, color);
  Outline(p, r.adjusted(1, 1, -1, -1), Qt::white);
  Outline(p, r.adjusted(2, 2, -2, -2), Qt::black);
}

// Divides a pixel distance by the cell size, rounding half away from zero. With s 16: 7 gives 0, 8
// gives 1, −8 gives −1 and 25 gives 2. A drag of half a cell therefore already moves the selection
// one cell.
int Step(int d, int s) {
  const int half = s / 2;
  return d >= 0 ? (d + half) / s : -((-d + half) / s);
}

} // namespace

TFormMapEditor::TFormMapEditor(QWidget *parent) : TFormMapViewer(parent) {
  setObjectName(QStringLiteral("MapEditor"));
  setFocusPolicy(Qt::StrongFocus);
  // The model reports changed cells through these callbacks, and the view repaints only those
  // cells.
  model_.OnRedrawCell = [this](int32_t x, int32_t y) { RedrawCells({x, y, x + 1, y + 1}); };
  model_.OnRedrawRect = [this](const TCellRect &r) { RedrawCells(r); };
  model_.OnChange = [this] { emit MapChanged(); };
  pickUpTimer_.setSingleShot(true);
  connect(&pickUpTimer_, &QTimer::timeout, this, [this] { PickUpFrame(); });
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
  connect(&selectionTimer_, &QTimer::timeout, this, [this] {
    if (tool_ != mtSelect || model_.Selection.IsEmpty())
      return;
    // Advances the dash offset by one pixel per 64 ms, wrapping at 96, so the ants' phase comes
    // from the clock and not from how many ticks ran.
    antPhase_ = static_cast<int>(QDateTime::currentMSecsSinceEpoch() * 16 / 1024 % 96);
    const QRect r = CellsToView(model_.Selection);
    // Repaints only the ring from one pixel outside the selection to two inside, where the dashed
    // outline lies, not the whole selected area.
    viewport()->update(QRegion(r.adjusted(-1, -1, 1, 1)) - QRegion(r.adjusted(2, 2, -2, -2)));
  });
  selectionTimer_.start(kSelectionMs);
  BuildMenus();
  // Every event command, from the menu or from a double click, arrives here through the signal,
  // with the cell it applies to.
  connect(this, &TFormMapEditor::EventCommand, this, &TFormMapEditor::RunEventCommand);
}

TFormMapEditor::~TFormMapEditor() = default;

void TFormMapEditor::BuildMenus() {
  auto make = [this](QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &key = {}) {
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut); // the keys arrive through keyPressEvent
    return a;
  };
  ChipMenu = new QMenu(this);
  ChipMenu->setObjectName(QStringLiteral("PopupMenuChip"));
  Menu_Chip_Cut = make(ChipMenu, "Menu_Chip_Cut", QStringLiteral("切り取り(&T)"),
                       QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_Chip_Copy = make(ChipMenu, "Menu_Chip_Copy", QStringLiteral("コピー(&C)"),
                        QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_Chip_Paste = make(ChipMenu, "Menu_Chip_Paste", QStringLiteral("貼り付け(&P)"),
                         QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_Chip_Clear =
      make(ChipMenu, "Menu_Chip_Clear", QStringLiteral("クリア(&L)"), QKeySequence(Qt::Key_Delete));
  ChipMenu->addSeparator();
  Menu_Chip_SelectAll = make(ChipMenu, "Menu_Chip_SelectAll", QStringLiteral("全選択(&A)"),
                             QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(Menu_Chip_Cut, &QAction::triggered, this, [this] { CutSelection(); });
  connect(Menu_Chip_Copy, &QAction::triggered, this, [this] { CopySelection(); });
  connect(Menu_Chip_Paste, &QAction::triggered, this, [this] { PasteChips(); });
  connect(Menu_Chip_Clear, &QAction::triggered, this, [this] { ClearSelection(); });
  connect(Menu_Chip_SelectAll, &QAction::triggered, this, [this] { SelectAll(); });

  EventMenu = new QMenu(this);
  EventMenu->setObjectName(QStringLiteral("PopupMenuEvent"));
  Menu_Event_New = make(EventMenu, "Menu_Event_New", QStringLiteral("イベントの作成(&E)..."));
  Menu_Event_Edit = make(EventMenu, "Menu_Event_Edit", QStringLiteral("イベントの編集(&E)..."),
                         QKeySequence(Qt::Key_Return));
  EventMenu->addSeparator();
  Menu_Event_Cut = make(EventMenu, "Menu_Event_Cut", QStringLiteral("切り取り(&T)"),
                        QKeySequence(Qt::CTRL | Qt::Key_X));
  Menu_Event_Copy = make(EventMenu, "Menu_Event_Copy", QStringLiteral("コピー(&C)"),
                         QKeySequence(Qt::CTRL | Qt::Key_C));
  Menu_Event_Paste = make(EventMenu, "Menu_Event_Paste", QStringLiteral("貼り付け(&P)"),
                          QKeySequence(Qt::CTRL | Qt::Key_V));
  Menu_Event_Delete = make(EventMenu, "Menu_Event_Delete", QStringLiteral("削除(&D)"),
                           QKeySequence(Qt::Key_Delete));
  EventMenu->addSeparator();
  Menu_Event_Transfer =
      make(EventMenu, "Menu_Event_Transfer", QStringLiteral("移動イベントの作成(&M)..."));
  Menu_Event_PartyStart =
      make(EventMenu, "Menu_Event_PartyStart", QStringLiteral("パーティーの初期位置設定(&S)"));
  Menu_Event_VehicleStart =
      make(EventMenu, "Menu_Event_VehicleStart", QStringLiteral("乗り物の初期位置設定(&H)..."));
  // Each entry sends the top-left cell of the cursor at the moment it is triggered.
  for (QAction *a : EventMenu->actions())
    if (!a->isSeparator())
      connect(a, &QAction::triggered, this,
              [this, a] { emit EventCommand(a, cursor_.Left, cursor_.Top); });
}

void TFormMapEditor::RunEventCommand(QAction *entry, int x, int y) {
  // Commands for a cell off the map, or with no map loaded, are dropped.
  if (!HasMap() || !InsideMap(x, y))
    return;
  // A pending drag is abandoned first, so an event edit never mixes with an unfinished stroke or
  // move.
  AbortDrag();
  // Set on every command, so any event change redraws the whole view and marks the map changed.
  Events.OnChange = [this] {
    RedrawAll();
    emit MapChanged();
  };
  // New and Edit both go to EditAt; the tile built from the event brush is offered for the case
  // where the cell holds no event yet.
  if (entry == Menu_Event_New || entry == Menu_Event_Edit)
    Events.EditAt(x, y, NewEventTile(model_.Brushes[emEvent]));
  else if (entry == Menu_Event_Cut)
    Events.CutAt(x, y);
  else if (entry == Menu_Event_Copy)
    Events.CopyAt(x, y);
  else if (entry == Menu_Event_Paste)
    Events.PasteAt(x, y);
  else if (entry == Menu_Event_Delete)
    Events.DeleteAt(x, y);
  else if (entry == Menu_Event_Transfer)
    Events.CreateTransferEventAt(x, y);
  else if (entry == Menu_Event_PartyStart)
    Events.SetPartyStartAt(x, y);
  else if (entry == Menu_Event_VehicleStart)
    Events.SetVehicleStartAt(x, y);
  UpdateMenus();
}

void TFormMapEditor::UpdateMenus() {
  const bool selected = !model_.Selection.IsEmpty();
  Menu_Chip_Cut->setEnabled(selected);
  Menu_Chip_Copy->setEnabled(selected);
  Menu_Chip_Clear->setEnabled(selected);
  Menu_Chip_Paste->setEnabled(TZylMapEditModel::CanPaste());
  Menu_Chip_SelectAll->setEnabled(HasMap());

  // v is −1 while the event map is not built, 0 for an empty cell, and positive for a cell holding
  // an event or a start marker. At −1 every event command stays disabled.
  const int32_t v =
      model_.EventMap.Built() ? model_.EventMap.EventAt(cursor_.Left, cursor_.Top) : -1;
  const bool empty = v == 0, held = v > 0;
  // Start markers are values from kPartyStart to kLastStart. They can be cut, copied or deleted,
  // but not opened with Edit.
  const bool start = v >= TZylEventMap::kPartyStart && v <= TZylEventMap::kLastStart;
  Menu_Event_New->setVisible(!held);
  Menu_Event_New->setEnabled(empty);
  Menu_Event_Edit->setVisible(held);
  Menu_Event_Edit->setEnabled(held && !start);
  // Edit replaces New in the menu when the cell is occupied, and becomes the default entry.
  EventMenu->setDefaultAction(held ? Menu_Event_Edit : Menu_Event_New);
  Menu_Event_Cut->setEnabled(held);
  Menu_Event_Copy->setEnabled(held);
  Menu_Event_Delete->setEnabled(held);
  // Paste needs an empty cell and event data on the clipboard.
  Menu_Event_Paste->setEnabled(empty && ZylClipboard().HasFormat(cfMapEvents));
  Menu_Event_Transfer->setEnabled(empty);
  Menu_Event_PartyStart->setEnabled(empty);
  Menu_Event_VehicleStart->setEnabled(empty);
}

void TFormMapEditor::SetMap(bool keepScroll) {
  AbortDrag();
  TZylChipSetGraphic *g = Graphic();
  // The lambda captures the graphic pointer taken now, and answers −1 when there is none.
  model_.LinkedKind = [g](int32_t kind) { return g ? g->LinkedKind(kind) : -1; };
  model_.SetMap(HasMap() ? Map() : nullptr, Tree());
  Events.Owner = this;
  Events.Map = HasMap() ? Map() : nullptr;
  Events.MapTree = Tree();
  Events.EventMap = &model_.EventMap;
  Events.ChipSets = g;
  Events.CharSets = &Render().CharGraphic();
  // Hidden until the next mouse move or key places it on the new map.
  cursorShown_ = false;
  TFormMapViewer::SetMap(keepScroll);
  emit MapChanged();
}

TMapRenderOptions TFormMapEditor::RenderOptions() const {
  TMapRenderOptions o;
  const bool paint = PaintTool(tool_);
  // The other layer is dimmed only while a painting tool is active. For example, upper layer with
  // the pen dims the lower layer; with the select tool nothing is dimmed.
  o.DimLower = Mode() == emUpper && paint;
  o.DimUpper = Mode() == emLower && paint;
  o.Grid = Mode() == emEvent;
  o.EventMode = Mode() == emEvent;
  return o;
}

void TFormMapEditor::SetMode(int mode) {
  // Choosing the current mode again keeps any drag in progress.
  if (mode == Mode())
    return;
  AbortDrag();
  model_.SetMode(mode);
  if (mode == emEvent) {
    cursorShown_ = false;
    // In event mode the cursor is always one cell, at the top-left of the old brush frame.
    cursor_ = {cursor_.Left, cursor_.Top, cursor_.Left + 1, cursor_.Top + 1};
  }
  ApplyOptions();
  // The pointer shape changes at once, without waiting for the mouse to move.
  UpdateMouseCursor(viewport()->mapFromGlobal(QCursor::pos()));
}

void TFormMapEditor::SetTool(int tool) {
  AbortDrag();
  model_.Selection = {};
  model_.FreshlyLifted = false;
  // The tool index stays in 0 to 5, the range that UpdateMouseCursor's table covers.
  tool_ = std::clamp(tool, 0, 5);
  ApplyOptions();
  viewport()->update();
}

void TFormMapEditor::Undo() {
  AbortDrag();
  model_.Undo();
  viewport()->update();
}

void TFormMapEditor::BrushChanged() {
  hotspot_ = {0, 0};
  model_.BrushChanged();
  if (cursorShown_)
    PlaceCursor(lastMouseCell_);
}

void TFormMapEditor::CancelDrag() {
  StopWheelScroll();
  // Unlike AbortDrag, a cancelled selection move keeps the selection where it was dropped and
  // reports the map as changed.
  if (drag_ == dgMoveSelection) {
    autoScroll_.stop();
    drag_ = dgNone;
    emit MapChanged();
    return;
  }
  AbortDrag();
}

// ---- cursor

void TFormMapEditor::TakeKeys(const QMouseEvent *event) {
  model_.ShiftDown = event->modifiers() & Qt::ShiftModifier;
  model_.CtrlDown = event->modifiers() & Qt::ControlModifier;
}

void TFormMapEditor::PlaceCursor(TCellPoint cell) {
  lastMouseCell_ = cell;
  TCellRect r{cell.X, cell.Y, cell.X + 1, cell.Y + 1};
  if (AcceptsTools()) {
    const TZylCurrentChip &b = model_.Brush();
    // The frame covers the brush, clamped to 1–6 cells per side, placed so the hotspot cell sits
    // under the mouse. For example, a 3 × 2 brush with hotspot (1,1) at cell (10,5) gives the
    // rectangle (9,4)–(12,6).
    const int w = std::clamp(b.Width, 1, 6), h = std::clamp(b.Height, 1, 6);
    const int hx = std::clamp(hotspot_.X, 0, w - 1), hy = std::clamp(hotspot_.Y, 0, h - 1);
    r = {cell.X - hx, cell.Y - hy, cell.X - hx + w, cell.Y - hy + h};
  }
  SetCursorRect(r);
}

void TFormMapEditor::SetCursorRect(const TCellRect &r) {
  // A new rectangle repaints both the old area and the new one; an unchanged, already shown
  // rectangle repaints nothing.
  if (r == cursor_ && cursorShown_)
    return;
  if (cursorShown_)
    RepaintCursorArea(cursor_);
  cursor_ = r;
  cursorShown_ = true;
  RepaintCursorArea(cursor_);
}

void TFormMapEditor::ShowCursorFrame(bool on) {
  if (on == cursorShown_)
    return;
  cursorShown_ = on;
  RepaintCursorArea(cursor_);
}

void TFormMapEditor::RepaintCursorArea(const TCellRect &r) {
  viewport()->update(CellsToView(r).adjusted(-3, -3, 3, 3));
}

void TFormMapEditor::RepaintSelection(const TCellRect &before) {
  if (!before.IsEmpty())
    viewport()->update(CellsToView(before).adjusted(-2, -2, 2, 2));
  if (!model_.Selection.IsEmpty())
    viewport()->update(CellsToView(model_.Selection).adjusted(-2, -2, 2, 2));
}

void TFormMapEditor::UpdateMouseCursor(const QPoint &pos) {
  int n = 0;
  if (Mode() == emEvent)
    n = 7;
  else if (AcceptsTools()) {
    // Cursor numbers from MapCursors, indexed by tool_. Over a selection the move cursor replaces
    // the tool's cursor.
    static const int kToolCursor[6] = {1, 2, 4, 8, 9, 3};
    n = OverSelection(pos) ? 5 : kToolCursor[tool_];
  }
  // A mode without tools, other than event mode, gets the viewport's default pointer.
  if (n)
    viewport()->setCursor(ZylCursor(n));
  else
    viewport()->unsetCursor();
}

bool TFormMapEditor::OverSelection(const QPoint &pos) const {
  if (tool_ != mtSelect || model_.Selection.IsEmpty())
    return false;
  const TCellPoint c = CellAt(pos);
  return model_.Selection.Contains(c.X, c.Y);
}

TCellPoint TFormMapEditor::GridPoint(const QPoint &pos) const {
  const int s = CellSize();
  const int px = pos.x() - VisibleArea().left() + ScrollX();
  const int py = pos.y() - VisibleArea().top() + ScrollY();
  const int w = HasMap() ? Map()->Lower.Width() : 0, h = HasMap() ? Map()->Lower.Height() : 0;
  auto round = [s](int v) { return v >= 0 ? (v + s / 2) / s : 0; };
  return {std::clamp(round(px), 0, w), std::clamp(round(py), 0, h)};
}

// ---- painting

void TFormMapEditor::PaintOverlays(QPainter &p, const QRect &) {
  if (!HasMap())
    return;
  // The tree's selected area.
  if (const TZylMapTreeItem *item = StoredScrollItem(); item && item->Type == ttArea) {
    const TCellRect a{item->Area.Left, item->Area.Top, item->Area.Right, item->Area.Bottom};
    if (!a.IsEmpty()) {
      const QRect r = CellsToView(a);
      // Two nested light-and-dark outlines, the second inset by four pixels.
      for (int in : {0, 4}) {
        Outline(p, r.adjusted(in, in, -in, -in), QColor(255, 255, 128));
        Outline(p, r.adjusted(in + 1, in + 1, -in - 1, -in - 1), QColor(32, 32, 32));
      }
    }
  }
  if (Mode() < 0 || Mode() > emEvent)
    return;
  const QColor color = kModeColors[Mode()];
  // A brush reaching past the map is framed only over the map, never over
  // the hatching.
  p.save();
  p.setClipRect(VisibleArea());
  if (drag_ == dgPickUp) {
    if (pickUpFramed_)
      CursorFrame(p, CellsToView(pickUp_), color);
  } else if (cursorShown_ && (Mode() == emEvent || PaintTool(tool_))) {
    QRect r = CellsToView(cursor_);
    // In event mode the frame grows one pixel up and left, onto the grid line drawn in that mode.
    if (Mode() == emEvent)
      r.adjust(-1, -1, 0, 0);
    CursorFrame(p, r, color);
  }
  p.restore();
  // While an event is dragged, a grey frame marks the target cell once it differs from the press
  // cell. It is drawn outside the clip, unlike the brush frame.
  if (drag_ == dgEvent && !(eventTarget_ == pressCell_)) {
    QRect r = CellsToView({eventTarget_.X, eventTarget_.Y, eventTarget_.X + 1, eventTarget_.Y + 1});
    CursorFrame(p, r.adjusted(-1, -1, 0, 0), QColor(160, 160, 160));
  }
  if (tool_ == mtSelect && AcceptsTools() && !model_.Selection.IsEmpty()) {
    const QRect r = CellsToView(model_.Selection);
    Outline(p, r, Qt::black);
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setDashPattern({2, 2});
    // The offset comes from the selection timer, which makes the dashes crawl.
    pen.setDashOffset(antPhase_);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

// ---- mouse

void TFormMapEditor::mousePressEvent(QMouseEvent *event) {
  TakeKeys(event);
  const QPoint pos = event->position().toPoint();
  lastPos_ = pos;
  // The middle button starts wheel scrolling; a press while it runs only
  // ends it.
  if (drag_ == dgNone && WheelScrollMouse(event))
    return;
  // Presses reach the map only with a map loaded and Mode() from emLower to emEvent.
  if (!HasMap() || Mode() < emLower || Mode() > emEvent)
    return;
  setFocus(Qt::MouseFocusReason);
  const TCellPoint cell = CellAt(pos);
  if (drag_ != dgNone) {
    // Another button cancels the drag in progress.
    if (event->button() == Qt::MiddleButton && drag_ != dgPickUp)
      return;
    AbortDrag();
    return;
  }
  if (Mode() == emEvent) {
    if (!InsideMap(cell.X, cell.Y))
      return;
    SetCursorRect({cell.X, cell.Y, cell.X + 1, cell.Y + 1});
    emit CursorMoved(cell.X, cell.Y, true);
    // A left press on an occupied cell starts an event drag; a left press on an empty cell only
    // moves the cursor.
    if (event->button() == Qt::LeftButton && model_.EventMap.EventAt(cell.X, cell.Y) > 0) {
      drag_ = dgEvent;
      pressCell_ = eventTarget_ = cell;
    } else if (event->button() == Qt::RightButton) {
      PopupEventMenu(event->globalPosition().toPoint());
    }
    return;
  }
  if (event->button() == Qt::LeftButton) {
    // A press inside the selection with the select tool lifts it for moving, before any tool
    // handling.
    if (OverSelection(pos)) {
      model_.BeginSelectionDrag();
      drag_ = dgMoveSelection;
      moveRef_ = pos;
      autoScroll_.start(kAutoScrollMs);
      return;
    }
    if (tool_ == mtZoom) {
      ZoomAt(pos, true);
      return;
    }
    PlaceCursor(cell);
    // The stroke starts at the top-left of the brush frame, not at the mouse cell.
    model_.BeginStroke(cursor_.Left, cursor_.Top);
    switch (tool_) {
    case mtSelect: {
      const TCellRect old = model_.Selection;
      model_.Selection = {};
      model_.FreshlyLifted = false;
      // The anchor is a grid line, so selecting by dragging never includes a cell the mouse only
      // half crossed.
      selectStart_ = GridPoint(pos);
      drag_ = dgSelect;
      autoScroll_.start(kAutoScrollMs);
      RepaintSelection(old);
      break;
    }
    case mtPen:
      drag_ = dgStroke;
      // The pen stamps once on press; mouse moves draw lines from this cell onward.
      lastCursorCell_ = {cursor_.Left, cursor_.Top};
      model_.StampBrush(cursor_.Left, cursor_.Top);
      break;
    case mtRect:
    case mtEllipse:
      drag_ = dgShape;
      pressCell_ = cell;
      model_.BeginShape(cell.X, cell.Y, tool_ == mtEllipse);
      break;
    case mtFill:
      drag_ = dgStroke;
      // The fill is applied on press, but it is still a stroke drag, so the release ends it
      // through EndStroke.
      model_.FillRegion(cell.X, cell.Y);
      break;
    default:
      break;
    }
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (tool_ == mtSelect) {
      if (!OverSelection(pos)) {
        const TCellRect old = model_.Selection;
        model_.Selection = {};
        model_.FreshlyLifted = false;
        RepaintSelection(old);
      }
      PopupChipMenu(event->globalPosition().toPoint());
      return;
    }
    if (tool_ == mtZoom) {
      ZoomAt(pos, false);
      return;
    }
    const int w = Map()->Lower.Width(), h = Map()->Lower.Height();
    // The press cell is clamped into the map, so a pick-up that starts in the hatching still picks
    // from the nearest edge.
    pressCell_ = {std::clamp(cell.X, 0, w - 1), std::clamp(cell.Y, 0, h - 1)};
    // Kept so that AbortDrag can undo a hotspot change.
    savedHotspot_ = hotspot_;
    pickUp_ = PickUpRect(cell);
    pickUpFramed_ = false;
    drag_ = dgPickUp;
    // Until the timer fires, no frame is shown; a quick right click picks up only the press cell.
    pickUpClock_.start();
    pickUpTimer_.start(kPickUpDelayMs);
  }
}

// The far corner is clamped into the map, then to within five cells of the press cell. For
// example, a press at (2,2) with the mouse at (20,0) gives the corner (7,0).
TCellRect TFormMapEditor::PickUpRect(TCellPoint mouse) const {
  const int w = Map()->Lower.Width(), h = Map()->Lower.Height();
  const int x = std::clamp(std::clamp(mouse.X, 0, w - 1), pressCell_.X - 5, pressCell_.X + 5);
  const int y = std::clamp(std::clamp(mouse.Y, 0, h - 1), pressCell_.Y - 5, pressCell_.Y + 5);
  return RectBetween(pressCell_.X, pressCell_.Y, x, y);
}

// Also checks drag_, since a drag that already ended may leave the single-shot timeout to arrive
// late.
void TFormMapEditor::PickUpFrame() {
  if (drag_ != dgPickUp)
    return;
  pickUpFramed_ = true;
  const TCellRect old = pickUp_;
  pickUp_ = PickUpRect(CellAt(lastPos_));
  RepaintCursorArea(old);
  RepaintCursorArea(pickUp_);
}

void TFormMapEditor::mouseMoveEvent(QMouseEvent *event) {
  TakeKeys(event);
  const QPoint pos = event->position().toPoint();
  lastPos_ = pos;
  if (WheelScrollMouse(event))
    return;
  if (!HasMap() || Mode() < emLower || Mode() > emEvent)
    return;
  if (drag_ != dgNone) {
    DragTo(pos);
    return;
  }
  UpdateMouseCursor(pos);
  if (!AcceptsTools())
    return;
  const TCellPoint cell = CellAt(pos);
  // Without a drag, the cursor is only re-placed when the mouse enters a new cell.
  if (cell == lastMouseCell_ && cursorShown_)
    return;
  PlaceCursor(cell);
  emit CursorMoved(cell.X, cell.Y, InsideMap(cell.X, cell.Y));
}

void TFormMapEditor::DragTo(const QPoint &pos) {
  const TCellPoint cell = CellAt(pos);
  switch (drag_) {
  case dgStroke:
    if (tool_ == mtPen) {
      PlaceCursor(cell);
      const TCellPoint c{cursor_.Left, cursor_.Top};
      if (!(c == lastCursorCell_)) {
        // Lines join the brush positions, so a fast mouse leaves no gaps between stamps.
        model_.DrawLine(lastCursorCell_.X, lastCursorCell_.Y, c.X, c.Y);
        lastCursorCell_ = c;
      }
    }
    break;
  case dgShape:
    // PlaceCursor updates lastMouseCell_, so the shape is reshaped once per new cell.
    if (!(cell == lastMouseCell_)) {
      PlaceCursor(cell);
      model_.ShapeTo(cell.X, cell.Y);
    }
    break;
  case dgSelect: {
    const TCellPoint end = GridPoint(pos);
    const TCellRect old = model_.Selection;
    TCellRect r{std::min(selectStart_.X, end.X), std::min(selectStart_.Y, end.Y),
                std::max(selectStart_.X, end.X), std::max(selectStart_.Y, end.Y)};
    // A rectangle with zero width or height clears the selection rather than keeping an empty one.
    model_.Selection = r.IsEmpty() ? TCellRect{} : r;
    if (!(old == model_.Selection))
      RepaintSelection(old);
    break;
  }
  case dgMoveSelection: {
    const int s = CellSize();
    // moveRef_ advances only by whole cells moved, so the leftover pixels count toward the next
    // step. With s 16 and 25 px moved, the selection moves 2 cells and moveRef_ moves 32 px.
    const int sx = Step(pos.x() - moveRef_.x(), s), sy = Step(pos.y() - moveRef_.y(), s);
    if (sx || sy) {
      moveRef_ += QPoint(sx * s, sy * s);
      const TCellRect old = model_.Selection;
      model_.MoveSelection(sx, sy);
      RepaintSelection(old);
    }
    break;
  }
  case dgPickUp:
    if (pickUpFramed_) {
      const TCellRect old = pickUp_;
      pickUp_ = PickUpRect(cell);
      if (!(old == pickUp_)) {
        RepaintCursorArea(old);
        RepaintCursorArea(pickUp_);
      }
    }
    break;
  case dgEvent:
    // The target stays on the map; a move outside keeps the last cell inside.
    if (InsideMap(cell.X, cell.Y) && !(cell == eventTarget_)) {
      RepaintCursorArea({eventTarget_.X, eventTarget_.Y, eventTarget_.X + 1, eventTarget_.Y + 1});
      eventTarget_ = cell;
      RepaintCursorArea({cell.X, cell.Y, cell.X + 1, cell.Y + 1});
    }
    break;
  case dgNone:
    break;
  }
  if (AcceptsTools())
    emit CursorMoved(cell.X, cell.Y, InsideMap(cell.X, cell.Y));
}

void TFormMapEditor::mouseReleaseEvent(QMouseEvent *event) {
  TakeKeys(event);
  const QPoint pos = event->position().toPoint();
  lastPos_ = pos;
  if (WheelScrollMouse(event))
    return;
  // A pick-up ends only on the right button, and every other drag only on the left button.
  const bool right = drag_ == dgPickUp;
  if (drag_ == dgNone || event->button() != (right ? Qt::RightButton : Qt::LeftButton))
    return;
  EndDrag(pos);
}

void TFormMapEditor::EndDrag(const QPoint &pos) {
  // The drag kind is copied and drag_ cleared, and both timers are stopped, before the kind's
  // ending runs.
  const TDrag drag = drag_;
  drag_ = dgNone;
  autoScroll_.stop();
  pickUpTimer_.stop();
  const TCellPoint cell = CellAt(pos);
  switch (drag) {
  case dgStroke:
  case dgShape:
    model_.EndStroke();
    break;
  case dgSelect:
    model_.LiftSelection();
    viewport()->update();
    break;
  case dgMoveSelection:
    emit MapChanged();
    break;
  case dgPickUp: {
    // An unframed pick-up, released before the delay, uses the press cell alone.
    const TCellRect r = pickUpFramed_ ? PickUpRect(cell) : PickUpRect(pressCell_);
    RepaintCursorArea(pickUp_);
    if (model_.PickUpBrush(r)) {
      // The hotspot is the release cell's place inside the picked rectangle. For example, r
      // (4,4)–(7,6) released at (6,5) gives (2,1), so the brush stays anchored where the mouse let
      // go.
      hotspot_ = {std::clamp(cell.X - r.Left, 0, r.Width() - 1),
                  std::clamp(cell.Y - r.Top, 0, r.Height() - 1)};
      emit BrushPicked();
    }
    PlaceCursor(cell);
    break;
  }
  case dgEvent:
    RepaintCursorArea({eventTarget_.X, eventTarget_.Y, eventTarget_.X + 1, eventTarget_.Y + 1});
    // The cursor follows the event only when the model accepts the move.
    if (!(eventTarget_ == pressCell_) && model_.MoveMark(pressCell_, eventTarget_))
      SetCursorRect({eventTarget_.X, eventTarget_.Y, eventTarget_.X + 1, eventTarget_.Y + 1});
    break;
  case dgNone:
    break;
  }
}

void TFormMapEditor::AbortDrag() {
  const TDrag drag = drag_;
  drag_ = dgNone;
  autoScroll_.stop();
  pickUpTimer_.stop();
  switch (drag) {
  case dgStroke:
  case dgShape:
    model_.CancelStroke();
    break;
  case dgSelect:
    model_.Selection = {};
    model_.FreshlyLifted = false;
    break;
  case dgMoveSelection:
    // Back to before the move; the snapshot it took is taken again.
    model_.Undo();
    if (Map())
      model_.UndoStore.Snapshot(*Map());
    break;
  case dgPickUp:
    // A cancelled pick-up keeps the old brush, so its old hotspot comes back.
    hotspot_ = savedHotspot_;
    break;
  default:
    break;
  }
  if (drag != dgNone)
    viewport()->update();
}

void TFormMapEditor::mouseDoubleClickEvent(QMouseEvent *event) {
  TakeKeys(event);
  const QPoint pos = event->position().toPoint();
  // The second press of a double click on an event starts a drag; one
  // that has not moved yet gives way to opening the event.
  if (drag_ == dgEvent && eventTarget_ == pressCell_)
    drag_ = dgNone;
  if (drag_ == dgNone && WheelScrollMouse(event))
    return;
  if (!HasMap() || drag_ != dgNone)
    return;
  if (Mode() == emEvent) {
    const TCellPoint c = CellAt(pos);
    if (event->button() != Qt::LeftButton || !InsideMap(c.X, c.Y))
      return;
    const int32_t v = model_.EventMap.EventAt(c.X, c.Y);
    // Start markers, values at or above kPartyStart, open nothing on a double click; an empty cell
    // creates an event and any other value edits it.
    if (v < TZylEventMap::kPartyStart)
      emit EventCommand(v == 0 ? Menu_Event_New : Menu_Event_Edit, c.X, c.Y);
    return;
  }
  if (!AcceptsTools())
    return;
  if (tool_ == mtZoom) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
      ZoomAt(pos, event->button() == Qt::LeftButton);
    return;
  }
  // A right double click with a chip tool switches between the lower and upper layers, through the
  // owner.
  if (event->button() == Qt::RightButton)
    emit ModeToggled(Mode() == emLower ? emUpper : emLower);
}

// Steps through 4, 8, 16 and 32 and keeps the map point under the mouse fixed. For example, at 16
// with the mouse 100 px into the view and scroll 60, mx is 10 cells; at 32 the new scroll is 320 −
// 100 = 220.
void TFormMapEditor::ZoomAt(const QPoint &pos, bool in) {
  static const int kSizes[4] = {4, 8, 16, 32};
  const int now = int(std::find(kSizes, kSizes + 4, CellSize()) - kSizes);
  const int next = in ? now + 1 : now - 1;
  if (next < 0 || next > 3)
    return;
  const int old = CellSize();
  const double mx = double(pos.x() - VisibleArea().left() + ScrollX()) / old;
  const double my = double(pos.y() - VisibleArea().top() + ScrollY()) / old;
  SetCellSize(kSizes[next]);
  const int s = CellSize();
  ScrollTo(int(mx * s) - (pos.x() - VisibleArea().left()),
           int(my * s) - (pos.y() - VisibleArea().top()));
  emit ZoomChanged(s);
}

void TFormMapEditor::AutoScrollTick() {
  if (drag_ != dgSelect && drag_ != dgMoveSelection)
    return;
  const QRect v = VisibleArea();
  // Within 16 px of an edge, or beyond it, the speed rises as the mouse nears and passes the edge.
  // For example, 10 px inside gives 6, on the edge gives 16, and 24 px outside reaches the cap of
  // 40.
  auto speed = [](int d) { return d < 16 ? 2 * std::min(20, (16 - d) / 2) : 0; };
  const int dx = speed(v.right() + 1 - lastPos_.x()) - speed(lastPos_.x() - v.left());
  const int dy = speed(v.bottom() + 1 - lastPos_.y()) - speed(lastPos_.y() - v.top());
  if (!dx && !dy)
    return;
  const int x0 = ScrollX(), y0 = ScrollY();
  ScrollTo(x0 + dx, y0 + dy);
  if (drag_ == dgMoveSelection)
    moveRef_ -= QPoint(ScrollX() - x0, ScrollY() - y0);
  DragTo(lastPos_);
}

bool TFormMapEditor::viewportEvent(QEvent *event) {
  // On leaving the view the brush frame hides, except in event mode and during a pick-up, whose
  // frame must stay visible.
  if (event->type() == QEvent::Leave && Mode() != emEvent && drag_ != dgPickUp)
    ShowCursorFrame(false);
  return TFormMapViewer::viewportEvent(event);
}

// ---- menus and keys

void TFormMapEditor::PopupChipMenu(const QPoint &global) {
  UpdateMenus();
  // The entries are refreshed even when popups are turned off.
  if (PopupMenus)
    ChipMenu->exec(global);
}

void TFormMapEditor::PopupEventMenu(const QPoint &global) {
  UpdateMenus();
  if (PopupMenus)
    EventMenu->exec(global);
}

void TFormMapEditor::CopySelection() {
  model_.CopySelection();
}

void TFormMapEditor::CutSelection() {
  const TCellRect old = model_.Selection;
  model_.CutSelection();
  RepaintSelection(old);
}

void TFormMapEditor::PasteChips() {
  const TCellRect old = model_.Selection;
  const QRect v = VisibleArea();
  // The pasted chips are placed in the middle of the visible area.
  if (model_.PasteCentred(CellSize(), v.width(), v.height(), ScrollX(), ScrollY()))
    RepaintSelection(old);
}

void TFormMapEditor::ClearSelection() {
  const TCellRect old = model_.Selection;
  model_.ClearSelection();
  RepaintSelection(old);
}

void TFormMapEditor::SelectAll() {
  model_.SelectAll();
  viewport()->update();
}

void TFormMapEditor::keyPressEvent(QKeyEvent *event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  // Undo works before the map check, so Ctrl+Z reaches the model even with no map.
  if (ctrl && key == Qt::Key_Z) {
    Undo();
    return;
  }
  if (!HasMap()) {
    TFormMapViewer::keyPressEvent(event);
    return;
  }
  // Keys go through the same actions as the menus, refreshed first, so a key does nothing where
  // the menu entry would be disabled or hidden.
  auto fire = [this](QAction *a) {
    UpdateMenus();
    if (a->isEnabled() && a->isVisible())
      a->trigger();
  };
  if (AcceptsTools() && tool_ == mtSelect) {
    QAction *a = nullptr;
    if (ctrl && key == Qt::Key_A)
      a = Menu_Chip_SelectAll;
    else if (ctrl && key == Qt::Key_C)
      a = Menu_Chip_Copy;
    else if (ctrl && key == Qt::Key_V)
      a = Menu_Chip_Paste;
    else if (ctrl && key == Qt::Key_X)
      a = Menu_Chip_Cut;
    else if (key == Qt::Key_Delete)
      a = Menu_Chip_Clear;
    if (a) {
      fire(a);
      return;
    }
  }
  if (Mode() == emEvent && InsideMap(cursor_.Left, cursor_.Top)) {
    QAction *a = nullptr;
    if (ctrl && key == Qt::Key_C)
      a = Menu_Event_Copy;
    else if (ctrl && key == Qt::Key_V)
      a = Menu_Event_Paste;
    else if (ctrl && key == Qt::Key_X)
      a = Menu_Event_Cut;
    else if (key == Qt::Key_Delete)
      a = Menu_Event_Delete;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Refreshed before the check, because Edit's visibility depends on the cell under the
      // cursor.
      UpdateMenus();
      a = Menu_Event_Edit->isVisible() ? Menu_Event_Edit : Menu_Event_New;
    }
    if (a) {
      fire(a);
      return;
    }
    int dx = 0, dy = 0;
    if (key == Qt::Key_Left)
      dx = -1;
    else if (key == Qt::Key_Right)
      dx = 1;
    else if (key == Qt::Key_Up)
      dy = -1;
    else if (key == Qt::Key_Down)
      dy = 1;
    if (dx || dy) {
      const int x = cursor_.Left + dx, y = cursor_.Top + dy;
      if (InsideMap(x, y)) {
        SetCursorRect({x, y, x + 1, y + 1});
        // Scroll just enough to show it.
        const int s = CellSize();
        const QRect v = VisibleArea();
        int sx = ScrollX(), sy = ScrollY();
        // Scrolls only as far as needed to show the cell. For example, with s 16, view width 160
        // and scroll 0, moving to x = 12 scrolls to max(0, 208 − 160) = 48, which is under the
        // limit of 192.
        sx = std::min(std::max(sx, (x + 1) * s - v.width()), x * s);
        sy = std::min(std::max(sy, (y + 1) * s - v.height()), y * s);
        ScrollTo(sx, sy);
        emit CursorMoved(x, y, true);
      }
      return;
    }
  }
  TFormMapViewer::keyPressEvent(event);
}
