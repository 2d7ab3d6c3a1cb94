/*
 * Drives the material manager form and its helper dialogs offscreen against a temporary project,
 * runtime package and outside folder. The fixture replaces message boxes and the form's file
 * dialogs with hooks that record what they were given and answer from fields the test sets
 * beforehand. Each test therefore arranges its answers, clicks a button, then checks the files on
 * disk and the recorded prompts. The transparent-colour dialog, the picture-open preview and the
 * main window's tool action are also driven directly.
 */
#include <gtest/gtest.h>

#include "support/TestProject.h"

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "core/AtomicFile.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "editor/MainUnit.h"
#include "editor/Startup.h"
#include "widgets/ZylBase.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/MaterialFiles.h"
#include "project/NewProject.h"
#include "project/ProjManager.h"
#include "project/RuntimeData.h"
#include "project/WorkFolder.h"
#include "project/forms/MaterialBase.h"
#include "project/forms/MaterialBase2.h"
#include "project/forms/PicDialog.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// 8-bit picture: index 0 on the top row, index 1 on the left half, 2 on
// the right half; palette entry i = (10 i, 20, 30).
TBitmap Picture(int32_t w, int32_t h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(10 * i), 20, 30, 0};
  // Row 0 is left as Assign made it; from row 1 on, x < w / 2 gets index 1, so for w = 288 columns
  // 0 to 143 are 1 and columns 144 to 287 are 2.
  for (int32_t y = 1; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b.ScanLine(y)[x] = x < w / 2 ? 1 : 2;
  return b;
}

// Finds a folder's row by a linear search of MaterialRules and returns -1 when no rule has that
// folder name; tests pass the row to SelectFolder and compare it with FolderIndex.
int FolderRow(const char *name) {
  for (size_t i = 0; i < MaterialRules().size(); ++i)
    if (std::string(MaterialRules()[i].Folder) == name)
      return static_cast<int>(i);
  return -1;
}

// Each test gets its own temporary tree: a config folder, a project, a runtime package named
// through the registry key, and an outside folder for files the user would import from or export
// to.
class MaterialManager : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    project = dir.Str() + "Game/";
    rtp = dir.Str() + "rtp/";
    outside = dir.Str() + "outside/";
    // Every material folder exists in both the project and the runtime package, so a test only
    // writes the files it needs.
    for (const auto &f : MaterialFolders()) {
      fs::create_directories(project + f.Name);
      fs::create_directories(rtp + f.Name);
    }
    fs::create_directories(outside);
    WriteRegistryString("RuntimePackagePath", rtp);
    SetProjectPath(project);
    // Every message box is recorded by text and icon and answered with answer, which starts as No;
    // tests that need Yes set it before the click.
    SetMessageHook(
        [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
          asked.push_back(text);
          icons.push_back(icon);
          return answer;
        });
  }
  // Hooks and paths are cleared here, before dir is destroyed with the other members.
  void TearDown() override {
    SetMessageHook({});
    SetProjectPath({});
    SetConfigFolder({});
  }
  // A manager whose file dialogs answer with the given paths.
  std::unique_ptr<TFormMaterialBase> Manager(const char *folder) {
    auto form = std::make_unique<TFormMaterialBase>();
    // An empty importFile answers as a cancelled dialog; the filters and the picture flag are kept
    // for the import test's checks.
    form->ChooseImportFile = [this](const QStringList &filters, const QString &, bool picture) {
      importFilters = filters;
      pictureDialog = picture;
      return importFile;
    };
    // Records the proposed name, the filters and the suffix, then answers with exportFile.
    form->ChooseExportFile = [this](const QString &proposed, const QStringList &filters,
                                    const QString &suffix) {
      proposedExport = proposed;
      exportFilters = filters;
      exportSuffix = suffix;
      return exportFile;
    };
    // The form opens on the named folder; an unknown name would give row -1.
    form->SelectFolder(FolderRow(folder));
    return form;
  }

  TTempDir dir;
  std::string project, rtp, outside;
  // asked and icons grow together, one entry per message box, so asked.size() counts prompts.
  std::vector<QString> asked;
  std::vector<QMessageBox::Icon> icons;
  QMessageBox::StandardButton answer = QMessageBox::No;
  QString importFile, exportFile, proposedExport, exportSuffix;
  QStringList importFilters, exportFilters;
  bool pictureDialog = false;
};

} // namespace

// Twelve other CharSet files exist so the new entry must be picked out among them; 288 x 256 is a
// size this folder takes, unlike the 480 x 256 of the next test.
TEST_F(MaterialManager, ImportPicksTheTransparentColourAndSelectsTheNewEntry) {
  for (int i = 0; i < 12; ++i)
    WriteText(project + "CharSet/A" + std::to_string(i) + ".png", "x");
  SaveImageFile(Picture(288, 256), outside + "Hero.bmp");
  importFile = QString::fromStdString(outside + "Hero.bmp");
  auto form = Manager("CharSet");
  form->ChooseTransparent = [](TBitmap &image) {
    // The real dialog, driven without showing it modally: zoom 2, click
    // the right half, OK.
    TFormMaterialBase2 dialog(image);
    dialog.ButtonZoomIn->click();
    EXPECT_EQ(dialog.Zoom(), 2);
    // At zoom 2 the screen point (401, 21) maps to picture pixel (200, 10), which lies in the
    // right half, index 2.
    QTest::mouseClick(dialog.PaintBox, Qt::LeftButton, {}, QPoint(2 * 200 + 1, 2 * 10 + 1));
    EXPECT_EQ(dialog.ChosenIndex(), 2);
    dialog.ButtonOk->click();
    return dialog.result() == QDialog::Accepted;
  };
  form->RadioPng->setChecked(true);
  form->ButtonImport->click();
  EXPECT_TRUE(pictureDialog);
  // Picture imports use the picture dialog with one filter listing bmp, png and xyz in both cases.
  EXPECT_EQ(importFilters,
            QStringList{QStringLiteral("画像ファイル (*.bmp *.png *.xyz *.BMP *.PNG *.XYZ)")});
  EXPECT_TRUE(asked.empty()) << asked.front().toStdString();
  // The entry is listed without its extension and is selected after the import.
  EXPECT_EQ(form->SelectedEntry(), "Hero");
  TBitmap back;
  LoadImageFile(back, project + "CharSet/Hero.png");
  // Choosing index 2 swaps it with index 0: palette entry 0 now holds entry 2's colour (20, 20,
  // 30), the top row that was 0 reads 2, and pixel (200, 5) that was 2 reads 0.
  EXPECT_EQ(back.Palette[0], (TPaletteEntry{20, 20, 30, 0}));
  EXPECT_EQ(back.ScanLine(0)[0], 2);
  EXPECT_EQ(back.ScanLine(5)[200], 0);
  // Delete is enabled because the selected entry is a project file.
  EXPECT_TRUE(form->ButtonDelete->isEnabled());

  // XYZ replaces the PNG so that the new file is the one found.
  form->RadioXyz->setChecked(true);
  // This answer accepts without changing the image.
  form->ChooseTransparent = [](TBitmap &) { return true; };
  form->ButtonImport->click();
  EXPECT_TRUE(FileExists(project + "CharSet/Hero.xyz"));
  EXPECT_FALSE(FileExists(project + "CharSet/Hero.png"));

  // A cancelled transparent dialog writes nothing.
  fs::remove(project + "CharSet/Hero.xyz");
  form->ChooseTransparent = [](TBitmap &) { return false; };
  form->ButtonImport->click();
  EXPECT_FALSE(FileExists(project + "CharSet/Hero.xyz"));
  // No prompt appears either: cancelling is silent.
  EXPECT_TRUE(asked.empty());
}

TEST_F(MaterialManager, WrongSizeAndUnreadableFilesAreReported) {
  // 480 x 256 is a size CharSet refuses; Junk.png begins like a PNG but holds no picture.
  SaveImageFile(Picture(480, 256), outside + "Big.bmp");
  WriteText(outside + "Junk.png", "\x89PNG junk");
  auto form = Manager("CharSet");
  form->ChooseTransparent = [](TBitmap &) { return true; };
  for (const char *file : {"Big.bmp", "Junk.png"}) {
    importFile = QString::fromStdString(outside + file);
    form->ButtonImport->click();
  }
  // One message per refused file; both are counted, only the first text is pinned.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], QStringLiteral("ビットマップのサイズが不正です。"));
  EXPECT_EQ(icons[0], QMessageBox::Critical);
  // Neither file reached the project.
  EXPECT_TRUE(form->Entries().empty());
  EXPECT_TRUE(fs::is_empty(project + "CharSet"));
  // Cancelling the file dialog does nothing.
  importFile.clear();
  // With importFile empty the file dialog answers as cancelled, so no third message appears.
  form->ButtonImport->click();
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MaterialManager, ButtonsFollowTheSelection) {
  // A project picture, a runtime package picture and a runtime package sound cover both sources
  // and a folder that is not a picture folder.
  SaveImageFile(Picture(32, 32), project + "Monster/Slime.png");
  SaveImageFile(Picture(32, 32), rtp + "Monster/Bat.png");
  WriteText(rtp + "Sound/Bell.wav", "RIFF");
  auto form = Manager("Monster");
  // Project entries come first; runtime package entries carry the <RTP> mark.
  ASSERT_EQ(form->Entries(), (std::vector<std::string>{"Slime", "Bat <RTP>"}));
  EXPECT_TRUE(form->ButtonImport->isEnabled());
  // With nothing selected only Import is available.
  EXPECT_FALSE(form->ButtonExport->isEnabled());
  EXPECT_FALSE(form->ButtonDelete->isEnabled());
  EXPECT_TRUE(form->GroupFormat->isEnabled());
  form->SelectEntry("Bat <RTP>");
  // A runtime package entry can be exported but not deleted.
  EXPECT_TRUE(form->ButtonExport->isEnabled());
  EXPECT_FALSE(form->ButtonDelete->isEnabled());
  form->SelectEntry("Slime");
  EXPECT_TRUE(form->ButtonDelete->isEnabled());

  // In the sound folder the picture format choice is off, and the folder switch leaves no entry
  // selected, so Export is off again.
  form->SelectFolder(FolderRow("Sound"));
  EXPECT_EQ(form->Entries(), std::vector<std::string>{"Bell <RTP>"});
  EXPECT_FALSE(form->GroupFormat->isEnabled());
  EXPECT_FALSE(form->ButtonExport->isEnabled());
}

TEST_F(MaterialManager, ExportConvertsAndDeleteAsksFirst) {
  // Slime is stored as .xyz, so exporting it to .bmp has to convert the picture rather than copy
  // the file.
  SaveImageFile(Picture(32, 32), project + "Monster/Slime.xyz");
  SaveImageFile(Picture(32, 32), rtp + "Monster/Bat.png");
  auto form = Manager("Monster");
  form->SelectEntry("Slime");
  exportFile = QString::fromStdString(outside + "slime.bmp");
  form->ButtonExport->click();
  // Export offers bmp as its suffix among three filters and proposes the entry's bare name.
  EXPECT_EQ(exportSuffix, QStringLiteral("bmp"));
  EXPECT_EQ(exportFilters.size(), 3);
  EXPECT_TRUE(proposedExport.endsWith(QStringLiteral("/Slime")));
  const auto bmp = ReadFileBytes(outside + "slime.bmp");
  ASSERT_GE(bmp.size(), 2u);
  // A BMP file begins with the bytes B and M, so the .xyz picture was written out as a bitmap.
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  // The dialogs start where the last one ended.
  EXPECT_EQ(form->DialogFolder + '/', QString::fromStdString(outside));

  // The runtime package's material is exported but never deleted.
  form->SelectEntry("Bat <RTP>");
  exportFile = QString::fromStdString(outside + "bat.png");
  form->ButtonExport->click();
  EXPECT_TRUE(FileExists(outside + "bat.png"));
  // Delete() on a runtime package entry neither asks nor removes the file.
  form->Delete();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(FileExists(rtp + "Monster/Bat.png"));

  form->SelectEntry("Slime");
  // First the answer is No: the prompt comes with a warning icon and the file stays.
  answer = QMessageBox::No;
  form->ButtonDelete->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QStringLiteral("'Slime.xyz' を削除してよろしいですか？"));
  EXPECT_EQ(icons[0], QMessageBox::Warning);
  EXPECT_TRUE(FileExists(project + "Monster/Slime.xyz"));
  answer = QMessageBox::Yes;
  // With Yes the file goes, the list keeps only the runtime package entry, and exactly one more
  // prompt was recorded.
  form->ButtonDelete->click();
  EXPECT_FALSE(FileExists(project + "Monster/Slime.xyz"));
  EXPECT_EQ(form->Entries(), std::vector<std::string>{"Bat <RTP>"});
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MaterialManager, ClosingRemembersFolderAndDialogPlace) {
  {
    auto form = Manager("Music");
    // DialogFolder is set without its trailing slash; the stored material path is compared after
    // one is added.
    form->DialogFolder = QString::fromStdString(outside).chopped(1);
    form->RadioXyz->setChecked(true);
    // Close stores the folder row, the chosen format and the dialog folder for the next form.
    form->ButtonClose->click();
  }
  EXPECT_EQ(GetMaterialPath() + "/", outside);
  // A fresh form reads all three back.
  TFormMaterialBase again;
  EXPECT_EQ(again.FolderIndex(), FolderRow("Music"));
  EXPECT_TRUE(again.RadioXyz->isChecked());
  EXPECT_EQ(again.DialogFolder + '/', QString::fromStdString(outside));
  // The last steps switch format and folder and leave by reject; nothing is checked after them.
  again.RadioPng->setChecked(true);
  again.SelectFolder(0);
  again.reject();
}

TEST_F(MaterialManager, TransparentDialogZoomBlinkAndCancel) {
  TBitmap image = Picture(20, 10);
  const TBitmap before = image;
  // The dialog gets image by reference; the copy before lets the end check that Cancel left it as
  // it was.
  TFormMaterialBase2 dialog(image);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("透明色指定"));
  // Zoom starts at 1 with zoom out disabled; five clicks stop at the limit of 4.
  EXPECT_FALSE(dialog.ButtonZoomOut->isEnabled());
  for (int i = 0; i < 5; ++i)
    dialog.ButtonZoomIn->click();
  EXPECT_EQ(dialog.Zoom(), 4);
  EXPECT_FALSE(dialog.ButtonZoomIn->isEnabled());
  // The paint box is the picture times the zoom: 20 x 4 by 10 x 4.
  EXPECT_EQ(dialog.PaintBox->size(), QSize(80, 40));
  // Screen point (12, 20) at zoom 4 is picture pixel (3, 5), left half, index 1.
  dialog.ChooseAt(QPoint(4 * 3, 4 * 5));
  EXPECT_EQ(dialog.ChosenIndex(), 1);
  // Palette entry 1 is (10, 20, 30): each channel max(0, c - 100) + 80.
  const bool phase = dialog.BlinkPhase();
  if (!phase)
    dialog.ToggleBlink();
  // For (10, 20, 30) every channel gives max(0, c - 100) = 0, plus 80; entry 2, not chosen, keeps
  // its palette colour.
  EXPECT_EQ(dialog.ShownColor(1), qRgb(80, 80, 80));
  EXPECT_EQ(dialog.ShownColor(2), qRgb(20, 20, 30));
  dialog.ToggleBlink();
  EXPECT_EQ(dialog.ShownColor(1), qRgb(10, 20, 30));
  // Outside the picture nothing changes.
  dialog.ChooseAt(QPoint(200, 200));
  EXPECT_EQ(dialog.ChosenIndex(), 1);
  dialog.ButtonCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(image.Palette, before.Palette);
  // The 200 bytes compared are the 20 x 10 pixels at one byte each.
  EXPECT_EQ(std::vector<uint8_t>(image.Bits(), image.Bits() + 200),
            std::vector<uint8_t>(before.Bits(), before.Bits() + 200));
}

TEST_F(MaterialManager, PicturePreview) {
  SaveImageFile(Picture(288, 256), outside + "Hero.xyz");
  WriteText(outside + "Junk.png", "nothing");
  // The preview dialog is used without being shown; UpdatePreview is called as a change of
  // selected file would.
  TOpenPictureDialogEx dialog(nullptr, QStringLiteral("インポート"));
  dialog.UpdatePreview(QString::fromStdString(outside + "Hero.xyz"));
  EXPECT_EQ(dialog.PictureLabel->text(), QStringLiteral("画像: (288x256)"));
  // Pixel (200, 10) is index 2, drawn as (20, 20, 30), so the preview image keeps the picture's
  // own coordinates.
  EXPECT_EQ(dialog.Preview->Image().pixel(200, 10), qRgb(20, 20, 30));
  // A broken file, a missing file and a folder each clear both the size and the image.
  for (const std::string &bad : {outside + "Junk.png", outside + "Missing.png", outside}) {
    dialog.UpdatePreview(QString::fromStdString(bad));
    EXPECT_EQ(dialog.PictureLabel->text(), QStringLiteral("画像:"));
    EXPECT_TRUE(dialog.Preview->Image().isNull());
  }
  // Centred when it fits, else shrunk keeping its proportions.
  const QRect panel(0, 0, 200, 100);
  // 40 x 20 fits the 200 x 100 panel, so it is centred unscaled: ((200 - 40) / 2, (100 - 20) / 2)
  // = (80, 40).
  EXPECT_EQ(TPicturePreview::PlaceImage(QSize(40, 20), panel), QRect(80, 40, 40, 20));
  // 400 x 100 scales by 1/2 to 200 x 50 at y = 25; 100 x 400 scales by 1/4 to 25 x 100, and x =
  // (200 - 25) / 2 = 87.5 ends as 87.
  EXPECT_EQ(TPicturePreview::PlaceImage(QSize(400, 100), panel), QRect(0, 25, 200, 50));
  EXPECT_EQ(TPicturePreview::PlaceImage(QSize(100, 400), panel), QRect(87, 0, 25, 100));
}

TEST_F(MaterialManager, MainWindowOffersTheManagerWithAProjectOpen) {
  // The fixture's project path is cleared so the window starts with no project.
  SetProjectPath({});
  const std::string base = dir.Str() + "projects/";
  fs::create_directories(base);
  SetProjectBasePath(base);
  ASSERT_EQ(MakeTestProject("Quest", "Quest"), "");
  // No folder is remembered as opened, so nothing opens with the window.
  SetOpenedProjectFolder({});
  TFormZylMain window;
  EXPECT_FALSE(window.Action_ToolMaterial->isEnabled());
  window.ProjectManager().OpenProject("Quest");
  // UpdateActions refreshes the action state after the project opens.
  window.UpdateActions();
  ASSERT_TRUE(window.ProjectManager().IsOpen());
  EXPECT_TRUE(window.Action_ToolMaterial->isEnabled());
  // The project is closed again before the window is destroyed.
  window.ProjectManager().CloseProject();
}
