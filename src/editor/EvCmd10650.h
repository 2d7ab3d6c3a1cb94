/*
 * Declares the form for command 10650; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10650 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10650(TEvCmdContext &context, QWidget *parent = nullptr);
};
