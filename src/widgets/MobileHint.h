#pragma once
// A small hint window that follows the pointer while something is dragged
// (a cell's position, a value). It never takes the focus or the mouse.
#include <QLabel>
#include <QPoint>

class TMobileHint : public QLabel {
  Q_OBJECT
public:
  explicit TMobileHint(QWidget *parent = nullptr);
  // Shows text with the hint's top left a little below and right of the
  // global point, kept on the screen.
  void ShowHint(const QPoint &globalPos, const QString &text);
  void HideHint();
};
