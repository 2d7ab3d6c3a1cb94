// The system page driven offscreen inside the database window: party,
// transitions, music, sounds and graphics. Each OK is checked in
// TAV_RT.zdb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_RecordList.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/DataBaseForm.h"
#include "editor/database/ED_Player.h"
#include "editor/database/ED_System.h"
#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelSound.h"
#include "project/forms/SelSystem.h"
#include "project/forms/SelTitle.h"
#include "support/TestProject.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

class SystemPage : public ::testing::Test {
protected:
  // Builds a fresh project under the temporary folder and loads it into the shared ZylDataBase. It
  // then gives the project four cleared actors named Hero1 to Hero4 and a party of actors 1, 2 and
  // 3, and saves, so every test opens the page on the same known file.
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
    // Every message box is answered Ok, so no box can stop an offscreen test waiting for input.
    SetMessageHook([](QMessageBox::Icon, const QString &, QMessageBox::StandardButtons) {
      return QMessageBox::Ok;
    });
    TFormDataBaseBase::ForgetListPositions();
    // Actor ids are one above their record index: Item(0) is id 1, named Hero1. The party {1, 2,
    // 3} therefore shows Hero1, Hero2 and Hero3.
    ChangeRecordCount(ZylDataBase().Player(), 4);
    for (int i = 0; i < 4; ++i) {
      ClearRecordAt(ZylDataBase().Player(), i);
      // char('1' + i) runs from '1' for i = 0 to '4' for i = 3.
      ZylDataBase().Player().Item(i)->Name = std::string("Hero") + char('1' + i);
    }
    SetParty({1, 2, 3});
    ZylDataBase().SaveToProject(project);
  }
  // Undoes the global settings SetUp made, so the hook, database and paths do not carry into the
  // next test.
  void TearDown() override {
    SetMessageHook({});
    ZylDataBase().Reset();
    SetProjectPath({});
    SetConfigFolder({});
  }

  // The size is written before the members. Each id is narrowed to uint16_t.
  static void SetParty(const std::vector<int> &ids) {
    TZylSystem &s = ZylDataBase().System();
    s.SetPartySize(static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
      s.SetPartyMember(static_cast<int>(i), static_cast<uint16_t>(ids[i]));
  }
  // Reads back exactly PartySize members, so a vector comparison checks both the length and the
  // order of the party.
  static std::vector<int> Party(const TZylSystem &s) {
    std::vector<int> ids;
    for (int i = 0; i < s.PartySize(); ++i)
      ids.push_back(s.PartyMember(i));
    return ids;
  }
  // The remembered tab is set before the window is built, so it opens on the system page.
  // EXPECT_NE is used rather than ASSERT_NE because gtest's ASSERT macros can only be used in
  // functions that return void.
  std::unique_ptr<TFormDataBase> Open() {
    TFormDataBase::SetRememberedTab(TFormDataBase::tabSystem);
    auto w = std::make_unique<TFormDataBase>(nullptr, nullptr);
    w->show();
    page = dynamic_cast<TFormEDSystem *>(w->Page());
    EXPECT_NE(page, nullptr);
    return w;
  }
  // Loads the file from disk into a separate database, so checks see what OK wrote rather than
  // what is still in memory.
  std::unique_ptr<TZylDataBase> Saved() {
    auto db = std::make_unique<TZylDataBase>();
    db->LoadFromFile(project + TZylDataBase::kFileName);
    return db;
  }
  // SaveCount is zeroed before writing, so two saves that differ only in that counter compare
  // equal. This changes the database passed in.
  static std::vector<uint8_t> BytesWithoutCount(TZylDataBase &db) {
    db.System().SaveCount = 0;
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  }
  // The answer is queued with a zero delay, so it runs once the modal dialog opened by the next
  // call spins its event loop. It must therefore be set up right before that call. A failing
  // ASSERT_NE only leaves the lambda.
  template <class T> void WhenModal(std::function<void(T &)> answer) {
    QTimer::singleShot(0, [answer] {
      auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      answer(*d);
    });
  }
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // signal is emitted by hand to reach the page's handler.
  void Choose(int slot, const QString &text) {
    QComboBox *c = page->ComboParty[slot];
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }

  TTempDir dir;
  std::string base, project;
  TFormEDSystem *page = nullptr;
};

} // namespace

// Fills the system data with values the page cannot show: actor 9 missing, actor 2 twice, a
// transition past its choices, and odd wallpaper, font, ship and music-name values. OK without
// edits must still write the file back byte for byte.
TEST_F(SystemPage, UntouchedOkOnBothPagesKeepsEveryByte) {
  TZylSystem &s = ZylDataBase().System();
  SetParty({1, 9, 2, 2}); // a missing actor and one held twice
  s.Transitions[2] = 30;  // beyond the choices
  s.WallpaperMode = 5;
  s.Font = 7;
  s.SmallShipIndex = 11;
  s.Music[1].Name = std::string("\x82\xA0\xFF", 3);
  ZylDataBase().SaveToProject(project);
  // The reference bytes come from the saved file, so they compare like with like against the file
  // OK writes.
  const std::vector<uint8_t> want = BytesWithoutCount(*Saved());
  auto w = Open();
  EXPECT_EQ(page->ComboParty[1]->currentIndex(), -1) << "a missing actor shows nothing";
  EXPECT_EQ(page->ComboTransition[2]->currentIndex(), -1);
  // Leaving the page and coming back must not count as an edit, so Apply stays disabled.
  w->SelectTab(TFormDataBase::tabPlayer);
  w->SelectTab(TFormDataBase::tabSystem);
  EXPECT_FALSE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  EXPECT_EQ(BytesWithoutCount(*Saved()), want);
}

TEST_F(SystemPage, PartySlotsFollowTheParty) {
  auto w = Open();
  // A party of three: slots 1 to 4 open, each listing the actors the others
  // do not hold.
  for (int k = 0; k < 4; ++k)
    EXPECT_TRUE(page->ComboParty[k]->isEnabled()) << k;
  EXPECT_EQ(page->ComboParty[1]->count(), 3); // (none), Hero2, Hero4
  EXPECT_EQ(page->ComboParty[1]->currentText(), QStringLiteral("Hero2"));
  EXPECT_EQ(page->ComboParty[3]->currentText(), QStringLiteral("(なし)"));
  // Filling the fourth slot, which is open after a party of three, makes the party four long.
  Choose(3, "Hero4");
  EXPECT_EQ(Party(ZylDataBase().System()), (std::vector<int>{1, 2, 3, 4}));
  // Clearing slot 1 drops that member and every member after it: {1, 2, 3, 4} becomes {1}.
  Choose(1, "(なし)");
  EXPECT_EQ(Party(ZylDataBase().System()), (std::vector<int>{1}));
  EXPECT_TRUE(page->ComboParty[1]->isEnabled());
  // Only the slot just past the last member stays open. The closed slot is painted with the button
  // colour.
  EXPECT_FALSE(page->ComboParty[2]->isEnabled());
  EXPECT_EQ(page->ComboParty[2]->palette().color(QPalette::Disabled, QPalette::Base),
            QApplication::palette().color(QPalette::Active, QPalette::Button));
  // Clearing slot 0 empties the party; slot 0 stays open and slot 1 closes.
  Choose(0, "(なし)");
  EXPECT_TRUE(page->ComboParty[0]->isEnabled());
  EXPECT_FALSE(page->ComboParty[1]->isEnabled());
  // Hero3 is id 3 and Hero1 is id 1, so OK saves {3, 1} in that order.
  Choose(0, "Hero3");
  Choose(1, "Hero1");
  EXPECT_TRUE(w->ButtonApply->isEnabled());
  w->ButtonOk->click();
  EXPECT_EQ(Party(Saved()->System()), (std::vector<int>{3, 1}));
}

// Opening the page must not drop actor 9, which is missing from the list. Only a choice by the
// user rewrites the party.
TEST_F(SystemPage, AMemberOutsideItsListGoesOnlyWhenTheUserChooses) {
  SetParty({1, 9, 3});
  auto w = Open();
  EXPECT_EQ(Party(ZylDataBase().System()), (std::vector<int>{1, 9, 3}));
  // The expected {1} shows the party is cut at slot 1, whose combo shows nothing for actor 9, so
  // the Hero4 chosen in slot 2 goes too.
  Choose(2, "Hero4");
  EXPECT_EQ(Party(ZylDataBase().System()), (std::vector<int>{1}));
}

TEST_F(SystemPage, TransitionsMusicSoundsAndGraphics) {
  auto w = Open();
  // Index 19 stored in transition slot 5 is checked in the saved file below.
  page->ComboTransition[5]->setCurrentIndex(19);
  emit page->ComboTransition[5]->activated(19);
  EXPECT_EQ(page->ComboTransition[0]->count(), 21);
  EXPECT_EQ(page->ComboTransition[1]->count(), 20);

  QString caption;
  // Each WhenModal is queued before its Choose call, because that call blocks inside the dialog's
  // modal loop until the answer closes it.
  WhenModal<TFormSelMusic>([&](TFormSelMusic &s) {
    caption = s.windowTitle();
    // Slider value 5 is saved as a Volume of 50, as checked below.
    s.SliderVolume->Slider()->setValue(5);
    s.ButtonOk->click();
  });
  page->ChooseMusic(1);
  EXPECT_EQ(caption, QStringLiteral("BGM - 戦闘"));
  WhenModal<TFormSelSound>([&](TFormSelSound &s) {
    caption = s.windowTitle();
    // At the slider's maximum the tempo only has to exceed 100. The value read after the dialog
    // must then survive the save unchanged.
    s.SliderTempo->Slider()->setValue(s.SliderTempo->Slider()->maximum());
    s.ButtonOk->click();
  });
  page->ChooseSound(11);
  EXPECT_EQ(caption, QStringLiteral("効果音 - アイテム使用"));
  WhenModal<TFormSelChar>([&](TFormSelChar &s) {
    caption = s.windowTitle();
    s.ButtonCancel->click();
  });
  page->ChooseVehicle(1);
  EXPECT_EQ(caption, QStringLiteral("乗り物グラフィック - 大型船"));
  // Tile and the Mincho radio button are expected back as WallpaperMode 1 and Font 1.
  WhenModal<TFormSelSystem>([](TFormSelSystem &s) {
    s.RadioTile->click();
    s.RadioMincho->click();
    s.ButtonOk->click();
  });
  page->ChooseSystem();
  // The tempo is read from memory before OK, so the saved file can be compared against it.
  const int tempo = ZylDataBase().System().Sounds[11].Tempo;
  EXPECT_GT(tempo, 100);
  w->ButtonOk->click();
  const auto saved = Saved();
  const TZylSystem &s = saved->System();
  EXPECT_EQ(s.Transitions[5], 19);
  EXPECT_EQ(s.Music[1].Volume, 50);
  EXPECT_EQ(s.Sounds[11].Tempo, tempo);
  EXPECT_EQ(s.WallpaperMode, 1);
  EXPECT_EQ(s.Font, 1);
}

TEST_F(SystemPage, PreviewsShowTheTitleAtHalfSizeAndTheVehicleFrame) {
  // Index k is colour (k, 255 - k, k / 2).
  auto sheet = [](int w, int h) {
    TBitmap b;
    b.Assign(TPixelFormat::pf8bit, w, h);
    for (int i = 0; i < 256; ++i)
      b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    return b;
  };
  // A tolerance below 9 per channel allows for blending when the image is scaled, while indices 40
  // and 200 stay far apart.
  auto near = [](QColor a, int index) {
    return std::abs(a.red() - index) < 9 && std::abs(a.green() - (255 - index)) < 9 &&
           std::abs(a.blue() - index / 2) < 9;
  };
  TBitmap title = sheet(320, 240);
  // Left half index 40, right half 200. After halving to 160x120 the border falls at x = 80, so x
  // = 78 and x = 82 sit on either side of it.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      title.ScanLine(y)[x] = uint8_t(x < 160 ? 40 : 200);
  SaveImageFile(title, project + "Title/Split.png");
  // Block 2 of a character set: frame (direction d, pattern p) is 10 + 3d + p.
  TBitmap chars = sheet(288, 256);
  for (int d = 0; d < 4; ++d)
    for (int p = 0; p < 3; ++p)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x)
          chars.ScanLine(d * 32 + y)[144 + p * 24 + x] = uint8_t(10 + 3 * d + p);
  SaveImageFile(chars, project + "CharSet/Ships.png");
  // Index 2 selects the block filled above.
  ZylDataBase().System().AirshipName = "Ships";
  ZylDataBase().System().AirshipIndex = 2;

  auto w = Open();
  // Stopping the timer keeps the preview on its first frame.
  page->PreviewTimer->stop();
  // Tick 0: pattern 1 facing left, doubled at (8, 0).
  EXPECT_TRUE(near(page->VehiclePreview[2]->Image().pixelColor(8 + 24, 32), 10 + 9 + 1));
  WhenModal<TFormSelTitle>([](TFormSelTitle &s) {
    // Clicks the row of the first entry whose text starts with "Split".
    s.ClickEntry(s.ListBox->row(s.ListBox->findItems("Split", Qt::MatchStartsWith).value(0)));
    s.ButtonOk->click();
  });
  page->ChooseTitle();
  const QImage &img = page->TitlePreview->Image();
  // The 320x240 title is shown at half size.
  EXPECT_EQ(img.size(), QSize(160, 120));
  EXPECT_TRUE(near(img.pixelColor(78, 60), 40));
  EXPECT_TRUE(near(img.pixelColor(82, 60), 200));
  EXPECT_EQ(page->LabelGraphic[0]->text(), QStringLiteral("Split"));
  w->ButtonOk->click();
  EXPECT_EQ(Saved()->System().TitleGraphic, "Split");
}
