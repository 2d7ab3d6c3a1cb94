/*
 * Declares the form for command 10490; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10490 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10490(TEvCmdContext &context, QWidget *parent = nullptr);
};
