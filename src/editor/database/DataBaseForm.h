#pragma once
// The database window: thirteen tabs, one live page at a time, OK, Apply,
// Cancel. Pages edit the tables in memory; OK and Apply save them, Cancel
// puts back the tables as they were when the window opened or at the last
// Apply.
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <cstdint>
#include <vector>

#include "widgets/ZylBase.h"

class TFormDataBaseBase;
class TZylMapTree;
class TZylMap;

class TFormDataBase : public TFormZylBase {
  Q_OBJECT
public:
  static constexpr int kTabCount = 13;
  enum TTab {
    tabPlayer,
    tabSkill,
    tabItem,
    tabMonster,
    tabMonGroup,
    tabAttrib,
    tabStatus,
    tabAnimation,
    tabGround,
    tabChipSet,
    tabVocabulary,
    tabSystem,
    tabCommonEvent,
  };

  // tree and map are the map editor's (either may be null).
  TFormDataBase(TZylMapTree *tree, TZylMap *map, QWidget *parent = nullptr);
  ~TFormDataBase() override;

  // The page of the selected tab; null for a tab whose page does not exist.
  TFormDataBaseBase *Page() const { return page_; }
  // Selects a tab and builds its page.
  void SelectTab(int tab);
  int SelectedTab() const { return TabControl->currentIndex(); }

  // The tab shown when the window opens next (kept for the run).
  static int RememberedTab();
  static void SetRememberedTab(int tab);
  // The help page of a tab.
  static QString HelpPage(int tab);

  void Apply();
  void Ok();
  // The music selector as a player; what it returns is not used.
  void PlayMusic();

  QTabBar *TabControl;
  QWidget *Foundation;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonApply;
  QPushButton *ButtonHelp;
  QToolButton *MenuButtonMusic;

  void reject() override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void BuildPage();
  void ReleasePage();
  void TakeImage();
  // Saves the database; on failure says why and returns false.
  bool Save();

  TZylMapTree *tree_;
  TZylMap *map_;
  TFormDataBaseBase *page_ = nullptr;
  bool shown_ = false;
  // The tables as saved last (or as at opening).
  std::vector<uint8_t> image_;
};
