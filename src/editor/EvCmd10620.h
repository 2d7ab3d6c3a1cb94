/*
 * Declares the form for command 10620; its constructor builds the actor and title fields.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10620 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10620(TEvCmdContext &context, QWidget *parent = nullptr);
};
