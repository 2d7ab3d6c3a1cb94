#pragma once
// A push button that drops down its menu below itself when pressed.
#include <QMenu>
#include <QToolButton>

class TMenuButton : public QToolButton {
  Q_OBJECT
public:
  explicit TMenuButton(QWidget *parent = nullptr);
  // The menu the button owns (created on first use).
  QMenu *Menu();
};
