#pragma once
// The generated runtime package: every picture, piece of music and sound
// effect, drawn or composed here. The names are what the template database
// refers to.
#include <string>

#include "Canvas.h"

namespace rtp {

// Material names (file names without extension).
inline constexpr const char *kFieldChipSet = "Field";
inline constexpr const char *kTownChipSet = "Town";
inline constexpr const char *kHeroSheet = "Heroes";
inline constexpr const char *kPeopleSheet = "People";
inline constexpr const char *kVehicleSheet = "Vehicles";
inline constexpr const char *kFaceSheet = "Faces";
inline constexpr const char *kSystemGraphic = "System";
inline constexpr const char *kTitleGraphic = "Title";
inline constexpr const char *kGameOverGraphic = "GameOver";
inline constexpr const char *kBackdropField = "Grassland";
inline constexpr const char *kBackdropCave = "Cave";
inline constexpr const char *kBattleSheet = "Strike";
inline constexpr const char *kPanorama = "Sky";
inline constexpr const char *kPicture = "Scroll";
inline constexpr const char *kMonsterSlime = "Slime";
inline constexpr const char *kMonsterBat = "Bat";
inline constexpr const char *kMonsterGoblin = "Goblin";
inline constexpr const char *kMonsterWolf = "Wolf";
inline constexpr const char *kMusicTitle = "Title";
inline constexpr const char *kMusicField = "Field";
inline constexpr const char *kMusicTown = "Town";
inline constexpr const char *kMusicBattle = "Battle";
inline constexpr const char *kMusicVictory = "Victory";
inline constexpr const char *kSoundCursor = "Cursor";
inline constexpr const char *kSoundDecision = "Decision";
inline constexpr const char *kSoundCancel = "Cancel";
inline constexpr const char *kSoundBuzzer = "Buzzer";
inline constexpr const char *kSoundAttack = "Attack";
inline constexpr const char *kSoundDamage = "Damage";

// Positions of the vehicles on the vehicle sheet.
inline constexpr int kSmallShipIndex = 0;
inline constexpr int kLargeShipIndex = 1;
inline constexpr int kAirshipIndex = 2;

// Tilesets (480 × 256).
TCanvas DrawFieldChipSet();
TCanvas DrawTownChipSet();
// Character sheets (288 × 256) and the face sheet (192 × 192).
TCanvas DrawHeroSheet();
TCanvas DrawPeopleSheet();
TCanvas DrawVehicleSheet();
TCanvas DrawFaceSheet();
// The other pictures.
TCanvas DrawSystemGraphic(); // 160 × 80
TCanvas DrawTitle();         // 320 × 240
TCanvas DrawGameOver();      // 320 × 240
TCanvas DrawBackdropField(); // 320 × 160
TCanvas DrawBackdropCave();  // 320 × 160
TCanvas DrawBattleSheet();   // 480 × 192, 96 × 96 cells
TCanvas DrawPanorama();      // 320 × 240
TCanvas DrawPicture();       // 160 × 120
TCanvas DrawMonster(const std::string &name);

// Sound: standard MIDI files and 16-bit mono WAV files.
std::vector<uint8_t> ComposeMusic(const std::string &name);
std::vector<uint8_t> MakeSound(const std::string &name);

// Writes the whole package below folder (with its trailing '/'): the
// fourteen material folders and every file.
void WriteRuntimePackage(const std::string &folder);

} // namespace rtp
