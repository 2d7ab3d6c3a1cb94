/*
 * Lets the user pick the transparent colour of an 8-bit paletted image by clicking one of its
 * pixels. TTransparentView paints the form's image through ShownColor at the form's zoom, sends
 * left clicks to ChooseAt, and scrolls ScrollBox on middle-button drags. A 500 ms timer flips
 * blink_ so that the chosen palette index flashes dimmed. OK calls SwapTransparentIndex on the
 * caller's bitmap, which is held by reference, before accepting.
 */
#include "project/forms/MaterialBase2.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "project/HelperUtils.h"
#include "project/MaterialFiles.h"

void ShowMaterialHelp(QWidget *owner) { ShowHelpPage(QStringLiteral("material.html"), owner); }

// The view starts without a parent; ScrollBox->setWidget later makes it the scroll area's child.
TTransparentView::TTransparentView(TFormMaterialBase2 &form) : QWidget(nullptr), form_(form) {
  setCursor(Qt::CrossCursor);
}

void TTransparentView::paintEvent(QPaintEvent *) {
  const TBitmap &bitmap = form_.Image();
  if (bitmap.Empty() || bitmap.PixelFormat() != TPixelFormat::pf8bit)
    return;
  // The QImage wraps the bitmap's own rows, with RowBytes as the stride, only for the length of
  // this paint.
  QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(), static_cast<int>(bitmap.RowBytes()),
               QImage::Format_Indexed8);
  QList<QRgb> colors;
  // The colour table is rebuilt on every paint, so the chosen index shows its current blink
  // colour.
  for (int i = 0; i < 256; ++i)
    colors << form_.ShownColor(i);
  image.setColorTable(colors);
  QPainter painter(this);
  // The target rect is the image size times the zoom, the same size SetZoom gives the view.
  painter.drawImage(QRect(0, 0, bitmap.Width() * form_.Zoom(), bitmap.Height() * form_.Zoom()),
                    image);
}

void TTransparentView::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    form_.ChooseAt(event->position().toPoint());
  } else if (event->button() == Qt::MiddleButton) {
    dragging_ = true;
    // Global positions are used because the view itself moves while it scrolls.
    dragStart_ = event->globalPosition().toPoint();
    scrollStart_ = {form_.ScrollBox->horizontalScrollBar()->value(),
                    form_.ScrollBox->verticalScrollBar()->value()};
    setCursor(Qt::SizeAllCursor);
  }
}

void TTransparentView::mouseMoveEvent(QMouseEvent *event) {
  if (!dragging_)
    return;
  const QPoint d = event->globalPosition().toPoint() - dragStart_;
  // Each scroll value is its start value minus the mouse movement, so the image follows the mouse:
  // dragging 30 px right lowers the horizontal value by 30.
  form_.ScrollBox->horizontalScrollBar()->setValue(scrollStart_.x() - d.x());
  form_.ScrollBox->verticalScrollBar()->setValue(scrollStart_.y() - d.y());
}

void TTransparentView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && dragging_) {
    dragging_ = false;
    setCursor(Qt::CrossCursor);
  }
}

TFormMaterialBase2::TFormMaterialBase2(TBitmap &image, QWidget *parent)
    : TFormZylBase(parent), image_(image) {
  setWindowTitle(QStringLiteral("透明色指定"));
  setObjectName(QStringLiteral("FormMaterialBase2"));

  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  PaintBox = new TTransparentView(*this);
  PaintBox->setObjectName(QStringLiteral("PaintBox"));
  ScrollBox->setWidget(PaintBox);
  ScrollBox->setWidgetResizable(false);

  auto makeButton = [this](const QString &caption, const char *name) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  ButtonZoomIn = makeButton(QStringLiteral("ズームイン"), "ButtonZoomIn");
  ButtonZoomOut = makeButton(QStringLiteral("ズームアウト"), "ButtonZoomOut");
  ButtonOk = makeButton(QStringLiteral("OK"), "ButtonOk");
  ButtonOk->setDefault(true);
  ButtonCancel = makeButton(QStringLiteral("キャンセル"), "ButtonCancel");
  ButtonHelp = makeButton(QStringLiteral("ヘルプ(&H)"), "ButtonHelp");

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(ButtonZoomIn);
  buttons->addWidget(ButtonZoomOut);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  auto *layout = new QHBoxLayout(this);
  layout->addWidget(ScrollBox, 1);
  layout->addLayout(buttons);
  resize(560, 400);

  Timer = new QTimer(this);
  Timer->setInterval(500);
  connect(Timer, &QTimer::timeout, this, &TFormMaterialBase2::ToggleBlink);
  Timer->start();

  connect(ButtonZoomIn, &QPushButton::clicked, this, [this] { SetZoom(zoom_ + 1); });
  connect(ButtonZoomOut, &QPushButton::clicked, this, [this] { SetZoom(zoom_ - 1); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // Only OK changes the caller's bitmap; Cancel leaves it untouched.
    SwapTransparentIndex(image_, static_cast<uint8_t>(chosen_));
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { ShowMaterialHelp(this); });
  // SetZoom(1) sizes the view for the image at 1:1 and sets the zoom buttons' state.
  SetZoom(1);
}

void TFormMaterialBase2::SetZoom(int zoom) {
  // The zoom is clamped to 1..4, and the buttons disable at each end. With widgetResizable off,
  // the view keeps the size set here inside the scroll area.
  zoom_ = std::clamp(zoom, 1, 4);
  PaintBox->resize(image_.Width() * zoom_, image_.Height() * zoom_);
  PaintBox->update();
  UpdateButtons();
}

void TFormMaterialBase2::UpdateButtons() {
  ButtonZoomIn->setEnabled(zoom_ < 4);
  ButtonZoomOut->setEnabled(zoom_ > 1);
}

void TFormMaterialBase2::ChooseAt(const QPoint &viewPos) {
  // View positions are divided by the zoom: a click at (7, 9) at zoom 2 picks pixel (3, 4). Clicks
  // outside the image, or on an image that is not 8-bit, are ignored.
  const int x = viewPos.x() / zoom_, y = viewPos.y() / zoom_;
  if (x < 0 || y < 0 || x >= image_.Width() || y >= image_.Height() ||
      image_.PixelFormat() != TPixelFormat::pf8bit)
    return;
  chosen_ = image_.ScanLine(y)[x];
  PaintBox->update();
}

QRgb TFormMaterialBase2::ShownColor(int index) const {
  // index & 255 keeps the lookup inside the 256-entry palette.
  const TPaletteEntry &e = image_.Palette[static_cast<size_t>(index) & 255];
  if (index != chosen_ || !blink_)
    return qRgb(e.Red, e.Green, e.Blue);
  // Each channel becomes max(0, c - 100) + 80, so 255 gives 235, 120 gives 100 and 60 gives 80;
  // dimmed channels always land in 80..235.
  auto dim = [](int c) { return std::max(0, c - 100) + 80; };
  return qRgb(dim(e.Red), dim(e.Green), dim(e.Blue));
}

void TFormMaterialBase2::ToggleBlink() {
  // Every 500 ms tick flips the flag and repaints, so the chosen colour alternates between normal
  // and dimmed.
  blink_ = !blink_;
  PaintBox->update();
}
