#pragma once
// The material selectors whose preview is a grid of cells to click: faces,
// characters and event graphics, on the shared material selector. The
// chosen image is loaded into a sheet of a fixed size (the layout's; a
// smaller file leaves the rest blank); the subclass draws the cells onto
// the preview board and names the cell that is chosen, which is outlined.
// A click chooses a cell, a double click is OK.
#include <memory>

#include "graphics/OrvaneSheet.h"
#include "project/forms/SelMaterialBase.h"

class TFormSelGridBase : public TFormSelMaterialBase {
  Q_OBJECT
public:
  TSelPreview *Preview;
  TOrvaneSheet &Sheet() { return *sheet_; }
  const TOrvaneBoard &PreviewBoard() const { return *board_; }
  // A click at pos in the preview, as the mouse gives it.
  void ClickPreview(QPoint pos);

protected:
  TFormSelGridBase(QWidget *parent, const QString &caption, const std::string &folder,
                   std::vector<std::string> extras, int sheetWidth, int sheetHeight,
                   int previewWidth, int previewHeight);

  struct TGrid {
    int Columns = 0, Rows = 0, CellWidth = 0, CellHeight = 0;
  };
  // The grid now shown.
  virtual TGrid Grid() const = 0;
  // The chosen cell, or -1 when the value names none of this grid.
  virtual int ChosenCell() const = 0;
  virtual void CellClicked(int cell) = 0;
  // Draws the cells onto Board (cleared before).
  virtual void DrawCells(TOrvaneBoard &board) = 0;

  void showEvent(QShowEvent *event) override;
  void NameChanged(bool byUser) override;
  // Loads the chosen material into the sheet (or blanks it).
  void LoadSheet();
  // Draws the cells and the outline into the preview.
  void Redraw();

private:
  std::unique_ptr<TOrvaneSheet> sheet_;
  std::unique_ptr<TOrvaneBoard> board_;
};
