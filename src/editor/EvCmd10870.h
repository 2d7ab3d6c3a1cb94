/*
 * Declares the editing form for event command 10870, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10870 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10870(TEvCmdContext &context, QWidget *parent = nullptr);
};
