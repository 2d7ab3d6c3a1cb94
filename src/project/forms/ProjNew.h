#pragma once
#include <QPushButton>

#include "widgets/ZylBase.h"
#include "widgets/DashBox.h"
#include "widgets/OverEdit.h"

class TProjectManager;

// Asks for the folder name and game title of a new project and makes its
// folder.
class TFormProjectNew : public TFormZylBase {
  Q_OBJECT
public:
  TFormProjectNew(TProjectManager &manager, QWidget *parent = nullptr);

  TOverEdit *OverEdit1; // folder name
  TOverEdit *OverEdit2; // game title
  TDashBox *DashBox1;   // base path
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

  // The OK checks: false (and a message) while the dialog must stay.
  bool Confirm();

private:
  TProjectManager &manager_;
};

// The new-project command: the dialog, then CreateProject. True when a
// project was created and opened.
bool NewProjectDialog(TProjectManager &manager, QWidget *owner);
