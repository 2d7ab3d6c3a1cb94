/*
 * Declares the form for command 10140; its constructor builds the choice editor.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10140 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10140(TEvCmdContext &context, QWidget *parent = nullptr);
};
