/*
 * Implements the picture selectors. Each list change reloads the sheet from the resolved path,
 * lets PrepareSheet alter it, and redraws the preview board in the mode given at construction.
 * FitPreviewRect computes the scaled, centred rectangle that pmFit draws into.
 */
#include "project/forms/SelImageBase.h"

#include <algorithm>

#include "project/RuntimeData.h"

TRect FitPreviewRect(int32_t w, int32_t h, int32_t pw, int32_t ph) {
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
    return {};
  int64_t dw = w, dh = h;
  if (dw > pw || dh > ph) {
    // The tighter side decides; 64-bit products keep huge sizes exact.
    if (int64_t(w) * ph >= int64_t(h) * pw) {
      dw = pw;
      // The minimum of 1 keeps a very thin image at least one pixel wide or high.
      dh = std::max<int64_t>(1, int64_t(h) * pw / w);
    } else {
      dh = ph;
      dw = std::max<int64_t>(1, int64_t(w) * ph / h);
    }
  }
  const auto x = static_cast<int32_t>((pw - dw) / 2), y = static_cast<int32_t>((ph - dh) / 2);
  return Bounds(x, y, static_cast<int32_t>(dw), static_cast<int32_t>(dh));
}

TFormSelImageBase::TFormSelImageBase(QWidget *parent, const QString &caption,
                                     const std::string &folder, int previewWidth, int previewHeight,
                                     TPreviewMode mode)
    : TFormSelMaterialBase(parent, caption, folder, ImageExtensions()), mode_(mode),
      sheet_(std::make_unique<TOrvaneSheet>()), board_(std::make_unique<TOrvaneBoard>()) {
  Preview = new TSelPreview(previewWidth, previewHeight, this);
  Preview->setObjectName("Preview");
  PreviewColumn->addWidget(Preview, 0, Qt::AlignHCenter | Qt::AlignTop);
  PreviewColumn->addStretch(1);
  board_->SetSize(previewWidth, previewHeight);
  // Unlike the grid selectors, AutoSize is on here. RedrawPreview reads the sheet's size after
  // each load.
  sheet_->AutoSize = true;
  connect(Preview, &TSelPreview::DoubleClicked, this, [this] {
    if (isVisible())
      accept();
  });
  Preview->SetBoard(*board_);
}

void TFormSelImageBase::NameChanged(bool) {
  sheet_->Tone1().Reset(false);
  sheet_->Tone2().Reset(false);
  // Freeing the image first means a name that resolves to no file leaves an empty sheet, and the
  // preview shows only the background.
  sheet_->FreeImage();
  sheet_->Palette = {};
  if (const std::string path = ResolvedPath(); !path.empty())
    sheet_->LoadFromFile(path, false);
  sheet_->UpdateColorTable();
  PrepareSheet();
  RedrawPreview();
}

void TFormSelImageBase::RedrawPreview() {
  TOrvaneBoard &b = *board_;
  TOrvaneSheet &s = *sheet_;
  b.Clear();
  // These are reset on every redraw, so the sheet always draws opaque at full strength, whatever
  // state it was in.
  s.Transparent = false;
  s.Opacity = 255;
  const int32_t w = s.Width(), h = s.Height();
  if (w > 0 && h > 0) {
    switch (mode_) {
    case pmPlain:
      b.DrawSheet(0, 0, s.BoundsRect(), s);
      break;
    case pmHalf:
      // Halving needs at least 2 × 2 pixels. Example: a 480 × 256 sheet is drawn at 240 × 128.
      if (w >= 2 && h >= 2)
        b.StretchDrawSheet(Bounds(0, 0, w / 2, h / 2), s, s.BoundsRect());
      break;
    case pmFit:
      if (const TRect r = FitPreviewRect(w, h, b.Width(), b.Height()); r.Width() > 0)
        b.StretchDrawSheet(r, s, s.BoundsRect());
      break;
    case pmCentre:
      // An image larger than the board gives negative offsets, which keeps its centre on the
      // board's centre.
      b.FillRect(b.BoundsRect(), s.ColorTable[0]);
      b.DrawSheet((b.Width() - w) / 2, (b.Height() - h) / 2, s.BoundsRect(), s);
      break;
    }
  }
  Preview->SetBoard(b);
}
