#pragma once
// A one-line edit whose text is limited in code page 932 bytes, the way the
// data stores it.
#include <QLineEdit>

class TOverEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TOverEdit(QWidget *parent = nullptr);
  void SetMaxBytes(int bytes) { maxBytes_ = bytes; }
  int MaxBytes() const { return maxBytes_; }

private:
  void Clip();
  int maxBytes_ = 0; // 0: no limit
  QString last_;
};
