#pragma once
// A drop-down list of colours, each drawn as a filled square with a black
// outline. The chosen entry is the colour's index.
#include <QColor>
#include <QComboBox>
#include <vector>

class TColorPicker : public QComboBox {
  Q_OBJECT
public:
  explicit TColorPicker(QWidget *parent = nullptr);

  void SetColors(const std::vector<QColor> &colors);
  const std::vector<QColor> &Colors() const { return colors_; }
  // Shows an entry; an index outside the list shows no selection.
  void SetColorIndex(int index);
  int ColorIndex() const { return currentIndex(); }

signals:
  // The user chose an entry.
  void ColorChosen(int index);

private:
  std::vector<QColor> colors_;
};
