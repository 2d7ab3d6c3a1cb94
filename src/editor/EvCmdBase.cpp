/*
 * Base of the event command dialogs. The constructor creates a model for the command code and
 * begins it on the context's target list. Each builder method adds a widget bound to one integer
 * field of that model: user edits go through SetValue, then Refresh. Each builder also registers a
 * refresher that copies the model's active flag and value back into its widget. Refresh runs every
 * refresher with refreshing_ set, so signals raised while widgets are updated do not write back
 * into the model. Subclasses add their groups in the constructor and must end by calling Finish,
 * which adds the buttons and runs the first refresh. Confirm then writes the model back into the
 * target list.
 */
#include "editor/EvCmdBase.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

#include "data/ScriptConverter.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"
#include "editor/MapSetPlace.h"
#include "project/forms/SelSwitch.h"
#include "project/forms/SelVariable.h"
#include "widgets/OverEdit.h"

// A sunken panel label that acts as a button, opening a picker through Clicked.
TEvClickField::TEvClickField(QWidget *parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMinimumWidth(160);
  setCursor(Qt::PointingHandCursor);
}

// Only a left press on an enabled field emits Clicked. The event still goes on to QLabel.
void TEvClickField::mousePressEvent(QMouseEvent *event) {
  if (isEnabled() && event->button() == Qt::LeftButton)
    emit Clicked();
  QLabel::mousePressEvent(event);
}

TFormEvCmdBase::TFormEvCmdBase(int32_t code, TEvCmdContext &context, QWidget *parent)
    : TFormZylBase(parent), context_(context), model_(MakeEvCmdModel(code)) {
  setObjectName(QStringLiteral("FormEvCmd%1").arg(code));
  setFont(ZylFont());
  // A code with no command info leaves the window title unset.
  if (const TEvCommandInfo *info = FindEvCommand(code))
    setWindowTitle(QString::fromUtf8(info->Name));
  TEvModelContext mc;
  // A troop in the context counts as battle even when the Battle flag is off.
  mc.Battle = context.Battle || context.Troop != nullptr;
  mc.HasMap = context.Map != nullptr;
  mc.DataBase = &ZylDataBase();
  // begun_ stays false when there is no model or Begin fails, and Execute then refuses to show the
  // dialog.
  begun_ = model_ && model_->Begin(context.TargetList, mc);
  body_ = new QVBoxLayout(this);
}

TFormEvCmdBase::~TFormEvCmdBase() = default;

// Returns false without opening the dialog if the model never began or no target list is set.
// Otherwise it returns true only on accept.
bool TFormEvCmdBase::Execute() {
  if (!begun_ || !context_.TargetList)
    return false;
  return exec() == QDialog::Accepted;
}

// OK does nothing while the model disallows it. This duplicates the button's disabled state for
// any path that reaches Confirm with OK still enabled.
void TFormEvCmdBase::Confirm() {
  if (!model_->OkAllowed())
    return;
  model_->Confirm(*context_.TargetList);
  accept();
}

void TFormEvCmdBase::Refresh() {
  // Blocks the write-back paths (Change, Radio clicks, text edits) while refreshers set widget
  // values, which could otherwise emit edit signals and loop.
  refreshing_ = true;
  for (auto &f : refreshers_)
    f();
  // ButtonOk is only created by Finish, so refreshes that happen earlier skip the OK state.
  if (ButtonOk)
    ButtonOk->setEnabled(model_->OkAllowed());
  // Hook for subclasses, called after the built-in controls are updated and while refreshing_ is
  // still set.
  Refreshed();
  refreshing_ = false;
}

// Stores one edited value and then refreshes everything, since one field can switch others on or
// off. During a refresh, the call is ignored.
void TFormEvCmdBase::Change(int field, int32_t value) {
  if (refreshing_)
    return;
  model_->SetValue(field, value);
  Refresh();
}

// Must be the last construction step. The buttons go below every group already in body_, and the
// closing Refresh fills all the controls registered before it.
void TFormEvCmdBase::Finish() {
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  body_->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &TFormEvCmdBase::Confirm);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("evcmd.html"), this); });
  Refresh();
}

// A null into adds the group to body_. The new box or row layout is parented to the group.
QGroupBox *TFormEvCmdBase::Group(const QString &caption, QBoxLayout *into, bool vertical) {
  auto *group = new QGroupBox(caption, this);
  if (vertical)
    new QVBoxLayout(group);
  else
    new QHBoxLayout(group);
  (into ? into : body_)->addWidget(group);
  return group;
}

QRadioButton *TFormEvCmdBase::Radio(QBoxLayout *into, int field, const QString &text,
                                    int32_t value) {
  auto *r = new QRadioButton(text, this);
  // Exclusivity comes from the model rather than Qt. Radios for one field can sit in different
  // layouts or tabs, and the refresher checks only the one whose value matches.
  r->setAutoExclusive(false);
  into->addWidget(r);
  connect(r, &QRadioButton::clicked, this, [this, field, value] {
    if (!refreshing_) {
      // Clicking the checked button keeps it checked.
      model_->SetValue(field, value);
      Refresh();
    }
  });
  // A radio whose field is inactive is shown disabled and unchecked.
  OnRefresh([this, r, field, value] {
    r->setEnabled(model_->Active(field));
    r->setChecked(r->isEnabled() && model_->Value(field) == value);
  });
  return r;
}

// Values fall back to the button's index when the list is shorter than texts. Example: three texts
// with values {5} store 5, 1 and 2.
std::vector<QRadioButton *> TFormEvCmdBase::Radios(QBoxLayout *into, int field,
                                                   const QStringList &texts,
                                                   std::vector<int32_t> values) {
  std::vector<QRadioButton *> out;
  for (int i = 0; i < texts.size(); ++i)
    out.push_back(Radio(into, field, texts[i],
                        i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : i));
  return out;
}

// A spin box row with optional labels before and after. Edits go through Change.
TDialEdit *TFormEvCmdBase::Number(QBoxLayout *into, int field, int minValue, int maxValue,
                                  const QString &before, const QString &after) {
  auto *row = new QHBoxLayout;
  if (!before.isEmpty())
    row->addWidget(new QLabel(before, this));
  auto *edit = new TDialEdit(this);
  edit->SetBounds(minValue, maxValue);
  row->addWidget(edit);
  if (!after.isEmpty())
    row->addWidget(new QLabel(after, this));
  row->addStretch();
  into->addLayout(row);
  connect(edit, &TDialEdit::ValueEdited, this, [this, field](int v) { Change(field, v); });
  OnRefresh([this, edit, field] {
    const bool on = model_->Active(field);
    edit->setEnabled(on);
    // A disabled field shows nothing.
    edit->setSpecialValueText(on ? QString() : QStringLiteral(" "));
    // While inactive, the minimum is stored so that the blank special text is what appears.
    edit->SetStoredValue(on ? model_->Value(field) : edit->minimum());
  });
  return edit;
}

// Stores 1 or 0. Any nonzero stored value shows as checked, and an inactive field shows unchecked.
QCheckBox *TFormEvCmdBase::Check(QBoxLayout *into, int field, const QString &text) {
  auto *box = new QCheckBox(text, this);
  into->addWidget(box);
  connect(box, &QCheckBox::clicked, this, [this, field](bool on) { Change(field, on ? 1 : 0); });
  OnRefresh([this, box, field] {
    box->setEnabled(model_->Active(field));
    box->setChecked(box->isEnabled() && model_->Value(field) != 0);
  });
  return box;
}

// A combo whose item data holds the stored values. With unknownAsFirst, a value not in the list
// shows the first item and the model is left alone. Without it, an extra "NNNN:?" item is added
// for that value; 7, for example, shows as "0007:?".
QComboBox *TFormEvCmdBase::ValueCombo(QBoxLayout *into, int field, TEvComboItems items,
                                      bool unknownAsFirst) {
  auto *combo = new QComboBox(this);
  into->addWidget(combo);
  // The list is held in a shared_ptr, so copies of the refresher share one list instead of each
  // copying it.
  auto shared = std::make_shared<TEvComboItems>(std::move(items));
  // activated only fires for user choices, so the clear and setCurrentIndex in the refresher never
  // write back.
  connect(combo, &QComboBox::activated, this, [this, combo, field](int index) {
    if (index >= 0)
      Change(field, combo->itemData(index).toInt());
  });
  OnRefresh([this, combo, field, shared, unknownAsFirst] {
    const bool on = model_->Active(field);
    combo->setEnabled(on);
    // The combo is rebuilt from the list on every refresh.
    combo->clear();
    for (const auto &[value, text] : *shared)
      combo->addItem(text, value);
    if (!on) {
      // An inactive combo shows no selection.
      combo->setCurrentIndex(-1);
      return;
    }
    const int32_t value = model_->Value(field);
    int index = combo->findData(value);
    if (index < 0 && !unknownAsFirst) {
      combo->addItem(QStringLiteral("%1:?").arg(value, 4, 10, QLatin1Char('0')), value);
      index = combo->count() - 1;
    }
    combo->setCurrentIndex(index < 0 ? 0 : index);
  });
  return combo;
}

// Items use record IDs as values and record names passed through FromSjis. An unknown ID shows the
// first record.
QComboBox *TFormEvCmdBase::RecordCombo(QBoxLayout *into, int field, const TCatalog &table) {
  TEvComboItems items;
  for (int i = 0; i < table.Count(); ++i)
    items.emplace_back(table.Items(i)->ID, FromSjis(table.Items(i)->Name));
  return ValueCombo(into, field, std::move(items), true);
}

// Values are 0-based troop positions and labels are 1-based: the first member stores 0 and reads
// "1:" plus its name. With no troop, the combo is empty.
QComboBox *TFormEvCmdBase::MemberCombo(QBoxLayout *into, int field) {
  TEvComboItems items;
  if (const TZylMonGroupItem *troop = context_.Troop) {
    for (int i = 0; i < troop->Members.Count(); ++i) {
      const TCatalogItem *enemy = ZylDataBase().Monster().Find(troop->Members.Item(i)->Monster);
      items.emplace_back(i, QString::number(i + 1) + QStringLiteral(":") +
                                (enemy ? FromSjis(enemy->Name) : QString()));
    }
  }
  return ValueCombo(into, field, std::move(items), true);
}

// Lists the open map's events by ID. For the event whose ID is EventId, the name comes from the
// working EventItem instead of the map's stored item. With no map, the list is empty.
TEvComboItems TFormEvCmdBase::MapEvents() const {
  TEvComboItems items;
  if (const TZylMap *map = context_.Map) {
    for (int i = 0; i < map->Events.Count(); ++i) {
      const TZylEventItem *event = map->Events.Item(i);
      const std::string &name = (context_.EventItem && event->ID == context_.EventId)
                                    ? context_.EventItem->Name
                                    : event->Name;
      items.emplace_back(event->ID, FromSjis(name));
    }
  }
  return items;
}

// Fixed entries 10001–10005 come first, followed by the map's events.
QComboBox *TFormEvCmdBase::CharacterCombo(QBoxLayout *into, int field) {
  TEvComboItems items = {{10001, QStringLiteral("主人公")},
                         {10002, QStringLiteral("小型船")},
                         {10003, QStringLiteral("大型船")},
                         {10004, QStringLiteral("飛行船")},
                         {10005, QStringLiteral("このイベント")}};
  for (auto &item : MapEvents())
    items.push_back(std::move(item));
  return ValueCombo(into, field, std::move(items));
}

// Only "このイベント" (10005) comes before the map's events.
QComboBox *TFormEvCmdBase::MapEventCombo(QBoxLayout *into, int field) {
  TEvComboItems items = {{10005, QStringLiteral("このイベント")}};
  for (auto &item : MapEvents())
    items.push_back(std::move(item));
  return ValueCombo(into, field, std::move(items));
}

// A byte-limited text edit bound to string slot index. A negative activeField keeps it always
// enabled.
TOverEdit *TFormEvCmdBase::TextEdit(QBoxLayout *into, int index, int maxBytes, int activeField) {
  auto *edit = new TOverEdit(this);
  edit->SetMaxBytes(maxBytes);
  into->addWidget(edit);
  // Typing stores the text; the refresh after it leaves the edit alone so
  // the caret stays where it is.
  connect(edit, &QLineEdit::textEdited, this, [this, edit, index] {
    if (refreshing_)
      return;
    // The text is stored through ToSjis and read back through FromSjis.
    model_->SetStr(index, ToSjis(edit->text()));
    Refresh();
  });
  OnRefresh([this, edit, index, activeField] {
    const bool on = activeField < 0 || model_->Active(activeField);
    edit->setEnabled(on);
    const QString text = on ? FromSjis(model_->Str(index)) : QString();
    // Text is written only when it differs, with the edit's signals blocked during the write.
    if (edit->text() != text) {
      const QSignalBlocker block(edit);
      edit->setText(text);
    }
  });
  return edit;
}

// A click field whose text comes from a callback. After its click callback it always refreshes, so
// pickers that only change the model need not refresh themselves. A null active callback keeps the
// field enabled, and a disabled field shows no text.
TEvClickField *TFormEvCmdBase::ClickField(QBoxLayout *into, std::function<QString()> text,
                                          std::function<void()> click,
                                          std::function<bool()> active) {
  auto *f = new TEvClickField(this);
  into->addWidget(f);
  connect(f, &TEvClickField::Clicked, this, [this, click] {
    click();
    Refresh();
  });
  OnRefresh([f, text = std::move(text), active = std::move(active)] {
    f->setEnabled(!active || active());
    f->setText(f->isEnabled() ? text() : QString());
  });
  return f;
}

// Shows the place as "(XXX,YYY)", for example x 5 and y 12 as "(005,012)". With a map field, it is
// prefixed by "NNNN:name ". The name is "?" when the ID is 0 or less or not found in the map tree.
// The field's enabled state follows xField.
TEvClickField *TFormEvCmdBase::PlaceField(QBoxLayout *into, int mapField, int xField, int yField,
                                          const QString &caption, TEvPlaceOptions options) {
  auto text = [this, mapField, xField, yField] {
    const QString cell = QStringLiteral("(%1,%2)")
                             .arg(model_->Value(xField), 3, 10, QLatin1Char('0'))
                             .arg(model_->Value(yField), 3, 10, QLatin1Char('0'));
    if (mapField < 0)
      return cell;
    const int32_t id = model_->Value(mapField);
    const TZylMapTreeItem *item = context_.MapTree ? context_.MapTree->FindByID(id) : nullptr;
    return QStringLiteral("%1:%2 ")
               .arg(id, 4, 10, QLatin1Char('0'))
               .arg(item && id > 0 ? FromSjis(item->Name) : QStringLiteral("?")) +
           cell;
  };
  return ClickField(
      into, text,
      [this, mapField, xField, yField, caption, options] {
        PickPlace(mapField, xField, yField, caption, options);
      },
      [this, xField] { return model_->Active(xField); });
}

// Opens the place picker on the stored map and cell, and writes back only on accept. A negative
// mapField means a cell of the current map, so the map tree is locked and the map ID is never
// stored.
void TFormEvCmdBase::PickPlace(int mapField, int xField, int yField, const QString &caption,
                               TEvPlaceOptions options) {
  TZylMapTree *tree = context_.MapTree;
  // Without a map tree, the click does nothing.
  if (!tree)
    return;
  // A cell of the current map needs that map open.
  if (mapField < 0 && (!context_.Map || tree->CurrentMap <= 0))
    return;
  TFormMapSetPlace picker(this);
  picker.setWindowTitle(caption);
  picker.SetTree(tree, context_.Map);
  picker.MapID = mapField < 0 ? tree->CurrentMap : model_->Value(mapField);
  picker.X = model_->Value(xField);
  picker.Y = model_->Value(yField);
  picker.AreasSelectable = options.AreasSelectable;
  picker.CellRequired = options.CellRequired;
  picker.TreeLocked = mapField < 0;
  if (picker.exec() != QDialog::Accepted)
    return;
  if (mapField >= 0)
    model_->SetValue(mapField, picker.MapID);
  model_->SetValue(xField, picker.X);
  model_->SetValue(yField, picker.Y);
}

// Opens the switch or variable selector on the stored ID and stores the chosen ID only on accept.
void TFormEvCmdBase::PickId(int field, bool switches) {
  TZylDataBase &db = ZylDataBase();
  std::unique_ptr<TFormSelIdBase> sel;
  if (switches)
    sel = std::make_unique<TFormSelSwitch>(db.Switch(), this);
  else
    sel = std::make_unique<TFormSelVariable>(db.Variable(), this);
  sel->ID = model_->Value(field);
  const bool ok = sel->exec() == QDialog::Accepted;
  // A database change reported by the selector is recorded even when the selection is cancelled.
  if (sel->DataBaseChanged())
    context_.DatabaseChanged = true;
  if (ok)
    model_->SetValue(field, sel->ID);
  // Refreshes in every case, so labels reflect any names changed in the selector.
  Refresh();
}

namespace {

// Adds a row holding a click field and an optional trailing label. The caller wires the click and
// the text.
TEvClickField *IdField(TFormEvCmdBase *form, QBoxLayout *into, const QString &after) {
  auto *row = new QHBoxLayout;
  auto *f = new TEvClickField(form);
  row->addWidget(f);
  if (!after.isEmpty())
    row->addWidget(new QLabel(after, form));
  row->addStretch();
  into->addLayout(row);
  return f;
}

} // namespace

// Shows the converter's label for the stored variable ID. When the converter returns "?", the ID
// is shown padded, for example 12 as "0012:?".
TEvClickField *TFormEvCmdBase::VariableField(QBoxLayout *into, int field, const QString &after) {
  TEvClickField *f = IdField(this, into, after);
  connect(f, &TEvClickField::Clicked, this, [this, field] { PickId(field, false); });
  OnRefresh([this, f, field] {
    f->setEnabled(model_->Active(field));
    const TEventScriptConverter conv(ZylDataBase());
    const int32_t id = model_->Value(field);
    const std::string label = conv.VariableLabel(id);
    f->setText(!f->isEnabled() ? QString()
               : label == "?"  ? QStringLiteral("%1:?").arg(id, 4, 10, QLatin1Char('0'))
                               : FromSjis(label));
  });
  return f;
}

// Same as VariableField for switches, using the converter's switch label and the switch selector.
TEvClickField *TFormEvCmdBase::SwitchField(QBoxLayout *into, int field, const QString &after) {
  TEvClickField *f = IdField(this, into, after);
  connect(f, &TEvClickField::Clicked, this, [this, field] { PickId(field, true); });
  OnRefresh([this, f, field] {
    f->setEnabled(model_->Active(field));
    const TEventScriptConverter conv(ZylDataBase());
    const int32_t id = model_->Value(field);
    const std::string label = conv.SwitchLabel(id);
    f->setText(!f->isEnabled() ? QString()
               : label == "?"  ? QStringLiteral("%1:?").arg(id, 4, 10, QLatin1Char('0'))
                               : FromSjis(label));
  });
  return f;
}

// Actor target radios on evActor::Mode: 0 for all party members, 1 for a fixed Actor record, 2 for
// an actor number held in a variable.
QGroupBox *TFormEvCmdBase::ActorTargetGroup(const QString &caption) {
  QGroupBox *g = Group(caption);
  Radio(Lay(g), evActor::Mode, QStringLiteral("パーティーメンバー全員"), 0);
  auto *fixed = new QHBoxLayout;
  Lay(g)->addLayout(fixed);
  Radio(fixed, evActor::Mode, QStringLiteral("固定"), 1);
  RecordCombo(fixed, evActor::Actor, ZylDataBase().Player());
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, evActor::Mode, QStringLiteral("変数"), 2);
  VariableField(byVar, evActor::Variable, QStringLiteral("の番号の主人公"));
  return g;
}

// Relies on the model's field layout: the type at typeField, the constant at typeField + 1 and the
// variable at typeField + 2. Type 0 uses the constant and 1 the variable. Example: typeField 10
// binds fields 10, 11 and 12.
QGroupBox *TFormEvCmdBase::OperandGroup(int typeField, int minValue, int maxValue,
                                        const QString &caption) {
  QGroupBox *g = Group(caption);
  auto *constant = new QHBoxLayout;
  Lay(g)->addLayout(constant);
  Radio(constant, typeField, QStringLiteral("定数"), 0);
  Number(constant, typeField + 1, minValue, maxValue);
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, typeField, QStringLiteral("変数"), 1);
  VariableField(byVar, typeField + 2, QStringLiteral("の値"));
  return g;
}

// Same layout rule as OperandGroup: the mode at modeField, the record at +1 and the variable at
// +2. Mode 0 is fixed and 1 is by variable.
QGroupBox *TFormEvCmdBase::FixedOrVariableGroup(const QString &caption, int modeField,
                                                const TCatalog &table,
                                                const QString &variableText) {
  QGroupBox *g = Group(caption);
  auto *fixed = new QHBoxLayout;
  Lay(g)->addLayout(fixed);
  Radio(fixed, modeField, QStringLiteral("固定"), 0);
  RecordCombo(fixed, modeField + 1, table);
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, modeField, QStringLiteral("変数"), 1);
  VariableField(byVar, modeField + 2, variableText);
  return g;
}

// Target radios on evTarget::Mode: 0 for one switch or variable, 1 for a First..Last range, 2 for
// a number held in a variable.
QGroupBox *TFormEvCmdBase::TargetGroup(const QString &caption, bool switches) {
  QGroupBox *g = Group(caption);
  auto *one = new QHBoxLayout;
  Lay(g)->addLayout(one);
  Radio(one, evTarget::Mode, QStringLiteral("単独"), 0);
  if (switches)
    SwitchField(one, evTarget::Single);
  else
    VariableField(one, evTarget::Single);
  auto *range = new QHBoxLayout;
  Lay(g)->addLayout(range);
  Radio(range, evTarget::Mode, QStringLiteral("一括"), 1);
  const int count =
      switches ? ZylDataBase().Switch().MaxCount() : ZylDataBase().Variable().MaxCount();
  // The range bounds use the table's MaxCount, raised to 1 when it is below 1.
  const int top = count < 1 ? 1 : count;
  Number(range, evTarget::First, 1, top, {}, QStringLiteral("番から"));
  Number(range, evTarget::Last, 1, top, {}, QStringLiteral("番まで"));
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  Radio(byVar, evTarget::Mode, QStringLiteral("変数"), 2);
  VariableField(byVar, evTarget::Holder,
                switches ? QStringLiteral("の番号のスイッチ") : QStringLiteral("の番号の変数"));
  return g;
}

QGroupBox *TFormEvCmdBase::MemberGroup(int field, const QString &caption) {
  QGroupBox *g = Group(caption);
  MemberCombo(Lay(g), field);
  return g;
}

// The radios sit in a horizontal row and store their index, so the first text stores 0.
QGroupBox *TFormEvCmdBase::OperationGroup(int field, const QStringList &texts,
                                          const QString &caption) {
  QGroupBox *g = Group(caption, nullptr, false);
  Radios(Lay(g), field, texts);
  return g;
}

// Mode 0 uses the picked map and cell; mode 1 uses variables. A negative mapVariable omits the map
// row.
QGroupBox *TFormEvCmdBase::PlaceGroup(const QString &caption, int modeField, int mapField,
                                      int xField, int yField, int mapVariable, int xVariable,
                                      int yVariable) {
  QGroupBox *g = Group(caption);
  auto *direct = new QHBoxLayout;
  Lay(g)->addLayout(direct);
  Radio(direct, modeField, QStringLiteral("直接指定"), 0);
  PlaceField(direct, mapField, xField, yField, caption);
  Radio(Lay(g), modeField, QStringLiteral("変数で指定"), 1);
  auto *vars = new QGridLayout;
  Lay(g)->addLayout(vars);
  int row = 0;
  // row is captured by reference and advances on each call. With the map row omitted, X lands on
  // grid row 0 and Y on row 1.
  auto addVar = [&](const QString &label, int field) {
    auto *line = new QHBoxLayout;
    vars->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight);
    vars->addLayout(line, row++, 1);
    VariableField(line, field);
  };
  if (mapVariable >= 0)
    addVar(QStringLiteral("マップID :"), mapVariable);
  addVar(QStringLiteral("X座標 :"), xVariable);
  addVar(QStringLiteral("Y座標 :"), yVariable);
  return g;
}
