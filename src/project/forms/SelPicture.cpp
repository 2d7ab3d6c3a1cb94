/*
 * A picture selector over the Picture folder, fitted into 320 × 240.
 */
#include "project/forms/SelPicture.h"

TFormSelPicture::TFormSelPicture(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("ピクチャーグラフィック"), "Picture", 320, 240,
                        pmFit) {}
