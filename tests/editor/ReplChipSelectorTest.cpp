#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"
#include "project/forms/SelReplChip.h"
#include "support/TestUtil.h"

namespace {

// A tileset whose plain lower chip k is filled with colour index 1 + k and
// upper chip u with 101 + u; palette entry i is (i, 255 - i, 3i).
class ReplChipSelector : public ::testing::Test {
protected:
  void SetUp() override {
    TBitmap b;
    b.Assign(TPixelFormat::pf8bit, 480, 256);
    auto fill = [&](int x0, int y0, uint8_t index) {
      for (int y = y0; y < y0 + 16; ++y)
        for (int x = x0; x < x0 + 16; ++x)
          b.ScanLine(y)[x] = index;
    };
    for (int k = 0; k < 144; ++k) {
      if (k < 96)
        fill(192 + 16 * (k % 6), 16 * (k / 6), uint8_t(1 + k));
      else
        fill(288 + 16 * (k % 6), 16 * ((k - 96) / 6), uint8_t(1 + k));
    }
    for (int u = 0; u < 144; ++u) {
      if (u < 48)
        fill(288 + 16 * (u % 6), 128 + 16 * (u / 6), uint8_t(101 + u));
      else
        fill(384 + 16 * (u % 6), 16 * ((u - 48) / 6), uint8_t(101 + u));
    }
    for (int i = 0; i < 256; ++i)
      b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    const std::string path = dir.Str() + "tiles.png";
    SaveImageFile(b, path);
    graphic.LoadGraphicFile("Tiles", path);
    record.Graphic = "Tiles";
    graphic.SetChipSet(&record);
  }

  static uint16_t Colour(int index) {
    return Rgb565(uint8_t(index), uint8_t(255 - index), uint8_t(index * 3));
  }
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
