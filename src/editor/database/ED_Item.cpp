/*
 * Edits item records. The constructor builds one group of fields per kind of setting and binds
 * most fields to the current record through small local helpers. RefreshPage shows only the groups
 * ItemGroupsFor grants the item's type, and retitles the groups that weapons and armour share. The
 * flag lists are not bound. LoadRecord shows the actor, attribute and condition flags with
 * ShowFlags, and each list's click handler stores them back with StoreFlags, both through row
 * lists taken from the database tables at construction. The two skill combos share one field, and
 * the switch is chosen through the replaceable PickSwitch selector.
 */
#include "editor/database/ED_Item.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/SkillItemEdit.h"
#include "data/database/ZD_DataBase.h"
#include "project/forms/SelSwitch.h"

using namespace skill_item_edit;

TFormEDItem::TFormEDItem(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDItem"));
  QWidget *list = MakeRecordList(&ZylDataBase().Item(), cfItems, QStringLiteral("item"));
  // Each getter below calls rec() again on every access, so the bindings follow whichever record
  // is current and get null when none is.
  auto rec = [this] { return Record(); };
  auto group = [this](const QString &caption, const char *name) {
    auto *g = new QGroupBox(caption, this);
    g->setObjectName(QString::fromLatin1(name));
    return g;
  };
  // Captures by reference only while the constructor runs; the getter it binds copies rec and
  // field, so it outlives them. field maps a record to a pointer to its int32_t field.
  auto dialAt = [&](QWidget *parent, const QString &name, int lo, int hi, auto field) {
    auto *d = new TDialEdit(parent);
    d->setObjectName(name);
    d->SetBounds(lo, hi);
    BindDial<int32_t>(d, [rec, field] { return rec() ? field(rec()) : nullptr; });
    return d;
  };
  // Makes a check box with a UTF-8 caption and binds it as a uint8_t field, in the same way as
  // dialAt.
  auto checkAt = [&](QWidget *parent, const char *caption, const QString &name, auto field) {
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    BindCheck<uint8_t>(c, [rec, field] { return rec() ? field(rec()) : nullptr; });
    return c;
  };
  // Lays two buttons side by side, named name followed by 0 and 1, and binds them as one uint8_t
  // choice; out must have room for two pointers. The caller sets the returned layout on a group.
  auto radios = [&](QWidget *parent, const char *a, const char *b, const QString &name,
                    QRadioButton **out, auto field) {
    auto *layout = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
      out[k] = new QRadioButton(QString::fromUtf8(k ? b : a), parent);
      out[k]->setObjectName(name + QString::number(k));
      layout->addWidget(out[k]);
    }
    BindChoice<uint8_t>({out[0], out[1]}, [rec, field] { return rec() ? field(rec()) : nullptr; });
    return layout;
  };
  // Every flag list on this page is made in mmFlag mode and is filled and read by hand rather than
  // through a binding.
  auto flagList = [this](QWidget *parent, const char *name) {
    auto *l = new TMarkListBox(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->SetMode(TMarkListBox::mmFlag);
    return l;
  };
// FIELD(x) makes a capture-less getter from a record to &r->x, which is the field argument the
// helpers above expect; it is undefined again after the switch group.
#define FIELD(expr) [](TZylItemItem *r) { return &r->expr; }

  // Name, description, type, price, uses.
  auto *nameGroup = group(QStringLiteral("名前"), "GroupName");
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  OverEdit1->setMinimumWidth(160);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);
  auto *descGroup = group(QStringLiteral("説明"), "GroupDescription");
  OverEdit2 = new TOverEdit(descGroup);
  OverEdit2->setObjectName(QStringLiteral("OverEdit2"));
  OverEdit2->SetMaxBytes(50);
  (new QHBoxLayout(descGroup))->addWidget(OverEdit2);
  BindText(OverEdit2, [rec] { return rec() ? &rec()->Description : nullptr; });
  auto *typeGroup = group(QStringLiteral("種別"), "GroupType");
  ComboBox1 = new QComboBox(typeGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("通常物品"), QStringLiteral("武器"), QStringLiteral("盾"),
                       QStringLiteral("鎧"), QStringLiteral("兜"), QStringLiteral("装飾品"),
                       QStringLiteral("薬"), QStringLiteral("本"), QStringLiteral("種"),
                       QStringLiteral("特殊"), QStringLiteral("スイッチ")});
  (new QHBoxLayout(typeGroup))->addWidget(ComboBox1);
  BindCombo<uint8_t>(ComboBox1, [rec] { return rec() ? &rec()->ItemType : nullptr; });
  // Shown again so that a weapon's animation is checked like any shown one.
  connect(ComboBox1, &QComboBox::activated, this, [this] {
    if (!Updating() && Record())
      ShowSelectedRecord(true);
  });
  auto *priceGroup = group(QStringLiteral("値段"), "GroupPrice");
  // The price dial runs from 0 to 999999.
  DialPrice = dialAt(priceGroup, QStringLiteral("DialPrice"), 0, 999999, FIELD(Price));
  (new QHBoxLayout(priceGroup))->addWidget(DialPrice);
  GroupUses = group(QStringLiteral("使用回数"), "GroupUses");
  ComboBox2 = new QComboBox(GroupUses);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("無制限"), QStringLiteral("1回(通常)"), QStringLiteral("2回"),
                       QStringLiteral("3回"), QStringLiteral("4回"), QStringLiteral("5回")});
  (new QHBoxLayout(GroupUses))->addWidget(ComboBox2);
  BindCombo<int32_t>(ComboBox2, [rec] { return rec() ? &rec()->Uses : nullptr; });

  // Taken once, here; ShowFlags and StoreFlags map list lines to record flags through these rows.
  actors_ = TableRows(ZylDataBase().Player());
  conditions_ = TableRows(ZylDataBase().Status());
  attributes_ = TableRows(ZylDataBase().Attrib());

  GroupActors = group(QString(), "GroupActors");
  MarkListBox1 = flagList(GroupActors, "MarkListBox1");
  (new QVBoxLayout(GroupActors))->addWidget(MarkListBox1);
  connect(MarkListBox1, &TMarkListBox::MarkClicked, this, [this] {
    if (Updating() || !Record())
      return;
    // Writes the list's marks into ActorFlags through the actor rows, then reports the change.
    StoreFlags(*MarkListBox1, actors_, Record()->ActorFlags);
    Changed();
  });

  GroupParamChange = group(QStringLiteral("能力値変化量"), "GroupParamChange");
  auto *params = new QGridLayout(GroupParamChange);
  const char *paramCaptions[4] = {"攻撃力", "防御力", "精神力", "敏捷性"};
  for (int k = 0; k < 4; ++k) {
    // One dial per ParamChange slot, from -500 to 500; k is captured by value, so each getter
    // keeps its own index.
    DialParam[k] = dialAt(GroupParamChange, QStringLiteral("DialParam%1").arg(k), -500, 500,
                          [k](TZylItemItem *r) { return &r->ParamChange[k]; });
    params->addWidget(new QLabel(QString::fromUtf8(paramCaptions[k]), GroupParamChange), k, 0);
    params->addWidget(DialParam[k], k, 1);
  }

  // Weapons.
  GroupWeaponAnim = group(QStringLiteral("戦闘アニメ"), "GroupWeaponAnim");
  ComboBox4 = new QComboBox(GroupWeaponAnim);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  // animationIds keeps the IDs in combo-line order, so line k binds to the k-th animation's ID.
  std::vector<int> animationIds;
  const TZylAnimation &animations = ZylDataBase().Animation();
  for (int k = 0; k < animations.Count(); ++k) {
    animationIds.push_back(animations.Item(k)->ID);
    ComboBox4->addItem(FromSjis(animations.Item(k)->Name));
  }
  BindCombo<int32_t>(
      ComboBox4, [rec] { return rec() ? &rec()->Animation : nullptr; }, animationIds);
  AnimationArea = new TAnimationPreview(GroupWeaponAnim);
  AnimationArea->setObjectName(QStringLiteral("AnimationArea"));
  AnimationArea->setFixedSize(160, 120);
  auto *animLayout = new QVBoxLayout(GroupWeaponAnim);
  animLayout->addWidget(ComboBox4);
  animLayout->addWidget(AnimationArea);
  connect(ComboBox4, &QComboBox::activated, this, [this] {
    // Shows the chosen animation from the record's field straight away, with 2 where LoadRecord
    // passes 10.
    if (!Updating() && Record())
      AnimationArea->SetAnimation(Record()->Animation, 2);
  });

  GroupWeaponOptions = group(QStringLiteral("オプション"), "GroupWeaponOptions");
  auto *wopt = new QVBoxLayout(GroupWeaponOptions);
  CheckWeapon[0] =
      checkAt(GroupWeaponOptions, "ターンの最初に先制攻撃", "CheckWeapon0", FIELD(FirstStrike));
  CheckWeapon[1] = checkAt(GroupWeaponOptions, "一度に2回攻撃", "CheckWeapon1", FIELD(AttackTwice));
  CheckWeapon[2] =
      checkAt(GroupWeaponOptions, "一度に敵全体を攻撃", "CheckWeapon2", FIELD(AttackAll));
  CheckWeapon[3] =
      checkAt(GroupWeaponOptions, "敵の回避率を無視", "CheckWeapon3", FIELD(IgnoreEvasion));
  // The boxes are stacked in array order, which is also their order of creation above.
  for (QCheckBox *c : CheckWeapon)
    wopt->addWidget(c);

  GroupHands = group(QStringLiteral("持ち手"), "GroupHands");
  GroupHands->setLayout(radios(GroupHands, "片手", "両手", QStringLiteral("RadioHands"), RadioHands,
                               FIELD(TwoHanded)));

  GroupWeaponValues = group(QString(), "GroupWeaponValues");
  auto *wval = new QGridLayout(GroupWeaponValues);
  // MP cost runs from 0 to 999, while hit rate and critical bonus run from 0 to 100.
  DialWeaponMP =
      dialAt(GroupWeaponValues, QStringLiteral("DialWeaponMP"), 0, 999, FIELD(WeaponMPCost));
  DialHitRate = dialAt(GroupWeaponValues, QStringLiteral("DialHitRate"), 0, 100, FIELD(HitRate));
  DialCritical =
      dialAt(GroupWeaponValues, QStringLiteral("DialCritical"), 0, 100, FIELD(CriticalBonus));
  const char *wcaps[3] = {"消費MP", "基本命中率", "必殺確率増加"};
  TDialEdit *wdials[3] = {DialWeaponMP, DialHitRate, DialCritical};
  for (int k = 0; k < 3; ++k) {
    wval->addWidget(new QLabel(QString::fromUtf8(wcaps[k]), GroupWeaponValues), k, 0);
    wval->addWidget(wdials[k], k, 1);
    // Only hit rate and critical bonus are percentages, so row 0 (MP cost) gets no ％ label.
    if (k > 0)
      wval->addWidget(new QLabel(QStringLiteral("％"), GroupWeaponValues), k, 2);
  }

  // Armour.
  GroupArmorOptions = group(QStringLiteral("オプション"), "GroupArmorOptions");
  auto *aopt = new QVBoxLayout(GroupArmorOptions);
  CheckArmor[0] =
      checkAt(GroupArmorOptions, "必殺(痛恨の一撃)防止", "CheckArmor0", FIELD(PreventCritical));
  CheckArmor[1] =
      checkAt(GroupArmorOptions, "物理攻撃の回避率アップ", "CheckArmor1", FIELD(RaiseEvasion));
  CheckArmor[2] = checkAt(GroupArmorOptions, "MP消費量半分", "CheckArmor2", FIELD(HalfMPCost));
  CheckArmor[3] =
      checkAt(GroupArmorOptions, "地形ダメージ無効", "CheckArmor3", FIELD(NoTerrainDamage));
  for (QCheckBox *c : CheckArmor)
    aopt->addWidget(c);

  // Attributes and conditions of equipment.
  GroupAttributes = group(QString(), "GroupAttributes");
  MarkListBox2 = flagList(GroupAttributes, "MarkListBox2");
  (new QVBoxLayout(GroupAttributes))->addWidget(MarkListBox2);
  connect(MarkListBox2, &TMarkListBox::MarkClicked, this, [this] {
    if (Updating() || !Record())
      return;
    StoreFlags(*MarkListBox2, attributes_, Record()->AttributeFlags);
    Changed();
  });
  GroupConditions = group(QString(), "GroupConditions");
  MarkListBox3 = flagList(GroupConditions, "MarkListBox3");
  LabelConditionRate = new QLabel(GroupConditions);
  // The rate shares this group with the condition list; its label text is set per type in
  // RefreshPage.
  DialConditionRate =
      dialAt(GroupConditions, QStringLiteral("DialConditionRate"), 0, 100, FIELD(ConditionRate));
  auto *condLayout = new QGridLayout(GroupConditions);
  condLayout->addWidget(MarkListBox3, 0, 0, 1, 3);
  condLayout->addWidget(LabelConditionRate, 1, 0);
  condLayout->addWidget(DialConditionRate, 1, 1);
  condLayout->addWidget(new QLabel(QStringLiteral("％"), GroupConditions), 1, 2);

  // Medicine.
  GroupMedicine = group(QStringLiteral("薬"), "GroupMedicine");
  auto *med = new QGridLayout(GroupMedicine);
  auto *scopeBox = new QGroupBox(QStringLiteral("効果範囲"), GroupMedicine);
  scopeBox->setLayout(radios(scopeBox, "味方単体", "味方全体", QStringLiteral("RadioMedicineScope"),
                             RadioMedicineScope, FIELD(MedicineScope)));
  med->addWidget(scopeBox, 0, 0, 1, 4);
  const char *recoveryCaptions[2] = {"HP回復量", "MP回復量"};
  for (int k = 0; k < 4; ++k) {
    // Even slots are percentages and odd slots are points, in the order HP then MP.
    int32_t TZylItemItem::*fields[4] = {&TZylItemItem::HPPercent, &TZylItemItem::HPPoints,
                                        &TZylItemItem::MPPercent, &TZylItemItem::MPPoints};
    // k % 2 picks the range: k = 0 and 2 stop at 100, k = 1 and 3 at 999.
    DialRecovery[k] =
        dialAt(GroupMedicine, QStringLiteral("DialRecovery%1").arg(k), 0, k % 2 ? 999 : 100,
               [f = fields[k]](TZylItemItem *r) { return &(r->*f); });
  }
  // Row 0 pairs DialRecovery[0] and [1] (HP), row 1 pairs [2] and [3] (MP), each read as percent +
  // points.
  for (int row = 0; row < 2; ++row) {
    med->addWidget(new QLabel(QString::fromUtf8(recoveryCaptions[row]), GroupMedicine), 1 + row, 0);
    med->addWidget(DialRecovery[2 * row], 1 + row, 1);
    med->addWidget(new QLabel(QStringLiteral("％ +"), GroupMedicine), 1 + row, 2);
    med->addWidget(DialRecovery[2 * row + 1], 1 + row, 3);
  }
  CheckFieldOnly = checkAt(GroupMedicine, "フィールド（メニュー画面）でのみ使用可",
                           QStringLiteral("CheckFieldOnly"), FIELD(FieldOnly));
  CheckDeadOnly = checkAt(GroupMedicine, "戦闘不能のキャラクターにのみ有効",
                          QStringLiteral("CheckDeadOnly"), FIELD(DeadOnly));
  med->addWidget(CheckFieldOnly, 3, 0, 1, 4);
  med->addWidget(CheckDeadOnly, 4, 0, 1, 4);
  auto *cureBox = new QGroupBox(QStringLiteral("状態治療"), GroupMedicine);
  MarkListBox4 = flagList(cureBox, "MarkListBox4");
  (new QVBoxLayout(cureBox))->addWidget(MarkListBox4);
  med->addWidget(cureBox, 0, 4, 5, 1);
  // Both condition lists hold the same flags: a click in one shows in the other.
  auto mirror = [this](TMarkListBox *from, TMarkListBox *to) {
    connect(from, &TMarkListBox::MarkClicked, this, [this, from, to] {
      if (Updating() || !Record())
        return;
      // Stores from the clicked list, then redraws the other list from the stored flags, so both
      // always show the same marks.
      StoreFlags(*from, conditions_, Record()->ConditionFlags);
      ShowFlags(*to, conditions_, Record()->ConditionFlags);
      Changed();
    });
  };
  // Wired both ways, so a click in either list updates the other.
  mirror(MarkListBox3, MarkListBox4);
  mirror(MarkListBox4, MarkListBox3);

  // Books and special items share the skill field.
  std::vector<int> skillIds;
  // Built once and used by both skill combos, so line k means the same skill in each.
  QStringList skillNames;
  const TZylSkill &skills = ZylDataBase().Skill();
  for (int k = 0; k < skills.Count(); ++k) {
    skillIds.push_back(skills.Item(k)->ID);
    skillNames << FromSjis(skills.Item(k)->Name);
  }
  GroupBook = group(QStringLiteral("習得特殊技能"), "GroupBook");
  ComboBox5 = new QComboBox(GroupBook);
  ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
  ComboBox5->addItems(skillNames);
  (new QHBoxLayout(GroupBook))->addWidget(ComboBox5);
  // Bound to the same Skill field as ComboBox6 below; RefreshPage puts both on the record's skill.
  BindCombo<int32_t>(
      ComboBox5, [rec] { return rec() ? &rec()->Skill : nullptr; }, skillIds);

  GroupSeed = group(QStringLiteral("能力値変化量"), "GroupSeed");
  auto *seed = new QGridLayout(GroupSeed);
  const char *gainCaptions[6] = {"最大HP", "最大MP", "攻撃力", "防御力", "精神力", "敏捷性"};
  for (int k = 0; k < 6; ++k) {
    DialGain[k] = dialAt(GroupSeed, QStringLiteral("DialGain%1").arg(k), -50, 50,
                         [k](TZylItemItem *r) { return &r->ParamGain[k]; });
    // Six dials in two columns of three: for k = 4, k % 3 = 1 gives row 1 and 2 * (4 / 3) = 2
    // gives columns 2 and 3.
    seed->addWidget(new QLabel(QString::fromUtf8(gainCaptions[k]), GroupSeed), k % 3, 2 * (k / 3));
    seed->addWidget(DialGain[k], k % 3, 2 * (k / 3) + 1);
  }

  GroupSpecial = group(QStringLiteral("発動特殊技能"), "GroupSpecial");
  ComboBox6 = new QComboBox(GroupSpecial);
  ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
  ComboBox6->addItems(skillNames);
  BindCombo<int32_t>(
      ComboBox6, [rec] { return rec() ? &rec()->Skill : nullptr; }, skillIds);
  auto *special = new QVBoxLayout(GroupSpecial);
  special->addWidget(ComboBox6);
  auto *modeBox = new QGroupBox(QStringLiteral("使用時メッセージ"), GroupSpecial);
  auto *modeLayout = new QVBoxLayout(modeBox);
  QHBoxLayout *modeRadios =
      radios(modeBox, "普通のアイテムと同様", "発動特殊技能の設定に準ずる",
             QStringLiteral("RadioMessageMode"), RadioMessageMode, FIELD(UseMessageMode));
  modeLayout->addLayout(modeRadios);
  special->addWidget(modeBox);

  GroupSwitch = group(QStringLiteral("ONにするスイッチ"), "GroupSwitch");
  DashBox4 = new TDashBox(GroupSwitch);
  DashBox4->setObjectName(QStringLiteral("DashBox4"));
  connect(DashBox4, &TDashBox::clicked, this, [this] { ChooseSwitch(); });
  auto *sceneBox = new QGroupBox(QStringLiteral("使用可能な場面"), GroupSwitch);
  CheckInField = checkAt(sceneBox, "フィールド", QStringLiteral("CheckInField"), FIELD(InField));
  CheckInBattle = checkAt(sceneBox, "バトル", QStringLiteral("CheckInBattle"), FIELD(InBattle));
  auto *sceneLayout = new QHBoxLayout(sceneBox);
  sceneLayout->addWidget(CheckInField);
  sceneLayout->addWidget(CheckInBattle);
  auto *switchLayout = new QVBoxLayout(GroupSwitch);
  switchLayout->addWidget(DashBox4);
  switchLayout->addWidget(sceneBox);
#undef FIELD

  // The selector's owner is the host window when one is set, falling back to this page's own
  // window.
  PickSwitch = [this](int32_t &id, bool &namesChanged) {
    TFormSelSwitch selector(ZylDataBase().Switch(), HostWindow() ? HostWindow() : window());
    selector.ID = id;
    PlaceNearOwner(&selector, 412, 48);
    const bool ok = selector.exec() == QDialog::Accepted;
    // namesChanged is set whether or not the selector was accepted, while id changes only on OK.
    namesChanged = selector.DataBaseChanged();
    if (ok)
      id = selector.ID;
    return ok;
  };

  auto *top = new QGridLayout;
  top->addWidget(nameGroup, 0, 0);
  top->addWidget(descGroup, 0, 1, 1, 3);
  top->addWidget(typeGroup, 1, 0);
  top->addWidget(priceGroup, 1, 1);
  top->addWidget(GroupUses, 1, 2);
  // Column 3 takes the spare width, so the first three columns of the two header rows keep their
  // size.
  top->setColumnStretch(3, 1);
  // Columns of groups; a type shows only its own.
  const std::vector<std::vector<QWidget *>> columns = {
      {GroupActors, GroupAttributes},
      {GroupParamChange, GroupWeaponValues, GroupMedicine, GroupBook, GroupSeed, GroupSpecial,
       GroupSwitch},
      {GroupHands, GroupWeaponOptions, GroupArmorOptions, GroupConditions},
      {GroupWeaponAnim}};
  // Each column stacks its groups with a stretch below, so hiding groups for a type leaves the
  // rest at the top.
  auto *groups = new QHBoxLayout;
  for (const auto &widgets : columns) {
    auto *column = new QVBoxLayout;
    for (QWidget *w : widgets)
      column->addWidget(w);
    column->addStretch(1);
    groups->addLayout(column);
  }
  groups->addStretch(1);
  auto *fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addLayout(groups, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields, 1);

  StartRecordList();
}

void TFormEDItem::LoadRecord() {
  // A type 1 item's animation reference goes through FixAnimationRef against the current animation
  // count before the base fills the fields, so the combo shows the result.
  TZylItemItem *r = Record();
  if (r && r->ItemType == 1)
    FixAnimationRef(r->Animation, ZylDataBase().Animation().Count());
  TFormDataBaseBase::LoadRecord();
  if (!r)
    return;
  ShowFlags(*MarkListBox1, actors_, r->ActorFlags);
  ShowFlags(*MarkListBox2, attributes_, r->AttributeFlags);
  ShowFlags(*MarkListBox3, conditions_, r->ConditionFlags);
  ShowFlags(*MarkListBox4, conditions_, r->ConditionFlags);
  // Other types pass 0 instead of their stored animation.
  AnimationArea->SetAnimation(r->ItemType == 1 ? r->Animation : 0, 10);
}

void TFormEDItem::RefreshPage() {
  const TZylItemItem *r = Record();
  if (!r)
    return;
  const TItemGroups g = ItemGroupsFor(r->ItemType);
  GroupUses->setVisible(g.Uses);
  GroupActors->setVisible(g.Actors);
  GroupActors->setTitle(g.ActorsEquip ? QStringLiteral("装備可能な主人公")
                                      : QStringLiteral("使用可能な主人公"));
  GroupParamChange->setVisible(g.ParamChange);
  // The casts give the initializer list one element type, QWidget *.
  for (QWidget *w :
       {static_cast<QWidget *>(GroupWeaponAnim), static_cast<QWidget *>(GroupWeaponOptions),
        static_cast<QWidget *>(GroupHands), static_cast<QWidget *>(GroupWeaponValues)})
    w->setVisible(g.Weapon);
  GroupArmorOptions->setVisible(g.Armor);
  GroupAttributes->setVisible(g.AttribCond);
  GroupConditions->setVisible(g.AttribCond);
  GroupMedicine->setVisible(g.Medicine);
  GroupBook->setVisible(g.Book);
  GroupSeed->setVisible(g.Seed);
  GroupSpecial->setVisible(g.Special);
  GroupSwitch->setVisible(g.Switch);
  GroupAttributes->setTitle(g.Weapon ? QStringLiteral("攻撃属性") : QStringLiteral("防御属性"));
  GroupConditions->setTitle(g.Weapon ? QStringLiteral("状態変化") : QStringLiteral("状態防止"));
  LabelConditionRate->setText(g.Weapon ? QStringLiteral("状態変化確率")
                                       : QStringLiteral("状態防止確率"));
  // The two skill choices follow each other.
  for (QComboBox *combo : {ComboBox5, ComboBox6}) {
    int line = -1;
    const TZylSkill &skills = ZylDataBase().Skill();
    // The search stops at the shorter of the skill table and the combo; no match, or a skill past
    // the combo's lines, leaves line -1, which clears the selection.
    for (int k = 0; k < skills.Count() && k < combo->count(); ++k)
      if (skills.Item(k)->ID == r->Skill)
        line = k;
    // Signals are blocked while the index is set, so no activated or change signal fires from this
    // refresh.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(line);
  }
  // An unknown switch ID shows an empty label.
  const TCatalogItem *s = ZylDataBase().Switch().Find(r->Switch);
  DashBox4->SetText(s ? FromSjis(CatalogLabel(s->ID, s->Name)) : QString());
}

void TFormEDItem::ChooseSwitch() {
  if (!Record() || Updating())
    return;
  // The selector edits a copy; the record takes the ID only after an accepted choice.
  int32_t id = Record()->Switch;
  bool namesChanged = false;
  const bool ok = PickSwitch(id, namesChanged);
  // Record() is checked again after the modal selector returns, because the page may have no
  // record by then.
  if (ok && Record()) {
    Record()->Switch = id;
    Changed();
  } else if (namesChanged) {
    Changed();
  }
}
