/*
 * Checks the material selector dialogs offscreen against a temporary project and runtime package:
 * music, sound, picture, movie, monster and system selectors. Tests write small files to disk,
 * hand a selector a stored record, show it, and check what the list and preview display and the
 * record handed back, above all values kept while the user leaves them alone. A derived fixture
 * brings up the audio layer on SDL's disk driver so playing, fading and volume changes reach a
 * real mixer, with the shared current-music record reset around each test. PreviewFit checks the
 * preview rectangle maths on its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "project/CurrentMusic.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/audio/Sonvel.h"
#include "project/forms/SelBackdrop.h"
#include "project/forms/SelBattle.h"
#include "project/forms/SelChipSet.h"
#include "project/forms/SelGameOver.h"
#include "project/forms/SelMonster.h"
#include "project/forms/SelMovie.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelPanorama.h"
#include "project/forms/SelPicture.h"
#include "project/forms/SelSound.h"
#include "project/forms/SelSystem.h"
#include "project/forms/SelTitle.h"
#include "support/TestUtil.h"
#include "widgets/ZylBase.h"

namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits of v as two bytes, low byte first, as WAV headers and samples need.
void Put16(std::string &s, int v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
// Appends v as four bytes, low byte first.
void Put32(std::string &s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s += char((v >> (8 * i)) & 0xFF);
}

// A mono 16-bit wave of a 440 Hz tone.
std::string Wave(double seconds) {
  // At 22050 frames per second, 2.0 seconds is 44100 frames of one 16-bit sample each, so data
  // ends up 88200 bytes long.
  const int rate = 22050, frames = int(seconds * rate);
  std::string data;
  for (int i = 0; i < frames; ++i)
    Put16(data, int(12000 * std::sin(2 * 3.14159265 * 440 * i / rate)));
  std::string wav = "RIFF";
  // The RIFF size counts everything after this field: the 4-byte WAVE tag, the 24-byte fmt chunk
  // and the 8-byte data header make the 36, plus the samples.
  Put32(wav, uint32_t(36 + data.size()));
  wav += "WAVEfmt ";
  // A 16-byte fmt chunk: format 1 (PCM), one channel, the rate, a byte rate of rate x 2, a block
  // of 2 bytes and 16 bits per sample.
  Put32(wav, 16);
  Put16(wav, 1);
  Put16(wav, 1);
  Put32(wav, rate);
  Put32(wav, rate * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, uint32_t(data.size()));
  return wav + data;
}

// An 8-bit picture: index 0 (colour (0, 0, 200)) around a block of index 1
// (pure red) in the middle half.
TBitmap Picture(int32_t w, int32_t h) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  b.Palette[0] = {0, 0, 200, 0};
  b.Palette[1] = {255, 0, 0, 0};
  // For 320 x 160 the red block covers x 80 to 239 and y 40 to 119, so the picture's centre is
  // red.
  for (int32_t y = h / 4; y < h - h / 4; ++y)
    for (int32_t x = w / 4; x < w - w / 4; ++x)
      b.ScanLine(y)[x] = 1;
  return b;
}

// Each test gets a temporary project and runtime package, each with every material folder, and the
// runtime package is named through the registry key.
class MaterialSelectors : public ::testing::Test {
protected:
  void SetUp() override {
    SetConfigFolder(dir.Str() + "config");
    project = dir.Str() + "Game/";
    rtp = dir.Str() + "rtp/";
    for (const auto &f : MaterialFolders()) {
      fs::create_directories(project + f.Name);
      fs::create_directories(rtp + f.Name);
    }
    WriteRegistryString("RuntimePackagePath", rtp);
    SetProjectPath(project);
    // The current-music record is shared by every selector, so it is reset at both ends of each
    // test.
    ResetCurrentMusic();
  }
  void TearDown() override {
    SetProjectPath({});
    SetConfigFolder({});
    ResetCurrentMusic();
  }
  // Writes raw bytes; the content only matters where a test plays the file.
  void File(const std::string &root, const std::string &rel, const std::string &bytes) {
    std::ofstream(root + rel, std::ios::binary) << bytes;
  }
  void Image(const std::string &root, const std::string &rel, int32_t w, int32_t h) {
    SaveImageFile(Picture(w, h), root + rel);
  }
  // Item texts in list order, so whole lists can be compared at once.
  static QStringList Lines(const QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
      out << list->item(i)->text();
    return out;
  }

  TTempDir dir;
  std::string project, rtp;
};

} // namespace

TEST_F(MaterialSelectors, MusicListMarksTheRuntimePackageAndKeepsWhatItCannotFind) {
  // Town exists in both the project and the runtime package, Field only in the runtime package.
  File(project, "Music/Town.mid", "x");
  File(project, "Music/Battle.wav", "x");
  File(rtp, "Music/Field.mid", "x");
  File(rtp, "Music/Town.mid", "x");
  struct Case {
    const char *Stored;
    QString Current;
    const char *Returned;
  } cases[] = {
      {"Field", QStringLiteral("Field <RTP>"), "Field"},
      {"town", QStringLiteral("Town"), "town"},
      {"Lost", QStringLiteral("Lost") + TFormSelMaterialBase::MissingMark(), "Lost"},
      {"(OFF)", QStringLiteral("(OFF)"), "(OFF)"},
  };
  // A stored name matches a row ignoring case, so town selects Town, yet OK hands it back as
  // stored; a name with no file gets its own row carrying MissingMark.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Stored);
    TFormSelMusic form;
    TZylMusic music;
    music.Name = c.Stored;
    music.Volume = 130; // beyond the slider: kept while untouched
    form.SetMusic(music);
    form.show();
    ASSERT_NE(form.ListBox->currentItem(), nullptr);
    EXPECT_EQ(form.ListBox->currentItem()->text(), c.Current);
    // (OFF) heads the list in every case.
    EXPECT_EQ(Lines(form.ListBox).mid(0, 1), QStringList{"(OFF)"});
    EXPECT_TRUE(Lines(form.ListBox).contains("Field <RTP>"));
    // The project's Town hides the runtime package's Town.
    EXPECT_FALSE(Lines(form.ListBox).contains("Town <RTP>"));
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Music().Name, c.Returned);
    EXPECT_EQ(form.Music().Volume, 130);
  }

  // Picking an entry hands back its bare name; no entry selected is "(OFF)".
  TFormSelMusic form;
  TZylMusic music;
  music.Name = "Lost";
  form.SetMusic(music);
  form.show();
  form.ClickEntry(int(Lines(form.ListBox).indexOf("Field <RTP>")));
  EXPECT_EQ(form.Music().Name, "Field");
  form.ClickEntry(-1);
  EXPECT_EQ(form.Music().Name, "(OFF)");
}

TEST_F(MaterialSelectors, PictureSelectorsKeepNamesAndDrawOnlyWhatExists) {
  // Sky is a project picture and Cave one from the runtime package, both 320 x 160.
  Image(project, "Backdrop/Sky.png", 320, 160);
  Image(rtp, "Backdrop/Cave.png", 320, 160);
  const struct {
    const char *Stored;
    bool Drawn;
  } cases[] = {{"Sky", true}, {"cave", true}, {"Nowhere", false}, {"", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Stored);
    TFormSelBackdrop form;
    form.SetName(c.Stored);
    form.show();
    // Red in the middle when drawn, black background otherwise.
    const QRgb middle = form.Preview->Image().pixel(160, 80);
    EXPECT_EQ(qRed(middle) > 200, c.Drawn);
    form.ButtonOk->click();
    // Name() returns the stored text unchanged, case and empty name included.
    EXPECT_EQ(form.Name(), c.Stored);
  }
}

TEST_F(MaterialSelectors, EveryPictureSelectorOpensWithItsFolder) {
  // One file per selector folder, in shapes from wide to tall so the fitting is exercised.
  Image(project, "Panorama/Wide.png", 640, 120);
  Image(project, "Picture/Tall.png", 40, 480);
  Image(project, "Battle/Fire.png", 480, 480);
  Image(project, "ChipSet/World.png", 480, 256);
  Image(project, "Title/Logo.png", 320, 240);
  Image(project, "GameOver/End.png", 320, 240);
  Image(project, "System/Win.png", 160, 128);
  Image(project, "Monster/Slime.png", 64, 48);
  // Intro.avi is not a picture; for any selector that is not a TFormSelImageBase the preview check
  // below is skipped.
  File(project, "Movie/Intro.avi", "x");
  struct Case {
    std::function<std::unique_ptr<TFormSelMaterialBase>()> Make;
    const char *Name;
    QString Caption;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TFormSelPanorama>(); }, "Wide", "遠景グラフィック"},
      {[] { return std::make_unique<TFormSelPicture>(); }, "Tall", "ピクチャーグラフィック"},
      {[] { return std::make_unique<TFormSelBattle>(); }, "Fire", "戦闘アニメグラフィック"},
      {[] { return std::make_unique<TFormSelChipSet>(); }, "World", "チップセットグラフィック"},
      {[] { return std::make_unique<TFormSelTitle>(); }, "Logo", "タイトルグラフィック"},
      {[] { return std::make_unique<TFormSelGameOver>(); }, "End", "ゲームオーバーグラフィック"},
      {[] { return std::make_unique<TFormSelSystem>(); }, "Win", "システムグラフィック"},
      {[] { return std::make_unique<TFormSelMonster>(); }, "Slime", "敵キャラグラフィック"},
      {[] { return std::make_unique<TFormSelMovie>(); }, "Intro", "ムービーファイル"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    auto form = c.Make();
    form->SetName(c.Name);
    form->show();
    EXPECT_EQ(form->windowTitle(), c.Caption);
    // Each folder holds one file, so the list is that single name and row 0 is selected.
    EXPECT_EQ(Lines(form->ListBox), QStringList{c.Name});
    EXPECT_EQ(form->ListBox->currentRow(), 0);
    auto *image = dynamic_cast<TFormSelImageBase *>(form.get());
    if (image) {
      // The image's red block shows in the middle, whatever the scaling.
      const QImage &shown = image->Preview->Image();
      // Two points on the middle row, at 3/8 and 1/2 of the width, must together exceed 200 in
      // red, which holds whenever either lies in the red block.
      EXPECT_GT(qRed(shown.pixel(shown.width() / 4 + shown.width() / 8, shown.height() / 2)) +
                    qRed(shown.pixel(shown.width() / 2, shown.height() / 2)),
                200);
    }
    // reject() keeps the name that was set.
    form->reject();
    EXPECT_EQ(form->Name(), c.Name);
  }
}

// FitPreviewRect places a w x h picture in a 320 x 240 area: one that fits is centred at its own
// size, a larger one is scaled down to touch the area's edge, and a zero side gives an empty rect.
TEST(PreviewFit, ScalesDownKeepingProportionsAndNeverDividesByZero) {
  const struct {
    int32_t W, H;
    TRect Expected;
  } cases[] = {
      {640, 120, Bounds(0, 90, 320, 60)},
      {40, 480, Bounds(150, 0, 20, 240)},
      {100, 50, Bounds(110, 95, 100, 50)},
      {320, 240, Bounds(0, 0, 320, 240)},
      {0, 240, TRect{}},
      {320, 0, TRect{}},
      {1, 100000, Bounds(159, 0, 1, 240)},
      {2147483647, 1, Bounds(0, 119, 320, 1)},
  };
  // 640 x 120 halves to 320 x 60 at y = (240 - 60) / 2 = 90; 40 x 480 halves to 20 x 240 at x =
  // 150; 1 x 100000 would scale to width 0 and is kept at 1, x = 159; 2147483647 x 1 is expected
  // to keep height 1 at y = 119.
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
    EXPECT_EQ(FitPreviewRect(c.W, c.H, 320, 240), c.Expected);
  }
}

TEST_F(MaterialSelectors, MonsterHueIsKeptUntilTheUserChangesIt) {
  Image(project, "Monster/Slime.png", 64, 48);
  Image(project, "Monster/Bat.png", 64, 48);
  const struct {
    int Hue, Position;
  } cases[] = {{0, 18}, {350, 17}, {180, 0}, {355, 17}, {-90, 9}, {720, 18}};
  // The slider reverses the formula below: position = ((hue - 180) mod 360) / 10, truncated, so 0
  // gives 18, 350 and 355 give 17, 180 gives 0, -90 gives 9 and 720 gives 18, while Hue() still
  // returns the stored value.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Hue);
    TFormSelMonster form;
    form.SetName("Slime");
    form.SetHue(c.Hue);
    form.show();
    EXPECT_EQ(form.SliderHue->Position(), c.Position);
    EXPECT_EQ(form.Hue(), c.Hue);
    // Another image: hue 0 and the slider in the middle.
    form.ClickEntry(0);
    EXPECT_EQ(form.Name(), "Bat");
    EXPECT_EQ(form.Hue(), 0);
    EXPECT_EQ(form.SliderHue->Position(), 18);
  }
  // The slider: hue = (position × 10 + 180) mod 360, and the preview turns.
  TFormSelMonster form;
  form.SetName("Slime");
  form.show();
  // Before any turn the centre pixel lies in the monster's red block.
  const QRgb before = form.Preview->Image().pixel(160, 120);
  form.SliderHue->Slider()->setValue(30); // 120 degrees
  EXPECT_EQ(form.Hue(), 120);
  EXPECT_EQ(form.Name(), "Slime");
  const QRgb after = form.Preview->Image().pixel(160, 120);
  EXPECT_GT(qRed(before), 200);
  EXPECT_LT(qRed(after), 50);
  // Red turned by 120 degrees becomes green.
  EXPECT_GT(qGreen(after), 200);
}

TEST_F(MaterialSelectors, SystemSelectorKeepsChoicesItCannotShow) {
  TFormSelSystem form;
  // Wallpaper mode 7 matches neither radio button, so neither is checked, yet OK hands 7 back;
  // font 1 checks Mincho.
  form.SetWallpaperMode(7);
  form.SetFont(1);
  form.show();
  EXPECT_FALSE(form.RadioStretch->isChecked());
  EXPECT_FALSE(form.RadioTile->isChecked());
  EXPECT_TRUE(form.RadioMincho->isChecked());
  form.ButtonOk->click();
  EXPECT_EQ(form.WallpaperMode(), 7);
  EXPECT_EQ(form.Font(), 1);
  // Only a click replaces the kept value, here with tile's 1.
  form.RadioTile->click();
  EXPECT_EQ(form.WallpaperMode(), 1);
}

namespace {

// The editor's audio layer on SDL's disk driver, so music really plays.
class MusicSelector : public MaterialSelectors {
protected:
  void SetUp() override {
    MaterialSelectors::SetUp();
    // The variables are set before SonvelCreate so SDL opens its disk driver, which writes the
    // mixed output to out.raw in the temporary folder instead of a sound device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir.Str() + "out.raw").c_str(), 1);
    SonvelCreate();
    SonvelInitWave();
    // Without a device none of the play checks can run, so the test stops here.
    ASSERT_TRUE(Sonvel().HasDevice());
    // Two-second waves are long enough to still be playing when checked.
    File(project, "Music/Town.wav", Wave(2.0));
    File(project, "Music/Field.wav", Wave(2.0));
  }
  void TearDown() override {
    // The audio layer is released while the variables still name the disk driver; then the base
    // fixture clears paths and the current music.
    SonvelRelease();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    MaterialSelectors::TearDown();
  }
  // The selector's record: name and the defaults.
  static void Open(TFormSelMusic &form, const char *name) {
    TZylMusic m;
    m.Name = name;
    form.SetMusic(m);
    form.show();
  }
};

} // namespace

TEST_F(MusicSelector, VolumeReachesOnlyThePlayingMusic) {
  {
    TFormSelMusic form;
    Open(form, "Town");
    // Playing also makes Town the current music.
    form.ButtonPlay->click();
    EXPECT_TRUE(Sonvel().IsMusicPlaying());
    EXPECT_EQ(CurrentMusic().Name, "Town");
    // Slider value 5 is volume 50, applied to the playing music and the current-music record at
    // once.
    form.SliderVolume->Slider()->setValue(5);
    EXPECT_EQ(Sonvel().Music().Volume(), 50);
    EXPECT_EQ(CurrentMusic().Volume, 50);
    form.ButtonCancel->click();
  }
  // Closing did not stop it. A selector on the same music changes it live.
  EXPECT_TRUE(Sonvel().IsMusicPlaying());
  {
    TFormSelMusic form;
    TZylMusic town;
    town.Name = "Town";
    town.Volume = 50;
    form.SetMusic(town);
    form.show();
    // A selector opened on the music already playing counts it as playing, so its slider acts
    // live: 8 gives 80.
    EXPECT_TRUE(form.Playing());
    form.SliderVolume->Slider()->setValue(8);
    EXPECT_EQ(Sonvel().Music().Volume(), 80);
  }
  // Another music: its record changes, the playing one does not.
  {
    TFormSelMusic form;
    Open(form, "Field");
    EXPECT_FALSE(form.Playing());
    // On Field, which is not playing, volume slider 2 gives 20 and tempo slider 10 gives 150, in
    // the form's record only.
    form.SliderVolume->Slider()->setValue(2);
    form.SliderTempo->Slider()->setValue(10);
    EXPECT_EQ(form.Music().Volume, 20);
    EXPECT_EQ(form.Music().Tempo, 150);
    EXPECT_EQ(Sonvel().Music().Volume(), 80);
    EXPECT_EQ(CurrentMusic().Volume, 80);
    EXPECT_EQ(CurrentMusic().Name, "Town");
  }
}

TEST_F(MusicSelector, ShiftStopFadesAndKeepsTheCurrentMusic) {
  TFormSelMusic form;
  Open(form, "Town");
  form.Play();
  // Stop(true) starts a fade: the music still plays and stays current, so a later selector on Town
  // counts it as playing.
  form.Stop(true);
  EXPECT_EQ(CurrentMusic().Name, "Town");
  EXPECT_TRUE(Sonvel().IsMusicPlaying()); // still fading
  TFormSelMusic later;
  Open(later, "Town");
  EXPECT_TRUE(later.Playing());

  // A plain stop ends it and forgets it.
  later.Stop(false);
  EXPECT_FALSE(Sonvel().IsMusicPlaying());
  EXPECT_EQ(CurrentMusic().Name, "(OFF)");
  EXPECT_FALSE(later.Playing());
}

TEST_F(MusicSelector, PlaysOnlyFilesThatExistAndOffStops) {
  TFormSelMusic form;
  Open(form, "Town");
  form.Play();
  ASSERT_TRUE(Sonvel().IsMusicPlaying());
  // A name with no file: nothing plays, not even the bare name.
  TFormSelMusic missing;
  Open(missing, "Lost");
  // Playing a name with no file stops what was playing instead of leaving Town on.
  missing.Play();
  EXPECT_FALSE(Sonvel().IsMusicPlaying());
  form.Play();
  ASSERT_TRUE(Sonvel().IsMusicPlaying());
  // "(OFF)" plays as a stop; Enter in the list plays too.
  form.ClickEntry(0);
  QTest::keyClick(form.ListBox, Qt::Key_Return);
  EXPECT_FALSE(Sonvel().IsMusicPlaying());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(CurrentMusic().Name, "(OFF)");
}

TEST_F(MusicSelector, StandAlonePlayerHasOnlyClose) {
  // The second argument makes a stand-alone player: OK is hidden and Cancel is relabelled to
  // close.
  TFormSelMusic form(nullptr, true);
  form.show();
  EXPECT_FALSE(form.ButtonOk->isVisible());
  EXPECT_EQ(form.ButtonCancel->text(), QStringLiteral("閉じる(&C)"));
  // It starts from the current music.
  CurrentMusic().Name = "Field";
  TFormSelMusic again(nullptr, true);
  again.show();
  EXPECT_EQ(again.Music().Name, "Field");
}

TEST_F(MaterialSelectors, SoundSlidersChangeOnlyTheRecord) {
  File(project, "Sound/Bell.wav", Wave(0.2));
  TFormSelSound form;
  TZylSound sound;
  sound.Name = "Bell";
  sound.Tempo = 40; // out of range: kept until moved
  form.SetSound(sound);
  form.show();
  // The tempo slider rests at 0 for a value it cannot show.
  EXPECT_EQ(form.SliderTempo->Position(), 0);
  // Volume slider 3 stores 30 and balance slider 0 stores 0; tempo was never moved, so 40 survives
  // OK.
  form.SliderVolume->Slider()->setValue(3);
  form.SliderBalance->Slider()->setValue(0);
  form.ButtonOk->click();
  EXPECT_EQ(form.Sound().Name, "Bell");
  EXPECT_EQ(form.Sound().Volume, 30);
  EXPECT_EQ(form.Sound().Balance, 0);
  EXPECT_EQ(form.Sound().Tempo, 40);
}
