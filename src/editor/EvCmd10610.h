/*
 * Declares the form for command 10610; its constructor builds the actor and name fields.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10610 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10610(TEvCmdContext &context, QWidget *parent = nullptr);
};
