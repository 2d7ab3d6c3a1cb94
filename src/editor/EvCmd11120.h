/*
 * Declares the move-picture command form, a TFormEvCmdPictureBase.
 */
#pragma once
#include "editor/EvPictureEx.h"

class TFormEvCmd11120 : public TFormEvCmdPictureBase {
  Q_OBJECT
public:
  TFormEvCmd11120(TEvCmdContext &context, QWidget *parent = nullptr);
};
