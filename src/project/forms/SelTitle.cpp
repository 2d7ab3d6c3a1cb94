/*
 * The title graphic picker: the shared image selector base with a 320 by 240 preview.
 */
#include "project/forms/SelTitle.h"

TFormSelTitle::TFormSelTitle(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("タイトルグラフィック"), "Title", 320, 240,
                        pmPlain) {}
