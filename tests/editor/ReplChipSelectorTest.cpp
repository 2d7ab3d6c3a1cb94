#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "graphics/GR_ChipSet.h"
#include "project/forms/SelReplChip.h"
#include "support/TestTileset.h"
#include "support/TestUtil.h"

namespace {

// The map's tileset graphic on a tileset of solid chips.
class ReplChipSelector : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string path = dir.Str() + "tiles.png";
    WriteSolidTileset(path);
    graphic.LoadGraphicFile("Tiles", path);
    record.Graphic = "Tiles";
    graphic.SetChipSet(&record);
  }

  static uint16_t Colour(int index) { return SolidTilesetColour(index); }
  // The colour in the middle of grid cell (column, row).
  static uint16_t CellColour(const TFormSelReplChip &s, int column, int row) {
    const int c = TFormSelReplChip::kCellSize;
    return s.Board().ScanLine(row * c + c / 2)[column * c + c / 2];
  }

  TTempDir dir;
  TZylChipSetItem record{1};
  TZylChipSetGraphic graphic;
};

} // namespace

TEST_F(ReplChipSelector, GridShowsTheTilesetsChipsOfTheLayer) {
  for (bool upper : {false, true}) {
    SCOPED_TRACE(upper ? "upper" : "lower");
    graphic.SetTransparent(!upper); // the map's state comes back afterwards
    TFormSelReplChip s(graphic, upper);
    s.ChipID = upper ? 10057 : 5057;
    s.show();
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("チップ"));
    EXPECT_EQ(graphic.Sheet().Transparent, !upper);
    for (int n : {0, 5, 6, 57, 95, 96, 143})
      EXPECT_EQ(CellColour(s, n % 6, n / 6), Colour((upper ? 101 : 1) + n)) << n;
    EXPECT_EQ(s.ChosenNumber(), 57);
    // Row 9 is about four rows from the top.
    EXPECT_EQ(s.ScrollBox->verticalScrollBar()->value(), 5 * TFormSelReplChip::kCellSize);
  }
}

TEST_F(ReplChipSelector, ClickChoosesAndForeignValuesStay) {
  TFormSelReplChip s(graphic, false);
  s.ChipID = 10003; // an upper chip handed to the lower selector
  s.show();
  QApplication::processEvents();
  EXPECT_EQ(s.ChosenNumber(), -1);
  EXPECT_EQ(s.ScrollBox->verticalScrollBar()->value(), 0);
  s.ButtonOk->click();
  EXPECT_EQ(s.ChipID, 10003);

  const int c = TFormSelReplChip::kCellSize;
  QTest::mouseClick(s.View, Qt::LeftButton, {}, QPoint(2 * c + 3, 3 * c + 3));
  EXPECT_EQ(s.ChipID, 5000 + 3 * 6 + 2);
  QTest::mouseClick(s.View, Qt::LeftButton, {}, QPoint(5 * c + c - 1, 23 * c + c - 1));
  EXPECT_EQ(s.ChipID, 5143);
}
