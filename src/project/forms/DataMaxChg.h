#pragma once
// The maximum-count dialog of the database pages and of the switch and
// variable selectors: one number 1..5000. It only asks; the caller applies
// the number with TCatalog::ChangeMaxCount (or to its working list).
#include <QPushButton>

#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormDataMaxChange : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormDataMaxChange(QWidget *parent = nullptr);

  // The count shown when the dialog opens (kept as it is while untouched).
  void SetValue(int count);
  // The number confirmed with OK, or the preset while untouched.
  int Value() const { return DialEdit1->Value(); }

  // Opens the dialog modally at (dx, dy) from the owner window's client
  // origin, preset to count. On OK count takes the number and true is
  // returned.
  static bool Execute(QWidget *owner, int dx, int dy, int &count);

  TDialEdit *DialEdit1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
};
