#pragma once
#include "editor/EvCmdGroups.h"

class TZylChipSetGraphic;

class TFormEvCmd11750 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11750(TEvCmdContext &context, QWidget *parent = nullptr);
  ~TFormEvCmd11750() override;
  // Opens the chip selector on the chosen layer for a tile field.
  void PickChip(int field);

private:
  std::unique_ptr<TZylChipSetGraphic> graphic_;
};
