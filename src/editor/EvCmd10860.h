/*
 * Declares the editing form for event command 10860, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10860 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10860(TEvCmdContext &context, QWidget *parent = nullptr);
};
