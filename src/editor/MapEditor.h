#pragma once
// The map editor: the map view with the edit modes and tools. It turns the
// mouse and keys into the editing model's operations and draws the cursor,
// area and selection frames over the cells.
#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>

#include "data/MapEditModel.h"
#include "editor/EventManager.h"
#include "editor/MapViewer.h"

enum TZylMapTool : int {
  mtSelect = 0,
  mtZoom = 1,
  mtPen = 2,
  mtRect = 3,
  mtEllipse = 4,
  mtFill = 5
};

class TFormMapEditor : public TFormMapViewer {
  Q_OBJECT
public:
  explicit TFormMapEditor(QWidget *parent = nullptr);
  ~TFormMapEditor() override;

  void SetMap(bool keepScroll = false) override;

  int Mode() const { return model_.Mode; }
  // Event mode hides the cursor; every switch drops the selection.
  void SetMode(int mode);
  int Tool() const { return tool_; }
  void SetTool(int tool);
  // Tools work in the two layer modes.
  bool AcceptsTools() const { return Mode() == emLower || Mode() == emUpper; }

  TZylMapEditModel &Model() { return model_; }
  bool CanUndo() const { return model_.UndoStore.Count > 0; }
  void Undo();
  // After the palette set the current mode's brush.
  void BrushChanged();
  // Abandons any drag in progress (the application lost focus).
  void CancelDrag();

  // The brush rectangle under the mouse, in cells, and the mouse cell's
  // offset inside it.
  TCellRect Cursor() const { return cursor_; }
  TCellPoint Hotspot() const { return hotspot_; }

  // Chip menu (select tool) and event menu entries.
  QMenu *ChipMenu;
  QAction *Menu_Chip_Cut, *Menu_Chip_Copy, *Menu_Chip_Paste, *Menu_Chip_Clear, *Menu_Chip_SelectAll;
  QMenu *EventMenu;
  QAction *Menu_Event_New, *Menu_Event_Edit, *Menu_Event_Cut, *Menu_Event_Copy, *Menu_Event_Paste,
      *Menu_Event_Delete, *Menu_Event_Transfer, *Menu_Event_PartyStart, *Menu_Event_VehicleStart;
  // Enables the menus' entries for the selection, the clipboard and the
  // Cursor cell.
  void UpdateMenus();
  // Whether menus pop up (tests switch them off and read the entries).
  bool PopupMenus = true;

  // The event operations on the map shown; every event menu entry, Enter
  // and the double click reach them through RunEventCommand.
  TZylEventManager Events;
  void RunEventCommand(QAction *entry, int x, int y);

signals:
  // The mouse cell; inside is false off the map.
  void CursorMoved(int x, int y, bool inside);
  // The map changed (modified state, undo).
  void MapChanged();
  // A right-drag picked the brush up from the map.
  void BrushPicked();
  // A double right click switched between the two layer modes.
  void ModeToggled(int mode);
  // The zoom tool changed the cell size.
  void ZoomChanged(int cellSize);
  // An event menu entry for the Cursor cell (the event operations).
  void EventCommand(QAction *entry, int x, int y);

protected:
  TMapRenderOptions RenderOptions() const override;
  const TZylEventMap *ShownEventMap() override { return &model_.EventMap; }
  void PaintOverlays(QPainter &painter, const QRect &exposed) override;

  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  enum TDrag { dgNone, dgStroke, dgShape, dgSelect, dgMoveSelection, dgPickUp, dgEvent };

  void BuildMenus();
  void TakeKeys(const QMouseEvent *event);
  // Places the Cursor for the mouse cell; repaints the old and new frame.
  void PlaceCursor(TCellPoint cell);
  void SetCursorRect(const TCellRect &r);
  void ShowCursorFrame(bool on);
  void UpdateShape(const QPoint &pos);
  void RepaintCursorArea(const TCellRect &r);
  void RepaintSelection(const TCellRect &before);
  void ZoomAt(const QPoint &pos, bool in);
  // Grid point nearest to a viewport point, clamped to the map.
  TCellPoint GridPoint(const QPoint &pos) const;
  void DragTo(const QPoint &pos);
  void EndDrag(const QPoint &pos);
  void AbortDrag();
  void AutoScrollTick();
  void PickUpFrame();
  TCellRect PickUpRect(TCellPoint mouse) const;
  bool OverSelection(const QPoint &pos) const;
  void UpdateMouseCursor(const QPoint &pos);
  void Changed();
  void PopupChipMenu(const QPoint &global);
  void PopupEventMenu(const QPoint &global);
  // Chip menu commands.
  void CopySelection();
  void CutSelection();
  void PasteChips();
  void ClearSelection();
  void SelectAll();

  TZylMapEditModel model_;
  int tool_ = mtPen;
  TCellRect cursor_;
  TCellPoint hotspot_;
  TCellPoint lastMouseCell_{-1, -1};
  bool cursorShown_ = false;

  TDrag drag_ = dgNone;
  QPoint lastPos_;
  TCellPoint pressCell_;
  TCellPoint selectStart_;
  TCellPoint lastCursorCell_;
  QPoint moveRef_; // where the selection last stepped, viewport pixels
  TCellPoint eventTarget_;
  TCellPoint savedHotspot_;
  TCellRect pickUp_;
  QElapsedTimer pickUpClock_;
  bool pickUpFramed_ = false;
  QTimer pickUpTimer_;
  QTimer autoScroll_;
  QTimer selectionTimer_;
  int antPhase_ = 0;
};
