/*
 * Declares the show-picture command form, a TFormEvCmdPictureBase.
 */
#pragma once
#include "editor/EvPictureEx.h"

class TFormEvCmd11110 : public TFormEvCmdPictureBase {
  Q_OBJECT
public:
  TFormEvCmd11110(TEvCmdContext &context, QWidget *parent = nullptr);
};
