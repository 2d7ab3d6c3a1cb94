/*
 * A combo box whose entries are icon swatches, one per colour, with empty text. The entry index is
 * the colour index, and ColorChosen is emitted only on user activation.
 */
#include "widgets/ColorPicker.h"

#include <QPainter>
#include <QPixmap>

#include "widgets/ZylBase.h"

namespace {
QIcon Swatch(const QColor &color, const QSize &size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(QPoint(0, 0), size), color);
  p.setPen(Qt::black);
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(pm);
}
} // namespace

TColorPicker::TColorPicker(QWidget *parent) : QComboBox(parent) {
  setFont(ZylFont());
  setIconSize(QSize(48, 12));
  connect(this, &QComboBox::activated, this, [this](int index) { emit ColorChosen(index); });
}

void TColorPicker::SetColors(const std::vector<QColor> &colors) {
  // The blocker keeps rebuilding the entries from emitting the combo box's own index signals.
  const QSignalBlocker block(this);
  const int keep = currentIndex();
  colors_ = colors;
  clear();
  for (const QColor &c : colors_)
    addItem(Swatch(c, iconSize()), QString());
  // The previous entry is kept when still in range; for example, index 5 with 4 new colours
  // becomes -1.
  setCurrentIndex(keep < count() ? keep : -1);
}

void TColorPicker::SetColorIndex(int index) {
  const QSignalBlocker block(this);
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
}
