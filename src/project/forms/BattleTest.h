#pragma once
// The battle test: its party dialog (ED_MonGroup2) and the run itself.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <array>
#include <cstdint>

#include "project/BattleTestParty.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

#include "project/TestPlay.h"

class TZylDataBase;

// The entry point for the troop page: shows the party dialog for a battle
// against troopID. True when the party in db was stored (OK, or a started
// test), so the caller knows the database changed even after Cancel.
bool ShowBattleTestDialog(QWidget *owner, TZylDataBase &db, int32_t troopID);

// Runs one battle against the troop with the database in memory. The
// project's TAV_RT.zdb is the same afterwards (or absent again), whatever
// fails on the way; the audio layer is back.
void RunBattleTest(QWidget *owner, const TZylDataBase &db, int32_t troopID, const QString &caption);

// What to tell the user when a restore failed: where the kept database is.
QString BattleTestRestoreFailedText(const std::string &projectPath);
// Tells the user what opening the project did with the database of an
// interrupted battle test.
void ReportBattleTestRecovery(TBattleTestRestore result, const std::string &projectPath,
                              QWidget *owner);

class TFormEDMonGroupBattleTest : public TFormZylBase {
  Q_OBJECT
public:
  TFormEDMonGroupBattleTest(TZylDataBase &db, int32_t troopID, QWidget *owner);

  TBattleTestParty &Party() { return party_; }
  // Whether OK or the start button stored the party.
  bool Stored() const { return stored_; }
  int CurrentMember() const { return tabs_->currentIndex(); }

  QComboBox *ComboBoxSize;
  QTabBar *tabs_;
  QComboBox *ComboBoxPlayer;
  TDialEdit *EditLevel;
  QPushButton *ButtonReset;
  std::array<QLabel *, TBattleTestParty::kEquipSlots> LabelEquip;
  std::array<QComboBox *, TBattleTestParty::kEquipSlots> ComboBoxEquip;
  std::array<QLabel *, 6> LabelStatus;
  QPushButton *ButtonStart, *ButtonOk, *ButtonCancel, *ButtonHelp;

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void StoreParty();
  void ShowSize();
  void ShowMember();
  void ShowStatus();
  void SizeChosen(int index);
  void ActorChosen(int index);
  void EquipChosen(int equipSlot, int index);

  TZylDataBase &db_;
  int32_t troopID_;
  TBattleTestParty party_;
  bool stored_ = false;
  bool loading_ = false;
};
