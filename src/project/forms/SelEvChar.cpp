/*
 * Extends the grid selector so the first list entries are pages of the map tileset and the
 * remaining entries are character sets. value_ holds the choice throughout: SetValue seeds it, a
 * user pick in the list records the new sheet or page, a click on a cell sets the index, and the
 * radio groups set direction and pattern. Each of these changes redraws the preview. TilePage,
 * derived from the list's current row, decides the grid, the chosen cell and how the cells are
 * drawn for both kinds.
 */
#include "project/forms/SelEvChar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "core/SjisText.h"
#include "graphics/GR_ChipSet.h"
#include "project/forms/SelChar.h"

namespace {

// One entry per page, numbered from 1, in Shift-JIS like the listed file names.
std::vector<std::string> TileEntries() {
  std::vector<std::string> out;
  for (int k = 1; k <= kTilePageCount; ++k)
    out.push_back(Sjis("*チップセット" + std::to_string(k)));
  return out;
}

// Tiles are drawn at 32 px, so a page preview measures kTilePageColumns·32 by kTilePageRows·32.
constexpr int kTileCell = 32;
constexpr uint16_t kTileBackground = Rgb565(128, 128, 128);

// Adds a group box with one radio button per caption, each button's id being its caption's index.
// The button group is owned by owner.
QButtonGroup *RadioGroup(QWidget *owner, QBoxLayout *layout, const QString &title,
                         const QStringList &captions) {
  auto *box = new QGroupBox(title, owner);
  auto *row = new QHBoxLayout(box);
  auto *group = new QButtonGroup(owner);
  for (int i = 0; i < captions.size(); ++i) {
    auto *b = new QRadioButton(captions[i], box);
    group->addButton(b, i);
    row->addWidget(b);
  }
  layout->addWidget(box);
  return group;
}

// Checks the button of id, or none for a stored value outside the ids.
void CheckOnly(QButtonGroup *group, int id) {
  // With exclusivity off, every button can be left unchecked when id matches none. An exclusive
  // group would keep its checked button.
  group->setExclusive(false);
  for (QAbstractButton *b : group->buttons())
    b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

} // namespace

TFormSelEvChar::TFormSelEvChar(TZylChipSetGraphic *tiles, QWidget *parent)
    : TFormSelGridBase(parent, QStringLiteral("グラフィック"), "CharSet", TileEntries(),
                       kCharSheetWidth, kCharSheetHeight, kTilePageColumns * kTileCell,
                       kTilePageRows * kTileCell),
      tiles_(tiles) {
  setObjectName(QStringLiteral("FormSelEvChar"));
  GroupDirection = RadioGroup(
      this, PreviewColumn, QStringLiteral("向き"),
      {QStringLiteral("上"), QStringLiteral("右"), QStringLiteral("下"), QStringLiteral("左")});
  GroupPattern =
      RadioGroup(this, PreviewColumn, QStringLiteral("パターン"),
                 {QStringLiteral("LEFT"), QStringLiteral("MIDDLE"), QStringLiteral("RIGHT")});
  LabelTile = new QLabel(this);
  LabelTile->setObjectName(QStringLiteral("LabelTile"));
  PreviewColumn->addWidget(LabelTile);
  PreviewColumn->addStretch(1);
  // A click stores the button id directly as the direction, 0..3, and the pattern handler below
  // does the same with 0..2.
  connect(GroupDirection, &QButtonGroup::idClicked, this, [this](int id) {
    value_.Direction = id;
    Redraw();
  });
  connect(GroupPattern, &QButtonGroup::idClicked, this, [this](int id) {
    value_.Pattern = id;
    Redraw();
  });
}

void TFormSelEvChar::SetValue(const TEvCharValue &value) {
  value_ = value;
  // SetName rebuilds the list if it is already filled. That rebuild reads value_ through
  // InitialEntry and NameChanged, so value_ must be set first.
  SetName(value.Name);
}

int TFormSelEvChar::TilePage() const {
  const int row = ListBox->currentRow();
  // The extras come first in the list, so rows below kTilePageCount are tile pages.
  return row >= 0 && row < kTilePageCount ? row : -1;
}

int TFormSelEvChar::InitialEntry(const TMaterialChoice &choice) const {
  // A tile value opens on the page holding its index. Any other value opens on the row the base
  // class matched from the stored name.
  return value_.IsTile() ? TilePageOf(value_.Index) : choice.Selected;
}

void TFormSelEvChar::NameChanged(bool byUser) {
  const int row = ListBox->currentRow();
  const int page = TilePage();
  // While the list is being filled, byUser is false, so value_ stays as the caller set it; only a
  // user's pick writes a new page or sheet into it.
  if (byUser && row >= 0) {
    if (page >= 0)
      ChooseTilePage(value_, page);
    else
      ChooseSheet(value_, Name());
  }
  if (page >= 0) {
    // A tile page: the entry's text is no file name.
    Sheet().Clear();
  } else {
    LoadSheet();
  }
  UpdateControls();
  Redraw();
}

void TFormSelEvChar::UpdateControls() {
  const bool tile = TilePage() >= 0;
  for (QButtonGroup *g : {GroupDirection, GroupPattern})
    for (QAbstractButton *b : g->buttons())
      b->setEnabled(!tile);
  CheckOnly(GroupDirection, value_.Direction);
  CheckOnly(GroupPattern, value_.Pattern);
  // Example: index 50 shows "タイルID: 10050", the same number DrawChip is given for that tile.
  LabelTile->setText(tile ? QStringLiteral("タイルID: %1").arg(10000 + value_.Index) : QString());
}

TFormSelGridBase::TGrid TFormSelEvChar::Grid() const {
  if (TilePage() >= 0)
    return {kTilePageColumns, kTilePageRows, kTileCell, kTileCell};
  return {4, 2, 48, 64};
}

int TFormSelEvChar::ChosenCell() const {
  if (const int page = TilePage(); page >= 0) {
    // If kTilesPerPage is 48, page 1 starts at 48, so index 60 is outlined as cell 12. An index on
    // another page outlines nothing.
    const int32_t first = page * kTilesPerPage;
    return value_.IsTile() && value_.Index >= first && value_.Index < first + kTilesPerPage
               ? value_.Index - first
               : -1;
  }
  // A tile value outlines nothing while a character sheet is shown, and a character value outlines
  // only a valid block.
  return !value_.IsTile() && value_.Index >= 0 && value_.Index < kCharBlockCount ? value_.Index
                                                                                 : -1;
}

void TFormSelEvChar::CellClicked(int cell) {
  // Example: on page 2, cell 5 becomes index 2·kTilesPerPage + 5.
  if (const int page = TilePage(); page >= 0)
    value_.Index = page * kTilesPerPage + cell;
  else
    value_.Index = cell;
  UpdateControls();
}

void TFormSelEvChar::DrawCells(TOrvaneBoard &board) {
  const int page = TilePage();
  if (page < 0) {
    TFormSelChar::DrawCharacters(board, Sheet(), value_.Direction, value_.Pattern);
    return;
  }
  // The grey fill shows through transparent tile pixels, and it is all that remains when tiles_ is
  // null.
  board.FillRect(board.BoundsRect(), kTileBackground);
  if (!tiles_)
    return;
  // The map's graphic is shared: leave its transparency and fade as found.
  const bool transparent = tiles_->Sheet().Transparent;
  const int32_t opacity = tiles_->Sheet().Opacity;
  // The preview forces full opacity and transparency, and the saved values are put back after the
  // loop.
  tiles_->Sheet().Opacity = 255;
  tiles_->SetTransparent(true);
  for (int i = 0; i < kTilesPerPage; ++i)
    tiles_->DrawChip(board, (i % kTilePageColumns) * kTileCell, (i / kTilePageColumns) * kTileCell,
                     10000 + page * kTilesPerPage + i, false, kTileCell, 0);
  tiles_->SetTransparent(transparent);
  tiles_->Sheet().Opacity = opacity;
}
