/*
 * Declares the form for command 10430; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10430 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10430(TEvCmdContext &context, QWidget *parent = nullptr);
};
