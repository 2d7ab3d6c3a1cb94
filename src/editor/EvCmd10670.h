/*
 * Declares the form for command 10670; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10670 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10670(TEvCmdContext &context, QWidget *parent = nullptr);
};
