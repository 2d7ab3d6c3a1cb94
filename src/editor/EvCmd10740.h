/*
 * Declares the editing form for event command 10740, a TFormEvCmdBase.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10740 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10740(TEvCmdContext &context, QWidget *parent = nullptr);
};
