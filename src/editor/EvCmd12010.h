#pragma once
#include <QTabWidget>

#include "editor/EvCmdGroups.h"

class TFormEvCmd12010 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd12010(TEvCmdContext &context, QWidget *parent = nullptr);
  // Opens the actor test window on the working values.
  void EditActorTest();

  QTabWidget *PageControl;
  TEvClickField *ActorTestField;
};
