/*
 * Declares the editing form for event command 10690, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10690 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10690(TEvCmdContext &context, QWidget *parent = nullptr);
};
