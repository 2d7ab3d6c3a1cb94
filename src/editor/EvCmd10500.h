/*
 * Declares the form for command 10500; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10500 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10500(TEvCmdContext &context, QWidget *parent = nullptr);
};
