/*
 * Declares the form for command 10640; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10640 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10640(TEvCmdContext &context, QWidget *parent = nullptr);
};
