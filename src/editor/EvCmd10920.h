/*
 * Declares the editing form for event command 10920, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10920 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10920(TEvCmdContext &context, QWidget *parent = nullptr);
};
