/*
 * Declares the editing form for event command 10730, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10730 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10730(TEvCmdContext &context, QWidget *parent = nullptr);
};
