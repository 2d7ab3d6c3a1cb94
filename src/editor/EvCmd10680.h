#pragma once
#include "editor/EvCmdBase.h"

// Opens its selector directly; no window of its own.
class TFormEvCmd10680 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10680(TEvCmdContext &context, QWidget *parent = nullptr);
  bool Execute() override;
};
