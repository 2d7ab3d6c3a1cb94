/*
 * Declares the form for command 10470; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10470 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10470(TEvCmdContext &context, QWidget *parent = nullptr);
};
