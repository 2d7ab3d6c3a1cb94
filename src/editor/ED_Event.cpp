/*
 * Event editor dialog that edits the pages of one map event through model_, with a tab bar for
 * choosing pages and a group of widgets for each page setting. On its first show, Prepare
 * snapshots the switch and variable tables, makes sure a page exists and rebuilds the tabs, and
 * RefreshAll then fills every group from model_.Page(). User signals write straight into the
 * current page and call Modified, which enables Apply. While refreshing_ is set, widgets are being
 * filled in code, so handlers ignore their signals and Modified leaves Apply as it is. OK and
 * Apply run OnApply and then save the database if a selector changed it. When the dialog closes
 * with those changes unsaved, done puts the snapshot back.
 */
#include "editor/ED_Event.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "core/Catalog.h"
#include "data/ScriptConverter.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ED_MoveRoute.h"
#include "editor/ScriptList.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_ChipSet.h"
#include "project/RuntimeData.h"
#include "project/TileChoice.h"
#include "project/forms/SelEvChar.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelSwitch.h"
#include "project/forms/SelVariable.h"
#include "widgets/DashBox.h"
#include "widgets/DialEdit.h"
#include "widgets/MenuButton.h"
#include "widgets/OverEdit.h"
#include "widgets/ScrollFrame.h"

namespace {

// Preview size in pixels: the view is fixed to it, PaintPreview draws a board of this size, and
// the scroll frame adds 8 pixels around it.
constexpr int kPreviewWidth = 56;
constexpr int kPreviewHeight = 64;

QComboBox *MakeCombo(QWidget *parent, const char *name, const QStringList &items) {
  auto *c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}

QCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &text) {
  auto *c = new QCheckBox(text, parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

// A combo showing a stored value by position; a value outside the list
// shows nothing and stays stored until the user picks an entry.
void ShowIndex(QComboBox *combo, int index) {
  // A stored value maps to the combo row with the same number. For example, MoveFrequency 0 gives
  // row -1, so the combo shows blank rather than a wrong entry.
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int RowOf(const std::vector<int32_t> &ids, int32_t id) {
  const auto it = std::find(ids.begin(), ids.end(), id);
  // Linear search; returns -1 when the ID is not in the list.
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

QString IdLabel(const std::string &label, int32_t id) {
  // A "?" label from the converter is replaced by the ID padded to four digits, so ID 12 shows
  // "0012:?".
  return label == "?" ? QStringLiteral("%1:?").arg(id, 4, 10, QLatin1Char('0')) : FromSjis(label);
}

} // namespace

// ---- preview

TEventGraphicView::TEventGraphicView(QWidget *parent) : QWidget(parent) {
  setFixedSize(kPreviewWidth, kPreviewHeight);
}

void TEventGraphicView::SetImage(const QImage &image) {
  image_ = image;
  update();
}

void TEventGraphicView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // Until SetImage is first called, the view paints nothing.
  if (!image_.isNull())
    p.drawImage(0, 0, image_);
}

void TEventGraphicView::mouseDoubleClickEvent(QMouseEvent *event) {
  // Only the left button counts; the signal opens the graphic selector.
  if (event->button() == Qt::LeftButton)
    emit DoubleClicked();
}

// ---- window

TFormEDEvent::TFormEDEvent(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDEvent"));
  setWindowTitle(QStringLiteral("イベントエディタ"));
  setFont(ZylFont());

  // Name and page buttons.
  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  // With auto-default off, focusing one of these buttons does not take Enter away from ButtonOk,
  // which is the only default.
  auto button = [this](const char *name, const QString &text) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
  };
  ButtonPageNew = button("ButtonPageNew", QStringLiteral("ページの新規作成"));
  ButtonPageCopy = button("ButtonPageCopy", QStringLiteral("ページのコピー"));
  ButtonPagePaste = button("ButtonPagePaste", QStringLiteral("ページの貼り付け"));
  ButtonPageDelete = button("ButtonPageDelete", QStringLiteral("ページの削除"));
  auto *top = new QHBoxLayout;
  top->addWidget(nameGroup, 1);
  for (QPushButton *b : {ButtonPageNew, ButtonPageCopy, ButtonPagePaste, ButtonPageDelete})
    top->addWidget(b, 0, Qt::AlignBottom);

  // Tabs are filled by RebuildTabs. Strong focus lets Ctrl+Tab move the focus onto the bar after
  // it switches page.
  TabControl = new QTabBar(this);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->setExpanding(false);
  TabControl->setUsesScrollButtons(true);
  TabControl->setFocusPolicy(Qt::StrongFocus);

  auto *pagePanel = new QWidget(this);
  pagePanel->setObjectName(QStringLiteral("PanelPage"));
  BuildPageGroups(pagePanel);

  // Bottom row.
  MenuButtonMusic = new TMenuButton(this);
  MenuButtonMusic->setObjectName(QStringLiteral("MenuButtonMusic"));
  MenuButtonMusic->setText(QStringLiteral("♪"));
  MenuButtonMusic->setPopupMode(QToolButton::DelayedPopup);
  ButtonOk = button("ButtonOk", QStringLiteral("OK"));
  ButtonOk->setDefault(true);
  ButtonCancel = button("ButtonCancel", QStringLiteral("キャンセル"));
  ButtonApply = button("ButtonApply", QStringLiteral("適用(&A)"));
  ButtonHelp = button("ButtonHelp", QStringLiteral("ヘルプ(&H)"));
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(MenuButtonMusic);
  bottom->addStretch();
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonApply, ButtonHelp})
    bottom->addWidget(b);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(top);
  layout->addWidget(TabControl);
  layout->addWidget(pagePanel, 1);
  layout->addLayout(bottom);
  resize(640, 560);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The same 72 by 128 size is set again by LoadSheet each time it clears the sheet.
  sheet_.SetSize(72, 128);

  // Keys.
  auto action = [this](const char *name, const QKeySequence &key) {
    auto *a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  Action_PgUp = action("Action_PgUp", QKeySequence(Qt::Key_PageUp));
  Action_PgDn = action("Action_PgDn", QKeySequence(Qt::Key_PageDown));
  Action_CtrlTab = action("Action_CtrlTab", QKeySequence(Qt::CTRL | Qt::Key_Tab));
  Action_ShiftCtrlTab =
      action("Action_ShiftCtrlTab", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
  // PageUp and PageDown are sent to the script list as key events after it takes the focus, so
  // they page the script whatever widget had the focus.
  auto pageKey = [this](int key) {
    ListBox1->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ListBox1, &press);
  };
  connect(Action_PgUp, &QAction::triggered, this, [pageKey] { pageKey(Qt::Key_PageUp); });
  connect(Action_PgDn, &QAction::triggered, this, [pageKey] { pageKey(Qt::Key_PageDown); });
  connect(Action_CtrlTab, &QAction::triggered, this, [this] {
    // With one page there is nothing to cycle to, so the key does nothing.
    if (model_.PageCount() > 1) {
      SelectPage(model_.NextPageIndex());
      TabControl->setFocus();
    }
  });
  connect(Action_ShiftCtrlTab, &QAction::triggered, this, [this] {
    if (model_.PageCount() > 1) {
      SelectPage(model_.PreviousPageIndex());
      TabControl->setFocus();
    }
  });

  // Item and actor lists, by position.
  TZylDataBase &db = ZylDataBase();
  // itemIds_ and actorIds_ run parallel to the combo rows: row i shows the entry whose ID is in
  // slot i. RowOf and the activated handlers rely on this order.
  for (int i = 0; i < db.Item().Count(); ++i) {
    itemIds_.push_back(db.Item().Items(i)->ID);
    ComboBoxAD->addItem(FromSjis(db.Item().Items(i)->Name));
  }
  for (int i = 0; i < db.Player().Count(); ++i) {
    actorIds_.push_back(db.Player().Items(i)->ID);
    ComboBoxAE->addItem(FromSjis(db.Player().Items(i)->Name));
  }

  // Wiring.
  connect(OverEdit1, &QLineEdit::textEdited, this, [this](const QString &text) {
    // The name is stored as Shift-JIS on every keystroke. The script list, whose context points at
    // model_.Event, is redrawn only once the edit finishes.
    model_.Event.Name = ToSjis(text);
    nameChanged_ = true;
    Modified();
  });
  connect(OverEdit1, &QLineEdit::editingFinished, this, [this] {
    if (nameChanged_)
      ListBox1->RenderAll();
    nameChanged_ = false;
  });
  connect(ButtonPageNew, &QPushButton::clicked, this, [this] {
    if (model_.NewPage()) {
      RebuildTabs();
      Modified();
    }
  });
  connect(ButtonPageCopy, &QPushButton::clicked, this, [this] {
    // Copying does not change the event, so only the buttons are refreshed, which lets Paste
    // become enabled.
    model_.CopyPage();
    RefreshPageButtons();
  });
  connect(ButtonPagePaste, &QPushButton::clicked, this, [this] {
    if (model_.PastePage()) {
      RebuildTabs();
      Modified();
    } else {
      // A failed paste still refreshes the buttons, so Paste can be disabled again.
      RefreshPageButtons();
    }
  });
  connect(ButtonPageDelete, &QPushButton::clicked, this, [this] {
    if (model_.DeletePage()) {
      RebuildTabs();
      Modified();
    }
  });
  connect(TabControl, &QTabBar::currentChanged, this, [this](int index) {
    // currentChanged also fires from setCurrentIndex and removeTab inside RebuildTabs and
    // SelectPage; refreshing_ stops those calls from selecting the page again.
    if (!refreshing_ && index >= 0)
      SelectPage(index);
  });
  // Each change from the list is copied into the current page's script, so the page always holds
  // the list's latest state.
  connect(ListBox1, &TScriptListBox::Changed, this, [this] {
    if (TZylEventPageItem *p = model_.Page())
      p->Script.Assign(ListBox1->Script());
    Modified();
  });
  connect(ListBox1, &TScriptListBox::DatabaseChanged, this, [this] { DataBaseTouched(); });
  connect(Timer1, &QTimer::timeout, this, [this] { PreviewTick(); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    // OnApply runs before the database is saved. If the save fails, an error is shown and the
    // dialog stays open.
    if (OnApply)
      OnApply(*this);
    if (!SaveDataBase())
      return;
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("event.html"), this); });
  connect(MenuButtonMusic, &QToolButton::clicked, this, [this] {
    TFormSelMusic player(this, true);
    CenterOnOwner(&player);
    player.exec();
  });
  // Apply stays disabled until the first call to Modified outside a refresh.
  ButtonApply->setEnabled(false);
}

TFormEDEvent::~TFormEDEvent() = default;

// Condition group: each check box sets one flag bit and enables the controls on its row.
void TFormEDEvent::BuildConditionGroup(QGroupBox *group) {
  auto *g = new QGridLayout(group);
  g->setContentsMargins(6, 4, 6, 4);
  auto label = [group](const QString &text) { return new QLabel(text, group); };
  auto dash = [group](const char *name) {
    auto *d = new TDashBox(group);
    d->setObjectName(QString::fromLatin1(name));
    d->setMinimumWidth(150);
    return d;
  };
  auto dial = [group](const char *name, int lo, int hi) {
    auto *d = new TDialEdit(group);
    d->setObjectName(QString::fromLatin1(name));
    d->SetBounds(lo, hi);
    return d;
  };
  CheckBoxAA = MakeCheck(group, "CheckBoxAA", QStringLiteral("スイッチ"));
  DashBoxAA = dash("DashBoxAA");
  CheckBoxAB = MakeCheck(group, "CheckBoxAB", QStringLiteral("スイッチ"));
  DashBoxAB = dash("DashBoxAB");
  CheckBoxAC = MakeCheck(group, "CheckBoxAC", QStringLiteral("変数"));
  DashBoxAC = dash("DashBoxAC");
  // The variable comparison value is bounded to plus or minus 999999.
  DialEditAC = dial("DialEditAC", -999999, 999999);
  CheckBoxAD = MakeCheck(group, "CheckBoxAD", QStringLiteral("アイテム"));
  ComboBoxAD = MakeCombo(group, "ComboBoxAD", {});
  CheckBoxAE = MakeCheck(group, "CheckBoxAE", QStringLiteral("主人公"));
  ComboBoxAE = MakeCombo(group, "ComboBoxAE", {});
  CheckBoxAF = MakeCheck(group, "CheckBoxAF", QStringLiteral("タイマー"));
  // Minutes 0 to 99 and seconds 0 to 59, so the largest timer is 99*60+59 = 5999 seconds.
  DialEditAF1 = dial("DialEditAF1", 0, 99);
  DialEditAF2 = dial("DialEditAF2", 0, 59);

  int row = 0;
  g->addWidget(CheckBoxAA, row, 0);
  g->addWidget(DashBoxAA, row, 1, 1, 2);
  g->addWidget(label(QStringLiteral("が ON")), row++, 3);
  g->addWidget(CheckBoxAB, row, 0);
  g->addWidget(DashBoxAB, row, 1, 1, 2);
  g->addWidget(label(QStringLiteral("が ON")), row++, 3);
  g->addWidget(CheckBoxAC, row, 0);
  g->addWidget(DashBoxAC, row, 1, 1, 2);
  g->addWidget(label(QStringLiteral("が")), row++, 3);
  g->addWidget(DialEditAC, row, 1);
  g->addWidget(label(QStringLiteral("以上")), row++, 2);
  g->addWidget(CheckBoxAD, row, 0);
  g->addWidget(ComboBoxAD, row, 1, 1, 2);
  g->addWidget(label(QStringLiteral("を所持")), row++, 3);
  g->addWidget(CheckBoxAE, row, 0);
  g->addWidget(ComboBoxAE, row, 1, 1, 2);
  g->addWidget(label(QStringLiteral("がいる")), row++, 3);
  g->addWidget(CheckBoxAF, row, 0);
  auto *timer = new QHBoxLayout;
  timer->addWidget(DialEditAF1);
  timer->addWidget(label(QStringLiteral("分")));
  timer->addWidget(DialEditAF2);
  timer->addWidget(label(QStringLiteral("秒 以下")));
  g->addLayout(timer, row++, 1, 1, 3);

  for (QCheckBox *c : {CheckBoxAA, CheckBoxAB, CheckBoxAC, CheckBoxAD, CheckBoxAE, CheckBoxAF})
    connect(c, &QCheckBox::clicked, this, [this] { ConditionClicked(); });
  connect(DashBoxAA, &TDashBox::clicked, this, [this] { ChooseSwitch(false); });
  connect(DashBoxAB, &TDashBox::clicked, this, [this] { ChooseSwitch(true); });
  connect(DashBoxAC, &TDashBox::clicked, this, [this] { ChooseVariable(); });
  connect(DialEditAC, &TDialEdit::ValueEdited, this, [this](int v) {
    // A value set in code during a refresh, or set with no page open, is not stored.
    if (refreshing_ || !model_.Page())
      return;
    model_.Page()->Condition.VariableValue = v;
    Modified();
  });
  // activated fires only on user choice, so setCurrentIndex in RefreshCondition never stores an
  // ID. The row is turned back into an ID through itemIds_.
  connect(ComboBoxAD, &QComboBox::activated, this, [this](int row) {
    if (!model_.Page() || row < 0 || row >= static_cast<int>(itemIds_.size()))
      return;
    model_.Page()->Condition.ItemId = itemIds_[static_cast<size_t>(row)];
    Modified();
  });
  connect(ComboBoxAE, &QComboBox::activated, this, [this](int row) {
    if (!model_.Page() || row < 0 || row >= static_cast<int>(actorIds_.size()))
      return;
    model_.Page()->Condition.ActorId = actorIds_[static_cast<size_t>(row)];
    Modified();
  });
  // Both dials store the combined total through StoreTimer.
  connect(DialEditAF1, &TDialEdit::ValueEdited, this, [this] { StoreTimer(); });
  connect(DialEditAF2, &TDialEdit::ValueEdited, this, [this] { StoreTimer(); });
}

void TFormEDEvent::BuildPageGroups(QWidget *pagePanel) {
  auto *condition = new QGroupBox(QStringLiteral("イベント出現条件"), pagePanel);
  BuildConditionGroup(condition);

  auto *graphic = new QGroupBox(QStringLiteral("グラフィック"), pagePanel);
  ScrollFrameB = new TScrollFrame(graphic);
  ScrollFrameB->setObjectName(QStringLiteral("ScrollFrameB"));
  PreviewB = new TEventGraphicView;
  ScrollFrameB->SetView(PreviewB);
  ScrollFrameB->setFixedSize(kPreviewWidth + 8, kPreviewHeight + 8);
  CheckBoxB = MakeCheck(graphic, "CheckBoxB", QStringLiteral("半透明"));
  ButtonB = new QPushButton(QStringLiteral("設定..."), graphic);
  ButtonB->setObjectName(QStringLiteral("ButtonB"));
  ButtonB->setAutoDefault(false);
  auto *gl = new QVBoxLayout(graphic);
  gl->addWidget(ScrollFrameB, 0, Qt::AlignHCenter);
  gl->addWidget(CheckBoxB);
  gl->addWidget(ButtonB);

  auto *move = new QGroupBox(QStringLiteral("移動タイプ"), pagePanel);
  ComboBoxC1 = MakeCombo(move, "ComboBoxC1",
                         {QStringLiteral("移動しない"), QStringLiteral("ランダム移動"),
                          QStringLiteral("上下に往復"), QStringLiteral("左右に往復"),
                          QStringLiteral("主人公に近寄る"), QStringLiteral("主人公から逃げる"),
                          QStringLiteral("移動ルート指定")});
  LabelC2 = new QLabel(QStringLiteral("移動頻度 :"), move);
  // Rows 0 to 7 stand for frequencies 1 to 8; the stored value is the row plus one.
  ComboBoxC2 = MakeCombo(move, "ComboBoxC2", {"1", "2", "3", "4", "5", "6", "7", "8"});
  ButtonC = new QPushButton(QStringLiteral("移動ルートの設定..."), move);
  ButtonC->setObjectName(QStringLiteral("ButtonC"));
  ButtonC->setAutoDefault(false);
  auto *ml = new QGridLayout(move);
  ml->addWidget(ComboBoxC1, 0, 0, 1, 2);
  ml->addWidget(LabelC2, 1, 0);
  ml->addWidget(ComboBoxC2, 1, 1);
  ml->addWidget(ButtonC, 2, 0, 1, 2);

  auto *trigger = new QGroupBox(QStringLiteral("イベント開始条件"), pagePanel);
  ComboBoxD =
      MakeCombo(trigger, "ComboBoxD",
                {QStringLiteral("決定キーが押されたとき"), QStringLiteral("主人公から触れたとき"),
                 QStringLiteral("イベントから触れたとき"), QStringLiteral("自動的に始まる"),
                 QStringLiteral("定期的に並列処理する")});
  (new QVBoxLayout(trigger))->addWidget(ComboBoxD);

  auto *priority = new QGroupBox(QStringLiteral("プライオリティタイプ"), pagePanel);
  ComboBoxE = MakeCombo(priority, "ComboBoxE",
                        {QStringLiteral("通常キャラの下"), QStringLiteral("通常キャラと重ならない"),
                         QStringLiteral("通常キャラの上")});
  CheckBoxE = MakeCheck(priority, "CheckBoxE", QStringLiteral("別のイベントと重ならない"));
  auto *pl = new QVBoxLayout(priority);
  pl->addWidget(ComboBoxE);
  pl->addWidget(CheckBoxE);

  auto *animation = new QGroupBox(QStringLiteral("アニメーションタイプ"), pagePanel);
  ComboBoxF =
      MakeCombo(animation, "ComboBoxF",
                {QStringLiteral("通常／足踏みなし"), QStringLiteral("通常／足踏みあり"),
                 QStringLiteral("向き固定／足踏みなし"), QStringLiteral("向き固定／足踏みあり"),
                 QStringLiteral("グラフィック完全固定"), QStringLiteral("4枚アニメ（右回転）")});
  (new QVBoxLayout(animation))->addWidget(ComboBoxF);

  auto *speed = new QGroupBox(QStringLiteral("移動速度"), pagePanel);
  // As with frequency, speeds 1 to 6 are stored as the row plus one.
  ComboBoxG = MakeCombo(speed, "ComboBoxG",
                        {QStringLiteral("1: 1/8倍速"), QStringLiteral("2: 1/4倍速"),
                         QStringLiteral("3: 1/2倍速"), QStringLiteral("4: 標準速"),
                         QStringLiteral("5: 2倍速"), QStringLiteral("6: 4倍速")});
  (new QVBoxLayout(speed))->addWidget(ComboBoxG);

  auto *script = new QGroupBox(QStringLiteral("イベント実行内容"), pagePanel);
  ListBox1 = new TScriptListBox(script);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  (new QVBoxLayout(script))->addWidget(ListBox1);

  auto *left = new QVBoxLayout;
  left->addWidget(condition);
  auto *mid = new QHBoxLayout;
  mid->addWidget(graphic);
  auto *right = new QVBoxLayout;
  right->addWidget(move);
  right->addWidget(trigger);
  mid->addLayout(right);
  left->addLayout(mid);
  auto *lower = new QHBoxLayout;
  lower->addWidget(priority);
  auto *lowerRight = new QVBoxLayout;
  lowerRight->addWidget(animation);
  lowerRight->addWidget(speed);
  lower->addLayout(lowerRight);
  left->addLayout(lower);
  left->addStretch();
  auto *panel = new QHBoxLayout(pagePanel);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addLayout(left);
  panel->addWidget(script, 1);

  // Shared handler: it ignores refreshes and out-of-range rows, applies the value, and then calls
  // RefreshPageSettings. That call updates the controls that depend on the move type and restarts
  // the preview timer at the new interval.
  auto store = [this](QComboBox *combo, auto apply) {
    connect(combo, &QComboBox::activated, this, [this, apply](int row) {
      if (refreshing_ || row < 0 || !model_.Page())
        return;
      apply(*model_.Page(), row);
      RefreshPageSettings();
      Modified();
    });
  };
  store(ComboBoxC1, [](TZylEventPageItem &p, int row) { p.MoveType = static_cast<uint8_t>(row); });
  store(ComboBoxC2, [](TZylEventPageItem &p, int row) { p.MoveFrequency = row + 1; });
  store(ComboBoxD, [](TZylEventPageItem &p, int row) { p.Trigger = static_cast<uint8_t>(row); });
  store(ComboBoxE, [](TZylEventPageItem &p, int row) { p.Priority = static_cast<uint8_t>(row); });
  // The animation type goes through the model's setter and the preview is repainted, because the
  // frame drawn depends on it.
  store(ComboBoxF, [this](TZylEventPageItem &, int row) {
    model_.SetAnimationType(static_cast<uint8_t>(row));
    PaintPreview();
  });
  store(ComboBoxG, [](TZylEventPageItem &p, int row) { p.MoveSpeed = row + 1; });
  connect(CheckBoxB, &QCheckBox::clicked, this, [this](bool on) {
    if (!model_.Page())
      return;
    // Translucency changes only the opacity used in PaintPreview, so the sheet is not reloaded.
    model_.Page()->Translucent = on ? 1 : 0;
    PaintPreview();
    Modified();
  });
  connect(CheckBoxE, &QCheckBox::clicked, this, [this](bool on) {
    if (!model_.Page())
      return;
    model_.Page()->NoOverlap = on ? 1 : 0;
    Modified();
  });
  connect(ButtonB, &QPushButton::clicked, this, [this] { ChooseGraphic(); });
  connect(PreviewB, &TEventGraphicView::DoubleClicked, this, [this] { ChooseGraphic(); });
  connect(ButtonC, &QPushButton::clicked, this, [this] { EditMoveRoute(); });
}

// Stored for the title, the script list context, the preview and the graphic selector. Call this
// before the first show, because Prepare reads eventId_ then.
void TFormEDEvent::SetContext(TZylMapTree *tree, TZylMap *map, TZylChipSetGraphic *tiles,
                              int32_t eventId) {
  tree_ = tree;
  map_ = map;
  tiles_ = tiles;
  eventId_ = eventId;
}

void TFormEDEvent::showEvent(QShowEvent *event) {
  // Prepare returns at once after the first show, so showing the dialog again does not reset it.
  Prepare();
  TFormZylBase::showEvent(event);
  OverEdit1->setFocus();
}

void TFormEDEvent::wheelEvent(QWheelEvent *event) {
  // A wheel event that reaches the dialog itself is handed to the script list's scroll bar.
  QApplication::sendEvent(ListBox1->verticalScrollBar(), event);
}

void TFormEDEvent::Prepare() {
  if (prepared_)
    return;
  prepared_ = true;
  // The snapshot is taken before any selector can rename switches or variables, so a cancel can
  // bring back the state at opening.
  TakeSnapshot();
  setWindowTitle(QStringLiteral("イベントエディタ") + QString::asprintf(" - ID:%.4d", eventId_));
  // An empty model is opened with nullptr so that there is a page to show.
  if (model_.PageCount() == 0)
    model_.Open(nullptr);
  // refreshing_ is set so that filling in the name does not count as an edit.
  refreshing_ = true;
  OverEdit1->setText(FromSjis(model_.Event.Name));
  refreshing_ = false;
  RebuildTabs();
}

void TFormEDEvent::RebuildTabs() {
  refreshing_ = true;
  while (TabControl->count() > 0)
    TabControl->removeTab(TabControl->count() - 1);
  // At most kMaxEventPages tabs are built, each labelled with the model's page number rather than
  // its position.
  for (int i = 0; i < model_.PageCount() && i < kMaxEventPages; ++i)
    TabControl->addTab(QString::number(model_.PageNumber(i)));
  TabControl->setCurrentIndex(model_.PageIndex());
  refreshing_ = false;
  RefreshAll();
}

void TFormEDEvent::SelectPage(int index) {
  model_.SelectPage(index);
  // Resetting the counter starts the preview animation of the newly chosen page from its first
  // frame.
  model_.Counter = 0;
  refreshing_ = true;
  TabControl->setCurrentIndex(model_.PageIndex());
  refreshing_ = false;
  // Every group is filled again from the newly chosen page.
  RefreshAll();
}

void TFormEDEvent::RefreshAll() {
  RefreshPageButtons();
  RefreshCondition();
  RefreshPageSettings();
  RefreshScript();
  // LoadSheet runs before PaintPreview because the preview draws from sheet_.
  LoadSheet();
  PaintPreview();
}

void TFormEDEvent::RefreshPageButtons() {
  ButtonPageNew->setEnabled(model_.CanNewPage());
  // Copy is always allowed; the model decides the other three buttons.
  ButtonPageCopy->setEnabled(true);
  ButtonPagePaste->setEnabled(model_.CanPastePage());
  ButtonPageDelete->setEnabled(model_.CanDeletePage());
}

void TFormEDEvent::RefreshCondition() {
  const TZylEventPageItem *p = model_.Page();
  // With no current page, the widgets keep what they showed last.
  if (!p)
    return;
  refreshing_ = true;
  const TZylEventCondition &c = p->Condition;
  const TEventScriptConverter conv(ZylDataBase());
  // Each row pairs a check box and its flag bit with the controls it enables, so one loop sets
  // every row.
  struct {
    QCheckBox *box;
    uint8_t bit;
    std::vector<QWidget *> controls;
  } rows[] = {{CheckBoxAA, ecSwitchA, {DashBoxAA}},
              {CheckBoxAB, ecSwitchB, {DashBoxAB}},
              {CheckBoxAC, ecVariable, {DashBoxAC, DialEditAC}},
              {CheckBoxAD, ecItem, {ComboBoxAD}},
              {CheckBoxAE, ecActor, {ComboBoxAE}},
              {CheckBoxAF, ecTimer, {DialEditAF1, DialEditAF2}}};
  for (auto &r : rows) {
    const bool on = (c.Flags & r.bit) != 0;
    r.box->setChecked(on);
    for (QWidget *w : r.controls)
      w->setEnabled(on);
  }
  // Switch and variable names are shown only while their flag is on; otherwise the box is blank.
  const bool a = c.Flags & ecSwitchA, b = c.Flags & ecSwitchB, v = c.Flags & ecVariable;
  DashBoxAA->SetText(a ? IdLabel(conv.SwitchLabel(c.SwitchAId), c.SwitchAId) : QString());
  DashBoxAB->SetText(b ? IdLabel(conv.SwitchLabel(c.SwitchBId), c.SwitchBId) : QString());
  DashBoxAC->SetText(v ? IdLabel(conv.VariableLabel(c.VariableId), c.VariableId) : QString());
  DialEditAC->SetStoredValue(c.VariableValue);
  // A missing item or actor shows the first entry; the stored ID stays
  // until the user picks one.
  const int itemRow = RowOf(itemIds_, c.ItemId);
  // A condition whose flag is off shows a blank combo.
  ComboBoxAD->setCurrentIndex(!(c.Flags & ecItem) ? -1 : itemRow >= 0 ? itemRow : 0);
  const int actorRow = RowOf(actorIds_, c.ActorId);
  ComboBoxAE->setCurrentIndex(!(c.Flags & ecActor) ? -1 : actorRow >= 0 ? actorRow : 0);
  // Stored seconds are split into the two dials; for example, 125 shows 2 minutes and 5 seconds.
  DialEditAF1->SetStoredValue(c.TimerSeconds / 60);
  DialEditAF2->SetStoredValue(c.TimerSeconds % 60);
  refreshing_ = false;
}

void TFormEDEvent::ConditionClicked() {
  TZylEventPageItem *p = model_.Page();
  if (refreshing_ || !p)
    return;
  uint8_t flags = 0;
  // The flags are rebuilt from all six boxes rather than by toggling the one bit that was clicked.
  if (CheckBoxAA->isChecked())
    flags |= ecSwitchA;
  if (CheckBoxAB->isChecked())
    flags |= ecSwitchB;
  if (CheckBoxAC->isChecked())
    flags |= ecVariable;
  if (CheckBoxAD->isChecked())
    flags |= ecItem;
  if (CheckBoxAE->isChecked())
    flags |= ecActor;
  if (CheckBoxAF->isChecked())
    flags |= ecTimer;
  // Bits the editor has no box for stay as the file had them.
  p->Condition.Flags = static_cast<uint8_t>((p->Condition.Flags & 0xC0) | flags);
  // The refresh enables or disables the controls of the row just clicked.
  RefreshCondition();
  Modified();
}

void TFormEDEvent::StoreTimer() {
  TZylEventPageItem *p = model_.Page();
  if (refreshing_ || !p)
    return;
  // For example, 2 minutes and 5 seconds store 125.
  p->Condition.TimerSeconds = DialEditAF1->Value() * 60 + DialEditAF2->Value();
  Modified();
}

void TFormEDEvent::ChooseSwitch(bool second) {
  TZylEventPageItem *p = model_.Page();
  if (!p)
    return;
  TFormSelSwitch selector(ZylDataBase().Switch(), this);
  // The reference points at whichever switch ID is being edited, so one code path serves both
  // rows.
  int32_t &id = second ? p->Condition.SwitchBId : p->Condition.SwitchAId;
  selector.ID = id;
  const bool ok = selector.exec() == QDialog::Accepted;
  // Modified is called only when OK returns a different ID.
  if (ok && selector.ID != id) {
    id = selector.ID;
    Modified();
  }
  // DataBaseTouched also refreshes the condition, so only one of the two refresh paths is needed.
  if (selector.DataBaseChanged())
    DataBaseTouched();
  else
    RefreshCondition();
}

void TFormEDEvent::ChooseVariable() {
  TZylEventPageItem *p = model_.Page();
  if (!p)
    return;
  TFormSelVariable selector(ZylDataBase().Variable(), this);
  selector.ID = p->Condition.VariableId;
  const bool ok = selector.exec() == QDialog::Accepted;
  if (ok && selector.ID != p->Condition.VariableId) {
    p->Condition.VariableId = selector.ID;
    Modified();
  }
  if (selector.DataBaseChanged())
    DataBaseTouched();
  else
    RefreshCondition();
}

void TFormEDEvent::RefreshPageSettings() {
  const TZylEventPageItem *p = model_.Page();
  if (!p)
    return;
  refreshing_ = true;
  CheckBoxB->setChecked(p->Translucent != 0);
  ShowIndex(ComboBoxC1, p->MoveType);
  // Frequency means something only for moving types, and the route button only for a custom route.
  const bool moves = p->MoveType != mtStay;
  ComboBoxC2->setEnabled(moves);
  LabelC2->setEnabled(moves);
  ShowIndex(ComboBoxC2, p->MoveFrequency - 1);
  ButtonC->setEnabled(p->MoveType == mtCustomRoute);
  ShowIndex(ComboBoxD, p->Trigger);
  ShowIndex(ComboBoxE, p->Priority);
  CheckBoxE->setChecked(p->NoOverlap != 0);
  // Animation types apply only to a character sheet, so the combo is disabled when the page has no
  // CharSetName.
  ComboBoxF->setEnabled(!p->CharSetName.empty());
  ShowIndex(ComboBoxF, p->AnimationType);
  ShowIndex(ComboBoxG, p->MoveSpeed - 1);
  refreshing_ = false;
  // The preview timer restarts at the interval that the model derives from the page.
  Timer1->start(TEventEditModel::PreviewInterval(*p));
}

void TFormEDEvent::RefreshScript() {
  const TZylEventPageItem *p = model_.Page();
  if (!p)
    return;
  // Another page is another script: the list and its selection start over,
  // whatever the number of lines.
  TScriptListContext ctx;
  ctx.Host = TEvHost::Map;
  ctx.DataBase = &ZylDataBase();
  ctx.EventId = eventId_;
  ctx.EventItem = &model_.Event;
  ctx.MapTree = tree_;
  ctx.Map = map_;
  ListBox1->SetScript(p->Script, ctx);
}

void TFormEDEvent::LoadSheet() {
  const TZylEventPageItem *p = model_.Page();
  // The sheet is cleared first, so a page with no CharSetName, or whose file cannot be found,
  // previews from an empty sheet.
  sheet_.Clear();
  sheet_.SetSize(72, 128);
  if (!p || p->CharSetName.empty())
    return;
  const std::string path = ResolveMaterialPath(p->CharSetName, "CharSet", ImageExtensions());
  if (!path.empty())
    LoadCharBlockPreview(sheet_, path, TEventEditModel::CharBlockIndex(*p));
}

// Draws one frame of the current page into a 56 by 64 board and hands a copy of it to the preview
// view.
void TFormEDEvent::PaintPreview() {
  const TZylEventPageItem *p = model_.Page();
  TOrvaneBoard board;
  board.SetSize(kPreviewWidth, kPreviewHeight);
  const QColor bg = palette().color(QPalette::Window);
  board.FillRect(
      board.BoundsRect(),
      static_cast<uint16_t>(((bg.red() >> 3) << 11) | ((bg.green() >> 2) << 5) | (bg.blue() >> 3)));
  if (p) {
    const bool hasTiles = tiles_ && tiles_->ChipSet();
    // The character sheet is used when the page names one, or when there is no tileset to draw a
    // tile from.
    if (!p->CharSetName.empty() || !hasTiles) {
      const TEventPreviewFrame f = TEventEditModel::PreviewFrame(*p, model_.Counter);
      sheet_.Transparent = true;
      sheet_.Opacity = p->Translucent ? 160 : 255;
      // A 24 by 32 frame is stretched to 48 by 64, which is double size, starting 4 pixels in from
      // the left.
      board.StretchDrawSheet({4, 0, 52, 64}, sheet_, {f.X, f.Y, f.X + 24, f.Y + 32});
    } else {
      TOrvaneSheet &s = tiles_->Sheet();
      // The tileset sheet is shared, so its opacity is saved and restored around the draw.
      const int32_t opacity = s.Opacity;
      tiles_->SetTransparent(true);
      s.Opacity = p->Translucent ? 128 : 255;
      // The tile index is clamped to 0..143 before 10000 is added to form the chip number.
      const int32_t tile = std::clamp<int32_t>(p->CharIndex, 0, 143);
      tiles_->DrawChip(board, 12, 16, 10000 + tile, false, 32, 0);
      s.Opacity = opacity;
    }
  }
  // The QImage only wraps the board's pixels, so it is copied before the board goes out of scope.
  PreviewB->SetImage(
      QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
          .copy());
}

void TFormEDEvent::PreviewTick() {
  // Each tick advances the animation counter that PreviewFrame reads.
  ++model_.Counter;
  PaintPreview();
}

void TFormEDEvent::ChooseGraphic() {
  TZylEventPageItem *p = model_.Page();
  if (!p)
    return;
  TFormSelEvChar selector(tiles_, this);
  TEvCharValue v;
  v.Name = p->CharSetName;
  v.Index = p->CharIndex;
  v.Direction = p->Direction;
  v.Pattern = p->Pattern;
  selector.SetValue(v);
  if (selector.exec() != QDialog::Accepted)
    return;
  const TEvCharValue &c = selector.Value();
  // The choice goes through the model, and then the settings, the sheet and the preview are all
  // refreshed for the new graphic.
  model_.SetGraphic(c.Name, c.Index, c.Direction, c.Pattern);
  RefreshPageSettings();
  LoadSheet();
  PaintPreview();
  Modified();
}

void TFormEDEvent::EditMoveRoute() {
  TZylEventPageItem *p = model_.Page();
  // The route can be edited only for a custom-route page.
  if (!p || p->MoveType != mtCustomRoute)
    return;
  bool changed = false;
  const bool ok = EditPageMoveRoute(*p, &ZylDataBase().Switch(), changed, this);
  // Switch names changed inside the route editor count even when the route itself is cancelled.
  if (changed)
    DataBaseTouched();
  if (ok) {
    RefreshPageSettings();
    Modified();
  }
}

void TFormEDEvent::DataBaseTouched() {
  // Marking the database as changed makes SaveDataBase write it and done restore the snapshot if
  // it is still unsaved. The redraw shows any renamed switches or variables.
  dbChanged_ = true;
  RefreshCondition();
  ListBox1->RenderAll();
  Modified();
}

void TFormEDEvent::Modified() {
  // Changes made in code during a refresh leave Apply as it is.
  if (!refreshing_)
    ButtonApply->setEnabled(true);
}

void TFormEDEvent::TakeSnapshot() {
  // Only the switch and variable tables are snapshotted, since these are what the selectors here
  // can change.
  switchSnapshot_ = ZylDataBase().Switch().SaveToBytes();
  variableSnapshot_ = ZylDataBase().Variable().SaveToBytes();
}

void TFormEDEvent::RestoreSnapshot() {
  try {
    // A failed restore is ignored, and the tables keep whatever they hold at that point.
    ZylDataBase().Switch().LoadFromBytes(switchSnapshot_);
    ZylDataBase().Variable().LoadFromBytes(variableSnapshot_);
  } catch (const std::exception &) {
    // The bytes were written by these very tables a moment ago.
  }
}

bool TFormEDEvent::SaveDataBase() {
  // Without a database change there is nothing to write, and the call counts as success.
  if (!dbChanged_)
    return true;
  try {
    ZylDataBase().SaveToProject(ProjectPath());
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
    return false;
  }
  dbChanged_ = false;
  // After a save, a new snapshot is taken, so a later cancel returns to the saved state rather
  // than the state at opening.
  TakeSnapshot();
  return true;
}

void TFormEDEvent::Apply() {
  if (OnApply)
    OnApply(*this);
  if (SaveDataBase())
    ButtonApply->setEnabled(false);
}

void TFormEDEvent::done(int result) {
  // The timer is stopped first, so the preview does not keep ticking after the dialog is closed.
  Timer1->stop();
  // Cancelled after a selector changed the switch or variable names: the
  // tables go back to what the database file holds.
  if (dbChanged_) {
    RestoreSnapshot();
    dbChanged_ = false;
  }
  TFormZylBase::done(result);
}
