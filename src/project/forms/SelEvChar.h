#pragma once
// The event graphic selector: a character set with character, direction
// and pattern, or one of the map tileset's upper tiles. The three entries
// "*チップセット1..3" at the top of the list are the tile pages (48 tiles
// each, 6 x 8); choosing a tile gives an empty name and the tile number as
// the index, never a file of the entry's name.
//
// The caller sets SetValue, exec()s and reads Value() back on OK (not
// Name(), which names the list entry).
#include <QButtonGroup>
#include <QLabel>

#include "project/TileChoice.h"
#include "project/forms/SelGridBase.h"

class TZylChipSetGraphic;

class TFormSelEvChar : public TFormSelGridBase {
  Q_OBJECT
public:
  // tiles: the map's tileset graphic (may be null: tile pages stay blank).
  explicit TFormSelEvChar(TZylChipSetGraphic *tiles, QWidget *parent = nullptr);

  void SetValue(const TEvCharValue &value);
  const TEvCharValue &Value() const { return value_; }
  // The tile page shown, or -1 while a character set is.
  int TilePage() const;

  QButtonGroup *GroupDirection; // ids 0..3: up, right, down, left
  QButtonGroup *GroupPattern;   // ids 0..2: left, middle, right
  QLabel *LabelTile;

protected:
  TGrid Grid() const override;
  int ChosenCell() const override;
  void CellClicked(int cell) override;
  void DrawCells(TOrvaneBoard &board) override;
  void NameChanged(bool byUser) override;
  int InitialEntry(const TMaterialChoice &choice) const override;

private:
  void UpdateControls();

  TZylChipSetGraphic *tiles_;
  TEvCharValue value_;
};
