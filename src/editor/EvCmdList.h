#pragma once
// The command pickers: TFormEvCmdList for map and common events (three
// pages of 30 buttons) and, in EvCmdList2, TFormEvCmdList2 for troop
// battle events (30 buttons). Both run the dialog of the chosen command,
// or write a command without window at once, and hand back its lines.
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "data/EvCatalog.h"
#include "widgets/ButtonList.h"
#include "widgets/ZylBase.h"

class TZylEventItem;
class TZylMap;
class TZylMapTree;
class TZylMonGroupItem;

// What a command dialog works on; the pickers pass it on unchanged.
struct TEvCmdContext {
  // Empty for a new command or the lines of the edited one (absolute
  // indents); on OK the command's lines, first line at indent 0.
  TZylEventScriptList *TargetList = nullptr;
  int32_t EventId = 0;
  TZylEventItem *EventItem = nullptr;
  TZylMapTree *MapTree = nullptr;
  TZylMap *Map = nullptr;            // map and common events only
  TZylMonGroupItem *Troop = nullptr; // troop battle events only
  // The script belongs to a troop (set by the battle picker, also when
  // no troop is given).
  bool Battle = false;
  // Set by a dialog whose selector changed the database (a switch or
  // variable renamed), on OK and on Cancel alike.
  bool DatabaseChanged = false;
};

// Shows the dialog of one command over owner and, on OK, writes the lines
// into ctx.TargetList. Returns whether the user confirmed.
using TEvCmdDialogRunner = std::function<bool(QWidget *owner, TEvCmdContext &ctx)>;

// The dialog of a code, or nullptr when it has none (yet).
const TEvCmdDialogRunner *FindEvCmdDialog(int32_t code);
// Adds or replaces the dialog of a code; an empty runner removes it.
void RegisterEvCmdDialog(int32_t code, TEvCmdDialogRunner runner);
// Fills the table at first use; every command dialog adds itself there
// (EvCmdDialogs.cpp).
void InstallEvCmdDialogs();
// Whether a command can be made now: it has no window, or its dialog exists.
bool EvCmdAvailable(int32_t code);

// The picker of one kind of script.
class TFormEvCmdPicker : public TFormZylBase {
  Q_OBJECT
public:
  TFormEvCmdPicker(TEvHost host, const TEvCmdContext &context, QWidget *parent);

  // Shows the picker; a click makes the command. True when a command was
  // made: its lines are in the target list and ChosenCode names it.
  bool Insert();
  // Edits the command in the target list with the dialog of its first
  // code, without showing the picker. False, with nothing changed, for a
  // code this picker does not offer, a malformed block or a cancelled
  // dialog.
  bool Edit();

  int32_t ChosenCode() const { return chosen_; }
  bool DatabaseChanged() const { return context_.DatabaseChanged; }
  TEvHost Host() const { return host_; }
  // The button lists, one per page.
  const std::vector<TButtonList *> &ButtonLists() const { return lists_; }
  QPushButton *ButtonCancel = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  // The last clicked position (page x 30 + button), kept for the run.
  virtual int &LastPosition() = 0;
  void Build();

  QTabWidget *pages_ = nullptr;
  std::vector<TButtonList *> lists_;

private:
  void Clicked(int position);
  bool Run(int32_t code);

  TEvHost host_;
  TEvCmdContext context_;
  int32_t chosen_ = 0;
};

// Map and common events.
class TFormEvCmdList : public TFormEvCmdPicker {
  Q_OBJECT
public:
  explicit TFormEvCmdList(const TEvCmdContext &context, QWidget *parent = nullptr);
  TButtonList *ButtonList1, *ButtonList2, *ButtonList3;
  QTabWidget *PageControl1;

  static int LastButton();
  static void SetLastButton(int position);

protected:
  int &LastPosition() override;
};
