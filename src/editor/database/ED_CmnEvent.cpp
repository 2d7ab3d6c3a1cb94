/*
 * Edits common events: a record list beside the name, trigger, condition switch and script fields.
 * Most fields bind to the current record through the base's Bind helpers. The script list writes
 * the whole script back on every change, and LoadScript hands it the record's script. LoadScript
 * builds a context from the page's map tree and map, and runs whenever the context changes, a
 * record loads or a record is dropped. RefreshPage enables the switch fields by trigger and check
 * box and relabels the switch box, and ChooseSwitch runs the switch selector and stores its
 * choice.
 */
#include "editor/database/ED_CmnEvent.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ScriptList.h"
#include "project/forms/SelSwitch.h"
#include "widgets/DashBox.h"

TFormEDCommonEvent::TFormEDCommonEvent(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDCommonEvent"));
  setWindowTitle(QStringLiteral("コモンイベント"));
  QWidget *list =
      MakeRecordList(&ZylDataBase().CommonEvent(), cfCommonEvents, QStringLiteral("commonEvent"));
  // Reads the current record anew on each call, so the bindings below follow record changes
  // instead of holding one pointer, and get null when no record is shown.
  auto rec = [this] { return Record(); };

  GroupBox1 = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(GroupBox1);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  (new QHBoxLayout(GroupBox1))->addWidget(OverEdit1);
  BindName(OverEdit1);

  GroupBox2 = new QGroupBox(QStringLiteral("イベント開始条件"), this);
  ComboBox1 = new QComboBox(GroupBox2);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("呼び出されたときのみ"), QStringLiteral("自動的に始まる"),
                       QStringLiteral("定期的に並列処理する")});
  (new QHBoxLayout(GroupBox2))->addWidget(ComboBox1);
  // A trigger outside the three shows no choice and stays as it is.
  BindCombo<uint8_t>(ComboBox1, [rec] { return rec() ? &rec()->Trigger : nullptr; },
                     {kTriggers[0], kTriggers[1], kTriggers[2]});

  GroupBox3 = new QGroupBox(QStringLiteral("出現条件スイッチ"), this);
  CheckBox1 = new QCheckBox(GroupBox3);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  DashBox1 = new TDashBox(GroupBox3);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  auto *switchRow = new QHBoxLayout(GroupBox3);
  switchRow->addWidget(CheckBox1);
  switchRow->addWidget(DashBox1, 1);
  BindCheck<uint8_t>(CheckBox1, [rec] { return rec() ? &rec()->SwitchFlag : nullptr; });
  connect(DashBox1, &TDashBox::clicked, this, [this] { ChooseSwitch(); });

  GroupBox4 = new QGroupBox(QStringLiteral("イベント実行内容"), this);
  ListBox1 = new TScriptListBox(GroupBox4);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  (new QVBoxLayout(GroupBox4))->addWidget(ListBox1);
  connect(ListBox1, &TScriptListBox::Changed, this, [this] {
    // The whole script is copied back, not only the changed line; with no record the edit goes
    // nowhere.
    if (TZylCommonEventItem *r = Record()) {
      r->Script = ListBox1->Script();
      Changed();
    }
  });
  // The list has rendered the new names already; the host learns of it.
  connect(ListBox1, &TScriptListBox::DatabaseChanged, this, [this] { Changed(); });

  auto *top = new QHBoxLayout;
  top->addWidget(GroupBox1);
  top->addWidget(GroupBox2);
  top->addWidget(GroupBox3, 1);
  auto *fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addWidget(GroupBox4, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields, 1);

  StartRecordList();
}

void TFormEDCommonEvent::SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map) {
  // The base stores the context first, since LoadScript reads MapTree() and Map() back from it.
  TFormDataBaseBase::SetContext(host, tree, map);
  LoadScript();
}

void TFormEDCommonEvent::DropCurrentRecord() {
  // Once the base has dropped the record, the list is reloaded from whatever record is current
  // then, or given an empty script when none is.
  TFormDataBaseBase::DropCurrentRecord();
  LoadScript();
}

void TFormEDCommonEvent::LoadRecord() {
  TFormDataBaseBase::LoadRecord();
  // Another record (or the same one pasted over or cleared): its own lines,
  // even when it has as many as the one shown before.
  LoadScript();
}

void TFormEDCommonEvent::LoadScript() {
  // The context is built fresh on each load from the database and the page's current tree and map.
  TScriptListContext context;
  context.Host = TEvHost::Map;
  context.DataBase = &ZylDataBase();
  context.MapTree = MapTree();
  context.Map = Map();
  const TZylCommonEventItem *r = Record();
  ListBox1->SetScript(r ? r->Script : TZylEventScriptList{}, context);
}

void TFormEDCommonEvent::RefreshPage() {
  const TZylCommonEventItem *r = Record();
  if (!r)
    return;
  TUpdating guard(*this);
  // The flag and switch stay stored while the trigger hides them.
  const bool conditional = r->Trigger != ctCalled;
  GroupBox3->setEnabled(conditional);
  SetFieldEnabled(CheckBox1, conditional);
  // The switch box is usable only when the condition applies and its flag is set; otherwise the
  // label below stays empty.
  const bool withSwitch = conditional && r->SwitchFlag != 0;
  SetFieldEnabled(DashBox1, withSwitch);
  QString label;
  // A switch ID missing from the switch table also leaves the label empty.
  if (withSwitch)
    if (const TCatalogItem *s = ZylDataBase().Switch().Find(r->SwitchID))
      label = FromSjis(CatalogLabel(s->ID, s->Name, true));
  DashBox1->SetText(label);
  // The same script again: names may have changed, cursor and selection
  // stay.
  ListBox1->RenderAll();
}

void TFormEDCommonEvent::ChooseSwitch() {
  TZylCommonEventItem *r = Record();
  // Clicks while the page is filling its fields, or on a disabled box, are ignored.
  if (!r || Updating() || !DashBox1->isEnabled())
    return;
  TFormSelSwitch dialog(ZylDataBase().Switch(), window());
  dialog.ID = r->SwitchID;
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Rechecked: the selector may have changed the tables under the page.
  if (ok && Record()) {
    Record()->SwitchID = dialog.ID;
    Changed();
  }
  // Renamed switches count as a change even on Cancel, and the RefreshPage call below then shows
  // the new name.
  if (dialog.DataBaseChanged())
    Changed();
  RefreshPage();
}
