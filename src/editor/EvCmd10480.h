/*
 * Declares the form for command 10480; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10480 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10480(TEvCmdContext &context, QWidget *parent = nullptr);
};
