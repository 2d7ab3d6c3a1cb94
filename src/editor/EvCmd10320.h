/*
 * Declares the form for command 10320; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10320 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10320(TEvCmdContext &context, QWidget *parent = nullptr);
};
