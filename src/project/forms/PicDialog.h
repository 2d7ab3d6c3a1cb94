#pragma once
// File dialogs of the material manager: open and save dialogs that centre
// on their owner and keep their size, and the picture open dialog with a
// preview of the selected image.
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <string>

#include "graphics/Bitmap.h"

// Filters written as "description|patterns|description|patterns|" in Qt's
// form, one per pair: "description (pattern pattern)". Patterns are matched
// in either letter case, as material files often come with capitals.
QStringList QtNameFilters(const std::string &filter);

// A bitmap of 8 or 24 bits as a QImage (a copy).
QImage BitmapToImage(const TBitmap &bitmap);
// Reads an image file by content with the material codecs; a null image
// when it cannot be read.
QImage LoadPreviewImage(const QString &path);

// A file dialog that centres itself on its owner when shown, stays on the
// screen and cannot be resized.
class TCenterFileDialog : public QFileDialog {
  Q_OBJECT
public:
  TCenterFileDialog(QWidget *owner, const QString &caption, QFileDialog::AcceptMode mode);

protected:
  void showEvent(QShowEvent *event) override;
};

class TCenterOpenDialog : public TCenterFileDialog {
  Q_OBJECT
public:
  explicit TCenterOpenDialog(QWidget *owner, const QString &caption)
      : TCenterFileDialog(owner, caption, QFileDialog::AcceptOpen) {}
};

// Save: asks before replacing an existing file.
class TCenterSaveDialog : public TCenterFileDialog {
  Q_OBJECT
public:
  explicit TCenterSaveDialog(QWidget *owner, const QString &caption)
      : TCenterFileDialog(owner, caption, QFileDialog::AcceptSave) {}
};

// The picture shown in the preview panel: centred when it fits, else scaled
// down to the panel keeping its proportions; "(なし)" without a picture.
class TPicturePreview : public QWidget {
  Q_OBJECT
public:
  explicit TPicturePreview(QWidget *parent = nullptr);
  void SetImage(const QImage &image);
  const QImage &Image() const { return image_; }
  // Where the picture lands in a panel of the given size.
  static QRect PlaceImage(const QSize &image, const QRect &panel);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage image_;
};

// Open dialog with a preview panel to the right of the usual controls.
class TOpenPictureDialogEx : public TCenterOpenDialog {
  Q_OBJECT
public:
  explicit TOpenPictureDialogEx(QWidget *owner, const QString &caption);

  // Shows the file in the preview (what a change of selection does).
  void UpdatePreview(const QString &path);

  QLabel *PictureLabel;
  TPicturePreview *Preview;
};
