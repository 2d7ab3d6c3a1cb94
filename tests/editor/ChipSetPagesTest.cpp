// The terrain and tileset pages of the database window, driven offscreen;
// every OK is checked in the saved database file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"
#include "editor/DataBasePageTest.h"
#include "editor/MainUnit.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/ED_ChipSet.h"
#include "editor/database/ED_ChipSet2.h"
#include "editor/database/ED_Ground.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/OrvaneSheet.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelMaterialBase.h"
#include "support/TestProject.h"
#include "support/TestTileset.h"
#include "support/TestUtil.h"
#include "widgets/SmartListBox.h"

namespace {

// Fixture built on DataBasePageTest: Open, PageOf, Saved, SavedBytes, Type and ClearRecordAt come
// from it. The extra setup resets only the tileset page's remembered tab.
class ChipSetPages : public DataBasePageTest {
protected:
  void SetUp() override {
    DataBasePageTest::SetUp();
    // The remembered tab is set back to 0 so each test opens the tileset page on its first tab,
    // where the grid starts in terrain mode.
    TFormEDChipSet::SetRememberedTab(0);
  }
  // The grid's colour near the bottom left corner of cell (c, r), where no
  // mark is drawn.
  static uint16_t ChipColour(const TFormEDChipSet &page, int c, int r) {
    const QImage &image = page.GridImage();
    return reinterpret_cast<const uint16_t *>(image.constScanLine(32 * r + 28))[32 * c + 2];
  }
  // Unlike ChipColour this returns a QRgb, so it can be compared with qRgb(). For c = 2, r = 1 the
  // point is (80, 48).
  static QRgb CentreOf(const TFormEDChipSet &page, int c, int r) {
    return page.GridImage().pixel(32 * c + 16, 32 * r + 16);
  }
};

} // namespace

TEST_F(ChipSetPages, TerrainFieldsAndBackdropGoToTheFile) {
  ClearRecordAt(ZylDataBase().Ground(), 0);
  auto w = Open(TFormDataBase::tabGround);
  auto *page = PageOf<TFormEDGround>(*w);
  ASSERT_NE(page, nullptr);
  Type(page->OverEdit1, QStringLiteral("毒の沼"));
  page->DialEdit1->setValue(-20);
  page->DialEdit2->setValue(250);
  page->CheckBox[0]->click();
  page->CheckBox[3]->click();
  page->RadioButton[2]->click();
  std::string offered;
  // The hook stands in for the backdrop selector. It records the name it was offered and answers
  // "Grass" as if the user chose it.
  page->PickBackdrop = [&](std::string &name) {
    offered = name;
    name = "Grass";
    return true;
  };
  page->BitBtn1->click();
  // The record was cleared, so the selector is offered an empty name.
  EXPECT_EQ(offered, "");
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  // The list label follows the typed name at once, with the ID padded to four digits.
  EXPECT_EQ(page->DataList->item(0)->text(), QStringLiteral("0001:毒の沼"));
  // Cancel in the selector changes nothing.
  page->PickBackdrop = [](std::string &name) {
    name = "Other";
    return false;
  };
  // A double click on the preview opens the same selector as the button.
  emit page->Preview->DoubleClicked();
  w->ButtonOk->click();
  auto saved = Saved();
  const TZylGroundItem *g = saved->Ground().Item(0);
  EXPECT_EQ(g->Name, Sjis("毒の沼"));
  EXPECT_EQ(g->Damage, -20);
  EXPECT_EQ(g->EncounterRate, 250);
  EXPECT_EQ(g->Backdrop, "Grass");
  EXPECT_EQ((std::vector<int>{g->SmallShip, g->LargeShip, g->AirshipPasses, g->AirshipLands}),
            (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(g->CharDisplay, 2);
}

// Values the controls cannot show, and references to missing terrain, must survive an OK with no
// edits byte for byte.
TEST_F(ChipSetPages, UntouchedOkKeepsEveryByte) {
  // Values the controls cannot show, references to missing terrain.
  TZylGroundItem *g = ZylDataBase().Ground().FindOrCreateItem(1);
  g->Damage = 900;
  g->CharDisplay = 9;
  g->Name = std::string("\x82\xA0\xFF", 3);
  TZylChipSetItem *c = ZylDataBase().ChipSet().FindOrCreateItem(1);
  c->SeaOrder = 5;
  c->SeaSpeed = -1;
  c->SetTerrain(3, 999);
  c->SetLowerPass(20, 0xFF);
  ZylDataBase().SaveToProject(project);
  // Saved first, so the snapshot holds exactly what the file held before the window opened.
  const std::vector<uint8_t> before = SavedBytes();
  auto w = Open(TFormDataBase::tabGround);
  w->SelectTab(TFormDataBase::tabChipSet);
  auto *page = PageOf<TFormEDChipSet>(*w);
  ASSERT_NE(page, nullptr);
  page->PageControl1->setCurrentIndex(1);
  // Pointer moves and preview ticks redraw only; none of them may count as an edit.
  page->PointerAt(40, 40);
  for (int k = 0; k < 5; ++k)
    page->TickPreview();
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  // The file must equal the snapshot byte for byte.
  EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ChipSetPages, TilesetGridEditsEveryMode) {
  ClearRecordAt(ZylDataBase().ChipSet(), 0);
  auto w = Open(TFormDataBase::tabChipSet);
  auto *page = PageOf<TFormEDChipSet>(*w);
  ASSERT_NE(page, nullptr);
  TZylChipSetItem *r = page->Record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(page->Mode(), chipset_edit::TMode::Terrain);

  // Terrain: a right press picks the chip's terrain line, a left press and
  // a drag paint the picked terrain, off the grid nothing.
  ASSERT_GE(page->ListBox1->count(), 2);
  const int32_t second = ZylDataBase().Ground().Item(1)->ID;
  r->SetTerrain(1, second);
  // The grid has six 32-pixel columns, so (40, 10) is column 1, row 0, which is slot 1. Slot 1
  // holds the second terrain, so list row 1 is picked.
  page->PressGrid(Qt::RightButton, 40, 10);
  EXPECT_EQ(page->ListBox1->currentRow(), 1);
  EXPECT_EQ(page->SelectedTerrain(), second);
  page->PressGrid(Qt::LeftButton, 10, 10);
  // (40, 40) is column 1, row 1, which is slot 7 and gets painted. (250, 40) lies past the sixth
  // column and paints nothing.
  page->PointerAt(40, 40);
  page->PointerAt(250, 40);
  page->PointerAt(10, 900);
  page->ReleaseGrid();
  // (70, 40) would be slot 8, but after the release it keeps the cleared value 1.
  page->PointerAt(70, 40);
  EXPECT_EQ(r->Terrain(0), second);
  EXPECT_EQ(r->Terrain(7), second);
  EXPECT_EQ(r->Terrain(8), 1) << "moves after the release paint nothing";
  // A terrain ID without a line: the next left press does nothing.
  r->SetTerrain(9, 4000);
  // (100, 40) is slot 9. Its terrain 4000 matches no line, so no terrain is selected and the left
  // press on slot 10 leaves it at 1.
  page->PressGrid(Qt::RightButton, 100, 40);
  EXPECT_EQ(page->SelectedTerrain(), 0);
  page->PressGrid(Qt::LeftButton, 130, 40);
  EXPECT_EQ(r->Terrain(10), 1);

  // Block and four-way modes on the lower tab.
  page->SpeedButton[1]->click();
  EXPECT_FALSE(page->ListBox1->isEnabled());
  EXPECT_FALSE(page->Button1->isEnabled());
  for (int k = 0; k < 3; ++k)
    page->PressGrid(Qt::LeftButton, 10, 40); // autotile slot 6
  EXPECT_EQ(r->LowerPass(6), 0x30);
  // (10, 100) is column 0, row 3, which is slot 18.
  page->PressGrid(Qt::RightButton, 10, 100); // plain slot 18
  EXPECT_EQ(r->LowerPass(18), 0x1F);
  page->SpeedButton[2]->click();
  // Presses on the top edge and on the centre of cell 1 together give 0x06.
  page->PressGrid(Qt::LeftButton, 32 + 16, 4);
  page->PressGrid(Qt::LeftButton, 32 + 16, 16);
  EXPECT_EQ(r->LowerPass(1), 0x06);
  // Presses right of the sixth column never reach the next row.
  page->PressGrid(Qt::LeftButton, 192 + 10, 10);
  page->PressGrid(Qt::LeftButton, 1000, 10);
  EXPECT_EQ(r->LowerPass(6), 0x30);

  // Back in terrain mode the remembered line comes back.
  page->SpeedButton[0]->click();
  EXPECT_TRUE(page->ListBox1->isEnabled());

  // Upper tab: block, four ways, counter; slot 0 stays as it is.
  page->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(page->Mode(), chipset_edit::TMode::UpperBlock);
  r->SetUpperPass(7, 0x4F);
  page->PressGrid(Qt::LeftButton, 40, 40);
  EXPECT_EQ(r->UpperPass(7), 0x40);
  page->SpeedButton[4]->click();
  // (92, 16) is column 2, which is slot 2.
  page->PressGrid(Qt::LeftButton, 64 + 28, 16);
  EXPECT_EQ(r->UpperPass(2), 0x0B);
  page->SpeedButton[5]->click();
  page->PressGrid(Qt::RightButton, 96 + 5, 5);
  EXPECT_EQ(r->UpperPass(3), 0x4F);
  // Apply clears the enabled state, so the next check shows whether the press on slot 0 counts as
  // an edit.
  w->ButtonApply->click();
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  page->PressGrid(Qt::LeftButton, 5, 5);
  EXPECT_FALSE(w->ButtonApply->isEnabled()) << "upper slot 0 reports no change";
  EXPECT_EQ(r->UpperPass(0), 0x1F);

  w->ButtonOk->click();
  auto saved = Saved();
  const TZylChipSetItem *s = saved->ChipSet().Item(0);
  EXPECT_EQ(s->Terrain(0), second);
  EXPECT_EQ(s->Terrain(7), second);
  // An unknown terrain ID is kept even though no line shows it.
  EXPECT_EQ(s->Terrain(9), 4000);
  EXPECT_EQ(s->LowerPass(6), 0x30);
  EXPECT_EQ(s->LowerPass(18), 0x1F);
  EXPECT_EQ(s->LowerPass(1), 0x06);
  EXPECT_EQ(s->UpperPass(7), 0x40);
  EXPECT_EQ(s->UpperPass(2), 0x0B);
  EXPECT_EQ(s->UpperPass(3), 0x4F);
}

TEST_F(ChipSetPages, TerrainEverywhereGraphicAndSeaSettings) {
  ClearRecordAt(ZylDataBase().ChipSet(), 0);
  auto w = Open(TFormDataBase::tabChipSet);
  auto *page = PageOf<TFormEDChipSet>(*w);
  ASSERT_NE(page, nullptr);
  ASSERT_GE(page->ListBox1->count(), 3);
  const int32_t third = ZylDataBase().Ground().Item(2)->ID;

  // The set-all dialog offers the selected line's terrain.
  page->ListBox1->setCurrentRow(2);
  int32_t offered = 0;
  // The hook receives the terrain ID of the selected line, not the line's position.
  page->PickTerrainForAll = [&](int32_t &id) {
    offered = id;
    return true;
  };
  page->Button1->click();
  EXPECT_EQ(offered, third);

  // The graphic: the selector gets the old name, the grid the new chips.
  std::string shown = "x";
  page->PickGraphic = [&](std::string &name) {
    shown = name;
    name = "Solid";
    return true;
  };
  page->DashBox1->clicked();
  EXPECT_EQ(shown, "");
  EXPECT_EQ(page->DashBox1->Text(), QStringLiteral("Solid"));
  // On the lower tab, grid row 3, column 0 shows slot 18.
  EXPECT_EQ(ChipColour(*page, 0, 3), SolidTilesetColour(1)); // lower chip 0 = slot 18
  EXPECT_EQ(ChipColour(*page, 5, 26), SolidTilesetColour(144));
  page->PageControl1->setCurrentIndex(1);
  EXPECT_EQ(ChipColour(*page, 1, 0), SolidTilesetColour(102)); // upper chip 1

  // The counter mark of the cell under the pointer comes from the
  // highlight picture; upper slot 0 is never highlighted.
  page->SpeedButton[5]->click();
  page->Record()->SetUpperPass(8, 0x4F);
  page->Record()->SetUpperPass(9, 0x4F);
  // (67, 35) is column 2, row 1, which is slot 8. Only the cell under the pointer gets the yellow
  // mark, even though slot 9 holds the same value.
  page->PointerAt(2 * 32 + 3, 32 + 3);
  EXPECT_EQ(CentreOf(*page, 2, 1), qRgb(255, 255, 0));
  EXPECT_NE(CentreOf(*page, 3, 1), qRgb(255, 255, 0));
  // Over slot 0 nothing is highlighted, and slot 8 loses its mark once the pointer leaves it.
  page->PointerAt(3, 3);
  EXPECT_NE(CentreOf(*page, 0, 0), qRgb(255, 255, 0));
  EXPECT_NE(CentreOf(*page, 2, 1), qRgb(255, 255, 0));

  // Sea settings store their value and start the preview over.
  for (int k = 0; k < 7; ++k)
    page->TickPreview();
  page->RadioButtonA2->click();
  page->RadioButtonB2->click();
  // The ticks advanced the counter; each sea setting starts it over at 0.
  EXPECT_EQ(page->PreviewCounter(), 0);
  EXPECT_FALSE(page->PreviewImage().isNull());

  w->ButtonOk->click();
  auto saved = Saved();
  const TZylChipSetItem *s = saved->ChipSet().Item(0);
  // Slot 161 is included along with the others, so the set-all command reaches the end of the
  // table.
  for (int slot : {0, 2, 5, 6, 17, 18, 161})
    EXPECT_EQ(s->Terrain(slot), third) << slot;
  EXPECT_EQ(s->Graphic, "Solid");
  EXPECT_EQ(s->SeaOrder, 1);
  EXPECT_EQ(s->SeaSpeed, 1);
  EXPECT_EQ(s->UpperPass(8), 0x4F);
}

// ID 7 is created with a gap before it, so its line position differs from its ID. The dialog must
// still show and return 7.
TEST_F(ChipSetPages, SetAllDialogOffersAndReturnsTerrainIDs) {
  // A table with a gap: lines are positions, the dialog speaks IDs.
  ZylDataBase().Ground().FindOrCreateItem(7)->Name = "Seven";
  TFormEDChipSetGroundAll dialog;
  dialog.TerrainID = 7;
  // A zero timer runs inside exec()'s event loop, so it can check the shown line and accept the
  // dialog.
  QTimer::singleShot(0, [&dialog] {
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("0007:Seven"));
    dialog.ButtonOk->click();
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.TerrainID, 7);
}

TEST_F(ChipSetPages, MarkPicturesHoldDigitsAndIconsOnTransparentGround) {
  for (bool highlight : {false, true}) {
    TOrvaneSheet sheet;
    BuildChipMarkSheet(sheet, highlight);
    // The sheet is one row of ten 8×16 digits, with two rows of five 16×16 icons below.
    ASSERT_EQ(sheet.Width(), 80);
    ASSERT_EQ(sheet.Height(), 48);
    EXPECT_TRUE(sheet.Transparent);
    EXPECT_EQ(sheet.Opacity, highlight ? 255 : 192);
    // Every glyph and icon has ink; the corners of every cell are blank.
    for (int d = 0; d < 10; ++d) {
      EXPECT_FALSE(sheet.IsBlank(Bounds(8 * d, 0, 8, 16))) << d;
      EXPECT_EQ(sheet.ScanLine(0)[8 * d], 0);
    }
    for (int k = 0; k < 10; ++k) {
      // For k = 7 the icon cell starts at x = 32, y = 32.
      const int x = 16 * (k % 5), y = 16 + 16 * (k / 5);
      EXPECT_FALSE(sheet.IsBlank(Bounds(x, y, 16, 16))) << k;
      EXPECT_EQ(sheet.ScanLine(y)[x], 0);
    }
  }
}

TEST_F(ChipSetPages, MapEditorShowsTheChangedTilesetAfterOk) {
  SetOpenedProjectFolder("Game");
  TFormZylMain main;
  ASSERT_TRUE(main.ProjectManager().IsOpen());
  const int32_t tileset = main.Map().TileSetID;
  ASSERT_NE(ZylDataBase().ChipSet().FindItem(tileset), nullptr);
  bool sawWindow = false;
  // The timer fires while the database window runs modally from the menu action. The test selects
  // the map's tileset and swaps its graphic there.
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<TFormDataBase *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    sawWindow = true;
    d->SelectTab(TFormDataBase::tabChipSet);
    auto *page = dynamic_cast<TFormEDChipSet *>(d->Page());
    ASSERT_NE(page, nullptr);
    page->DataList->SetItemIndex(ZylDataBase().ChipSet().IndexOf(tileset));
    page->PickGraphic = [](std::string &name) {
      name = "Solid";
      return true;
    };
    page->DashBox1->clicked();
    d->ButtonOk->click();
  });
  // trigger() returns only after the modal window closes, so the checks below see the state left
  // after OK.
  main.Action_ToolDataBase->trigger();
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(main.ChipSetGraphic().FileName(), "Solid");
  // The map editor's graphic must point at the database's current record for that tileset.
  EXPECT_EQ(main.ChipSetGraphic().ChipSet(), ZylDataBase().ChipSet().FindItem(tileset));
  main.ProjectManager().CloseProject();
}

TEST_F(ChipSetPages, MouseOnTheGridPressesAndScrolls) {
  ClearRecordAt(ZylDataBase().ChipSet(), 0);
  auto w = Open(TFormDataBase::tabChipSet);
  auto *page = PageOf<TFormEDChipSet>(*w);
  ASSERT_NE(page, nullptr);
  TChipSetGrid *grid = page->Grid[0];
  // Events are built by hand with their global position and sent straight to the grid, so the grid
  // sees exactly these buttons and held-button states.
  auto send = [grid](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                     QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(grid->mapToGlobal(at)), button, buttons, {});
    QApplication::sendEvent(grid, &e);
  };
  page->SpeedButton[1]->click();
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 40});
  send(QEvent::MouseButtonRelease, Qt::LeftButton, {}, {10, 40});
  // A single press and release in block mode on slot 6 of the cleared record leaves 0x00.
  EXPECT_EQ(page->Record()->LowerPass(6), 0x00);

  // The middle button drags the grid by whole rows and edits nothing.
  QScrollBar *bar = page->ScrollBox[0]->verticalScrollBar();
  // The range must exceed 96 so the scroll value is not clipped.
  ASSERT_GT(bar->maximum(), 96);
  const std::vector<uint8_t> before = page->Record()->SaveToBytes();
  // Dragging up by 100 pixels scrolls 96, three whole 32-pixel rows.
  send(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {50, 200});
  send(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {50, 100});
  EXPECT_EQ(bar->value(), 96);
  send(QEvent::MouseButtonRelease, Qt::MiddleButton, {}, {50, 100});
  // The record's bytes must not change, so the middle-button drag edited nothing.
  EXPECT_EQ(page->Record()->SaveToBytes(), before);
}
