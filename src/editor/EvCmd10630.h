/*
 * Declares the form for command 10630; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10630 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10630(TEvCmdContext &context, QWidget *parent = nullptr);
};
