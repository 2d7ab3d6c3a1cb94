/*
 * Converts '|'-separated filter strings and material bitmaps into Qt's forms, and builds the
 * dialogs on top of them. TCenterFileDialog forces Qt's own dialog, centres it on show and freezes
 * its size. TOpenPictureDialogEx adds a preview column to that dialog's grid. Each change of the
 * current file goes through UpdatePreview and LoadPreviewImage, where a read failure becomes a
 * null image that TPicturePreview draws as placeholder text.
 */
#include "project/forms/PicDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/ZylBase.h"
#include "graphics/ImageFile.h"

// Example: "Bitmap (*.bmp)|*.bmp;*.dib|" splits into three pieces, and the trailing empty one has
// no partner, so it is dropped. The description is cut at its last '(', and upper-case patterns
// are added, giving "Bitmap (*.bmp *.dib *.BMP *.DIB)". A final description without a pattern
// piece is ignored.
QStringList QtNameFilters(const std::string &filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList result;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const int open = description.lastIndexOf(QLatin1Char('('));
    if (open >= 0)
      description = description.left(open).trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Loops over a copy, so the patterns appended here are not visited again. A pattern that is
    // already all capitals is not added twice.
    for (const QString &p : QStringList(patterns))
      if (p.toUpper() != p)
        patterns << p.toUpper();
    result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')');
  }
  return result;
}

QImage BitmapToImage(const TBitmap &bitmap) {
  if (bitmap.Empty())
    return {};
  // The row stride is passed so that padded rows are read at the right offsets.
  const int bytesPerLine = static_cast<int>(bitmap.RowBytes());
  if (bitmap.PixelFormat() == TPixelFormat::pf8bit) {
    // This QImage only wraps the bitmap's bytes; copy() below gives it its own data, so it
    // outlives the bitmap.
    QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bytesPerLine,
                 QImage::Format_Indexed8);
    // Colour table entry i is palette entry i, so the pixel indices keep their meaning.
    QList<QRgb> colors;
    for (const TPaletteEntry &e : bitmap.Palette)
      colors << qRgb(e.Red, e.Green, e.Blue);
    image.setColorTable(colors);
    return image.copy();
  }
  // Every format other than pf8bit is read as 24 bits per pixel in blue, green, red byte order.
  return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bytesPerLine, QImage::Format_BGR888)
      .copy();
}

QImage LoadPreviewImage(const QString &path) {
  // Any std::exception from the codecs becomes a null image rather than escaping into the dialog.
  try {
    TBitmap bitmap;
    LoadImageFile(bitmap, QFile::encodeName(path).toStdString());
    return BitmapToImage(bitmap);
  } catch (const std::exception &) {
    return {};
  }
}

TCenterFileDialog::TCenterFileDialog(QWidget *owner, const QString &caption,
                                     QFileDialog::AcceptMode mode)
    : QFileDialog(owner, caption) {
  // Our own widgets go into the dialog, so it must be Qt's own.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(mode);
  // Open accepts only an existing file; save accepts any name.
  setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setFont(ZylFont());
}

void TCenterFileDialog::showEvent(QShowEvent *event) {
  // Centring comes after the base show has laid the dialog out, and its size at that moment
  // becomes fixed.
  QFileDialog::showEvent(event);
  CenterOnOwner(this);
  setFixedSize(size());
}

TPicturePreview::TPicturePreview(QWidget *parent) : QWidget(parent) {
  setMinimumSize(160, 160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPicturePreview::SetImage(const QImage &image) {
  image_ = image;
  update();
}

// Example: a 400x200 image in the 198x198 panel at (1,1) scales to 198x99 at (1,50). A 100x50
// image is not scaled and lands at (50,75).
QRect TPicturePreview::PlaceImage(const QSize &image, const QRect &panel) {
  QSize size = image;
  if (size.width() > panel.width() || size.height() > panel.height())
    size = image.scaled(panel.size(), Qt::KeepAspectRatio);
  return QRect(panel.x() + (panel.width() - size.width()) / 2,
               panel.y() + (panel.height() - size.height()) / 2, size.width(), size.height());
}

void TPicturePreview::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The panel sits one pixel inside the frame drawn below, so the image never covers the border.
  const QRect panel = rect().adjusted(1, 1, -1, -1);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (image_.isNull()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(panel, Qt::AlignCenter, QStringLiteral("(なし)"));
    return;
  }
  painter.drawImage(PlaceImage(image_.size(), panel), image_);
}

TOpenPictureDialogEx::TOpenPictureDialogEx(QWidget *owner, const QString &caption)
    : TCenterOpenDialog(owner, caption) {
  auto *panel = new QWidget(this);
  PictureLabel = new QLabel(QStringLiteral("画像:"), panel);
  PictureLabel->setObjectName(QStringLiteral("PictureLabel"));
  Preview = new TPicturePreview(panel);
  Preview->setObjectName(QStringLiteral("Preview"));
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(PictureLabel);
  column->addWidget(Preview, 1);
  // The panel is added only when the dialog's layout is a grid. It goes into a new column spanning
  // every row, to the right of the existing controls.
  if (auto *grid = qobject_cast<QGridLayout *>(layout()))
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
  connect(this, &QFileDialog::currentChanged, this, &TOpenPictureDialogEx::UpdatePreview);
}

void TOpenPictureDialogEx::UpdatePreview(const QString &path) {
  QImage image;
  // Folders and empty paths leave the image null, so the label drops its size and the preview
  // shows its placeholder.
  if (!path.isEmpty() && QFileInfo(path).isFile())
    image = LoadPreviewImage(path);
  PictureLabel->setText(
      image.isNull() ? QStringLiteral("画像:")
                     : QStringLiteral("画像: (%1x%2)").arg(image.width()).arg(image.height()));
  Preview->SetImage(image);
}
