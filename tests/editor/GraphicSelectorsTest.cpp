/*
 * Tests the face, character and event-graphic selector dialogs against paletted sheets in which
 * every cell is filled with its own palette index, so one preview pixel shows which face or frame
 * was drawn there. SetUp builds a project and a runtime package folder tree, saves the face sheet
 * to both under different names and the character sheet to the project only, and loads a solid
 * tileset into the chipset graphic the event selector is given. Each test sets a name and index,
 * shows the dialog so it paints, reads preview pixels, clicks cells or list entries, then presses
 * OK and reads the value back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>

#include "graphics/Bitmap.h"
#include "graphics/GR_ChipSet.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelEvChar.h"
#include "project/forms/SelFace.h"
#include "support/TestTileset.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// Packs the colour that Sheet puts at palette entry index into RGB565, so a preview pixel can be
// compared with the index filled there; the uint8_t casts wrap as Sheet's do, so index 48 gives
// (96, 159, 48).
uint16_t Colour(int index) {
  return Rgb565(uint8_t(index * 2), uint8_t(255 - index * 2), uint8_t(index));
}
// Face n is colour 1 + n; frame (block n, direction d, pattern p) of a
// character set is colour 1 + 12n + 3d + p.
int FaceColour(int n) {
  return 1 + n;
}
// The largest frame, (7, 3, 2), is 1 + 84 + 9 + 2 = 96, so all 96 character frames and the 16
// faces fit in one 256-entry palette.
int FrameColour(int n, int d, int p) {
  return 1 + 12 * n + 3 * d + p;
}

// Palette entry i is (2i, 255 − 2i, i) with byte wraparound; red and green can never both be 255,
// so no entry of these sheets is white.
TBitmap Sheet(int w, int h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i * 2), uint8_t(255 - i * 2), uint8_t(i), 0};
  return b;
}

// Writes the palette index into every pixel of the w × h rectangle at (x0, y0); nothing is
// clipped, so callers keep the rectangle inside the bitmap.
void Fill(TBitmap &b, int x0, int y0, int w, int h, int index) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      b.ScanLine(y)[x] = uint8_t(index);
}

class GraphicSelectors : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    project = dir.Str() + "Game/";
    const std::string rtp = dir.Str() + "rtp/";
    // Every material folder exists under both roots, so the face list can mix a project set with
    // one found only in the package.
    for (const auto &f : MaterialFolders()) {
      fs::create_directories(project + f.Name);
      fs::create_directories(rtp + f.Name);
    }
    // The registry key names the package root under which FaceSet/Old.png is saved below.
    WriteRegistryString("RuntimePackagePath", rtp);
    SetProjectPath(project);

    // 16 faces of 48 × 48 on a 4 × 4 grid: face n sits at column n % 4, row n / 4, so face 11
    // starts at (144, 96).
    TBitmap faces = Sheet(192, 192);
    for (int n = 0; n < 16; ++n)
      Fill(faces, (n % 4) * 48, (n / 4) * 48, 48, 48, FaceColour(n));
    SaveImageFile(faces, project + "FaceSet/Faces.png");
    SaveImageFile(faces, rtp + "FaceSet/Old.png");
    // Eight characters in 4 columns by 2 rows, each block 72 × 128: three 24-pixel patterns across
    // and four 32-pixel directions down, so frame (5, 2, 1) starts at x = 72 + 24 = 96, y = 128 +
    // 64 = 192.
    TBitmap chars = Sheet(288, 256);
    for (int n = 0; n < 8; ++n)
      for (int d = 0; d < 4; ++d)
        for (int p = 0; p < 3; ++p)
          Fill(chars, (n % 4) * 72 + p * 24, (n / 4) * 128 + d * 32, 24, 32, FrameColour(n, d, p));
    SaveImageFile(chars, project + "CharSet/Hero.png");

    // The image is loaded under the name Tiles, which the record then refers to before the record
    // is attached to the graphic.
    WriteSolidTileset(dir.Str() + "tiles.png");
    tiles.LoadGraphicFile("Tiles", dir.Str() + "tiles.png");
    record.Graphic = "Tiles";
    tiles.SetChipSet(&record);
  }
  // Resets the paths set in SetUp so that later tests do not look inside this fixture's temporary
  // folder.
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
  }

  // Running pending events lets the dialog lay out and paint its preview before any pixel is read.
  static void Show(QDialog &d) {
    d.show();
    QApplication::processEvents();
  }
  // The colour in the middle of cell (column, row) of a w x h grid.
  static uint16_t CellColour(TFormSelGridBase &s, int column, int row, int w, int h) {
    // Face 5 in a 48 × 48 grid is read at (1·48 + 24, 1·48 + 24) = (72, 72).
    return s.PreviewBoard().ScanLine(row * h + h / 2)[column * w + w / 2];
  }
  // Whether the outline runs along the top-left corner of the cell.
  static bool Outlined(TFormSelGridBase &s, int column, int row, int w, int h) {
    // Reads the shown Preview image, not PreviewBoard as CellColour does; both points, one pixel
    // inside the top edge at the left and at the middle, must be white, so one stray white pixel
    // is not enough.
    const QImage &img = s.Preview->Image();
    return img.pixelColor(column * w + 1, row * h + 1) == QColor(Qt::white) &&
           img.pixelColor(column * w + w / 2, row * h + 1) == QColor(Qt::white);
  }
  // Matches the whole text, including any " <RTP>" suffix; returns -1 when no entry matches.
  int Row(TFormSelMaterialBase &s, const QString &text) {
    for (int i = 0; i < s.ListBox->count(); ++i)
      if (s.ListBox->item(i)->text() == text)
        return i;
    return -1;
  }

  TTempDir dir;
  std::string project;
  TZylChipSetItem record{1};
  TZylChipSetGraphic tiles;
};

} // namespace

TEST_F(GraphicSelectors, FaceChosenByIndex) {
  TFormSelFace s;
  s.SetName("Faces");
  // Index 5 is column 1, row 1 of the 4-wide grid, the cell expected to be outlined.
  s.Index = 5;
  Show(s);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("顔グラフィック"));
  EXPECT_EQ(s.ListBox->currentItem()->text(), QStringLiteral("Faces"));
  for (int n : {0, 5, 11, 15})
    EXPECT_EQ(CellColour(s, n % 4, n / 4, 48, 48), Colour(FaceColour(n))) << n;
  EXPECT_TRUE(Outlined(s, 1, 1, 48, 48));
  EXPECT_FALSE(Outlined(s, 0, 0, 48, 48));
  // (149, 136) falls in column 149 / 48 = 3, row 136 / 48 = 2, which is face 2·4 + 3 = 11.
  s.ClickPreview(QPoint(3 * 48 + 5, 2 * 48 + 40));
  EXPECT_EQ(s.Index, 11);
  EXPECT_TRUE(Outlined(s, 3, 2, 48, 48));
  s.ButtonOk->click();
  EXPECT_EQ(s.Name(), "Faces");

  // A stored index beyond the sheet stays until a face is clicked.
  TFormSelFace odd;
  odd.SetName("Faces");
  // Only 16 faces exist, so index 20 has no cell to outline, and OK must hand it back unchanged.
  odd.Index = 20;
  Show(odd);
  for (int n = 0; n < 16; ++n)
    EXPECT_FALSE(Outlined(odd, n % 4, n / 4, 48, 48)) << n;
  odd.ButtonOk->click();
  EXPECT_EQ(odd.Index, 20);

  // A face set only the runtime package has: marked in the list, handed
  // back bare, drawn from the package.
  TFormSelFace rtp;
  rtp.SetName("Old");
  rtp.Index = 0;
  Show(rtp);
  EXPECT_EQ(rtp.ListBox->currentItem()->text(), QStringLiteral("Old <RTP>"));
  // Cell (3, 3) is face 15 of the package copy, since the project has no Old.png.
  EXPECT_EQ(CellColour(rtp, 3, 3, 48, 48), Colour(FaceColour(15)));
  // Switching to another set and back must still return the bare name rather than the list text.
  rtp.ClickEntry(Row(rtp, "Faces"));
  rtp.ClickEntry(Row(rtp, "Old <RTP>"));
  rtp.ButtonOk->click();
  EXPECT_EQ(rtp.Name(), "Old");
}

TEST_F(GraphicSelectors, CharacterChosenByIndexShowsItsMiddleFrameFacingDown) {
  TFormSelChar s;
  s.SetName("Hero");
  // Index 2 is column 2, row 0 of the 4 × 2 character grid; each preview cell is 48 × 64, twice a
  // 24 × 32 frame.
  s.Index = 2;
  Show(s);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("歩行グラフィック"));
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(CellColour(s, n % 4, n / 4, 48, 64), Colour(FrameColour(n, 2, 1))) << n;
  EXPECT_TRUE(Outlined(s, 2, 0, 48, 64));
  // (51, 124) lies in column 1, row 1, so the index becomes 4 + 1 = 5.
  s.ClickPreview(QPoint(1 * 48 + 3, 64 + 60));
  s.ButtonOk->click();
  EXPECT_EQ(s.Index, 5);
  EXPECT_EQ(s.Name(), "Hero");
}

TEST_F(GraphicSelectors, EventGraphicOnASheetWithDirectionAndPattern) {
  TFormSelEvChar s(&tiles);
  // Fields in order: name, index, direction, pattern, as Value() hands them back.
  s.SetValue({"Hero", 3, 1, 0});
  Show(s);
  EXPECT_EQ(s.windowTitle(), QStringLiteral("グラフィック"));
  const QStringList firstLines = {s.ListBox->item(0)->text(), s.ListBox->item(1)->text(),
                                  s.ListBox->item(2)->text()};
  EXPECT_EQ(firstLines,
            (QStringList{QStringLiteral("*チップセット1"), QStringLiteral("*チップセット2"),
                         QStringLiteral("*チップセット3")}));
  EXPECT_EQ(s.ListBox->currentRow(), Row(s, "Hero"));
  // -1 means no tile page is chosen, because a sheet is.
  EXPECT_EQ(s.TilePage(), -1);
  EXPECT_TRUE(s.GroupDirection->button(1)->isChecked());
  EXPECT_TRUE(s.GroupPattern->button(0)->isChecked());
  for (int n : {0, 3, 7})
    EXPECT_EQ(CellColour(s, n % 4, n / 4, 48, 64), Colour(FrameColour(n, 1, 0))) << n;
  EXPECT_TRUE(Outlined(s, 3, 0, 48, 64));

  // Pattern 2 and direction 3 redraw every character; block 3 then shows frame colour 1 + 36 + 9 +
  // 2 = 48.
  s.GroupPattern->button(2)->click();
  s.GroupDirection->button(3)->click();
  EXPECT_EQ(CellColour(s, 3, 0, 48, 64), Colour(FrameColour(3, 3, 2)));
  // (10, 74) is column 0, row 1, which is character 4.
  s.ClickPreview(QPoint(10, 64 + 10));
  s.ButtonOk->click();
  const TEvCharValue v = s.Value();
  EXPECT_EQ(v.Name, "Hero");
  EXPECT_EQ(v.Index, 4);
  EXPECT_EQ(v.Direction, 3);
  EXPECT_EQ(v.Pattern, 2);
}

TEST_F(GraphicSelectors, EventGraphicTilesAreAnEmptyNameWithATileNumber) {
  TFormSelEvChar s(&tiles);
  s.SetValue({"", 57, 7, 1}); // direction 7 from a foreign file
  Show(s);
  // Tile 57 is on the second page, row 1, column 3.
  EXPECT_EQ(s.ListBox->currentRow(), 1);
  EXPECT_EQ(s.TilePage(), 1);
  EXPECT_TRUE(Outlined(s, 3, 1, 32, 32));
  // Page 1 shows tile 48 + i at cell i in 6 columns of 32 pixels; 57 = 48 + 9, and cell 9 is row 9
  // / 6 = 1, column 9 % 6 = 3.
  for (int i : {0, 9, 47})
    EXPECT_EQ(CellColour(s, i % 6, i / 6, 32, 32), SolidTilesetColour(101 + 48 + i)) << i;
  // Direction does not apply to tiles, so its buttons are disabled.
  EXPECT_FALSE(s.GroupDirection->button(0)->isEnabled());
  EXPECT_EQ(s.LabelTile->text(), QStringLiteral("タイルID: 10057"));

  // A tile chosen on the second page.
  s.ClickPreview(QPoint(4 * 32 + 1, 2 * 32 + 1));
  // Column 4, row 2 is cell 2·6 + 4 = 16, so on page 1 the index is 48 + 16 = 64.
  EXPECT_EQ(s.Value().Index, 48 + 16);
  EXPECT_EQ(s.Value().Name, "");
  // Another page keeps the cell.
  s.ClickEntry(2);
  // Page 2 starts at tile 96, so the kept cell 16 becomes 112 and cell 0 shows tile 96.
  EXPECT_EQ(s.Value().Index, 96 + 16);
  EXPECT_EQ(CellColour(s, 0, 0, 32, 32), SolidTilesetColour(101 + 96));
  // A sheet starts at its first character; direction and pattern as stored.
  s.ClickEntry(Row(s, "Hero"));
  EXPECT_EQ(s.Value().Name, "Hero");
  EXPECT_EQ(s.Value().Index, 0);
  // Direction 7 stays in the value even though no direction button matches it.
  EXPECT_EQ(s.Value().Direction, 7);
  for (QAbstractButton *b : s.GroupDirection->buttons())
    EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(CellColour(s, 0, 0, 48, 64), Colour(FrameColour(0, 3, 1))); // drawn clamped
  // Back on page 0 the cell is still 0, so the index is 0, while direction 7 and pattern 1 pass
  // through untouched.
  s.ClickEntry(0);
  s.ButtonOk->click();
  const TEvCharValue v = s.Value();
  EXPECT_EQ(v.Name, "");
  EXPECT_EQ(v.Index, 0);
  EXPECT_EQ(v.Direction, 7);
  EXPECT_EQ(v.Pattern, 1);
}

TEST_F(GraphicSelectors, UntouchedOkHandsBackTheStoredValue) {
  // Each case is unusual: a tile, a large tile number, a sheet index past Hero's 8 characters with
  // direction 9 and pattern -1, and a name with no file; OK without a click must return each one
  // unchanged.
  const TEvCharValue cases[] = {
      {"", 57, 2, 1}, {"", 500, 0, 0}, {"Hero", 12, 9, -1}, {"Missing", 3, 1, 1}};
  for (const auto &c : cases) {
    TFormSelEvChar s(&tiles);
    s.SetValue(c);
    Show(s);
    s.ButtonOk->click();
    EXPECT_EQ(s.Value().Name, c.Name) << c.Index;
    EXPECT_EQ(s.Value().Index, c.Index);
    EXPECT_EQ(s.Value().Direction, c.Direction);
    EXPECT_EQ(s.Value().Pattern, c.Pattern);
  }
}
