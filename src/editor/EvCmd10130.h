/*
 * Declares the form for command 10130; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10130 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10130(TEvCmdContext &context, QWidget *parent = nullptr);
};
