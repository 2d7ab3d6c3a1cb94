/*
 * Tileset selector: the ChipSet folder, drawn at half size into 240 × 128.
 */
#include "project/forms/SelChipSet.h"

TFormSelChipSet::TFormSelChipSet(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("チップセットグラフィック"), "ChipSet", 240, 128,
                        pmHalf) {}
