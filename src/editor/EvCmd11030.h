/*
 * Declares the editing form for event command 11030, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11030 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11030(TEvCmdContext &context, QWidget *parent = nullptr);
};
