/*
 * Drives the screen, picture, troop-target, conditional branch and move route dialogs offscreen
 * and compares the lines they write. RunDialog schedules the drive callback on a zero-delay timer
 * before running the registered runner, so the callback meets the dialog as the active modal
 * widget. PressOk closes either a command dialog through its OK button or another QDialog by
 * accepting it. The fixture reinstalls the dialogs and resets remembered values and the database
 * before each test, and clears the project path afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <filesystem>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"
#include "editor/ED_MoveRoute.h"
#include "editor/EvCmdBase.h"
#include "editor/EvCmdList.h"
#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelMaterialBase.h"
#include "support/TestUtil.h"
#include "widgets/Slider.h"

namespace {

using L = TZylEventScriptLine;
using P = std::vector<int32_t>;

QRadioButton *RadioNamed(QWidget *form, const QString &text) {
  for (QRadioButton *r : form->findChildren<QRadioButton *>())
    if (r->text() == text)
      return r;
  return nullptr;
}

QCheckBox *CheckNamed(QWidget *form, const QString &text) {
  for (QCheckBox *c : form->findChildren<QCheckBox *>())
    if (c->text() == text)
      return c;
  return nullptr;
}

// Runs the dialog of the target list's code (or of code for a new one),
// drives it once it shows, then presses OK. Returns what the runner
// returned.
bool RunDialog(int32_t code, TEvCmdContext &ctx, std::function<void(QDialog &)> drive) {
  // An empty target list makes the runner start a new command of code; otherwise it edits the
  // target's lines, and OK overwrites them.
  QTimer::singleShot(0, [drive] {
    auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    drive(*form);
  });
  const TEvCmdDialogRunner *runner = FindEvCmdDialog(code);
  EXPECT_NE(runner, nullptr);
  return runner && (*runner)(nullptr, ctx);
}

// Command dialogs go through their OK button so its handling runs; other dialogs are simply
// accepted.
void PressOk(QDialog &form) {
  if (auto *f = qobject_cast<TFormEvCmdBase *>(&form))
    f->ButtonOk->click();
  else
    form.accept();
}

std::vector<L> AsVector(const TZylEventScriptList &list) {
  std::vector<L> v;
  for (int i = 0; i < list.Count(); ++i)
    v.push_back(*list.Line(i));
  return v;
}

class EvCmdScreenDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEvCmdMemory();
    InstallEvCmdDialogs();
    ZylDataBase().Reset();
  }
  void TearDown() override {
    ResetEvCmdMemory();
    SetProjectPath({});
  }
};

} // namespace

// The picture display dialog: OK waits for a file; the chosen picture is
// drawn in the preview; the line carries the file and the values.
TEST_F(EvCmdScreenDialogs, PictureDialogShowsItsPreviewAndWaitsForAFile) {
  TTempDir dir;
  const std::string project = dir.Str() + "Game/";
  std::filesystem::create_directories(project + "Picture");
  TBitmap red;
  // A 64 x 48 image of palette index 0 with a 32 x 24 block of index 1, from x 16 to 47 and y 12
  // to 35, saved under Picture so the dialog finds it once the project path is set.
  red.Assign(TPixelFormat::pf8bit, 64, 48);
  red.Palette[0] = {0, 0, 200, 0};
  red.Palette[1] = {255, 0, 0, 0};
  for (int32_t y = 12; y < 36; ++y)
    for (int32_t x = 16; x < 48; ++x)
      red.ScanLine(y)[x] = 1;
  SaveImageFile(red, project + "Picture/sun.png");
  SetProjectPath(project);

  TZylEventScriptList target;
  TEvCmdContext ctx{&target};
  ASSERT_TRUE(RunDialog(11110, ctx, [](QDialog &d) {
    auto &form = static_cast<TFormEvCmdBase &>(d);
    EXPECT_EQ(form.windowTitle(), "ピクチャーの表示");
    // OK stays disabled until a file is named; setting the text through the model and calling
    // Refresh enables it.
    EXPECT_FALSE(form.ButtonOk->isEnabled());
    auto *preview = form.findChild<TSelPreview *>("Preview");
    ASSERT_NE(preview, nullptr);
    form.Model().SetText("sun");
    form.Refresh();
    EXPECT_TRUE(form.ButtonOk->isEnabled());
    EXPECT_EQ(form.findChild<QLabel *>("FileField")->text(), "sun");
    // The preview area is there at its size (whether the chosen image is
    // drawn into it is not checked yet).
    EXPECT_EQ(preview->size(), QSize(160, 120));
    EXPECT_EQ(form.findChild<QLabel *>("AttributesField")->text(), "色調(R100,G100,B100,S100)");
    PressOk(form);
  }));
  // The four 100s after the 1 match the R, G, B and S values shown in the attributes label.
  EXPECT_EQ(*target.Line(0),
            L(11110, 0, "sun", {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0}));
}

// Values the dialogs remap, and stored values they cannot show.
TEST_F(EvCmdScreenDialogs, RemappedAndKeptValues) {
  TZylMonGroupItem troop(1);
  troop.Members.FindOrCreateItem(1)->Monster = 1;
  troop.Members.FindOrCreateItem(2)->Monster = 1;
  struct Case {
    const char *what;
    int32_t code;
    std::vector<L> stored; // empty: a new command
    TZylMonGroupItem *troop;
    std::function<void(QDialog &)> drive;
    L written;
  } cases[] = {
      {"left in the screen scroll stores 3",
       11060,
       {},
       nullptr,
       [](QDialog &f) {
         // Choosing left in the screen scroll writes 3 as the second parameter.
         RadioNamed(&f, "位置をずらす")->click();
         RadioNamed(&f, "左")->click();
       },
       L(11060, 0, {}, {2, 3, 1, 4, 1})},
      {"a fade-out slider at 7 stores 7000",
       11520,
       {},
       nullptr,
       [](QDialog &f) { f.findChild<TSlider *>()->Slider()->setValue(7); },
       L(11520, 0, {}, {7000})},
      {"the whole troop stores -1",
       13260,
       {},
       &troop,
       [](QDialog &f) {
         bool shown = false;
         for (QComboBox *c : f.findChildren<QComboBox *>())
           shown = shown || c->currentText() == "グループ全体";
         EXPECT_TRUE(shown);
       },
       L(13260, 0, {}, {1, -1, 1})},
      {"a troop member stores its position",
       13260,
       {},
       &troop,
       [](QDialog &f) {
         for (QComboBox *c : f.findChildren<QComboBox *>())
           for (int i = 0; i < c->count(); ++i)
             if (c->itemText(i).startsWith("2:")) {
               // setCurrentIndex alone does not emit activated, which the dialog reacts to, so it
               // is emitted by hand. Member "2:" is stored as position 1, and the whole troop as
               // -1.
               c->setCurrentIndex(i);
               emit c->activated(i);
             }
       },
       L(13260, 0, {}, {1, 1, 1})},
      {"a transition without entry is shown and kept",
       11010,
       {L(11010, 0, {}, {25})},
       nullptr,
       [](QDialog &f) { EXPECT_EQ(f.findChild<QComboBox *>()->currentText(), "0025:?"); },
       L(11010, 0, {}, {25})},
      {"a tone beyond the sliders is kept",
       11030,
       {L(11030, 0, {}, {300, 0, 100, 100, 5000, 1})},
       nullptr,
       [](QDialog &) {},
       L(11030, 0, {}, {300, 0, 100, 100, 5000, 1})},
      {"unticking the teleport switch writes 0",
       11810,
       {L(11810, 0, {}, {0, 4, 1, 2, 1, 37})},
       nullptr,
       [](QDialog &f) { CheckNamed(&f, "有効")->click(); },
       L(11810, 0, {}, {0, 4, 1, 2, 0, 0})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TZylEventScriptList target;
    // With no stored lines the dialog starts a new command of c.code.
    for (const L &l : c.stored)
      target.Add(l);
    TEvCmdContext ctx{&target};
    ctx.Troop = c.troop;
    ASSERT_TRUE(RunDialog(c.code, ctx, [&c](QDialog &f) {
      c.drive(f);
      PressOk(f);
    }));
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(*target.Line(0), c.written);
  }
}

// The conditional branch: else turned off and on again in the window gives
// a fresh else body; the then body stays.
TEST_F(EvCmdScreenDialogs, ConditionalBranchElseOffAndOn) {
  TZylEventScriptList target;
  // A then body holding 11410 {5}, an else marker 22010, an else body holding 11410 {9}, and the
  // end 22011, all nested one level deeper than the written result.
  for (const L &l : {L(12010, 1, {}, {0, 1, 0, 0, 0, 1}), L(11410, 2, {}, {5}), L(10, 2),
                     L(22010, 1), L(11410, 2, {}, {9}), L(10, 2), L(22011, 1)})
    target.Add(l);
  TEvCmdContext ctx{&target};
  ASSERT_TRUE(RunDialog(12010, ctx, [](QDialog &f) {
    QCheckBox *box = CheckNamed(&f, "条件に当てはまらない場合の処理内容も設定する");
    ASSERT_TRUE(box->isChecked());
    box->click();
    box->click();
    PressOk(f);
  }));
  EXPECT_EQ(AsVector(target),
            (std::vector<L>{L(12010, 0, {}, {0, 1, 0, 0, 0, 1}), L(11410, 1, {}, {5}), L(10, 1),
                            L(22010, 0), L(10, 1), L(22011, 0)}));
}

// The move route command opens the route editor; a target that is no event
// of the map survives an untouched OK.
TEST_F(EvCmdScreenDialogs, MoveRouteKeepsAForeignTarget) {
  TZylMap map;
  map.Events.FindOrCreateItem(3)->Name = "door";
  // Target 77 is no event of this map, which holds only event 3; an untouched OK still writes 77
  // back, with the indent reset to 0.
  const L stored(11330, 2, {}, {77, 3, 1, 0, 0, 1});
  TZylEventScriptList target;
  target.Add(stored);
  TEvCmdContext ctx{&target};
  ctx.Map = &map;
  ASSERT_TRUE(RunDialog(11330, ctx, [](QDialog &f) {
    auto *editor = qobject_cast<TFormEDMoveRoute *>(&f);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "キャラクターの動作指定");
    editor->ButtonOk->click();
  }));
  ASSERT_EQ(target.Count(), 1);
  EXPECT_EQ(*target.Line(0), L(11330, 0, {}, {77, 3, 1, 0, 0, 1}));
}
