/*
 * Conditional-branch dialog for command 12010, with its conditions spread over two tabs. Every
 * condition row starts with a radio bound to the shared Type field, so the radios on both tabs
 * form a single choice. Each row's own controls follow the model's active flags on every refresh.
 * The timer keeps one seconds value but shows it as minutes and seconds. The actor test is
 * summarised in a click field, and clicking it opens a separate test window through EditActorTest,
 * which copies values in and out of the model.
 */
#include "editor/EvCmd12010.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"
#include "editor/EvCmdIf2.h"

namespace {

// The value field of each actor test from atLevel on.
constexpr int kTestFields[] = {ev12010::Level, ev12010::Hp, ev12010::Skill, ev12010::ActorItem,
                               ev12010::Condition};

} // namespace

TFormEvCmd12010::TFormEvCmd12010(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(12010, context, parent) {
  using namespace ev12010;
  using evBranch::Type;
  TZylDataBase &db = ZylDataBase();
  QGroupBox *g = Group(QStringLiteral("条件"));
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  Lay(g)->addWidget(PageControl);
  // Adds a tab holding a vertical layout and returns that layout, so that condition rows can be
  // stacked on it.
  auto page = [this](const QString &caption) {
    auto *w = new QWidget(PageControl);
    auto *lay = new QVBoxLayout(w);
    PageControl->addTab(w, caption);
    return lay;
  };
  // Adds one condition row: a horizontal layout whose first widget is the Type radio storing the
  // given condition type. The caller then appends that condition's own controls to the returned
  // layout.
  auto row = [this](QBoxLayout *into, const QString &text, int32_t type) {
    auto *r = new QHBoxLayout;
    into->addLayout(r);
    Radio(r, Type, text, type);
    return r;
  };
  QVBoxLayout *one = page(QStringLiteral("1"));
  SwitchCondition(one);
  VariableCondition(one);
  QBoxLayout *timer = row(one, QStringLiteral("タイマー"), ctTimer);
  // The seconds shown as minutes and seconds.
  auto *minutes = new TDialEdit(this), *seconds = new TDialEdit(this);
  // Minutes run 0–99 and seconds 0–59, so the largest time that can be entered is 99*60+59 = 5999
  // seconds.
  minutes->SetBounds(0, 99);
  seconds->SetBounds(0, 59);
  minutes->setObjectName(QStringLiteral("EditMinutes"));
  seconds->setObjectName(QStringLiteral("EditSeconds"));
  timer->addWidget(minutes);
  timer->addWidget(new QLabel(QStringLiteral("分"), this));
  timer->addWidget(seconds);
  timer->addWidget(new QLabel(QStringLiteral("秒"), this));
  // Both spin boxes write back the combined total, so 2 minutes and 30 seconds store 150. Change
  // ignores the call while a refresh is running.
  auto edited = [this, minutes, seconds] {
    Change(TimerSeconds, minutes->value() * 60 + seconds->value());
  };
  connect(minutes, &TDialEdit::ValueEdited, this, edited);
  connect(seconds, &TDialEdit::ValueEdited, this, edited);
  // Splits the stored total on each refresh, so 150 shows as 2 and 30. While the timer is
  // inactive, both boxes show 0 with blank special text.
  OnRefresh([this, minutes, seconds] {
    const bool on = Model().Active(TimerSeconds);
    const int32_t v = Model().Value(TimerSeconds);
    for (TDialEdit *e : {minutes, seconds}) {
      e->setEnabled(on);
      e->setSpecialValueText(on ? QString() : QStringLiteral(" "));
    }
    minutes->SetStoredValue(on ? v / 60 : 0);
    seconds->SetStoredValue(on ? v % 60 : 0);
  });
  // One item list, values 0 and 1, shared by the timer and gold comparisons.
  const TEvComboItems atLeastAtMost = IndexItems({QStringLiteral("以上"), QStringLiteral("以下")});
  ValueCombo(timer, TimerCompare, atLeastAtMost, true);
  timer->addStretch();
  QBoxLayout *gold = row(one, QStringLiteral("所持金"), ctGold);
  Number(gold, Gold, 0, 999999);
  ValueCombo(gold, GoldCompare, atLeastAtMost, true);
  QBoxLayout *item = row(one, QStringLiteral("アイテム"), ctItem);
  RecordCombo(item, Item, db.Item());
  ValueCombo(item, ItemState,
             IndexItems({QStringLiteral("持っている"), QStringLiteral("持っていない")}), true);
  item->addStretch();

  QVBoxLayout *two = page(QStringLiteral("2"));
  QBoxLayout *actor = row(two, QStringLiteral("主人公"), ctActor);
  RecordCombo(actor, Actor, db.Player());
  ActorTestField = new TEvClickField(this);
  ActorTestField->setObjectName(QStringLiteral("ActorTestField"));
  actor->addWidget(ActorTestField);
  connect(ActorTestField, &TEvClickField::Clicked, this, &TFormEvCmd12010::EditActorTest);
  // The summary needs the value field that belongs to the current test. For a test outside
  // atLevel..atCondition, 0 is passed instead of a value read from kTestFields.
  OnRefresh([this] {
    const bool on = Model().Active(ActorTest);
    ActorTestField->setEnabled(on);
    const int32_t test = Model().Value(ActorTest);
    const int32_t value =
        test >= atLevel && test <= atCondition ? Model().Value(kTestFields[test - atLevel]) : 0;
    ActorTestField->setText(on ? ActorTestText(test, value, Model().Text()) : QString());
  });
  QBoxLayout *character = row(two, QStringLiteral("キャラ"), ctCharacter);
  CharacterCombo(character, Character);
  ValueCombo(character, Direction,
             IndexItems({QStringLiteral("上"), QStringLiteral("右"), QStringLiteral("下"),
                         QStringLiteral("左")}),
             true);
  character->addWidget(new QLabel(QStringLiteral("を向いている"), this));
  character->addStretch();
  QBoxLayout *vehicle = row(two, QStringLiteral("乗り物"), ctVehicle);
  ValueCombo(
      vehicle, Vehicle,
      IndexItems({QStringLiteral("小型船"), QStringLiteral("大型船"), QStringLiteral("飛行船")}),
      true);
  vehicle->addWidget(new QLabel(QStringLiteral("に乗っている"), this));
  vehicle->addStretch();
  // These two conditions need nothing beyond the radio itself.
  row(two, QStringLiteral("決定キーでこのイベントを開始した"), ctDecisionKey);
  row(two, QStringLiteral("演奏中のBGMが一周した"), ctMusicLooped);
  two->addStretch();

  Check(Lay(Group(QStringLiteral("オプション"))), Else,
        QStringLiteral("条件に当てはまらない場合の処理内容も設定する"));
  // Both pages' radios are one choice: the page of the stored type opens.
  PageControl->setCurrentIndex(Model().Value(Type) >= ctActor ? 1 : 0);
  // A tab switch refreshes all controls.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { Refresh(); });
  Finish();
}

// Loads the stored test, its value fields (in kTestFields order) and the model's text into the
// test window. They are written back only if the window is accepted.
void TFormEvCmd12010::EditActorTest() {
  using namespace ev12010;
  TFormEvCmdIf2 form(this);
  form.Test = Model().Value(ActorTest);
  for (size_t i = 0; i < form.Values.size(); ++i)
    form.Values[i] = Model().Value(kTestFields[i]);
  form.Name = Model().Text();
  if (form.Execute()) {
    Model().SetValue(ActorTest, form.Test);
    for (size_t i = 0; i < form.Values.size(); ++i)
      Model().SetValue(kTestFields[i], form.Values[i]);
    Model().SetText(form.Name);
  }
  // Runs on cancel too, so the summary field always shows the model's current state.
  Refresh();
}
