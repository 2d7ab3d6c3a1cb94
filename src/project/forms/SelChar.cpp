/*
 * Sets up the character selector on the CharSet folder, with a fixed 288 × 256 sheet and a 192 ×
 * 128 preview, and locates frames on a sheet.
 */
#include "project/forms/SelChar.h"

#include <algorithm>

TFormSelChar::TFormSelChar(QWidget *parent)
    : TFormSelGridBase(parent, QStringLiteral("歩行グラフィック"), "CharSet", {}, kCharSheetWidth,
                       kCharSheetHeight, 192, 128) {
  setObjectName(QStringLiteral("FormSelChar"));
}

// Example: index 5, direction 2, pattern 1 gives x = 1·72 + 1·24 = 96 and y = 1·128 + 2·32 = 192,
// for a 24 × 32 frame.
TRect CharFrameRect(int32_t index, int32_t direction, int32_t pattern) {
  const int32_t n = std::clamp(index, 0, 7);
  return Bounds((n % 4) * 72 + std::clamp(pattern, 0, 2) * 24,
                (n / 4) * 128 + std::clamp(direction, 0, 3) * 32, 24, 32);
}

void TFormSelChar::DrawCharacters(TOrvaneBoard &board, TOrvaneSheet &sheet, int32_t direction,
                                  int32_t pattern) {
  // Each 24 × 32 frame is stretched into a 48 × 64 cell at ((n mod 4)·48, (n div 4)·64), so 4
  // columns by 2 rows fill 192 × 128.
  for (int n = 0; n < 8; ++n)
    board.StretchDrawSheet(Bounds((n % 4) * 48, (n / 4) * 64, 48, 64), sheet,
                           CharFrameRect(n, direction, pattern));
}
