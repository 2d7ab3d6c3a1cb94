#pragma once
// The picture selector: the whole image scaled down to fit, centred.
#include "project/forms/SelImageBase.h"

class TFormSelPicture : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelPicture(QWidget *parent = nullptr);
};
