#pragma once
// The system page: vehicle graphics with walking previews, the title,
// game-over and system graphics, the starting party, the system music and
// sounds and the six screen transitions. It edits the single system record
// in place.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "data/database/ZD_System.h"
#include "editor/database/DataBaseBase.h"

class TDashBox;
class TPicturePane;
class TOrvaneSheet;

class TFormEDSystem : public TFormDataBaseBase {
  Q_OBJECT
public:
  static constexpr int kVehicles = 3;
  static constexpr int kPartySlots = 4;

  explicit TFormEDSystem(QWidget *parent = nullptr);
  ~TFormEDSystem() override;

  void RefreshPage() override;

  // The commands behind the buttons and boxes (tests call them too).
  void ChooseVehicle(int vehicle);
  void ChooseTitle();
  void ChooseGameOver();
  void ChooseSystem();
  void ChooseMusic(int slot);
  void ChooseSound(int slot);
  void ChooseParty(int slot, int index);
  int Tick() const { return tick_; }

  TPicturePane *VehiclePreview[kVehicles];
  QPushButton *ButtonVehicle[kVehicles];
  TPicturePane *TitlePreview;
  QPushButton *ButtonTitle;
  TPicturePane *GameOverPreview;
  QPushButton *ButtonGameOver;
  TPicturePane *SystemPreview;
  QPushButton *ButtonSystem;
  QLabel *LabelGraphic[3]; // title, game over, system
  QComboBox *ComboParty[kPartySlots];
  TDashBox *BoxMusic[TZylSystem::kMusicCount];
  TDashBox *BoxSound[TZylSystem::kSoundCount];
  QComboBox *ComboTransition[TZylSystem::kTransitionCount];
  QTimer *PreviewTimer;

private:
  TZylSystem &System() const;
  void BuildParty();
  void LoadVehicle(int vehicle);
  void DrawVehicles();
  void LoadPicture(int which);

  std::unique_ptr<TOrvaneSheet> vehicles_[kVehicles];
  int tick_ = 0;
};
