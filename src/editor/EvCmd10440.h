/*
 * Declares the form for command 10440; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10440 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10440(TEvCmdContext &context, QWidget *parent = nullptr);
};
