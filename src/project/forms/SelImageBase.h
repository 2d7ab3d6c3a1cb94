#pragma once
// The picture selectors' shared part: the chosen image loaded through the
// material lookup into a sheet and drawn into a fixed-size preview. A name
// that resolves to no file, or an image of no size, shows the background.
#include <memory>

#include "graphics/OrvaneSheet.h"
#include "project/forms/SelMaterialBase.h"

class TFormSelImageBase : public TFormSelMaterialBase {
  Q_OBJECT
public:
  enum TPreviewMode {
    pmPlain, // 1:1 from the top left
    pmHalf,  // the whole image at half size
    pmFit,   // scaled down to fit keeping its proportions, centred
    pmCentre // 1:1 centred, on the image's transparent colour
  };

  TFormSelImageBase(QWidget *parent, const QString &caption, const std::string &folder,
                    int previewWidth, int previewHeight, TPreviewMode mode);

  TSelPreview *Preview;
  TOrvaneSheet &Sheet() { return *sheet_; }
  const TOrvaneBoard &PreviewBoard() const { return *board_; }

  // Draws the sheet into the preview again (after a tone or hue change).
  void RedrawPreview();

protected:
  void NameChanged(bool byUser) override;
  // Between loading and drawing: a subclass may change the sheet's colours.
  virtual void PrepareSheet() {}

private:
  TPreviewMode mode_;
  std::unique_ptr<TOrvaneSheet> sheet_;
  std::unique_ptr<TOrvaneBoard> board_;
};

// The rectangle an image of w × h takes in a preview of pw × ph when fitted:
// scaled down (never up) keeping its proportions, centred. Empty for an
// image or preview without area.
TRect FitPreviewRect(int32_t w, int32_t h, int32_t pw, int32_t ph);
