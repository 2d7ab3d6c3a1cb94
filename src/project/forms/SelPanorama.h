#pragma once
// The panorama selector: the whole image scaled down to fit, centred.
#include "project/forms/SelImageBase.h"

class TFormSelPanorama : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelPanorama(QWidget *parent = nullptr);
};
