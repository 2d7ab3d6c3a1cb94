#pragma once
// The map editor's editing state and every operation it carries out on the
// map in memory: placing chips with automatic borders, pen, shapes and
// fills, the floating selection with the clipboard, undo, and moving event
// marks. The window only feeds it the mouse and keys and draws the cells it
// is told to redraw.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "data/MapEditUtils.h"

class TZylMapTree;

enum TZylEditMode : int { emLower = 0, emUpper = 1, emEvent = 2, emNone = 3 };

struct TCellPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TCellPoint &) const = default;
};

class TZylMapEditModel {
public:
  TZylMapEditModel();

  // Opens a map (also after its size or tileset changed): sizes the backup
  // layers, the undo store (nothing to undo) and the cell mask, empties the
  // selection and builds the event map. The tree may be null (no start
  // positions). Neither is owned.
  void SetMap(TZylMap *map, TZylMapTree *tree);
  TZylMap *Map() const { return map_; }

  // Switches the edit mode; a selection does not outlive its mode. False
  // when the mode was already set.
  bool SetMode(int mode);
  // After the palette changed a brush: a freshly lifted selection is lifted
  // again, so it leaves the new erase chip behind.
  void BrushChanged();

  // ---- chips
  TZylCurrentChip &Brush() { return Brushes[static_cast<size_t>(ModeIndex())]; }
  const TZylCurrentChip &Brush() const { return Brushes[static_cast<size_t>(ModeIndex())]; }
  // The current mode's brush chip for a cell, tiled from the Anchor.
  int32_t BrushChipAt(int32_t x, int32_t y) const;
  // What a lifted selection leaves behind: the lower brush's first chip with
  // its border pattern cleared.
  int32_t EraseChip() const;
  // Places one chip on the current layer; in the lower layer, unless Shift is
  // held and when resolve is set, works out its border pattern from its
  // neighbours. allowed: the neighbour bits that may change; the others keep
  // what the chip's present pattern says.
  void PutChip(int32_t x, int32_t y, bool redraw, bool resolve, uint8_t allowed, int32_t id);
  // The brush chip at a cell, then the neighbours' borders facing it.
  void PaintCell(int32_t x, int32_t y);
  // The whole brush with its top-left at the cell.
  void StampBrush(int32_t x, int32_t y);
  void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

  // The right-drag pick-up: the current layer's chips in r (at most 6 x 6,
  // cut to the map) become the mode's brush. In the lower layer, unless Shift
  // is held, sea, animated and autotile chips take pattern 49 so that
  // painting them works their borders out again. False when r misses the map.
  bool PickUpBrush(const TCellRect &r);

  // ---- strokes: a left press copies the map into the backup layers and
  // sets the Anchor; release takes the undo snapshot; cancel restores.
  void BeginStroke(int32_t anchorX, int32_t anchorY);
  void EndStroke();
  void CancelStroke();

  // ---- cell mask of the rectangle, ellipse and fill tools
  void ClearMask();
  void MarkRect(const TCellRect &r);
  // A filled ellipse inscribed in r when it is more than 2 cells wide and
  // high, else the rectangle.
  void MarkEllipse(const TCellRect &r);
  uint8_t MaskAt(int32_t x, int32_t y) const;
  // Paints the marked cells of area with the brush; unmarked cells go back
  // to the backup layer when restore is set.
  void ApplyMask(const TCellRect &area, bool restore);
  // A rectangle or ellipse drag: the one-cell shape at the press, then each
  // move repaints the union of the old and new shape grown by one cell.
  void BeginShape(int32_t x, int32_t y, bool ellipse);
  void ShapeTo(int32_t x, int32_t y);
  // Paints the region of the same kind (lower) or chip (upper) as the cell,
  // joined through sides, as it was when the stroke began.
  void FillRegion(int32_t x, int32_t y);

  // ---- floating selection
  // Selects the whole map and lifts it.
  void SelectAll();
  // Takes the Selection's cells into the floating block and leaves the erase
  // chip and the empty upper chip under it in the backup layers.
  void LiftSelection();
  // A press on the selection before moving it: a freshly lifted one takes
  // an undo snapshot and marks the map modified.
  void BeginSelectionDrag();
  void MoveSelection(int32_t dx, int32_t dy);
  // Puts back what the backup layers hold under the Selection, then empties it.
  void ClearSelection();
  void CopySelection() const;
  void CutSelection();
  static bool CanPaste();
  // Top-left cell that centres a w x h block in the view: cellSize in pixels,
  // the visible map area and the scroll position in pixels.
  static TCellPoint PasteOrigin(int32_t cellSize, int32_t visibleWidth, int32_t visibleHeight,
                                int32_t scrollX, int32_t scrollY, int32_t w, int32_t h);
  // Pastes the clipboard's map chips with their top-left at the cell and
  // leaves them floating. False (nothing changes) without a sound block.
  bool PasteBlock(int32_t left, int32_t top);
  bool PasteCentred(int32_t cellSize, int32_t visibleWidth, int32_t visibleHeight, int32_t scrollX,
                    int32_t scrollY);

  // Restores the latest snapshot and empties the Selection. False when
  // there was nothing to undo.
  bool Undo();

  // ---- event mode
  void RebuildEventMap();
  // Drags the event or start mark on From onto an empty cell To. False when
  // nothing moved.
  bool MoveMark(TCellPoint from, TCellPoint to);

  // ---- state (read and set by the window)
  int Mode = emNone;
  bool ShiftDown = false;
  bool CtrlDown = false;
  std::array<TZylCurrentChip, 4> Brushes;
  TZylMapEditUndoManager UndoStore;
  TZylEventMap EventMap;
  TZylMapLayer BackupLower{kLowerFill};
  TZylMapLayer BackupUpper{kUpperFill};
  TZylMapLayer FloatLower{kLowerFill};
  TZylMapLayer FloatUpper{kUpperFill};
  TCellRect Selection;
  // The Selection was just lifted and has not moved yet.
  bool FreshlyLifted = false;
  TCellPoint Anchor;

  // ---- what the window plugs in (each may be unset)
  std::function<void(int32_t x, int32_t y)> OnRedrawCell;
  std::function<void(const TCellRect &cells)> OnRedrawRect;
  // The map changed in a way the main window shows (modified state).
  std::function<void()> OnChange;
  // The tileset's linked kind of a lower kind (the map's tileset graphic's
  // LinkedKind): an autotile whose link cell repeats another's icon counts as
  // that one. Unset: no links.
  std::function<int32_t(int32_t kind)> LinkedKind;

private:
  int ModeIndex() const { return Mode >= emLower && Mode <= emNone ? Mode : emNone; }
  TZylMapLayer *EditLayer();
  TZylMapLayer *BackupLayer();
  TCellRect MapRect() const;
  void RedrawCell(int32_t x, int32_t y);
  void RedrawRect(const TCellRect &r);
  void Changed();
  void CopyMapToBackup();
  void WriteFloat(const TCellRect &at);
  // The kind of the lower neighbour, -1 outside.
  int32_t LowerKindAt(int32_t x, int32_t y) const;
  // Neighbour kind e borders as the same as k: the same kind, sea and
  // animated kinds among each other, or an autotile linked to k.
  bool Joins(int32_t k, int32_t e) const { return e == k || (k < 6 && e < 6) || Linked(k, e); }
  bool Linked(int32_t k, int32_t e) const;
  int32_t Resolve(int32_t x, int32_t y, uint8_t allowed, int32_t id) const;
  size_t MaskIndex(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) +
           static_cast<size_t>(y) * static_cast<size_t>(map_->Lower.Width());
  }

  TZylMap *map_ = nullptr;
  TZylMapTree *tree_ = nullptr;
  std::vector<uint8_t> mask_;
  // The shape drag in progress.
  TCellPoint shapeStart_;
  bool shapeEllipse_ = false;
  TCellRect shapeBounds_;
};
