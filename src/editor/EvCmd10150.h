/*
 * Declares the form for command 10150; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10150 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10150(TEvCmdContext &context, QWidget *parent = nullptr);
};
