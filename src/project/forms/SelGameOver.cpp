/*
 * Game over selector: the GameOver folder, shown 1:1 in a 320 × 240 preview.
 */
#include "project/forms/SelGameOver.h"

TFormSelGameOver::TFormSelGameOver(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("ゲームオーバーグラフィック"), "GameOver", 320, 240,
                        pmPlain) {}
