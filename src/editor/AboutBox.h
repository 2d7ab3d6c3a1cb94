#pragma once
#include "widgets/ZylBase.h"

// "バージョン情報": the product picture, icon, name and version, OK.
class TFormAboutBox : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormAboutBox(QWidget *parent = nullptr);
};

QString ProductVersion();
