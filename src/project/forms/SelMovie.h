#pragma once
// The movie selector: the Movie folder, no preview.
#include "project/forms/SelMaterialBase.h"

class TFormSelMovie : public TFormSelMaterialBase {
  Q_OBJECT
public:
  explicit TFormSelMovie(QWidget *parent = nullptr);
};
