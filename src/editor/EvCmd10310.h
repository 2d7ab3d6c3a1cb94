/*
 * Declares the form for command 10310; its constructor builds every field.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10310 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10310(TEvCmdContext &context, QWidget *parent = nullptr);
};
