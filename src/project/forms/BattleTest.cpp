/*
 * Shows a modal dialog where the user sets up the test party for a battle against one troop, and
 * runs that battle in the runtime. The dialog edits party_, a TBattleTestParty loaded from the
 * database's TestParty record. Each user change goes to party_ first, and the Show* methods then
 * redraw the widgets from it, with loading_ muting the handlers while boxes are refilled. OK and
 * the start button write the party back into the database. RunBattleTest backs up the project's
 * database, writes the in-memory database in its place, waits for the runtime, and then asks
 * RestoreBattleTestBackup to put the backup back, reporting problems only after that.
 */
#include "project/forms/BattleTest.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/Catalog.h"
#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/TestPlay.h"
#include "project/forms/ProcessWait.h"

namespace {

const char *const kEquipLabels[] = {"武器 :", "盾 :", "鎧 :", "兜 :", "装飾品 :"};
const char *const kStatusLabels[] = {"最大HP", "最大MP", "攻撃力", "防御力", "精神力", "敏捷性"};

// The label comes from CatalogLabel, built from the id and the stored name, and is then converted
// to a QString with FromSjis.
QString RecordLabel(int32_t id, const std::string &name) {
  return FromSjis(CatalogLabel(id, name));
}

// The wait cursor for one scope.
struct TWaitCursor {
  // setOverrideCursor pushes onto Qt's override cursor stack and restoreOverrideCursor pops one
  // entry, so nested wait cursors unwind in order.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The constructor first builds the widgets and connects the handlers; only at the end is the party
// normalized and drawn once through ShowSize.
TFormEDMonGroupBattleTest::TFormEDMonGroupBattleTest(TZylDataBase &db, int32_t troopID,
                                                     QWidget *owner)
    : TFormZylBase(owner), db_(db), troopID_(troopID), party_(db) {
  setObjectName(QStringLiteral("FormEDMonGroupBattleTest"));
  setWindowTitle(QStringLiteral("戦闘テスト"));
  setFont(ZylFont());

  auto *layout = new QVBoxLayout(this);
  auto *sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("パーティー人数 :"), this));
  ComboBoxSize = new QComboBox(this);
  ComboBoxSize->setObjectName(QStringLiteral("ComboBoxSize"));
  ComboBoxSize->addItem(QStringLiteral("未設定"));
  // Item 0 stands for no size chosen, so item n means n members. The combo index can therefore be
  // passed straight to SetSize and set straight from Size().
  for (int n = 1; n <= TBattleTestParty::kMaxMembers; ++n)
    ComboBoxSize->addItem(QStringLiteral("%1人").arg(n));
  sizeRow->addWidget(ComboBoxSize);
  sizeRow->addStretch();
  layout->addLayout(sizeRow);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("TabMembers"));
  tabs_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(tabs_);

  auto *page = new QGroupBox(this);
  auto *grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("主人公 :"), page), 0, 0);
  ComboBoxPlayer = new QComboBox(page);
  ComboBoxPlayer->setObjectName(QStringLiteral("ComboBoxPlayer"));
  grid->addWidget(ComboBoxPlayer, 0, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("レベル :"), page), 1, 0);
  EditLevel = new TDialEdit(page);
  EditLevel->setObjectName(QStringLiteral("EditLevel"));
  grid->addWidget(EditLevel, 1, 1);
  ButtonReset = new QPushButton(QStringLiteral("初期化"), page);
  ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
  grid->addWidget(ButtonReset, 1, 2);
  // The second slot's label text is replaced for each member in ShowMember.
  for (int e = 0; e < TBattleTestParty::kEquipSlots; ++e) {
    LabelEquip[e] = new QLabel(QString::fromUtf8(kEquipLabels[e]), page);
    ComboBoxEquip[e] = new QComboBox(page);
    ComboBoxEquip[e]->setObjectName(QStringLiteral("ComboBoxEquip%1").arg(e + 1));
    ComboBoxEquip[e]->setMinimumWidth(180);
    grid->addWidget(LabelEquip[e], 2 + e, 0);
    grid->addWidget(ComboBoxEquip[e], 2 + e, 1, 1, 2);
  }
  auto *status = new QGroupBox(QStringLiteral("ステータス"), page);
  auto *statusGrid = new QGridLayout(status);
  for (int p = 0; p < 6; ++p) {
    statusGrid->addWidget(new QLabel(QString::fromUtf8(kStatusLabels[p]), status), p, 0);
    LabelStatus[p] = new QLabel(status);
    LabelStatus[p]->setObjectName(QStringLiteral("LabelStatus%1").arg(p + 1));
    LabelStatus[p]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelStatus[p]->setMinimumWidth(48);
    statusGrid->addWidget(LabelStatus[p], p, 1);
  }
  grid->addWidget(status, 0, 3, 7, 1);
  layout->addWidget(page);

  auto *buttons = new QHBoxLayout;
  ButtonStart = new QPushButton(QStringLiteral("テスト開始 "), this);
  ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
  // F9 starts a test from anywhere in the dialog, the same as clicking the button.
  ButtonStart->setShortcut(QKeySequence(Qt::Key_F9));
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  buttons->addWidget(ButtonStart);
  buttons->addStretch();
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonHelp})
    buttons->addWidget(b);
  layout->addLayout(buttons);

  party_.Load(db_.System().TestParty);

  connect(ComboBoxSize, &QComboBox::activated, this, [this](int i) { SizeChosen(i); });
  // Tab changes made during ShowSize and ShowMember are ignored here, because those methods redraw
  // the member themselves once they clear loading_.
  connect(tabs_, &QTabBar::currentChanged, this, [this] {
    if (!loading_)
      ShowMember();
  });
  connect(ComboBoxPlayer, &QComboBox::activated, this, [this](int i) { ActorChosen(i); });
  // A level change only affects the status, so the choice boxes are left alone and only the six
  // values are redrawn.
  connect(EditLevel, &TDialEdit::ValueEdited, this, [this](int v) {
    party_.SetLevel(CurrentMember(), v);
    ShowStatus();
  });
  connect(ButtonReset, &QPushButton::clicked, this, [this] {
    party_.Reset(CurrentMember());
    ShowMember();
  });
  for (int e = 0; e < TBattleTestParty::kEquipSlots; ++e)
    connect(ComboBoxEquip[e], &QComboBox::activated, this, [this, e](int i) { EquipChosen(e, i); });
  // Cancel stores nothing, but a test started earlier has already written the party into db_, and
  // Stored() reports that.
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    StoreParty();
    accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("battletest.html"), this); });
  // Nothing happens when CanStart is false; the same rule enables the button in ShowSize. The
  // party is written into db_ before the run because RunBattleTest serializes db_ as it stands, so
  // the runtime gets the party from this dialog.
  connect(ButtonStart, &QPushButton::clicked, this, [this] {
    if (!party_.CanStart())
      return;
    StoreParty();
    RunBattleTest(this, db_, troopID_, windowTitle());
  });

  // Normalize and ShowSize run after all connections exist. The tab changes inside ShowSize
  // therefore meet a set loading_ flag, and the single ShowMember at its end draws the first
  // member.
  party_.Normalize();
  ShowSize();
}

void TFormEDMonGroupBattleTest::showEvent(QShowEvent *event) {
  // The actor table may have changed since the dialog was made.
  party_.Normalize();
  ShowSize();
  TFormZylBase::showEvent(event);
}

// stored_ is only ever set, so it stays true even if the dialog is cancelled after a test.
void TFormEDMonGroupBattleTest::StoreParty() {
  party_.Store(db_.System().TestParty);
  stored_ = true;
}

void TFormEDMonGroupBattleTest::ShowSize() {
  // loading_ silences the tab bar's currentChanged handler while tabs are removed and added below.
  loading_ = true;
  auto *model = qobject_cast<QStandardItemModel *>(ComboBoxSize->model());
  // Sizes above MaxSize are greyed out. The loop starts at 2, so the unset entry and the
  // one-member entry always stay selectable. When the model is not a QStandardItemModel, nothing
  // is greyed.
  for (int n = 2; n <= TBattleTestParty::kMaxMembers; ++n)
    if (QStandardItem *item = model ? model->item(n) : nullptr)
      item->setEnabled(n <= party_.MaxSize());
  ComboBoxSize->setCurrentIndex(party_.Size());
  // The open tab is kept across size changes where possible. With the third tab open and the size
  // cut to 2, two tabs remain and index min(2, 1) = 1 selects the second. With size 0 there are no
  // tabs, and the index becomes -1, which ShowMember treats as no member.
  const int current = std::max(0, tabs_->currentIndex());
  while (tabs_->count() > party_.Size())
    tabs_->removeTab(tabs_->count() - 1);
  while (tabs_->count() < party_.Size())
    tabs_->addTab(QStringLiteral("%1人目").arg(tabs_->count() + 1));
  tabs_->setCurrentIndex(std::min(current, tabs_->count() - 1));
  loading_ = false;
  ButtonStart->setEnabled(party_.CanStart());
  ShowMember();
}

void TFormEDMonGroupBattleTest::ShowMember() {
  loading_ = true;
  const int slot = CurrentMember();
  // With no tabs the current index is -1, so any is false: every member widget is disabled and
  // emptied and the status labels are cleared.
  const bool any = slot >= 0 && slot < party_.Size();
  for (QWidget *w : std::initializer_list<QWidget *>{ComboBoxPlayer, EditLevel, ButtonReset})
    w->setEnabled(any);
  for (QComboBox *c : ComboBoxEquip)
    c->setEnabled(any);
  // The boxes are cleared before refilling, so choices left over from the previous member never
  // remain.
  ComboBoxPlayer->clear();
  for (QComboBox *c : ComboBoxEquip)
    c->clear();
  if (!any) {
    for (QLabel *l : LabelStatus)
      l->clear();
    loading_ = false;
    return;
  }
  const TBattleTestMember &m = party_.Member(slot);
  // Only the actors that party_ offers for this slot are listed. Each item carries its id as item
  // data, so the handlers read back the id rather than the row.
  for (int32_t id : party_.ActorChoices(slot))
    ComboBoxPlayer->addItem(RecordLabel(id, db_.Player().FindItem(id)->Name), id);
  ComboBoxPlayer->setCurrentIndex(ComboBoxPlayer->findData(m.Player));
  EditLevel->SetBounds(party_.MinLevel(slot), party_.MaxLevel(slot));
  EditLevel->SetStoredValue(m.Level);
  // The text of the second equipment slot's label follows SecondSlotIsWeapon for this member.
  LabelEquip[1]->setText(QString::fromUtf8(party_.SecondSlotIsWeapon(slot) ? "武器 :" : "盾 :"));
  for (int e = 0; e < TBattleTestParty::kEquipSlots; ++e) {
    QComboBox *c = ComboBoxEquip[e];
    // Row 0, with data 0, means no item. An equipped id that is not among the choices also shows
    // as row 0.
    c->addItem(QStringLiteral("(なし)"), 0);
    for (int32_t id : party_.EquipChoices(slot, e))
      c->addItem(RecordLabel(id, db_.Item().FindItem(id)->Name), id);
    const int at = c->findData(m.Equip[e]);
    c->setCurrentIndex(at < 0 ? 0 : at);
  }
  loading_ = false;
  // ShowStatus runs once per redraw, after loading_ is cleared.
  ShowStatus();
}

void TFormEDMonGroupBattleTest::ShowStatus() {
  const int slot = CurrentMember();
  if (slot < 0 || slot >= party_.Size())
    return;
  // The status is read fresh from party_ each time, and values 0..5 are placed in the order of
  // kStatusLabels.
  const TBattleTestStatus s = party_.Status(slot);
  for (int p = 0; p < 6; ++p)
    LabelStatus[p]->setText(QString::number(s[p]));
}

void TFormEDMonGroupBattleTest::SizeChosen(int index) {
  // The index equals the member count because item 0 is the unset entry. ShowSize then redraws the
  // tabs and the member from whatever size party_ kept.
  party_.SetSize(index);
  ShowSize();
}

void TFormEDMonGroupBattleTest::ActorChosen(int index) {
  // Changes made while ShowMember refills the box are ignored, as is index -1, which means no row.
  if (loading_ || index < 0)
    return;
  // After the actor id is read from item data, the whole member is redrawn rather than just the
  // status, so the level bounds and equipment lists are rebuilt from party_.
  party_.SetActor(CurrentMember(), ComboBoxPlayer->itemData(index).toInt());
  ShowMember();
}

void TFormEDMonGroupBattleTest::EquipChosen(int equipSlot, int index) {
  if (loading_ || index < 0)
    return;
  // As with the actor, the item id comes from item data, and a full ShowMember redraws the lists
  // and the status from party_.
  party_.SetEquip(CurrentMember(), equipSlot, ComboBoxEquip[equipSlot]->itemData(index).toInt());
  ShowMember();
}

void TFormEDMonGroupBattleTest::keyPressEvent(QKeyEvent *event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int n = tabs_->count();
  // Ctrl+Tab steps to the next member tab and Ctrl+Shift+Tab (also delivered as Backtab) to the
  // previous one, wrapping around. Adding n - 1 modulo n is one step back, so with three tabs
  // index 0 goes to 2. Any other key goes to the base class.
  if (ctrl && n > 0 && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    tabs_->setCurrentIndex((tabs_->currentIndex() + (back ? n - 1 : 1)) % n);
    return;
  }
  TFormZylBase::keyPressEvent(event);
}

QString BattleTestRestoreFailedText(const std::string &projectPath) {
  // The text depends on whether the backup file is still there. If it is, the user's database was
  // not put back, and the text gives the backup's path. If it is not, the text names the project's
  // database file that could not be removed.
  const std::string backup = BattleTestBackupPath(projectPath);
  if (FileExists(backup))
    return QStringLiteral("戦闘テスト前のデータベースを元に戻せませんでした。\n"
                          "元のデータベースは次の場所に残っています。\n%1")
        .arg(QFile::decodeName(QByteArray::fromStdString(backup)));
  return QStringLiteral("戦闘テスト用のデータベースを削除できませんでした。\n%1")
      .arg(QFile::decodeName(QByteArray::fromStdString(projectPath + TZylDataBase::kFileName)));
}

void ReportBattleTestRecovery(TBattleTestRestore result, const std::string &projectPath,
                              QWidget *owner) {
  // Any other result, such as Nothing, is not reported.
  if (result == TBattleTestRestore::Restored)
    ShowMessageBox(QStringLiteral("前回の戦闘テストが正しく終了しなかったため、\n"
                                  "データベースを戦闘テスト前の状態に戻しました。"),
                   QMessageBox::Information, QMessageBox::Ok, owner);
  else if (result == TBattleTestRestore::Failed)
    ShowError(BattleTestRestoreFailedText(projectPath), owner);
}

bool ShowBattleTestDialog(QWidget *owner, TZylDataBase &db, int32_t troopID) {
  // The result is Stored() rather than the exec result, so a test that was started and then
  // followed by Cancel still reports the changed party.
  TFormEDMonGroupBattleTest dialog(db, troopID, owner);
  CenterOnOwner(&dialog);
  dialog.exec();
  return dialog.Stored();
}

void RunBattleTest(QWidget *owner, const TZylDataBase &db, int32_t troopID,
                   const QString &caption) {
  // Without a project path the call returns without any message.
  const std::string project = ProjectPath();
  if (project.empty())
    return;
  try {
    // If the backup cannot be made, nothing is written and the test does not run.
    TakeBattleTestBackup(project);
  } catch (const std::exception &) {
    ShowError(QStringLiteral("一時ファイルの作成に失敗しました。\n戦闘テストは実行できません。"),
              owner);
    return;
  }
  QString failure;
  TBattleTestRestore restored = TBattleTestRestore::Nothing;
  {
    // TAudioPause is held for the write, the run and the restore, and its scope closes only after
    // the restore.
    TAudioPause audio;
    try {
      {
        // The wait cursor covers only the write, so it is gone again while RunRuntimeAndWait waits
        // for the runtime.
        TWaitCursor wait;
        TMemoryStream stream;
        // The database is serialized from memory, including a party the dialog has just stored.
        db.WriteStream(stream);
        WriteBattleTestDataBase(project, stream.Bytes());
      }
      RunRuntimeAndWait(
          owner, caption, project, BattleTestArgs(GetFullScreenFlag(), troopID),
          QStringLiteral("プロセスの作成に失敗しました。\n戦闘テストは実行できません。"));
    } catch (const std::exception &e) {
      // Errors are kept rather than shown here, so the restore below always runs before any
      // message box.
      failure = QString::fromUtf8(e.what());
    } catch (...) {
      // Exceptions that are not std::exception get a fixed message.
      failure = QStringLiteral("戦闘テストを実行できませんでした。");
    }
    // Before the audio comes back: the user's database first.
    restored = RestoreBattleTestBackup(project);
  }
  // A restore problem is shown before the run's own error.
  if (restored == TBattleTestRestore::Failed)
    ShowError(BattleTestRestoreFailedText(project), owner);
  if (!failure.isEmpty())
    ShowError(failure, owner);
}
