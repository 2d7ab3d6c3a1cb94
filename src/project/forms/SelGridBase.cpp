/*
 * Implements the shared grid selector. The constructor fixes the sizes of the sheet and the
 * preview board and wires up the preview's clicks. ClickPreview maps a point to a cell for the
 * subclass. Redraw has the subclass draw onto the 16-bit board, converts the board to an image and
 * outlines the chosen cell. NameChanged reloads the sheet before each redraw.
 */
#include "project/forms/SelGridBase.h"

#include <QPainter>

#include "project/RuntimeData.h"

TFormSelGridBase::TFormSelGridBase(QWidget *parent, const QString &caption,
                                   const std::string &folder, std::vector<std::string> extras,
                                   int sheetWidth, int sheetHeight, int previewWidth,
                                   int previewHeight)
    : TFormSelMaterialBase(parent, caption, folder, ImageExtensions(), std::move(extras)),
      sheet_(std::make_unique<TOrvaneSheet>()), board_(std::make_unique<TOrvaneBoard>()) {
  SetHelpPage(QStringLiteral("graphic.html"));
  // Extras here are tile pages, never files of their names.
  SetUnnamedExtras();
  // With AutoSize off, loading a file keeps the fixed sheet size that the grids assume.
  sheet_->AutoSize = false;
  sheet_->SetSize(sheetWidth, sheetHeight);
  board_->SetSize(previewWidth, previewHeight);
  Preview = new TSelPreview(previewWidth, previewHeight, this);
  Preview->setObjectName(QStringLiteral("Preview"));
  PreviewColumn->addWidget(Preview, 0, Qt::AlignHCenter | Qt::AlignTop);
  connect(Preview, &TSelPreview::Clicked, this, &TFormSelGridBase::ClickPreview);
  connect(Preview, &TSelPreview::DoubleClicked, this, [this] {
    if (isVisible())
      accept();
  });
}

void TFormSelGridBase::ClickPreview(QPoint pos) {
  const TGrid g = Grid();
  // Negative points are rejected here because integer division truncates toward zero, which would
  // put x = -10 in column 0.
  if (g.CellWidth <= 0 || g.CellHeight <= 0 || pos.x() < 0 || pos.y() < 0)
    return;
  // Example: with a 4 × 2 grid of 48 × 64 cells, a click at (100, 70) gives c = 2 and r = 1, which
  // is cell 6.
  const int c = pos.x() / g.CellWidth, r = pos.y() / g.CellHeight;
  if (c >= g.Columns || r >= g.Rows)
    return;
  CellClicked(r * g.Columns + c);
  Redraw();
}

void TFormSelGridBase::showEvent(QShowEvent *event) {
  TFormSelMaterialBase::showEvent(event);
  CenterOnOwner(this);
}

void TFormSelGridBase::NameChanged(bool) {
  LoadSheet();
  Redraw();
}

void TFormSelGridBase::LoadSheet() {
  TOrvaneSheet &s = *sheet_;
  // The size is saved first so the sheet can be blanked at that same size. Resetting tones and
  // palette keeps the previous image's colours out of the new one.
  const int32_t w = s.Width(), h = s.Height();
  s.Tone1().Reset(false);
  s.Tone2().Reset(false);
  s.Palette = {};
  s.SetSize(w, h);
  s.Clear();
  if (const std::string path = ResolvedPath(); !path.empty())
    s.LoadFromFile(path, false);
  s.UpdateColorTable();
  // Opaque and at full opacity, the sheet draws every pixel as loaded.
  s.Transparent = false;
  s.Opacity = 255;
}

void TFormSelGridBase::Redraw() {
  board_->Clear();
  DrawCells(*board_);
  // The board's pixels are read as RGB16 and converted to a separate RGB32 image, so the outline
  // is painted on the copy and the board is left untouched.
  QImage image(board_->Bits(), board_->Width(), board_->Height(), board_->Stride(),
               QImage::Format_RGB16);
  image = image.convertToFormat(QImage::Format_RGB32);
  const TGrid g = Grid();
  if (const int cell = ChosenCell(); cell >= 0 && g.Columns > 0) {
    QPainter p(&image);
    // Example: cell 6 in 4 columns of 48 × 64 gives the rectangle (96, 64, 48, 64).
    const QRect r((cell % g.Columns) * g.CellWidth, (cell / g.Columns) * g.CellHeight, g.CellWidth,
                  g.CellHeight);
    // Three nested one-pixel frames, black, white and black, keep the outline visible on both
    // light and dark cells.
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(2, 2, -3, -3));
  }
  Preview->SetImage(image);
}
