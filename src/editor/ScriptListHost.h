#pragma once
// A plain window around one script list: edits a copy of a script and
// hands it back on OK. Stands in for the script hosts in tests and keeps
// the list usable on its own.
#include <QPushButton>

#include "editor/ScriptList.h"
#include "widgets/ZylBase.h"

class TFormScriptListHost : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormScriptListHost(QWidget *parent = nullptr);

  void SetScript(const TZylEventScriptList &script, const TScriptListContext &context);
  // The edited script; the original stays untouched until the caller
  // takes this after OK.
  const TZylEventScriptList &Script() const { return ListBox1->Script(); }
  bool Modified() const { return modified_; }
  bool DatabaseModified() const { return databaseModified_; }

  TScriptListBox *ListBox1;
  QPushButton *ButtonOK;
  QPushButton *ButtonCancel;

private:
  bool modified_ = false;
  bool databaseModified_ = false;
};
