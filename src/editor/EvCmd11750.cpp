/*
 * Builds the tile replacement command form: the layer, lower or upper, and two previews with Set
 * buttons, for the tile being replaced and the tile that replaces it. The form owns a chipset
 * graphic loaded with the current map's tileset. Each refresh draws the previews from it, and the
 * chip selector is given it too. Before drawing or seeding the selector, stored values go through
 * ReplChipID together with the upper-layer flag.
 */
#include "editor/EvCmd11750.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"
#include "graphics/GR_ChipSet.h"
#include "project/TileChoice.h"
#include "project/forms/SelMaterialBase.h"
#include "project/forms/SelReplChip.h"

namespace {

// Edge length of each preview board and of the chip drawn into it.
constexpr int kChipPreview = 32;

} // namespace

TFormEvCmd11750::TFormEvCmd11750(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11750, context, parent),
      graphic_(std::make_unique<TZylChipSetGraphic>()) {
  using namespace ev11750;
  // The current map's tileset; without a map the previews stay blank.
  if (context.Map)
    graphic_->SetChipSet(ZylDataBase().ChipSet().FindItem(context.Map->TileSetID));
  Radios(Lay(Group(QStringLiteral("チップの種類"), nullptr, false)), Layer,
         {QStringLiteral("下層チップ"), QStringLiteral("上層チップ")});
  auto *chips = new QHBoxLayout;
  body_->addLayout(chips);
  // One loop builds both sides; f captures the field, so each button and preview stays bound to
  // its own slot.
  for (auto [field, caption] : {std::pair{From, QStringLiteral("置き換えられるチップ")},
                                std::pair{To, QStringLiteral("置き換えるチップ")}}) {
    QGroupBox *g = Group(caption, chips);
    auto *preview = new TSelPreview(kChipPreview, kChipPreview, this);
    preview->setObjectName(field == From ? QStringLiteral("PreviewFrom")
                                         : QStringLiteral("PreviewTo"));
    Lay(g)->addWidget(preview);
    auto *set = new QPushButton(QStringLiteral("設定..."), this);
    set->setObjectName(field == From ? QStringLiteral("ButtonFrom") : QStringLiteral("ButtonTo"));
    Lay(g)->addWidget(set);
    connect(set, &QPushButton::clicked, this, [this, f = field] { PickChip(f); });
    OnRefresh([this, preview, f = field] {
      TOrvaneBoard board;
      board.SetSize(kChipPreview, kChipPreview);
      // The layer is read at draw time and is not captured, so each refresh uses whatever layer is
      // stored then.
      const bool upper = Model().Value(Layer) == 1;
      graphic_->SetTransparent(false);
      graphic_->DrawChip(board, 0, 0, ReplChipID(Model().Value(f), upper), false, kChipPreview, 0);
      preview->SetBoard(board);
    });
  }
  Finish();
}

TFormEvCmd11750::~TFormEvCmd11750() = default;

// Opens the selector on the chip converted from the stored value, stores the result only on an
// accepted, non-negative choice, and refreshes either way.
void TFormEvCmd11750::PickChip(int field) {
  const bool upper = Model().Value(ev11750::Layer) == 1;
  TFormSelReplChip sel(*graphic_, upper, this);
  sel.ChipID = ReplChipID(Model().Value(field), upper);
  // A ChosenNumber below 0 is ignored even when the dialog is accepted.
  if (sel.exec() == QDialog::Accepted && sel.ChosenNumber() >= 0)
    Model().SetValue(field, sel.ChosenNumber());
  Refresh();
}
