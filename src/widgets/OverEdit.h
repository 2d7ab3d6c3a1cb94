#pragma once
// A one-line edit whose text is limited in code page 932 bytes, the way the
// data stores it. Typing or pasting a character code page 932 cannot hold
// is refused with a message naming it, rather than stored as '?'; edits of
// text that is not stored as code page 932 (folder names) turn that off.
#include <QLineEdit>

class TOverEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TOverEdit(QWidget *parent = nullptr);
  void SetMaxBytes(int bytes) { maxBytes_ = bytes; }
  int MaxBytes() const { return maxBytes_; }
  void SetSjisCheck(bool on) { sjisCheck_ = on; }
  bool SjisCheck() const { return sjisCheck_; }
  // Text set by the program is never refused (stored text stays as it is).
  void setText(const QString &text);

private:
  friend class TSjisValidator;
  void Clip();
  void Refused(const QString &character);
  int maxBytes_ = 0; // 0: no limit
  bool sjisCheck_ = true;
  bool programmatic_ = false;
  bool messagePending_ = false;
  QString last_;
};

// The message for text holding a character code page 932 cannot hold, or
// an empty string when it holds none.
QString NonSjisMessage(const QString &text);
// Shows that message and returns false, or returns true for storable text.
bool CheckSjisText(const QString &text, QWidget *owner);
