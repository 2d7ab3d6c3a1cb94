#pragma once
// The multi-copy dialog of the database pages: how many records, from the
// current one on, go to the clipboard.
#include <QPushButton>

#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormDataMultiCopy : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormDataMultiCopy(QWidget *parent = nullptr);

  // The largest number offered; also the value shown when the dialog opens.
  void SetMaximum(int maximum);
  int Value() const { return DialEdit1->Value(); }

  // Opens the dialog modally at (dx, dy) from the owner window's client
  // origin. On OK count takes the number (never above maximum) and true is
  // returned.
  static bool Execute(QWidget *owner, int dx, int dy, int maximum, int &count);

  TDialEdit *DialEdit1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
};
