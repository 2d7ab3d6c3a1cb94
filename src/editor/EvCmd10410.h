/*
 * Declares the form for command 10410; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10410 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10410(TEvCmdContext &context, QWidget *parent = nullptr);
};
