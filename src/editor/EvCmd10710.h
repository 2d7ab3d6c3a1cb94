/*
 * Declares the editing form for event command 10710, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10710 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10710(TEvCmdContext &context, QWidget *parent = nullptr);
};
