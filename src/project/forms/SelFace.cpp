/*
 * Face selector on the FaceSet folder: a 192 × 192 sheet drawn 1:1, so each 48 × 48 face is one
 * cell.
 */
#include "project/forms/SelFace.h"

TFormSelFace::TFormSelFace(QWidget *parent)
    : TFormSelGridBase(parent, QStringLiteral("顔グラフィック"), "FaceSet", {}, 192, 192, 192,
                       192) {
  setObjectName(QStringLiteral("FormSelFace"));
}

void TFormSelFace::DrawCells(TOrvaneBoard &board) {
  board.DrawSheet(0, 0, Sheet().BoundsRect(), Sheet());
}
