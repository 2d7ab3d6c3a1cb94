/*
 * Declares the editing form for event command 10910, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10910 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10910(TEvCmdContext &context, QWidget *parent = nullptr);
};
