/*
 * A panorama selector over the Panorama folder, fitted into 320 × 240.
 */
#include "project/forms/SelPanorama.h"

TFormSelPanorama::TFormSelPanorama(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("遠景グラフィック"), "Panorama", 320, 240, pmFit) {}
