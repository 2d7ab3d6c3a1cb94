/*
 * Battle animation selector: the Battle folder, drawn at half size into 240 × 240.
 */
#include "project/forms/SelBattle.h"

TFormSelBattle::TFormSelBattle(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("戦闘アニメグラフィック"), "Battle", 240, 240,
                        pmHalf) {}
