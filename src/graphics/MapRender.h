#pragma once
// Draws the visible part of a map onto an off-screen board: lower chip,
// upper chip, the event grid and the event marks, cell by cell. The board
// is a cache of the view: scrolling keeps what stays visible and draws only
// the newly exposed cells, animation redraws only the cells whose picture
// changed, and edits redraw the cells they touched. Overlays (cursor and
// selection frames) are the caller's, drawn on top when the board is shown.
//
// Typical use (a map view):
//   render.SetMap(&map, &graphic, &eventMap);
//   render.SetView(scrollX, scrollY, visibleWidth, visibleHeight);  // full draw
//   render.ScrollTo(newX, newY);                                    // exposed strips
//   render.RedrawCells(rect);                                       // after an edit
//   TRect dirty = render.Advance(6);                                // one animation step
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/MapEditUtils.h"
#include "data/StartPos.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/OrvaneSheet.h"

class TZylMap;

struct TMapRenderOptions {
  // The lower or upper layer is drawn from the dimmed sheet.
  bool DimLower = false;
  bool DimUpper = false;
  // A one-pixel black line along the bottom and right of every cell.
  bool Grid = false;
  // Marks at full opacity, events as pictures of their first page at cell
  // sizes 16 and 32. Off: every mark half transparent, events as the mark.
  bool EventMode = false;
  bool operator==(const TMapRenderOptions &) const = default;
};

class TZylMapRender {
public:
  TZylMapRender();
  ~TZylMapRender();

  // None of them is owned; any may be null (nothing is drawn but black).
  void SetMap(const TZylMap *map, TZylChipSetGraphic *graphic, const TZylEventMap *eventMap);
  const TZylMap *Map() const { return map_; }
  // The character sheet cache events are drawn from (not owned; the map's,
  // kept across maps). Without one the renderer keeps its own.
  void SetCharGraphic(TZylCharSetGraphic *chars) { chars_ = chars; }
  TZylCharSetGraphic &CharGraphic() { return chars_ ? *chars_ : ownChars_; }
  // Loads the map's panorama (the project first, then the runtime package)
  // and refreshes the character sheets for the map's events.
  void LoadMapGraphics();
  // The panorama lies under the cells only when it covers the map exactly
  // (16 pixels a cell) and does not loop.
  bool PanoramaUnderlay() const { return panoramaOk_; }

  int32_t CellSize() const { return cellSize_; }
  // 32, 16, 8 or 4 (anything else counts as 32). Both take effect, with a
  // full redraw, at the next SetView or ScrollTo.
  void SetCellSize(int32_t size);
  const TMapRenderOptions &Options() const { return options_; }
  void SetOptions(const TMapRenderOptions &options);

  // The visible map area: its top-left at map pixel (scrollX, scrollY).
  // A new size redraws everything, the same size scrolls.
  void SetView(int32_t scrollX, int32_t scrollY, int32_t width, int32_t height);
  // Moves the board over the map: what stays visible is copied, only the
  // newly exposed cells are drawn.
  void ScrollTo(int32_t scrollX, int32_t scrollY);
  int32_t ScrollX() const { return scrollX_; }
  int32_t ScrollY() const { return scrollY_; }

  void RedrawAll();
  // The next SetView or ScrollTo redraws everything.
  void Invalidate() { needFull_ = true; }
  // Redraws the visible part of cells; returns it in board pixels.
  TRect RedrawCells(const TCellRect &cells);
  // The board pixels of cells (clipped to the board).
  TRect CellsToBoard(const TCellRect &cells) const;

  // The animation counter (in 60ths of a second) that sea and the animated
  // chips are drawn at.
  int32_t Frame() const { return frame_; }
  // Moves the counter on and redraws the visible cells whose picture
  // changed; returns their bounding box in board pixels (empty for none).
  TRect Advance(int32_t ticks);

  TOrvaneBoard &Board() { return *front_; }
  const TOrvaneBoard &Board() const { return *front_; }
  // Counts drawn cells, for tests.
  int64_t CellsDrawn() const { return cellsDrawn_; }

private:
  // Draws a cell at its place on the board.
  void PlaceCell(TOrvaneBoard &board, int32_t col, int32_t row);
  void DrawCell(TOrvaneBoard &board, int32_t col, int32_t row, int32_t px, int32_t py);
  void DrawMark(TOrvaneBoard &board, int32_t value, int32_t px, int32_t py);
  void DrawEventPicture(TOrvaneBoard &board, int32_t eventId, int32_t px, int32_t py);
  // Draws every cell touching the board pixel rectangle.
  void DrawPixels(TOrvaneBoard &board, const TRect &pixels);
  int32_t MapWidth() const;
  int32_t MapHeight() const;

  const TZylMap *map_ = nullptr;
  TZylChipSetGraphic *graphic_ = nullptr;
  const TZylEventMap *eventMap_ = nullptr;
  int32_t cellSize_ = 32;
  TMapRenderOptions options_;
  int32_t scrollX_ = 0, scrollY_ = 0;
  int32_t frame_ = 0;
  int64_t cellsDrawn_ = 0;
  bool needFull_ = true;
  std::unique_ptr<TOrvaneBoard> front_, back_;
  TOrvaneBoard chipBoard_; // 16 x 16, the tile picture of an event
  TOrvaneSheet panorama_;
  bool panoramaOk_ = false;
  TStartPosMark marks_;
  TZylCharSetGraphic *chars_ = nullptr;
  TZylCharSetGraphic ownChars_;
};
