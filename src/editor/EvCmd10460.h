/*
 * Declares the form for command 10460; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10460 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10460(TEvCmdContext &context, QWidget *parent = nullptr);
};
