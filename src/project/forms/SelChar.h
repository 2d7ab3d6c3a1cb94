#pragma once
// The character selector: a character set and one of its 8 characters,
// each shown by its middle frame facing down at twice its size in a 48 x
// 64 cell (index row x 4 + column). Used like the face selector.
#include "project/forms/SelGridBase.h"

// A character sheet: 288 x 256, 8 blocks of 72 x 128 (block n at
// ((n mod 4) x 72, (n div 4) x 128)), each 3 patterns x 4 directions of
// 24 x 32 frames.
inline constexpr int32_t kCharSheetWidth = 288;
inline constexpr int32_t kCharSheetHeight = 256;
// The frame of block index at direction and pattern, each clamped.
TRect CharFrameRect(int32_t index, int32_t direction, int32_t pattern);

class TFormSelChar : public TFormSelGridBase {
  Q_OBJECT
public:
  explicit TFormSelChar(QWidget *parent = nullptr);
  int32_t Index = 0;

  // Draws the 4 x 2 characters of sheet, each at the given frame.
  static void DrawCharacters(TOrvaneBoard &board, TOrvaneSheet &sheet, int32_t direction,
                             int32_t pattern);

protected:
  TGrid Grid() const override { return {4, 2, 48, 64}; }
  int ChosenCell() const override { return Index >= 0 && Index < 8 ? Index : -1; }
  void CellClicked(int cell) override { Index = cell; }
  void DrawCells(TOrvaneBoard &board) override { DrawCharacters(board, Sheet(), 2, 1); }
};
