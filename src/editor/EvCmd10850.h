/*
 * Declares the editing form for event command 10850, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10850 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10850(TEvCmdContext &context, QWidget *parent = nullptr);
};
