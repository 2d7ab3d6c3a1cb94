/*
 * Builds the skill database page: a record list, and fields bound to the current TZylSkillItem
 * through getters that yield nullptr while no record is selected. The sliders, mark lists, preset
 * buttons and sound/switch boxes are wired by hand. Each of their handlers returns while
 * Updating() or without a record, writes the field and calls Changed(). LoadRecord fills these
 * widgets after the base class loads the bound ones. RefreshPage shows groups by skill type and
 * retitles the effect groups by scope. Sound and switch choices go through the replaceable
 * PickSound and PickSwitch.
 */
#include "editor/database/ED_Skill.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/SkillItemEdit.h"
#include "data/database/ZD_DataBase.h"
#include "project/forms/SelSound.h"
#include "project/forms/SelSwitch.h"

using namespace skill_item_edit;

namespace {

// Yields the catalog label of the switch with this id, or an empty string when the switch table
// has no such id.
QString SwitchLabel(int32_t id) {
  const TCatalogItem *s = ZylDataBase().Switch().Find(id);
  return s ? FromSjis(CatalogLabel(s->ID, s->Name)) : QString();
}

} // namespace

TFormEDSkill::TFormEDSkill(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDSkill"));
  QWidget *list = MakeRecordList(&ZylDataBase().Skill(), cfSkills, QStringLiteral("skill"));
  // rec calls Record() each time, so a binding acts on the record current at the moment of the
  // edit, not the one current during construction.
  auto rec = [this] { return Record(); };
  auto edit = [this](QWidget *parent, const char *name, int bytes) {
    auto *e = new TOverEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMaxBytes(bytes);
    return e;
  };
  // The helper captures by reference but runs only inside the constructor. The getter it hands to
  // BindDial copies rec and the member pointer f, so the getter stays valid after the constructor
  // returns.
  auto dial = [&](QWidget *parent, const char *name, int lo, int hi, int32_t TZylSkillItem::*f) {
    auto *d = new TDialEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->SetBounds(lo, hi);
    BindDial<int32_t>(d, [rec, f] { return rec() ? &(rec()->*f) : nullptr; });
    return d;
  };
  auto check = [](QWidget *parent, const QString &caption, const char *name) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto checkOf = [&](QWidget *parent, const QString &caption, const char *name,
                     uint8_t TZylSkillItem::*f) {
    QCheckBox *c = check(parent, caption, name);
    // Same pattern as the dials: the member pointer picks which uint8_t flag of the record the
    // checkbox writes.
    BindCheck<uint8_t>(c, [rec, f] { return rec() ? &(rec()->*f) : nullptr; });
    return c;
  };
  auto group = [this](const QString &caption, const char *name) {
    auto *g = new QGroupBox(caption, this);
    g->setObjectName(QString::fromLatin1(name));
    return g;
  };

  // Name, description, type, MP cost.
  auto *nameGroup = group(QStringLiteral("名前"), "GroupName");
  OverEdit1 = edit(nameGroup, "OverEdit1", 20);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);
  auto *descGroup = group(QStringLiteral("説明"), "GroupDescription");
  OverEdit2 = edit(descGroup, "OverEdit2", 50);
  (new QHBoxLayout(descGroup))->addWidget(OverEdit2);
  BindText(OverEdit2, [rec] { return rec() ? &rec()->Description : nullptr; });
  auto *typeGroup = group(QStringLiteral("種別"), "GroupType");
  ComboBox1 = new QComboBox(typeGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("通常"), QStringLiteral("テレポート"),
                       QStringLiteral("エスケープ"), QStringLiteral("スイッチ")});
  (new QHBoxLayout(typeGroup))->addWidget(ComboBox1);
  // RefreshPage reads SkillType to decide which groups are visible.
  BindCombo<uint8_t>(ComboBox1, [rec] { return rec() ? &rec()->SkillType : nullptr; });
  auto *mpGroup = group(QStringLiteral("消費MP"), "GroupMP");
  DialEdit1 = dial(mpGroup, "DialEdit1", 0, 999, &TZylSkillItem::MPCost);
  (new QHBoxLayout(mpGroup))->addWidget(DialEdit1);

  // Use messages with their presets.
  GroupUseMessage = group(QStringLiteral("使用時メッセージ"), "GroupUseMessage");
  OverEdit3 = edit(GroupUseMessage, "OverEdit3", static_cast<int>(kUseMessage1Bytes));
  OverEdit4 = edit(GroupUseMessage, "OverEdit4", static_cast<int>(kUseMessage2Bytes));
  BindText(OverEdit3, [rec] { return rec() ? &rec()->UseMessage1 : nullptr; });
  BindText(OverEdit4, [rec] { return rec() ? &rec()->UseMessage2 : nullptr; });
  Button1 = new QPushButton(QStringLiteral("「～を唱えた」"), GroupUseMessage);
  Button2 = new QPushButton(QStringLiteral("「～を放った」"), GroupUseMessage);
  Button3 = new QPushButton(QStringLiteral("「～を使った」"), GroupUseMessage);
  // preset counts from 0, so Button1..3 call ApplyPreset with 0..2. Each lambda copies the value
  // current when it was connected.
  int preset = 0;
  for (QPushButton *b : {Button1, Button2, Button3}) {
    b->setObjectName(QStringLiteral("Button%1").arg(preset + 1));
    connect(b, &QPushButton::clicked, this, [this, preset] { ApplyPreset(preset); });
    ++preset;
  }
  auto *useLayout = new QGridLayout(GroupUseMessage);
  useLayout->addWidget(new QLabel(QStringLiteral("( 使用者の名前 )"), GroupUseMessage), 0, 0);
  useLayout->addWidget(OverEdit3, 0, 1, 1, 3);
  useLayout->addWidget(OverEdit4, 1, 0, 1, 4);
  useLayout->addWidget(Button1, 2, 1);
  useLayout->addWidget(Button2, 2, 2);
  useLayout->addWidget(Button3, 2, 3);

  // The normal skill's group.
  GroupNormal = group(QString(), "GroupNormal");
  GroupNormal->setFlat(true);
  auto *normal = new QGridLayout(GroupNormal);
  normal->setContentsMargins(0, 0, 0, 0);
  auto *failGroup = new QGroupBox(QStringLiteral("失敗時メッセージ"), GroupNormal);
  ComboBox3 = new QComboBox(failGroup);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  const TZylVocabulary &v = ZylDataBase().Vocabulary();
  // The four vocabulary terms are added in this fixed order. The binding below gets no id list,
  // unlike the animation combo.
  for (const std::string *term : {&v.SkillFailureA, &v.SkillFailureB, &v.SkillFailureC, &v.Dodge})
    ComboBox3->addItem(FromSjis(*term));
  auto *failLayout = new QVBoxLayout(failGroup);
  failLayout->addWidget(new QLabel(QStringLiteral("( 対象者の名前 )"), failGroup));
  failLayout->addWidget(ComboBox3);
  BindCombo<int32_t>(ComboBox3, [rec] { return rec() ? &rec()->FailureMessage : nullptr; });

  auto *scopeGroup = new QGroupBox(QStringLiteral("効果範囲"), GroupNormal);
  ComboBox2 = new QComboBox(scopeGroup);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->addItems({QStringLiteral("敵単体"), QStringLiteral("敵全体"), QStringLiteral("使用者"),
                       QStringLiteral("味方単体"), QStringLiteral("味方全体")});
  (new QHBoxLayout(scopeGroup))->addWidget(ComboBox2);
  BindCombo<uint8_t>(ComboBox2, [rec] { return rec() ? &rec()->Scope : nullptr; });

  auto *animGroup = new QGroupBox(QStringLiteral("戦闘アニメ"), GroupNormal);
  ComboBox4 = new QComboBox(animGroup);
  ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
  // animationIds[k] holds the ID of the animation shown in combo row k. It is passed to BindCombo
  // so the record stores animation IDs and not row numbers.
  std::vector<int> animationIds;
  const TZylAnimation &animations = ZylDataBase().Animation();
  for (int k = 0; k < animations.Count(); ++k) {
    const TCatalogItem *a = animations.Item(k);
    animationIds.push_back(a->ID);
    ComboBox4->addItem(FromSjis(a->Name));
  }
  BindCombo<int32_t>(
      ComboBox4, [rec] { return rec() ? &rec()->Animation : nullptr; }, animationIds);
  AnimationArea = new TAnimationPreview(animGroup);
  AnimationArea->setObjectName(QStringLiteral("AnimationArea"));
  AnimationArea->setFixedSize(160, 100);
  auto *animLayout = new QVBoxLayout(animGroup);
  animLayout->addWidget(ComboBox4);
  animLayout->addWidget(AnimationArea);
  // The preview follows the user's pick from the record's Animation value and is skipped while the
  // page is loading.
  connect(ComboBox4, &QComboBox::activated, this, [this] {
    if (!Updating() && Record())
      AnimationArea->SetAnimation(Record()->Animation, 2);
  });

  auto *relGroup = new QGroupBox(QString(), GroupNormal);
  auto *rel = new QGridLayout(relGroup);
  struct TSliderSpec {
    const char *Caption;
    int Max;
    int32_t TZylSkillItem::*Field;
  };
  // Each relation slider runs from 0 to its Max: 10, 40 and 10 respectively.
  const TSliderSpec sliders[3] = {{"打撃関係度", 10, &TZylSkillItem::PhysicalRelation},
                                  {"精神関係度", 40, &TZylSkillItem::SpiritRelation},
                                  {"数値分散度", 10, &TZylSkillItem::Variance}};
  // Pointers to the member fields let the loop fill Slider1..3 and LabelSlider1..3 by index.
  TSlider **sliderOut[3] = {&Slider1, &Slider2, &Slider3};
  QLabel **labelOut[3] = {&LabelSlider1, &LabelSlider2, &LabelSlider3};
  for (int k = 0; k < 3; ++k) {
    auto *s = new TSlider(relGroup);
    s->setObjectName(QStringLiteral("Slider%1").arg(k + 1));
    s->SetRange(0, sliders[k].Max);
    auto *number = new QLabel(relGroup);
    number->setObjectName(QStringLiteral("LabelSlider%1").arg(k + 1));
    number->setMinimumWidth(24);
    rel->addWidget(new QLabel(QString::fromUtf8(sliders[k].Caption), relGroup), k, 0);
    rel->addWidget(s, k, 1);
    rel->addWidget(number, k, 2);
    // The slider writes straight into its record field and mirrors the number in the label. The
    // field pointer is copied per slider.
    connect(s, &TSlider::PositionEdited, this, [this, number, f = sliders[k].Field](int value) {
      if (Updating() || !Record())
        return;
      Record()->*f = value;
      number->setNum(value);
      Changed();
    });
    *sliderOut[k] = s;
    *labelOut[k] = number;
  }

  auto *effectGroup = new QGroupBox(QString(), GroupNormal);
  auto *effect = new QGridLayout(effectGroup);
  DialEdit2 = dial(effectGroup, "DialEdit2", -100, 9999, &TZylSkillItem::BaseEffect);
  DialEdit3 = dial(effectGroup, "DialEdit3", 0, 100, &TZylSkillItem::SuccessRate);
  effect->addWidget(new QLabel(QStringLiteral("基本効果量"), effectGroup), 0, 0);
  effect->addWidget(DialEdit2, 0, 1);
  effect->addWidget(new QLabel(QStringLiteral("基本成功率"), effectGroup), 1, 0);
  effect->addWidget(DialEdit3, 1, 1);
  effect->addWidget(new QLabel(QStringLiteral("％"), effectGroup), 1, 2);

  GroupParams = new QGroupBox(GroupNormal);
  GroupParams->setObjectName(QStringLiteral("GroupParams"));
  auto *params = new QGridLayout(GroupParams);
  const char *paramCaptions[6] = {"HP", "MP", "攻撃力", "防御力", "精神力", "敏捷性"};
  for (int k = 0; k < 6; ++k) {
    CheckBox[k] = check(GroupParams, QString::fromUtf8(paramCaptions[k]), "");
    CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    BindCheck<uint8_t>(CheckBox[k], [rec, k] { return rec() ? &rec()->Affects[k] : nullptr; });
    params->addWidget(CheckBox[k], k, 0);
  }
  CheckBox7 = checkOf(GroupParams, QStringLiteral("(吸収)"), "CheckBox7", &TZylSkillItem::Absorb);
  CheckBox8 = checkOf(GroupParams, QStringLiteral("(防御無視)"), "CheckBox8",
                      &TZylSkillItem::IgnoreDefense);
  params->addWidget(CheckBox7, 6, 0);
  params->addWidget(CheckBox8, 7, 0);

  // The row lists of the condition and attribute tables are taken once here. StoreFlags and
  // ShowFlags use them to map between marks and the flag fields.
  conditions_ = TableRows(ZylDataBase().Status());
  attributes_ = TableRows(ZylDataBase().Attrib());
  GroupConditions = new QGroupBox(GroupNormal);
  GroupConditions->setObjectName(QStringLiteral("GroupConditions"));
  MarkListBox1 = new TMarkListBox(GroupConditions);
  MarkListBox1->setObjectName(QStringLiteral("MarkListBox1"));
  MarkListBox1->SetMode(TMarkListBox::mmFlag);
  (new QVBoxLayout(GroupConditions))->addWidget(MarkListBox1);
  connect(MarkListBox1, &TMarkListBox::MarkClicked, this, [this] {
    if (Updating() || !Record())
      return;
    StoreFlags(*MarkListBox1, conditions_, Record()->ConditionFlags);
    Changed();
  });
  GroupAttributes = new QGroupBox(GroupNormal);
  GroupAttributes->setObjectName(QStringLiteral("GroupAttributes"));
  MarkListBox2 = new TMarkListBox(GroupAttributes);
  MarkListBox2->setObjectName(QStringLiteral("MarkListBox2"));
  MarkListBox2->SetMode(TMarkListBox::mmFlag);
  CheckBox9 = checkOf(GroupAttributes, QString(), "CheckBox9", &TZylSkillItem::AttribDefenseChange);
  auto *attrLayout = new QVBoxLayout(GroupAttributes);
  attrLayout->addWidget(MarkListBox2);
  attrLayout->addWidget(CheckBox9);
  connect(MarkListBox2, &TMarkListBox::MarkClicked, this, [this] {
    if (Updating() || !Record())
      return;
    StoreFlags(*MarkListBox2, attributes_, Record()->AttributeFlags);
    Changed();
  });

  // The four columns are filled left to right.
  const std::vector<std::vector<QWidget *>> columns = {{scopeGroup, animGroup},
                                                       {relGroup, effectGroup, failGroup},
                                                       {GroupParams},
                                                       {GroupConditions, GroupAttributes}};
  for (size_t k = 0; k < columns.size(); ++k) {
    auto *column = new QVBoxLayout;
    for (QWidget *w : columns[k])
      column->addWidget(w);
    // Every column but the last gets a trailing stretch.
    if (k + 1 < columns.size())
      column->addStretch(1);
    normal->addLayout(column, 0, static_cast<int>(k));
  }

  // Teleport, escape and switch skills.
  GroupSound = group(QStringLiteral("効果音"), "GroupSound");
  DashBox1 = new TDashBox(GroupSound);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  (new QHBoxLayout(GroupSound))->addWidget(DashBox1);
  connect(DashBox1, &TDashBox::clicked, this, [this] { ChooseSound(); });
  GroupScene = group(QStringLiteral("使用可能な場面"), "GroupScene");
  CheckBoxS1 =
      checkOf(GroupScene, QStringLiteral("フィールド"), "CheckBoxS1", &TZylSkillItem::InField);
  CheckBoxS2 =
      checkOf(GroupScene, QStringLiteral("バトル"), "CheckBoxS2", &TZylSkillItem::InBattle);
  auto *sceneLayout = new QHBoxLayout(GroupScene);
  sceneLayout->addWidget(CheckBoxS1);
  sceneLayout->addWidget(CheckBoxS2);
  GroupSwitch = group(QStringLiteral("ONにするスイッチ"), "GroupSwitch");
  DashBox2 = new TDashBox(GroupSwitch);
  DashBox2->setObjectName(QStringLiteral("DashBox2"));
  (new QHBoxLayout(GroupSwitch))->addWidget(DashBox2);
  connect(DashBox2, &TDashBox::clicked, this, [this] { ChooseSwitch(); });

  // The default selector opens over the host window if there is one, else this page's window. It
  // returns false on cancel and leaves sound unchanged; on OK it copies the chosen sound into the
  // argument.
  PickSound = [this](TZylSound &sound) {
    TFormSelSound selector(HostWindow() ? HostWindow() : window());
    selector.SetSound(sound);
    PlaceNearOwner(&selector, 360, 48);
    if (selector.exec() != QDialog::Accepted)
      return false;
    sound.Assign(selector.Sound());
    return true;
  };
  // namesChanged is reported whether or not the user confirmed, but id is written only on OK.
  PickSwitch = [this](int32_t &id, bool &namesChanged) {
    TFormSelSwitch selector(ZylDataBase().Switch(), HostWindow() ? HostWindow() : window());
    selector.ID = id;
    PlaceNearOwner(&selector, 412, 48);
    const bool ok = selector.exec() == QDialog::Accepted;
    namesChanged = selector.DataBaseChanged();
    if (ok)
      id = selector.ID;
    return ok;
  };

  // The normal skill's groups and those of the other types take turns
  // below the name, type and use messages.
  auto *top = new QHBoxLayout;
  top->addWidget(nameGroup);
  top->addWidget(descGroup, 1);
  auto *typeColumn = new QVBoxLayout;
  typeColumn->addWidget(typeGroup);
  typeColumn->addWidget(mpGroup);
  auto *middle = new QHBoxLayout;
  middle->addLayout(typeColumn);
  middle->addWidget(GroupUseMessage, 1);
  auto *others = new QHBoxLayout;
  others->addWidget(GroupSound, 1);
  others->addWidget(GroupScene);
  others->addWidget(GroupSwitch, 1);
  auto *fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addLayout(middle);
  fields->addWidget(GroupNormal);
  fields->addLayout(others);
  fields->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields, 1);

  // Called last, after every widget and binding above exists.
  StartRecordList();
}

// Any record present has its Animation passed through FixAnimationRef, with the current animation
// count, before the base class loads the bound widgets. The combo therefore sees the adjusted
// value.
void TFormEDSkill::LoadRecord() {
  TZylSkillItem *r = Record();
  if (r)
    FixAnimationRef(r->Animation, ZylDataBase().Animation().Count());
  TFormDataBaseBase::LoadRecord();
  // With no record, only the base load runs; the hand-wired widgets keep whatever they showed.
  if (!r)
    return;
  TSlider *sliders[3] = {Slider1, Slider2, Slider3};
  QLabel *labels[3] = {LabelSlider1, LabelSlider2, LabelSlider3};
  const int32_t values[3] = {r->PhysicalRelation, r->SpiritRelation, r->Variance};
  for (int k = 0; k < 3; ++k) {
    sliders[k]->SetPosition(values[k]);
    labels[k]->setNum(values[k]);
  }
  ShowFlags(*MarkListBox1, conditions_, r->ConditionFlags);
  ShowFlags(*MarkListBox2, attributes_, r->AttributeFlags);
  AnimationArea->SetAnimation(r->Animation, 10);
}

void TFormEDSkill::RefreshPage() {
  const TZylSkillItem *r = Record();
  if (!r)
    return;
  // The scene and switch groups both follow g.Switch. Hidden groups are only hidden, so their
  // record values stay as they are.
  const TSkillGroups g = SkillGroupsFor(r->SkillType);
  GroupNormal->setVisible(g.Normal);
  GroupSound->setVisible(g.Sound);
  GroupUseMessage->setVisible(g.UseMessage);
  GroupScene->setVisible(g.Switch);
  GroupSwitch->setVisible(g.Switch);
  // When the scope aims at allies, the effect groups and CheckBox9 read as raising or curing;
  // otherwise they read as lowering or inflicting.
  const bool allies = ScopeAimsAtAllies(r->Scope);
  GroupParams->setTitle(allies ? QStringLiteral("能力値上昇") : QStringLiteral("能力値低下"));
  GroupConditions->setTitle(allies ? QStringLiteral("状態治療") : QStringLiteral("状態変化"));
  GroupAttributes->setTitle(allies ? QStringLiteral("防御属性") : QStringLiteral("攻撃属性"));
  CheckBox9->setText(allies ? QStringLiteral("属性防御上昇") : QStringLiteral("属性防御低下"));
  DashBox1->SetText(FromSjis(r->Sound.Name));
  // Shows an empty label when the switch id is not in the switch table.
  DashBox2->SetText(SwitchLabel(r->Switch));
}

void TFormEDSkill::ApplyPreset(int preset) {
  TZylSkillItem *r = Record();
  // Out-of-range presets, a missing record and calls during loading all do nothing.
  if (!r || Updating() || preset < 0 || preset > 2)
    return;
  // UseMessage1 is rebuilt from the skill's name and the chosen preset, and the second line is
  // emptied.
  r->UseMessage1 = SkillMessagePreset(r->Name, static_cast<TPreset>(preset));
  r->UseMessage2.clear();
  {
    // The two texts are set inside the TUpdating scope; Changed() runs once after the scope ends.
    TUpdating updating(*this);
    OverEdit3->setText(FromSjis(r->UseMessage1));
    OverEdit4->clear();
  }
  Changed();
}

void TFormEDSkill::ChooseSound() {
  if (!Record() || Updating())
    return;
  // The selector works on a copy, so cancelling leaves the record's sound untouched.
  TZylSound sound;
  sound.Assign(Record()->Sound);
  // Record() is checked again after the selector returns, and the result is dropped if no record
  // is current then.
  if (!PickSound(sound) || !Record())
    return;
  Record()->Sound.Assign(sound);
  Changed();
}

void TFormEDSkill::ChooseSwitch() {
  if (!Record() || Updating())
    return;
  int32_t id = Record()->Switch;
  bool namesChanged = false;
  const bool ok = PickSwitch(id, namesChanged);
  if (ok && Record()) {
    Record()->Switch = id;
    Changed();
  } else if (namesChanged) {
    Changed();
  }
}
