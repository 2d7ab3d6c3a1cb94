/*
 * Draws the face and walking character previews of the command dialogs. Show loads a material
 * sheet only when the name changes and makes colour 0 transparent. paintEvent cuts a 48×48 face
 * cell or a 48×64 character frame from the sheet. The timer of a Walker cycles step_ through 0..3,
 * which paintEvent maps to the pattern frames 1, 2, 1, 0.
 */
#include "editor/EvCmdPreview.h"

#include <QPainter>

#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"

namespace {

// The whole sheet of a material as an image; transparent where the sheet
// uses colour 0. A null image when the file is missing.
QImage LoadSheet(const std::string &name, const char *folder, int32_t w, int32_t h) {
  const std::string path = ResolveMaterialPath(name, folder, ImageExtensions());
  if (path.empty())
    return {};
  TOrvaneSheet sheet;
  sheet.SetSize(w, h);
  sheet.Clear();
  sheet.LoadFromFile(path, false);
  sheet.UpdateColorTable();
  sheet.Transparent = false;
  TOrvaneBoard board;
  board.SetSize(w, h);
  board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
  // convertToFormat makes its own copy of the pixels, so the image outlives board; ARGB32 gives
  // room for the alpha written below.
  QImage image = QImage(board.Bits(), w, h, board.Stride(), QImage::Format_RGB16)
                     .convertToFormat(QImage::Format_ARGB32);
  // Colour 0 is transparent everywhere.
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t *src = sheet.ScanLine(y);
    auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int32_t x = 0; x < w; ++x)
      if (src[x] == 0)
        dst[x] = 0;
  }
  return image;
}

} // namespace

TEvGraphicPreview::TEvGraphicPreview(Kind kind, int periodMs, QWidget *parent)
    : QFrame(parent), kind_(kind) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedSize(kind == Face ? 52 : 52, kind == Face ? 52 : 68);
  if (kind == Walker) {
    timer_.setInterval(periodMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
      step_ = (step_ + 1) % 4;
      update();
    });
    timer_.start();
  }
}

void TEvGraphicPreview::Show(const std::string &name, int32_t index, bool translucent) {
  // A non-empty name whose sheet stayed null is loaded again, so a file that was missing before is
  // tried again on each Show.
  if (name != name_ || sheet_.isNull() != name.empty()) {
    name_ = name;
    sheet_ = name.empty()    ? QImage()
             : kind_ == Face ? LoadSheet(name, "FaceSet", 192, 192)
                             : LoadSheet(name, "CharSet", kCharSheetWidth, kCharSheetHeight);
  }
  index_ = index;
  translucent_ = translucent;
  update();
}

void TEvGraphicPreview::paintEvent(QPaintEvent *event) {
  QFrame::paintEvent(event);
  if (sheet_.isNull())
    return;
  QPainter p(this);
  const QRect inner = contentsRect();
  if (kind_ == Face) {
    if (index_ < 0 || index_ > 15)
      return;
    // The face sheet is a 4×4 grid of 48-pixel cells; index 6 reads x 96, y 48.
    const QRect src((index_ % 4) * 48, (index_ / 4) * 48, 48, 48);
    p.drawImage(QRect(inner.center().x() - 23, inner.center().y() - 23, 48, 48), sheet_, src);
    return;
  }
  // step_ 0..3 plays the frames 1, 2, 1, 0, returning through the middle frame.
  static const int kPattern[4] = {1, 2, 1, 0};
  const TRect r = CharFrameRect(index_, 2, kPattern[step_]);
  if (translucent_)
    p.setOpacity(0.5);
  p.drawImage(QRect(inner.center().x() - 23, inner.center().y() - 31, 48, 64), sheet_,
              QRect(r.Left, r.Top, r.Width(), r.Height()));
}
