// Writes the runtime package: the fourteen material folders and what the
// template database names in them.
#include "Materials.h"
#include "core/AtomicFile.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace rtp {

// Builds the whole runtime package on disk. It first makes sure the root folder and each folder
// that MaterialFolders lists exist. It then draws every picture and saves it as a PNG in its
// material folder. Finally it composes each music track and sound effect and writes the bytes with
// WriteFileAtomic. The folders come first because every file path below is built inside one of
// them.
void WriteRuntimePackage(const std::string &folder) {
  // folder must already end in '/', because every path below is plain concatenation such as folder
  // + "Music/". A folder that neither exists nor can be created stops the whole run with
  // EFileError.
  if (!FolderExists(folder) && !CreateFolder(folder))
    throw EFileError("cannot create " + folder);
  for (const TMaterialFolder &f : MaterialFolders())
    if (!FolderExists(folder + f.Name) && !CreateFolder(folder + f.Name))
      throw EFileError("cannot create " + folder + f.Name);
  // Each canvas is saved as soon as it is drawn. For example, ("CharSet", "Heroes") writes folder
  // + "CharSet/Heroes.png".
  auto png = [&](const char *sub, const std::string &name, const TCanvas &c) {
    c.SavePng(folder + sub + "/" + name + ".png");
  };
  png("ChipSet", kFieldChipSet, DrawFieldChipSet());
  png("ChipSet", kTownChipSet, DrawTownChipSet());
  png("CharSet", kHeroSheet, DrawHeroSheet());
  png("CharSet", kPeopleSheet, DrawPeopleSheet());
  png("CharSet", kVehicleSheet, DrawVehicleSheet());
  png("FaceSet", kFaceSheet, DrawFaceSheet());
  png("System", kSystemGraphic, DrawSystemGraphic());
  png("Title", kTitleGraphic, DrawTitle());
  png("GameOver", kGameOverGraphic, DrawGameOver());
  png("Backdrop", kBackdropField, DrawBackdropField());
  png("Backdrop", kBackdropCave, DrawBackdropCave());
  png("Battle", kBattleSheet, DrawBattleSheet());
  png("Panorama", kPanorama, DrawPanorama());
  png("Picture", kPicture, DrawPicture());
  for (const char *m : {kMonsterSlime, kMonsterBat, kMonsterGoblin, kMonsterWolf})
    png("Monster", m, DrawMonster(m));
  for (const char *m : {kMusicTitle, kMusicField, kMusicTown, kMusicBattle, kMusicVictory})
    {
      // Music goes to .mid and sounds to .wav, each written from the byte vector that ComposeMusic
      // or MakeSound returns.
      const auto bytes = ComposeMusic(m);
      WriteFileAtomic(folder + "Music/" + m + ".mid", bytes.data(), bytes.size());
    }
  for (const char *s : {kSoundCursor, kSoundDecision, kSoundCancel, kSoundBuzzer, kSoundAttack,
                        kSoundDamage})
    {
      const auto bytes = MakeSound(s);
      WriteFileAtomic(folder + "Sound/" + s + ".wav", bytes.data(), bytes.size());
    }
}

} // namespace rtp
