/*
 * Declares the form for command 10220; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10220 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10220(TEvCmdContext &context, QWidget *parent = nullptr);
};
