/*
 * Declares the music fade-out form, exposing its fade-out and replay buttons.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11520 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11520(TEvCmdContext &context, QWidget *parent = nullptr);
  QPushButton *ButtonFadeOut, *ButtonReplay;
};
