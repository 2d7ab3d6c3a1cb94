/*
 * Declares the dialog for event command 10120's window style, position and options.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10120 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10120(TEvCmdContext &context, QWidget *parent = nullptr);
};
