#pragma once
// The move route editor: a route composed from command buttons. Page mode
// edits an event page's own route; command mode edits a move command and
// also chooses the character that moves. Callers use the two entry points
// below; the window's fields are public for them and for tests.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <string>

#include "data/MoveRouteEdit.h"
#include "widgets/ZylBase.h"

class QAction;
class QMenu;
class TButtonList;
class TCatalog;
class TZylEventPageItem;
class TZylEventScriptLine;
class TZylMap;

class TFormEDMoveRoute : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDMoveRoute(QWidget *parent = nullptr);

  // Fields set by the caller before showing and read after OK.
  bool PageMode = false;
  int32_t Target = 0; // command mode: 0 for a new command
  int32_t Frequency = 8;
  std::string DefaultGraphicName;
  int32_t DefaultGraphicIndex = 0;
  // Command mode: the map whose events are targets, and the edited event
  // under its edited name.
  const TZylMap *Map = nullptr;
  int32_t EventID = 0;
  std::string EventName;
  // The switch table the switch selector shows (null: the switch buttons
  // stay disabled).
  TCatalog *Switches = nullptr;

  // Parameter selectors: each gets the preset, returns false on Cancel.
  // An unset selector leaves its button disabled. The graphic is chosen
  // with the character selector unless a caller replaces it.
  std::function<bool(std::string &name, int32_t &index)> PickGraphic;
  std::function<bool(TZylMoveRouteItem &sound)> PickSound;

  TMoveRouteEdit &Edit() { return edit_; }
  const TMoveRouteEdit &Edit() const { return edit_; }
  bool DataBaseChanged() const { return dbChanged_; }

  QComboBox *ComboBox1;
  std::array<QRadioButton *, 8> RadioButtons{};
  QListWidget *ListBox1;
  TButtonList *ButtonList1;
  QPushButton *ButtonDelete;
  QPushButton *ButtonDeleteAll;
  QCheckBox *CheckBox1;
  QCheckBox *CheckBox2;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
  QPushButton *ButtonHelp;
  QMenu *PopupMenu1;
  QAction *Menu_DataCut;
  QAction *Menu_DataCopy;
  QAction *Menu_DataPaste;
  QAction *Menu_DataDelete;

  // The user's operations, also reached by buttons, keys and the menu.
  void ClickCommand(int button);
  void DeleteCommand();
  void DeleteAllCommands();
  void CutCommand();
  void CopyCommand();
  void PasteCommand();
  void UpdateMenu();

protected:
  void showEvent(QShowEvent *event) override;
  void accept() override;

private:
  void FillList();
  void RefreshControls();
  void SetCursorLine(int line);

  TMoveRouteEdit edit_;
  bool dbChanged_ = false;
  bool shown_ = false;
  bool refreshing_ = false;
};

// Edits a page's route and frequency. True on OK; dbChanged reports a
// switch table changed by the selector, after OK and after Cancel alike.
bool EditPageMoveRoute(TZylEventPageItem &page, TCatalog *switches, bool &dbChanged,
                       QWidget *parent);

struct TMoveRouteCommandContext {
  QString Caption;
  const TZylMap *Map = nullptr;
  int32_t EventID = 0;
  std::string EventName;
  TCatalog *Switches = nullptr;
};
// Edits a move command line (a new one has fewer than four parameters).
// A damaged route is reported and not opened; the line is only written on
// OK.
bool EditMoveRouteCommand(TZylEventScriptLine &line, const TMoveRouteCommandContext &context,
                          bool &dbChanged, QWidget *parent);
// The same on a window the caller made (tests reach its controls).
// Returns false without showing when the route is damaged.
bool PrepareMoveRouteCommand(TFormEDMoveRoute &form, const TZylEventScriptLine &line);
void StoreMoveRouteCommand(const TFormEDMoveRoute &form, TZylEventScriptLine &line);
void PrepareMoveRoutePage(TFormEDMoveRoute &form, const TZylEventPageItem &page);
void StoreMoveRoutePage(const TFormEDMoveRoute &form, TZylEventPageItem &page);
