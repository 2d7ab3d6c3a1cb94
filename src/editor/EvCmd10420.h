/*
 * Declares the form for command 10420; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10420 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10420(TEvCmdContext &context, QWidget *parent = nullptr);
};
