#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "editor/MapCursors.h"

// Nine distinct, visible cursors: a tool showing another tool's cursor, or
// an empty one, is easy to miss by eye.
TEST(MapCursors, NineDistinctVisibleShapes) {
  std::vector<QImage> images;
  for (int n = 1; n <= 9; ++n) {
    const QImage img = ZylCursorPixmap(n).toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        opaque += qAlpha(img.pixel(x, y)) > 128;
    EXPECT_GT(opaque, 20) << "cursor " << n;
    for (size_t k = 0; k < images.size(); ++k)
      EXPECT_NE(images[k], img) << "cursors " << k + 1 << " and " << n;
    images.push_back(img);
  }
}
