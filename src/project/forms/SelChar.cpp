#include "project/forms/SelChar.h"

#include "graphics/GR_CharSet.h"

TFormSelChar::TFormSelChar(QWidget *parent)
    : TFormSelGridBase(parent, QStringLiteral("歩行グラフィック"), "CharSet", {},
                       TZylCharSetGraphic::kSheetWidth, TZylCharSetGraphic::kSheetHeight, 192,
                       128) {
  setObjectName(QStringLiteral("FormSelChar"));
}

void TFormSelChar::DrawCharacters(TOrvaneBoard &board, TOrvaneSheet &sheet, int32_t direction,
                                  int32_t pattern) {
  for (int n = 0; n < 8; ++n)
    board.StretchDrawSheet(Bounds((n % 4) * 48, (n / 4) * 64, 48, 64), sheet,
                           TZylCharSetGraphic::FrameRect(n, direction, pattern));
}
