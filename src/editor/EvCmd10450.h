/*
 * Declares the form for command 10450; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10450 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10450(TEvCmdContext &context, QWidget *parent = nullptr);
};
