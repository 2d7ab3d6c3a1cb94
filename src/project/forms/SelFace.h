#pragma once
// The face selector: a face set and one of its 16 faces (48 x 48 cells,
// index row x 4 + column). The caller sets SetName and Index, exec()s and
// reads Name() and Index back on OK; an Index outside 0..15 stays until a
// face is clicked.
#include "project/forms/SelGridBase.h"

class TFormSelFace : public TFormSelGridBase {
  Q_OBJECT
public:
  explicit TFormSelFace(QWidget *parent = nullptr);
  int32_t Index = 0;

protected:
  TGrid Grid() const override { return {4, 4, 48, 48}; }
  int ChosenCell() const override { return Index >= 0 && Index < 16 ? Index : -1; }
  void CellClicked(int cell) override { Index = cell; }
  void DrawCells(TOrvaneBoard &board) override;
};
