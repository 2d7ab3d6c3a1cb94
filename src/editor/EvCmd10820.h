/*
 * Declares the editing form for event command 10820, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10820 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10820(TEvCmdContext &context, QWidget *parent = nullptr);
};
