// The battle animation page driven offscreen inside the database window:
// edits reach TAV_RT.zdb after OK even when they are the first since the
// animation was read, stored values no control shows survive, and the
// drawing area places, drags and pastes cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/ED_Animation.h"
#include "editor/database/ED_Animation2.h"
#include "editor/database/ED_Animation3.h"
#include "editor/database/ED_Animation5.h"
#include "editor/database/ED_Animation6.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

class AnimationEditor : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    base = dir.Str() + "projects/";
    fs::create_directories(base);
    SetProjectBasePath(base);
    ASSERT_EQ(MakeTestProject("Game", "Quest"), "");
    project = base + "Game/";
    SetProjectPath(project);
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
    SetMessageHook([this](QMessageBox::Icon, const QString &text, QMessageBox::StandardButtons) {
      messages.push_back(text);
      return QMessageBox::Ok;
    });
    TFormDataBaseBase::ForgetListPositions();
  }
  void TearDown() override {
    SetMessageHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  // Saves the database as the file then holds it and reads it back, so the
  // animations are unchanged copies of what the file holds.
  void SaveAndReload() {
    ZylDataBase().SaveToProject(project);
    ZylDataBase().Reset();
    ZylDataBase().LoadFromProject(project);
  }
  std::unique_ptr<TFormDataBase> Open() {
    TFormDataBase::SetRememberedTab(TFormDataBase::tabAnimation);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    return w;
  }
  static TFormEDAnimation *Page(TFormDataBase &w) {
    auto *page = dynamic_cast<TFormEDAnimation *>(w.Page());
    EXPECT_NE(page, nullptr);
    return page;
  }
  std::unique_ptr<TZylDataBase> Saved() {
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    EXPECT_FALSE(db->LastReadDamaged());
    return db;
  }
  template <class T> void WhenModal(std::function<void(T &)> answer) {
    QTimer::singleShot(0, [answer] {
      auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
  }
  // A cleared record to set up (20 empty frames), marked changed.
  static TZylAnimationItem &Fresh(int id = 1) {
    TZylAnimationItem *a = ZylDataBase().Animation().FindOrCreateItem(id);
    a->Clear();
    a->MarkChanged();
    return *a;
  }
  static TZylAnimationItem &Anim(int id = 1) {
    return *ZylDataBase().Animation().FindOrCreateItem(id);
  }

  TTempDir dir;
  std::string base, project;
  std::vector<QString> messages;
};

std::vector<int32_t> XsOfCellOne(const TZylAnimationItem &a, int frames) {
  std::vector<int32_t> xs;
  for (int f = 0; f < frames; ++f) {
    const TZylAnimationPatternItem *frame = a.Frames.Item(f);
    xs.push_back(frame->Cells.Count() && frame->Cells.Item(0)->InUse ? frame->Cells.Item(0)->X
                                                                     : -1);
  }
  return xs;
}

} // namespace

TEST_F(AnimationEditor, FirstEditsAfterReadingAndAfterApplyReachTheFile) {
  Fresh();
  Anim().Frames.Item(0)->TakeCellSlot()->X = 0;
  Anim().Frames.Item(4)->TakeCellSlot()->X = 40;
  SaveAndReload();
  ASSERT_FALSE(Anim().IsChanged());

  // Interpolation is the first edit of a freshly read animation.
  TFormEDAnimationComplement::Remembered() = {};
  auto w = Open();
  auto *page = Page(*w);
  WhenModal<TFormEDAnimationComplement>([](TFormEDAnimationComplement &d) {
    d.DialTo->setValue(5);
    d.DialCellTo->setValue(1);
    d.ButtonOk->click();
  });
  page->Button3->click();
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  ASSERT_FALSE(w->isVisible());
  EXPECT_EQ(XsOfCellOne(*Saved()->Animation().FindItem(1), 6),
            (std::vector<int32_t>{0, 10, 20, 30, 40, -1}));
  EXPECT_EQ(TFormEDAnimationComplement::Remembered().LastFrame, 5);

  // After Apply the record is an unchanged copy again: a batch setting
  // that follows must still be written.
  w = Open();
  page = Page(*w);
  page->OverEdit1->selectAll();
  page->OverEdit1->del();
  page->OverEdit1->insert(QStringLiteral("S"));
  w->ButtonApply->click();
  ASSERT_FALSE(Anim().IsChanged());
  TFormEDAnimationManyCell::Remembered() = {};
  WhenModal<TFormEDAnimationManyCell>([](TFormEDAnimationManyCell &d) {
    d.FrameList->item(2)->setCheckState(Qt::Checked);
    d.CheckCell[0]->setChecked(true);
    d.CheckZoom->setChecked(true);
    d.DialZoom->setValue(250);
    d.ButtonOk->click();
  });
  page->Button4->click();
  w->ButtonOk->click();
  const auto saved = Saved();
  const TZylAnimationItem *a = saved->Animation().FindItem(1);
  EXPECT_EQ(a->Frames.Item(2)->Cells.Item(0)->Zoom, 250);
  EXPECT_EQ(a->Frames.Item(1)->Cells.Item(0)->Zoom, 100);
}

TEST_F(AnimationEditor, UntouchedOkKeepsValuesNoControlShows) {
  TZylAnimationItem &a = Fresh();
  while (a.FrameCount() < 130) // more than the count dialog offers
    a.Frames.AddItem();
  // A frame from another program: more cells than the glyphs, a zoom no
  // image could hold, a pattern the graphic lacks.
  for (int k = 0; k < 10; ++k) {
    TZylAnimationCellItem *cell = a.Frames.Item(0)->Cells.AddItem();
    cell->X = k * 3;
    cell->Zoom = k == 0 ? 2000000000 : 100;
    cell->Pattern = 999;
  }
  a.Scope = 7;
  a.VerticalBase = 9;
  TZylAnimationTimingItem *t = a.Timings.AddItem();
  t->Frame = 300;
  t->FlashScope = 2;
  t->FlashRed = 99;
  ZylDataBase().System().EditorGrid = 1;
  SaveAndReload();
  auto bytesOf = [](TZylDataBase &db) {
    db.System().SaveCount = 0;
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  };
  const std::vector<uint8_t> before = bytesOf(*Saved());

  auto w = Open();
  auto *page = Page(*w);
  EXPECT_FALSE(page->AreaImage().isNull());
  EXPECT_EQ(page->ComboBox2->currentIndex(), -1);
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(2), QStringLiteral("画面(R99,G31,B31,V31)"));
  // Dialogs opened and confirmed without a change change nothing.
  WhenModal<TFormEDAnimationFrameMax>([](TFormEDAnimationFrameMax &d) { d.ButtonOk->click(); });
  emit page->DashBox2->clicked();
  WhenModal<TFormEDAnimationTiming>([](TFormEDAnimationTiming &d) { d.ButtonOk->click(); });
  page->TimingEdit(0);
  w->ButtonOk->click();
  EXPECT_EQ(bytesOf(*Saved()), before);
}

TEST_F(AnimationEditor, FrameCountAndFrameListCommands) {
  TZylAnimationItem &a = Fresh();
  for (int f = 0; f < a.FrameCount(); ++f)
    a.Frames.Item(f)->TakeCellSlot()->X = f + 1;
  a.Timings.AddItem()->Frame = 3;
  auto w = Open();
  auto *page = Page(*w);
  ASSERT_EQ(page->ListBox1->count(), 20);
  EXPECT_EQ(page->ListBox1->item(2)->text(), QStringLiteral(" < 03 >"));

  page->SelectFrame(2);
  page->PrepareFrameMenu();
  ASSERT_TRUE(page->Menu_FrameInsert->isEnabled());
  page->Menu_FrameInsert->trigger();
  EXPECT_EQ(page->ListBox1->count(), 21);
  EXPECT_EQ(XsOfCellOne(a, 5), (std::vector<int32_t>{1, 2, 3, 3, 4}));
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(0), QStringLiteral(" < 04 >"));

  // The count dialog goes to 127; inserting stops at 99 frames.
  WhenModal<TFormEDAnimationFrameMax>([](TFormEDAnimationFrameMax &d) {
    d.DialEdit1->setValue(500);
    d.ButtonOk->click();
  });
  page->ChangeFrameCount();
  EXPECT_EQ(a.FrameCount(), TZylAnimationItem::kMaxFrames);
  EXPECT_EQ(page->ListBox1->count(), TZylAnimationItem::kMaxFrames);
  page->PrepareFrameMenu();
  EXPECT_FALSE(page->Menu_FrameInsert->isEnabled());

  // "B" and "N" in the list step through the frames.
  page->SelectFrame(5);
  QTest::keyClick(page->ListBox1, Qt::Key_N);
  EXPECT_EQ(page->SelectedFrame(), 6);
  QTest::keyClick(page->ListBox1, Qt::Key_B);
  QTest::keyClick(page->ListBox1, Qt::Key_B);
  EXPECT_EQ(page->SelectedFrame(), 4);

  // A damaged frame block on the clipboard changes nothing.
  std::vector<uint8_t> block = MakeRecordBlock({0x01, 0x05, 0x01}, 1);
  block[0] = 0x40; // states more bytes than follow
  ZylClipboard().SetData(cfAnimFrame, block);
  page->FramePaste();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(a.Frames.Item(4)->Cells.Item(0)->X, 4);
  // A good one replaces the frame's cells.
  page->SelectFrame(0);
  page->FrameCopy();
  page->SelectFrame(4);
  page->FramePaste();
  EXPECT_EQ(a.Frames.Item(4)->Cells.Item(0)->X, 1);
}

TEST_F(AnimationEditor, CellsArePlacedDraggedAndPasted) {
  ZylDataBase().System().EditorGrid = 1;
  Fresh();
  auto w = Open();
  auto *page = Page(*w);
  page->SelectPattern(4);
  TZylAnimationPatternItem &frame = *Anim().Frames.Item(0);
  const QPoint base = page->BasePoint();

  // A press on empty space makes a cell of the selected pattern there;
  // dragging snaps it to the grid and stops at the edge.
  QTest::mousePress(page->AnimationArea, Qt::LeftButton, {}, base + QPoint(0, 0));
  ASSERT_EQ(frame.Cells.Count(), 1);
  EXPECT_EQ(frame.Cells.Item(0)->Pattern, 4);
  QTest::mouseMove(page->AnimationArea, base + QPoint(5, 4));
  EXPECT_EQ(frame.Cells.Item(0)->X, 8);
  EXPECT_EQ(frame.Cells.Item(0)->Y, 0);
  QTest::mouseRelease(page->AnimationArea, Qt::LeftButton, {}, base + QPoint(5, 4));

  // The right button during a drag puts the cell back.
  QTest::mousePress(page->AnimationArea, Qt::LeftButton, {}, base + QPoint(8, 0));
  QTest::mouseMove(page->AnimationArea, base + QPoint(40, 16));
  EXPECT_EQ(frame.Cells.Item(0)->X, 40);
  QTest::mousePress(page->AnimationArea, Qt::RightButton, {}, base + QPoint(40, 16));
  EXPECT_EQ(frame.Cells.Item(0)->X, 8);
  EXPECT_EQ(frame.Cells.Item(0)->Y, 0);
  QTest::mouseRelease(page->AnimationArea, Qt::RightButton, {}, base + QPoint(40, 16));

  // Keys move by the grid step; pasting twice at one point steps aside.
  page->AnimationArea->setFocus();
  QTest::keyClick(page->AnimationArea, Qt::Key_Right);
  EXPECT_EQ(frame.Cells.Item(0)->X, 16);
  page->CellCopy();
  page->SetPastePoint(QPoint(-40, -40));
  page->CellPaste();
  page->SetPastePoint(QPoint(-40, -40));
  page->CellPaste();
  ASSERT_EQ(frame.Cells.Count(), 3);
  EXPECT_EQ(frame.Cells.Item(2)->X, -32);
  EXPECT_EQ(frame.Cells.Item(2)->Y, -32);
  EXPECT_EQ(page->SelectedCell(), 2);
  // Deleting the top cell selects the one below.
  QTest::keyClick(page->AnimationArea, Qt::Key_Delete);
  EXPECT_EQ(frame.Cells.Count(), 2);
  EXPECT_EQ(page->SelectedCell(), 1);
  w->ButtonOk->click();
  const auto db = Saved();
  const TZylAnimationPatternItem *saved = db->Animation().FindItem(1)->Frames.Item(0);
  ASSERT_EQ(saved->Cells.Count(), 2);
  EXPECT_EQ(saved->Cells.Item(0)->X, 16);
}

TEST_F(AnimationEditor, TimingsAreAddedSortedAndShown) {
  Fresh();
  auto w = Open();
  auto *page = Page(*w);
  ASSERT_EQ(page->ListView1->topLevelItemCount(), 1); // the row for adding
  TFormEDAnimationTiming::RememberedFrame() = 1;
  for (int frame : {9, 3}) {
    WhenModal<TFormEDAnimationTiming>([frame](TFormEDAnimationTiming &d) {
      d.DialFrame->setValue(frame);
      d.RadioScope[1]->click();
      d.DialFlash[3]->setValue(10);
      d.ButtonOk->click();
    });
    page->TimingEdit(page->ListView1->topLevelItemCount() - 1);
  }
  ASSERT_EQ(page->ListView1->topLevelItemCount(), 3);
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(0), QStringLiteral(" < 03 >"));
  EXPECT_EQ(page->ListView1->topLevelItem(0)->text(2), QStringLiteral("対象(R31,G31,B31,V10)"));
  EXPECT_EQ(page->ListView1->currentIndex().row(), 0);
  EXPECT_EQ(TFormEDAnimationTiming::RememberedFrame(), 3);
  page->TimingDelete(0);
  w->ButtonOk->click();
  const auto db = Saved();
  const TZylAnimationItem *a = db->Animation().FindItem(1);
  ASSERT_EQ(a->Timings.Count(), 1);
  EXPECT_EQ(a->Timings.Item(0)->Frame, 9);
  EXPECT_EQ(a->Timings.Item(0)->FlashStrength, 10);
}
