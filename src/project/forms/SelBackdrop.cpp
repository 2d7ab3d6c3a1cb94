/*
 * Battle backdrop selector: the Backdrop folder, shown 1:1 in a 320 × 160 preview.
 */
#include "project/forms/SelBackdrop.h"

TFormSelBackdrop::TFormSelBackdrop(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("戦闘背景グラフィック"), "Backdrop", 320, 160,
                        pmPlain) {}
