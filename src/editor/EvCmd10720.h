/*
 * Declares the shop command form, exposing its goods and item lists, the add and remove buttons,
 * and their handlers.
 */
#pragma once
#include "editor/EvCmdBase.h"

class QListWidget;

class TFormEvCmd10720 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10720(TEvCmdContext &context, QWidget *parent = nullptr);
  QListWidget *ListGoods = nullptr;
  QListWidget *ListItems = nullptr;
  QPushButton *ButtonAdd = nullptr;
  QPushButton *ButtonRemove = nullptr;
  void AddSelected();
  void RemoveSelected();
};
