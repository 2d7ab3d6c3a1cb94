#pragma once
// A sunken frame that scrolls a preview larger than itself. The preview is
// any widget of fixed size set with SetView; smaller ones are centred.
#include <QScrollArea>

class TScrollFrame : public QScrollArea {
  Q_OBJECT
public:
  explicit TScrollFrame(QWidget *parent = nullptr);
  // Takes ownership of view.
  void SetView(QWidget *view);
  QWidget *View() const { return widget(); }
  // Scrolls so that the point (x, y) of the view is at the top left, as far
  // as the scroll ranges allow.
  void ScrollTo(int x, int y);
};
