/*
 * Builds the enemy page of the database editor: name, graphic preview, stats, drop item, options,
 * condition and attribute ranks, and the action pattern list. Most controls are bound to fields of
 * the current record through accessors that look the record up anew on each call, so they follow
 * record changes. LoadRecord pushes a record into the controls, RefreshPage updates enabled
 * states, and LoadGraphic renders the preview into TMonsterArea. The action list carries a
 * trailing blank row, and its menu, double click and keys all go through ActionRow and the
 * monster-action helpers, refilling the list and calling Changed after each edit.
 */
#include "editor/database/ED_Monster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/ED_Monster2.h"
#include "graphics/GR_Monster.h"
#include "graphics/OrvaneSheet.h"
#include "project/forms/SelMonster.h"
#include "widgets/MarkListBox.h"

TMonsterArea::TMonsterArea(QWidget *parent) : QWidget(parent) {}

// The image is centred on a black background, so a graphic smaller than the widget gets black
// borders, and a null image leaves the widget plain black.
void TMonsterArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!image_.isNull())
    p.drawImage((width() - image_.width()) / 2, (height() - image_.height()) / 2, image_);
}

void TMonsterArea::mouseDoubleClickEvent(QMouseEvent *) {
  emit DoubleClicked();
}

// One row per catalog entry, in catalog order, each showing the rank that ranks holds for that
// entry's ID.
void FillMarkRows(TMarkListBox *list, const TCatalog &table, const TZylRankArray &ranks) {
  QStringList texts;
  std::vector<int> values;
  for (int i = 0; i < table.Count(); ++i) {
    texts << FromSjis(table.Items(i)->Name);
    values.push_back(ranks.Get(table.Items(i)->ID));
  }
  list->SetRows(texts, values);
}

// Rows are matched back to catalog entries by position, and each value is stored under the entry's
// ID. ranks is first resized to the catalog's MaxCount so that any ID fits; the loop stops at the
// shorter of the catalog and the list.
void StoreMarkRows(const TMarkListBox *list, const TCatalog &table, TZylRankArray &ranks) {
  ranks.Resize(table.MaxCount());
  for (int i = 0; i < table.Count() && i < list->count(); ++i)
    ranks.Set(table.Items(i)->ID, static_cast<uint8_t>(list->Value(i)));
}

namespace {

// The preview's size.
constexpr int kAreaWidth = 240;
constexpr int kAreaHeight = 180;

} // namespace

TFormEDMonster::TFormEDMonster(QWidget *parent)
    : TFormDataBaseBase(parent), sheet_(std::make_unique<TOrvaneSheet>()) {
  setObjectName(QStringLiteral("FormEDMonster"));
  TZylDataBase &db = ZylDataBase();
  QWidget *list = MakeRecordList(&db.Monster(), cfEnemies, QStringLiteral("monster"));
  // Looks up Record() on every call, so each binding acts on whatever record is current and gets a
  // null pointer when there is none.
  auto rec = [this] { return Record(); };

  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(20);
  (new QHBoxLayout(nameGroup))->addWidget(OverEdit1);
  BindName(OverEdit1);

  auto *graphicGroup = new QGroupBox(QStringLiteral("グラフィック"), this);
  auto *graphic = new QGridLayout(graphicGroup);
  MonsterArea = new TMonsterArea(graphicGroup);
  MonsterArea->setObjectName(QStringLiteral("MonsterArea"));
  MonsterArea->setFixedSize(kAreaWidth, kAreaHeight);
  BitBtn1 = new QPushButton(QStringLiteral("設定..."), graphicGroup);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  CheckBox3 = new QCheckBox(QStringLiteral("半透明"), graphicGroup);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox4 = new QCheckBox(QStringLiteral("空中"), graphicGroup);
  CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
  graphic->addWidget(MonsterArea, 0, 0, 1, 3);
  graphic->addWidget(BitBtn1, 1, 0);
  graphic->addWidget(CheckBox3, 1, 1);
  graphic->addWidget(CheckBox4, 1, 2);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormEDMonster::ChooseGraphic);
  connect(MonsterArea, &TMonsterArea::DoubleClicked, this, &TFormEDMonster::ChooseGraphic);
  BindCheck<uint8_t>(CheckBox3, [rec] { return rec() ? &rec()->Translucent : nullptr; });
  BindCheck<uint8_t>(CheckBox4, [rec] { return rec() ? &rec()->Airborne : nullptr; });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { LoadGraphic(); });

  auto *paramGroup = new QGroupBox(QStringLiteral("能力値"), this);
  auto *params = new QGridLayout(paramGroup);
  const struct {
    const char *caption;
    int lo, hi;
    int32_t TZylMonsterItem::*field;
  } dials[8] = {
      {"最大HP", 1, 9999, &TZylMonsterItem::MaxHP}, {"最大MP", 0, 9999, &TZylMonsterItem::MaxMP},
      {"攻撃力", 1, 999, &TZylMonsterItem::Attack}, {"防御力", 1, 999, &TZylMonsterItem::Defense},
      {"精神力", 1, 999, &TZylMonsterItem::Spirit}, {"敏捷性", 1, 999, &TZylMonsterItem::Agility},
      {"経験値", 0, 999999, &TZylMonsterItem::Exp}, {"お金", 0, 999999, &TZylMonsterItem::Gold},
  };
  // Label and dial go in two grid rows per stat pair: k = 5 (agility) puts its label in row 4 and
  // its dial in row 5, both in column 1.
  for (int k = 0; k < 8; ++k) {
    DialEdit[k] = new TDialEdit(paramGroup);
    DialEdit[k]->setObjectName(QStringLiteral("DialEdit%1").arg(k + 1));
    DialEdit[k]->SetBounds(dials[k].lo, dials[k].hi);
    BindDial<int32_t>(DialEdit[k],
                      [rec, f = dials[k].field] { return rec() ? &(rec()->*f) : nullptr; });
    params->addWidget(new QLabel(QString::fromUtf8(dials[k].caption), paramGroup), k / 2 * 2,
                      k % 2);
    params->addWidget(DialEdit[k], k / 2 * 2 + 1, k % 2);
  }

  auto *dropGroup = new QGroupBox(QStringLiteral("アイテム"), this);
  auto *drop = new QGridLayout(dropGroup);
  ComboBox1 = new QComboBox(dropGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Combo row 0 stands for no item and stores 0; row i + 1 stores the ID of item i.
  std::vector<int> itemValues{0};
  ComboBox1->addItem(QStringLiteral("(なし)"));
  for (int i = 0; i < db.Item().Count(); ++i) {
    itemValues.push_back(db.Item().Items(i)->ID);
    ComboBox1->addItem(FromSjis(db.Item().Items(i)->Name));
  }
  BindCombo<int32_t>(
      ComboBox1, [rec] { return rec() ? &rec()->DropItem : nullptr; }, itemValues);
  DialEdit9 = new TDialEdit(dropGroup);
  DialEdit9->setObjectName(QStringLiteral("DialEdit9"));
  DialEdit9->SetBounds(0, 100);
  BindDial<int32_t>(DialEdit9, [rec] { return rec() ? &rec()->DropRate : nullptr; });
  LabelDropRate = new QLabel(QStringLiteral("アイテム出現率"), dropGroup);
  auto *percent = new QLabel(QStringLiteral("％"), dropGroup);
  drop->addWidget(ComboBox1, 0, 0, 1, 3);
  drop->addWidget(LabelDropRate, 1, 0);
  drop->addWidget(DialEdit9, 1, 1);
  drop->addWidget(percent, 1, 2);

  auto *optionGroup = new QGroupBox(QStringLiteral("オプション"), this);
  auto *option = new QGridLayout(optionGroup);
  CheckBox1 = new QCheckBox(QStringLiteral("必殺確率"), optionGroup);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  DialEdit10 = new TDialEdit(optionGroup);
  DialEdit10->setObjectName(QStringLiteral("DialEdit10"));
  DialEdit10->SetBounds(1, 100);
  LabelCritical = new QLabel(QStringLiteral("回中1回"), optionGroup);
  CheckBox2 = new QCheckBox(QStringLiteral("通常攻撃のミス多発"), optionGroup);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  option->addWidget(CheckBox1, 0, 0);
  option->addWidget(DialEdit10, 0, 1);
  option->addWidget(LabelCritical, 0, 2);
  option->addWidget(CheckBox2, 1, 0, 1, 3);
  BindCheck<uint8_t>(CheckBox1, [rec] { return rec() ? &rec()->CanCritical : nullptr; });
  BindDial<int32_t>(DialEdit10, [rec] { return rec() ? &rec()->CriticalRate : nullptr; });
  BindCheck<uint8_t>(CheckBox2, [rec] { return rec() ? &rec()->MissesOften : nullptr; });

  auto *conditionGroup = new QGroupBox(QStringLiteral("状態有効度"), this);
  MarkListBox1 = new TMarkListBox(conditionGroup);
  MarkListBox1->setObjectName(QStringLiteral("MarkListBox1"));
  MarkListBox1->SetMode(TMarkListBox::mmRank);
  (new QVBoxLayout(conditionGroup))->addWidget(MarkListBox1);
  auto *attributeGroup = new QGroupBox(QStringLiteral("属性有効度"), this);
  MarkListBox2 = new TMarkListBox(attributeGroup);
  MarkListBox2->setObjectName(QStringLiteral("MarkListBox2"));
  MarkListBox2->SetMode(TMarkListBox::mmRank);
  (new QVBoxLayout(attributeGroup))->addWidget(MarkListBox2);
  // Updating() keeps the handler from writing ranks back while LoadRecord is filling the lists.
  connect(MarkListBox1, &TMarkListBox::MarkClicked, this, [this] {
    if (Record() && !Updating()) {
      StoreMarkRows(MarkListBox1, ZylDataBase().Status(), Record()->ConditionRanks);
      Changed();
    }
  });
  connect(MarkListBox2, &TMarkListBox::MarkClicked, this, [this] {
    if (Record() && !Updating()) {
      StoreMarkRows(MarkListBox2, ZylDataBase().Attrib(), Record()->AttributeRanks);
      Changed();
    }
  });

  auto *actionGroup = new QGroupBox(QStringLiteral("行動パターン"), this);
  ListView1 = new QTreeWidget(actionGroup);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels(
      {QStringLiteral("行動内容"), QStringLiteral("行動条件"), QStringLiteral("優先度")});
  ListView1->setColumnWidth(0, 140);
  ListView1->setColumnWidth(1, 180);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListView1->installEventFilter(this);
  (new QVBoxLayout(actionGroup))->addWidget(ListView1);
  ActionMenu = new QMenu(this);
  const struct {
    const char *caption;
    QAction **action;
    void (TFormEDMonster::*run)();
  } items[] = {
      {"編集(&E)...", &Menu_Edit, &TFormEDMonster::EditAction},
      {"切り取り(&T)", &Menu_Cut, &TFormEDMonster::CutAction},
      {"コピー(&C)", &Menu_Copy, &TFormEDMonster::CopyAction},
      {"貼り付け(&P)", &Menu_Paste, &TFormEDMonster::PasteAction},
      {"削除(&D)", &Menu_Delete, &TFormEDMonster::DeleteAction},
  };
  // Each menu action calls its member function directly, the same handlers the keys and double
  // click use.
  for (const auto &item : items) {
    *item.action = ActionMenu->addAction(QString::fromUtf8(item.caption));
    connect(*item.action, &QAction::triggered, this, item.run);
  }
  connect(ListView1, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    UpdateActionMenu();
    ActionMenu->popup(ListView1->viewport()->mapToGlobal(pos));
  });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { EditAction(); });

  auto *left = new QVBoxLayout;
  left->addWidget(nameGroup);
  left->addWidget(graphicGroup);
  left->addStretch(1);
  auto *middle = new QVBoxLayout;
  middle->addWidget(paramGroup);
  middle->addWidget(dropGroup);
  middle->addWidget(optionGroup);
  middle->addStretch(1);
  auto *ranks = new QHBoxLayout;
  ranks->addWidget(conditionGroup);
  ranks->addWidget(attributeGroup);
  auto *right = new QVBoxLayout;
  right->addLayout(ranks, 1);
  right->addWidget(actionGroup, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right, 1);

  StartRecordList();
}

TFormEDMonster::~TFormEDMonster() = default;

void TFormEDMonster::LoadRecord() {
  if (TZylMonsterItem *r = Record())
    MendDropItem(*r, ZylDataBase());
  LoadBoundFields();
  const TZylMonsterItem *r = Record();
  if (!r)
    return;
  // Below 1 names no item either: shown as none, kept until chosen.
  if (r->DropItem < 0)
    ComboBox1->setCurrentIndex(0);
  FillMarkRows(MarkListBox1, ZylDataBase().Status(), r->ConditionRanks);
  FillMarkRows(MarkListBox2, ZylDataBase().Attrib(), r->AttributeRanks);
  // Refilled with row 0 selected, which is the blank row when the enemy has no actions.
  FillActions(0);
  LoadGraphic();
}

void TFormEDMonster::RefreshPage() {
  const TZylMonsterItem *r = Record();
  if (!r)
    return;
  // The drop rate only matters with a real item, so the rate is disabled when DropItem is 0 or
  // below.
  const bool drop = r->DropItem > 0;
  SetFieldEnabled(DialEdit9, drop);
  LabelDropRate->setEnabled(drop);
  SetFieldEnabled(DialEdit10, r->CanCritical != 0);
  LabelCritical->setEnabled(r->CanCritical != 0);
}

// Runs even with no record and passes the null pointer to LoadMonsterGraphic; the Translucent test
// guards that case.
void TFormEDMonster::LoadGraphic() {
  const TZylMonsterItem *r = Record();
  LoadMonsterGraphic(r, *sheet_);
  TOrvaneBoard board;
  board.SetSize(kAreaWidth, kAreaHeight);
  const TPaletteEntry &back = sheet_->Palette[0];
  // The board is filled with the colour of palette entry 0 before the sheet is drawn centred on
  // it.
  board.FillRect(board.BoundsRect(), Rgb565(back.Red, back.Green, back.Blue));
  // A translucent enemy is drawn with opacity 160 of 255, otherwise opaque.
  sheet_->Opacity = r && r->Translucent ? 160 : 255;
  board.DrawSheet((kAreaWidth - sheet_->Width()) / 2, (kAreaHeight - sheet_->Height()) / 2,
                  sheet_->BoundsRect(), *sheet_);
  // The QImage only wraps the board's pixel buffer, and copy() gives it its own pixels before the
  // board is destroyed at the end of this function.
  MonsterArea->SetImage(
      QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
          .copy());
}

void TFormEDMonster::ChooseGraphic() {
  TZylMonsterItem *r = Record();
  if (!r)
    return;
  TFormSelMonster dialog(this);
  dialog.SetName(r->Graphic);
  dialog.SetHue(r->Hue);
  PlaceNearOwner(&dialog, 296, 44);
  // The record is fetched again after the modal dialog rather than reusing r, and nothing is
  // stored if there is none.
  if (dialog.exec() != QDialog::Accepted || !Record())
    return;
  Record()->Graphic = dialog.Name();
  Record()->Hue = dialog.Hue();
  LoadGraphic();
  Changed();
}

// Gives -1 unless the current item is also selected, so a current item with no selection counts as
// no row.
int TFormEDMonster::ActionRow() const {
  const QTreeWidgetItem *item = ListView1->currentItem();
  return item && item->isSelected() ? ListView1->indexOfTopLevelItem(ListView1->currentItem()) : -1;
}

void TFormEDMonster::SelectActionRow(int row) {
  if (QTreeWidgetItem *item = ListView1->topLevelItem(row)) {
    ListView1->setCurrentItem(item);
    item->setSelected(true);
  }
}

void TFormEDMonster::FillActions(int select) {
  ListView1->clear();
  const TZylMonsterItem *r = Record();
  if (!r)
    return;
  const TZylDataBase &db = ZylDataBase();
  for (int i = 0; i < r->Actions.Count(); ++i) {
    const TZylMonsterActItem &a = *r->Actions.Item(i);
    new QTreeWidgetItem(ListView1,
                        {FromSjis(MonsterActionText(db, a)), FromSjis(MonsterConditionText(db, a)),
                         FromSjis(MonsterPriorityText(a))});
  }
  // The trailing blank row has index Actions.Count(). For it, IsMonsterActionRow fails and
  // EditAction starts from RememberedMonsterAction; a select of -1 leaves no row selected.
  new QTreeWidgetItem(ListView1, QStringList{QString()});
  if (select >= 0)
    SelectActionRow(select);
}

void TFormEDMonster::UpdateActionMenu() {
  const TZylMonsterItem *r = Record();
  const int row = ActionRow();
  Menu_Edit->setEnabled(r && CanEditMonsterActionRow(r->Actions, row));
  // Cut, Copy and Delete need a real action row; Edit and Paste are decided by their own helpers,
  // which receive the row as well.
  const bool entry = r && IsMonsterActionRow(r->Actions, row);
  Menu_Cut->setEnabled(entry);
  Menu_Copy->setEnabled(entry);
  Menu_Delete->setEnabled(entry);
  Menu_Paste->setEnabled(r && CanPasteMonsterAction(r->Actions, row));
}

void TFormEDMonster::EditAction() {
  TZylMonsterItem *r = Record();
  const int row = ActionRow();
  if (!r || !CanEditMonsterActionRow(r->Actions, row))
    return;
  const TZylMonsterActItem &start =
      IsMonsterActionRow(r->Actions, row) ? *r->Actions.Item(row) : RememberedMonsterAction();
  TFormEDMonsterAct dialog(ZylDataBase(), start, this);
  PlaceNearOwner(&dialog, 260, 96);
  const bool ok = dialog.exec() == QDialog::Accepted;
  // Rechecked: a selector may have changed the tables under the page.
  r = Record();
  if (ok && r) {
    // The list is refilled with the row that StoreMonsterAction reports selected.
    const int stored = StoreMonsterAction(r->Actions, row, dialog.Action());
    FillActions(stored);
    Changed();
  } else if (dialog.DataBaseChanged()) {
    FillActions(row);
    Changed();
  }
}

void TFormEDMonster::CutAction() {
  // Copies and then deletes; each step checks the row itself, so on the blank row neither does
  // anything.
  CopyAction();
  DeleteAction();
}

void TFormEDMonster::CopyAction() {
  if (const TZylMonsterItem *r = Record(); r && IsMonsterActionRow(r->Actions, ActionRow()))
    CopyMonsterAction(r->Actions, ActionRow());
}

void TFormEDMonster::PasteAction() {
  TZylMonsterItem *r = Record();
  if (!r)
    return;
  const int row = PasteMonsterAction(r->Actions, ActionRow());
  // A negative row means nothing was pasted, so the list and the changed state stay as they are.
  if (row < 0)
    return;
  FillActions(row);
  Changed();
}

void TFormEDMonster::DeleteAction() {
  TZylMonsterItem *r = Record();
  const int row = ActionRow();
  if (!r || !IsMonsterActionRow(r->Actions, row))
    return;
  DeleteMonsterAction(r->Actions, row);
  // Selecting the same index after the delete lands on the next action, or on the blank row when
  // the last one was removed.
  FillActions(row);
  Changed();
}

bool TFormEDMonster::eventFilter(QObject *watched, QEvent *event) {
  // Shortcuts are tested with matches before the raw keys so that the platform's cut, copy and
  // paste bindings apply, and each handled key returns true so the list never sees it.
  if (watched == ListView1 && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Cut)) {
      CutAction();
      return true;
    }
    if (key->matches(QKeySequence::Copy)) {
      CopyAction();
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      PasteAction();
      return true;
    }
    switch (key->key()) {
    case Qt::Key_Delete:
      DeleteAction();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EditAction();
      return true;
    case Qt::Key_Menu:
      UpdateActionMenu();
      // A key press has no mouse position, so the menu opens at the list's top-left corner.
      ActionMenu->popup(ListView1->mapToGlobal(QPoint(0, 0)));
      return true;
    default:
      break;
    }
  }
  return TFormDataBaseBase::eventFilter(watched, event);
}
