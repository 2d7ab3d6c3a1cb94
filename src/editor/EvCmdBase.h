#pragma once
// The base of every command dialog and the control groups they share.
//
// A dialog is a thin window over its model (data/evcmd/EvCmdModel.h): the
// model holds the working values, the remembered values, which values the
// current modes use and the lines OK writes. Every control here is bound
// to one working value: a user's change stores it in the model and
// refreshes the whole dialog; a refresh fills every control from the
// model and enables exactly the controls whose values the modes use (a
// disabled control shows nothing). Stored values a control cannot show
// stay in the model until the user changes that control.
//
// Adding a dialog:
//   1. Write its model: a factory in data/evcmd/EvCmdModels.cpp (parts:
//      Plain, Operand, FixedOrVariable, ActorTarget, Target, or AddMode for
//      a mode with its own values per mode) and its field numbers in
//      EvCmdModels.h. tavrel-tool command-new and command-roundtrip pick
//      it up from there.
//   2. Write TFormEvCmdNNNNN in editor/EvCmdNNNNN.{h,cpp}: derive from
//      TFormEvCmdBase, and in the constructor add groups with the binders
//      below (Group, Radios, Number, Check, RecordCombo, VariableField,
//      ActorTargetGroup, OperandGroup, FixedOrVariableGroup, TargetGroup,
//      MemberCombo, CharacterCombo, MapEventCombo, TextEdit, ClickField,
//      PlaceField, PlaceGroup), then call Finish().
//   3. Register it in InstallEvCmdDialogs() (EvCmdDialogs.cpp) with
//      RegisterEvCmdForm<TFormEvCmdNNNNN>(NNNNN).
// Remembered values shared between dialogs are model memory blocks under
// one key (override TEvCmdModel::MemoryKey, or a block of its own through
// EvCmdMemoryBlock for a single shared value such as the wait box).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "data/evcmd/EvCmdModel.h"
#include "editor/EvCmdList.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TCatalog;
class TOverEdit;

// How a place click field opens the place picker.
struct TEvPlaceOptions {
  bool AreasSelectable = false; // areas count as places of their own
  bool CellRequired = true;     // false: a map without a cell is a place
};

// A framed text that opens a selector when clicked; it cannot be typed into.
class TEvClickField : public QLabel {
  Q_OBJECT
public:
  explicit TEvClickField(QWidget *parent = nullptr);
signals:
  void Clicked();

protected:
  void mousePressEvent(QMouseEvent *event) override;
};

// Entries of a value drop-down: the stored value and its text.
using TEvComboItems = std::vector<std::pair<int32_t, QString>>;

class TFormEvCmdBase : public TFormZylBase {
  Q_OBJECT
public:
  TFormEvCmdBase(int32_t code, TEvCmdContext &context, QWidget *parent);
  ~TFormEvCmdBase() override;

  // Shows the dialog modally; on OK the command's lines are in the
  // context's TargetList. True exactly when closed with OK.
  virtual bool Execute();

  TEvCmdModel &Model() { return *model_; }
  const TEvCmdContext &Context() const { return context_; }
  bool Battle() const { return context_.Battle || context_.Troop != nullptr; }
  // Fills every bound control from the model.
  void Refresh();
  // A user's change of a working value.
  void Change(int field, int32_t value);

  QPushButton *ButtonOk = nullptr;
  QPushButton *ButtonCancel = nullptr;
  QPushButton *ButtonHelp = nullptr;

protected:
  // Binders. Each returns its control, added to the given layout (or the
  // dialog's body); labels and captions are UTF-8 literals.
  QGroupBox *Group(const QString &caption, QBoxLayout *into = nullptr, bool vertical = true);
  QBoxLayout *Lay(QGroupBox *group) { return static_cast<QBoxLayout *>(group->layout()); }
  // One radio button per text; values default to 0, 1, 2...
  std::vector<QRadioButton *> Radios(QBoxLayout *into, int field, const QStringList &texts,
                                     std::vector<int32_t> values = {});
  QRadioButton *Radio(QBoxLayout *into, int field, const QString &text, int32_t value);
  TDialEdit *Number(QBoxLayout *into, int field, int minValue, int maxValue,
                    const QString &before = {}, const QString &after = {});
  QCheckBox *Check(QBoxLayout *into, int field, const QString &text);
  // A drop-down of values; a stored value not in the list is shown as its
  // own entry "%.4d:?" (unknownAsFirst: as the first entry) and kept.
  QComboBox *ValueCombo(QBoxLayout *into, int field, TEvComboItems items,
                        bool unknownAsFirst = false);
  // The records of a database table by name, in ID order.
  QComboBox *RecordCombo(QBoxLayout *into, int field, const TCatalog &table);
  QComboBox *MemberCombo(QBoxLayout *into, int field);
  QComboBox *CharacterCombo(QBoxLayout *into, int field);
  // Click fields of a variable or switch ID.
  TEvClickField *VariableField(QBoxLayout *into, int field, const QString &after = {});
  TEvClickField *SwitchField(QBoxLayout *into, int field, const QString &after = {});
  // The map events: "このイベント" (10005), then the events of the map.
  QComboBox *MapEventCombo(QBoxLayout *into, int field);
  // A one-line edit of a working string, limited in stored bytes (the
  // limit applies to typing; a longer stored text shows whole).
  TOverEdit *TextEdit(QBoxLayout *into, int index, int maxBytes, int activeField = -1);
  // A click field showing text(), enabled while active() (none: always);
  // a click runs click and refreshes.
  TEvClickField *ClickField(QBoxLayout *into, std::function<QString()> text,
                            std::function<void()> click, std::function<bool()> active = {});
  // A place: "%.4d:%s (%.3d,%.3d)" for a map and cell, "(%.3d,%.3d)" for a
  // cell of the current map (mapField -1). A click opens the place picker
  // captioned caption; with mapField -1 it is locked to the current map,
  // and with no map open it does not open (the stored cell stays).
  TEvClickField *PlaceField(QBoxLayout *into, int mapField, int xField, int yField,
                            const QString &caption, TEvPlaceOptions options = {});

  // Groups. The field arguments are the first of the group's fields in
  // the order the model's parts use.
  QGroupBox *ActorTargetGroup(const QString &caption = QStringLiteral("ターゲット"));
  QGroupBox *OperandGroup(int typeField, int minValue, int maxValue,
                          const QString &caption = QStringLiteral("オペランド"));
  QGroupBox *FixedOrVariableGroup(const QString &caption, int modeField, const TCatalog &table,
                                  const QString &variableText);
  QGroupBox *TargetGroup(const QString &caption, bool switches);
  QGroupBox *MemberGroup(int field, const QString &caption = QStringLiteral("ターゲット"));
  QGroupBox *OperationGroup(int field, const QStringList &texts,
                            const QString &caption = QStringLiteral("操作内容"));
  // The map place group: "直接指定" with a place field, "変数で指定" with
  // the variables of map ID (mapVariable -1: none), X and Y.
  QGroupBox *PlaceGroup(const QString &caption, int modeField, int mapField, int xField, int yField,
                        int mapVariable, int xVariable, int yVariable);

  // Adds the buttons and shows the first refresh.
  void Finish();
  // Runs after each refresh (dialog-specific enabling).
  virtual void Refreshed() {}
  // Binds a refresher called on every refresh.
  void OnRefresh(std::function<void()> f) { refreshers_.push_back(std::move(f)); }
  bool Refreshing() const { return refreshing_; }
  // Whether the model took the target list (false: not one command of
  // this code).
  bool Begun() const { return begun_; }

  QVBoxLayout *body_ = nullptr;

private:
  void Confirm();
  void PickId(int field, bool switches);
  void PickPlace(int mapField, int xField, int yField, const QString &caption,
                 TEvPlaceOptions options);
  TEvComboItems MapEvents() const;

  TEvCmdContext &context_;
  std::unique_ptr<TEvCmdModel> model_;
  std::vector<std::function<void()>> refreshers_;
  bool refreshing_ = false;
  bool begun_ = false;
};

// Registers the dialog class of a code with the pickers.
template <class Form> void RegisterEvCmdForm(int32_t code) {
  RegisterEvCmdDialog(code, [](QWidget *owner, TEvCmdContext &ctx) {
    Form form(ctx, owner);
    return form.Execute();
  });
}
