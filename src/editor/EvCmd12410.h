/*
 * Form for command 12410, built as a TFormEvCmd10110.
 */
#pragma once
#include "editor/EvCmd10110.h"

class TFormEvCmd12410 : public TFormEvCmd10110 {
  Q_OBJECT
public:
  TFormEvCmd12410(TEvCmdContext &context, QWidget *parent = nullptr);
};
