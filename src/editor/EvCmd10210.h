/*
 * Declares the form for command 10210; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10210 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10210(TEvCmdContext &context, QWidget *parent = nullptr);
};
