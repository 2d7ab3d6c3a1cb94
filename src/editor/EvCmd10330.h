/*
 * Declares the form for command 10330; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10330 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10330(TEvCmdContext &context, QWidget *parent = nullptr);
};
