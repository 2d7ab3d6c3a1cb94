/*
 * Declares the form for command 10660; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10660 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10660(TEvCmdContext &context, QWidget *parent = nullptr);
};
