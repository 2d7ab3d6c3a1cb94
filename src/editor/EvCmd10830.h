/*
 * Declares the editing form for event command 10830, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10830 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10830(TEvCmdContext &context, QWidget *parent = nullptr);
};
