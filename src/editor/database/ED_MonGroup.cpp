/*
 * The troop editor page pairs a record list with a battle field canvas for placing members, a
 * terrain flag list, and battle event pages shown as tabs over a script list. TBattleField only
 * paints the QImage it is handed and turns mouse and Delete key input into signals.
 * TFormEDMonGroup renders that image in RefreshPage and reacts through FieldPress, FieldMove and
 * FieldRelease, which share the state selected_, captured_, dragging_, rightMember_, pressPos_ and
 * drag_. Edits are written straight into Record() and then reported with Changed(). sheets_ caches
 * monster graphics by id, tabsUpdating_ silences the tab handler while tabs are rebuilt, and
 * interacting_ keeps a drag from reloading the script list.
 */
#include "editor/database/ED_MonGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Clipboard.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ScriptList.h"
#include "editor/database/ED_MonGroup3.h"
#include "editor/database/ED_Monster.h"
#include "graphics/GR_Monster.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/BattleTest.h"
#include "project/forms/SelBackdrop.h"
#include "widgets/DashBox.h"
#include "widgets/MarkListBox.h"
#include "widgets/MobileHint.h"

// The fixed size equals the field constants, so widget coordinates in the emitted signals map one
// to one onto field pixels. Click focus means Delete reaches keyPressEvent only after the field is
// clicked. With tracking off, Moved fires only while a button is held.
TBattleField::TBattleField(QWidget *parent) : QWidget(parent) {
  setFixedSize(kBattleFieldWidth, kBattleFieldHeight);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(false);
}

// The black fill shows wherever Image is smaller than the widget, and everywhere when Image is
// null because there is no record.
void TBattleField::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.drawImage(0, 0, Image);
}

void TBattleField::mousePressEvent(QMouseEvent *e) {
  emit Pressed(e->button(), e->position().toPoint(), e->modifiers());
}

void TBattleField::mouseMoveEvent(QMouseEvent *e) {
  emit Moved(e->position().toPoint(), e->modifiers());
}

void TBattleField::mouseReleaseEvent(QMouseEvent *e) {
  emit Released(e->button(), e->position().toPoint());
}

// Delete becomes DeletePressed, which the form connects to DeleteMember. Every other key goes to
// the base class.
void TBattleField::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Delete)
    emit DeletePressed();
  else
    QWidget::keyPressEvent(e);
}

namespace {

// Makes a push button carrying an object name, like the other named widgets on this page.
QPushButton *Button(const QString &caption, const char *name, QWidget *parent) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

} // namespace

// backdrop_ is created in the initializer so LoadBackdrop at the end of the constructor has a
// sheet to fill.
TFormEDMonGroup::TFormEDMonGroup(QWidget *parent)
    : TFormDataBaseBase(parent), backdrop_(std::make_unique<TOrvaneSheet>()) {
  setObjectName(QStringLiteral("FormEDMonGroup"));
  TZylDataBase &db = ZylDataBase();
  QWidget *list = MakeRecordList(&db.MonGroup(), cfTroops, QStringLiteral("monGroup"));

  auto *nameGroup = new QGroupBox(QStringLiteral("名前"), this);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  OverEdit1->SetMaxBytes(kTroopNameBytes);
  ButtonAutoName = Button(QStringLiteral("グループ名の自動作成"), "ButtonAutoName", nameGroup);
  auto *nameRow = new QHBoxLayout(nameGroup);
  nameRow->addWidget(OverEdit1, 1);
  nameRow->addWidget(ButtonAutoName);
  BindName(OverEdit1);
  connect(ButtonAutoName, &QPushButton::clicked, this, &TFormEDMonGroup::AutoName);

  auto *fieldGroup = new QGroupBox(QStringLiteral("敵キャラの配置"), this);
  auto *field = new QGridLayout(fieldGroup);
  MainArea = new TBattleField(fieldGroup);
  MainArea->setObjectName(QStringLiteral("MainArea"));
  ButtonAdd = Button(QStringLiteral("< 追加"), "ButtonAdd", fieldGroup);
  ButtonDelete = Button(QStringLiteral("削除 >"), "ButtonDelete", fieldGroup);
  ButtonDeleteAll = Button(QStringLiteral("全削除"), "ButtonDeleteAll", fieldGroup);
  ButtonDress = Button(QStringLiteral("整列"), "ButtonDress", fieldGroup);
  MonsterList = new QListWidget(fieldGroup);
  MonsterList->setObjectName(QStringLiteral("MonsterList"));
  // The rows follow db.Monster() item order and are built only once, so AddMember can use the
  // current row as an item index.
  for (int i = 0; i < db.Monster().Count(); ++i)
    MonsterList->addItem(FromSjis(db.Monster().Items(i)->Name));
  // Selecting the first row lets RefreshPage enable ButtonAdd, which needs a current row of 0 or
  // more.
  if (MonsterList->count())
    MonsterList->setCurrentRow(0);
  ButtonChangeBackdrop = Button(QStringLiteral("背景変更..."), "ButtonChangeBackdrop", fieldGroup);
  auto *memberButtons = new QVBoxLayout;
  for (QWidget *w :
       std::initializer_list<QWidget *>{ButtonAdd, ButtonDelete, ButtonDeleteAll, ButtonDress})
    memberButtons->addWidget(w);
  memberButtons->addStretch(1);
  field->addWidget(MainArea, 0, 0);
  field->addLayout(memberButtons, 0, 1);
  field->addWidget(MonsterList, 0, 2);
  field->addWidget(ButtonChangeBackdrop, 1, 0, Qt::AlignLeft);
  connect(ButtonAdd, &QPushButton::clicked, this, &TFormEDMonGroup::AddMember);
  connect(MonsterList, &QListWidget::itemDoubleClicked, this, &TFormEDMonGroup::AddMember);
  connect(ButtonDelete, &QPushButton::clicked, this, &TFormEDMonGroup::DeleteMember);
  connect(MainArea, &TBattleField::DeletePressed, this, &TFormEDMonGroup::DeleteMember);
  connect(ButtonDeleteAll, &QPushButton::clicked, this, &TFormEDMonGroup::DeleteAllMembers);
  connect(ButtonDress, &QPushButton::clicked, this, &TFormEDMonGroup::ArrangeMembers);
  connect(ButtonChangeBackdrop, &QPushButton::clicked, this, &TFormEDMonGroup::ChangeBackdrop);
  connect(MainArea, &TBattleField::Pressed, this, &TFormEDMonGroup::FieldPress);
  connect(MainArea, &TBattleField::Moved, this, &TFormEDMonGroup::FieldMove);
  connect(MainArea, &TBattleField::Released, this, &TFormEDMonGroup::FieldRelease);
  Hint = new TMobileHint(this);
  MemberMenu = new QMenu(this);
  Menu_Hidden = MemberMenu->addAction(QStringLiteral("途中から出現"));
  Menu_Hidden->setCheckable(true);
  // Flips HiddenAtStart between 0 and 1 on the selected member. It acts only when Item(selected_)
  // yields a member.
  connect(Menu_Hidden, &QAction::triggered, this, [this] {
    TZylMonGroupItem *r = Record();
    if (TZylMonGroupMonsterItem *m = r ? r->Members.Item(selected_) : nullptr) {
      m->HiddenAtStart = m->HiddenAtStart ? 0 : 1;
      Changed();
    }
  });

  auto *terrainGroup = new QGroupBox(QStringLiteral("出現可能地形"), this);
  MarkListBox1 = new TMarkListBox(terrainGroup);
  MarkListBox1->setObjectName(QStringLiteral("MarkListBox1"));
  MarkListBox1->SetMode(TMarkListBox::mmFlag);
  (new QVBoxLayout(terrainGroup))->addWidget(MarkListBox1);
  // The Updating() guard keeps list changes made while a record loads from being stored as an
  // edit.
  connect(MarkListBox1, &TMarkListBox::MarkClicked, this, [this] {
    if (Record() && !Updating()) {
      StoreMarkRows(MarkListBox1, ZylDataBase().Ground(), Record()->TerrainFlags);
      Changed();
    }
  });
  // Double-clicking a terrain makes its backdrop the editor backdrop, using the row as a Ground()
  // index.
  connect(MarkListBox1, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem *item) { UseTerrainBackdrop(MarkListBox1->row(item)); });
  ButtonBattleTest = Button(QStringLiteral("戦闘テスト..."), "ButtonBattleTest", this);
  connect(ButtonBattleTest, &QPushButton::clicked, this, &TFormEDMonGroup::BattleTest);

  auto *eventGroup = new QGroupBox(QStringLiteral("バトルイベント"), this);
  auto *events = new QVBoxLayout(eventGroup);
  TabControl1 = new QTabBar(eventGroup);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setExpanding(false);
  ButtonPageNew = Button(QStringLiteral("新規作成"), "ButtonPageNew", eventGroup);
  ButtonPageCopy = Button(QStringLiteral("コピー"), "ButtonPageCopy", eventGroup);
  ButtonPagePaste = Button(QStringLiteral("貼り付け"), "ButtonPagePaste", eventGroup);
  ButtonPageDelete = Button(QStringLiteral("削除"), "ButtonPageDelete", eventGroup);
  auto *pageRow = new QHBoxLayout;
  pageRow->addWidget(TabControl1, 1);
  for (QWidget *w : std::initializer_list<QWidget *>{ButtonPageNew, ButtonPageCopy, ButtonPagePaste,
                                                     ButtonPageDelete})
    pageRow->addWidget(w);
  auto *triggerRow = new QHBoxLayout;
  triggerRow->addWidget(new QLabel(QStringLiteral("開始条件"), eventGroup));
  DashBox1 = new TDashBox(eventGroup);
  DashBox1->setObjectName(QStringLiteral("DashBox1"));
  triggerRow->addWidget(DashBox1, 1);
  ListBox1 = new TScriptListBox(eventGroup);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  events->addLayout(pageRow);
  events->addLayout(triggerRow);
  events->addWidget(ListBox1, 1);
  // RebuildTabs sets tabsUpdating_ while it removes and adds tabs, so this handler skips those
  // changes. Its callers then call LoadScript themselves.
  connect(TabControl1, &QTabBar::currentChanged, this, [this] {
    if (!tabsUpdating_) {
      LoadScript();
      RefreshPage();
    }
  });
  connect(ButtonPageNew, &QPushButton::clicked, this, &TFormEDMonGroup::NewPage);
  connect(ButtonPageCopy, &QPushButton::clicked, this, &TFormEDMonGroup::CopyPage);
  connect(ButtonPagePaste, &QPushButton::clicked, this, &TFormEDMonGroup::PastePage);
  connect(ButtonPageDelete, &QPushButton::clicked, this, &TFormEDMonGroup::DeletePage);
  connect(DashBox1, &TDashBox::clicked, this, &TFormEDMonGroup::EditTrigger);
  // The whole script is copied back into the current page after every edit in the list.
  connect(ListBox1, &TScriptListBox::Changed, this, [this] {
    if (TZylBattleEventPageItem *page = CurrentPage()) {
      page->Script.Assign(ListBox1->Script());
      Changed();
    }
  });
  connect(ListBox1, &TScriptListBox::DatabaseChanged, this, [this] { Changed(); });

  auto *right = new QVBoxLayout;
  right->addWidget(terrainGroup, 1);
  right->addWidget(ButtonBattleTest);
  auto *top = new QHBoxLayout;
  auto *topLeft = new QVBoxLayout;
  topLeft->addWidget(nameGroup);
  topLeft->addWidget(fieldGroup);
  top->addLayout(topLeft, 1);
  top->addLayout(right);
  auto *fields = new QVBoxLayout;
  fields->addLayout(top);
  fields->addWidget(eventGroup, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(fields, 1);

  LoadBackdrop();
  StartRecordList();
}

TFormEDMonGroup::~TFormEDMonGroup() = default;

// tree and map are kept for the script context. LoadScript runs at once so the list picks them up.
void TFormEDMonGroup::SetContext(QWidget *host, TZylMapTree *tree, TZylMap *map) {
  TFormDataBaseBase::SetContext(host, tree, map);
  tree_ = tree;
  map_ = map;
  LoadScript();
}

// Besides dropping the record, this clears the selection and any drag, and leaves an empty script
// list with a battle context that has no tree or map.
void TFormEDMonGroup::DropCurrentRecord() {
  TFormDataBaseBase::DropCurrentRecord();
  selected_ = -1;
  EndCapture();
  ListBox1->SetScript(TZylEventScriptList(), TScriptListContext{TEvHost::Battle, &ZylDataBase()});
}

// The tab index is used directly as a page index. The result is null with no record, no current
// tab (-1), or an index at or past BattlePageTabCount.
TZylBattleEventPageItem *TFormEDMonGroup::CurrentPage() const {
  const TZylMonGroupItem *r = Record();
  const int tab = TabControl1->currentIndex();
  return r && tab >= 0 && tab < BattlePageTabCount(*r) ? r->Pages.Item(tab) : nullptr;
}

// The returned callable measures members through GraphicSize, so each size query may lazily load
// that monster's sheet.
TMonsterSizeOf TFormEDMonGroup::SizeOf() {
  return [this](int32_t id) { return GraphicSize(id); };
}

// Loads a sheet only on the first request for a monster id and reuses it afterwards. Three members
// of monster 5 share one loaded sheet.
TGraphicSize TFormEDMonGroup::GraphicSize(int32_t monsterId) {
  auto it = sheets_.find(monsterId);
  if (it == sheets_.end()) {
    auto sheet = std::make_unique<TOrvaneSheet>();
    LoadMonsterGraphic(ZylDataBase(), monsterId, *sheet);
    it = sheets_.emplace(monsterId, std::move(sheet)).first;
  }
  return {it->second->Width(), it->second->Height()};
}

// Clears the cache and then preloads the sheet of every current member, so monsters no longer in
// the troop drop out of sheets_.
void TFormEDMonGroup::LoadGraphics() {
  sheets_.clear();
  if (const TZylMonGroupItem *r = Record())
    for (int i = 0; i < r->Members.Count(); ++i)
      GraphicSize(r->Members.Item(i)->Monster);
}

// Sizing happens both before and after the load, so the sheet ends at field size whatever the
// loaded image measures. An empty path leaves the cleared sheet.
void TFormEDMonGroup::LoadBackdrop() {
  backdrop_->AutoSize = false;
  backdrop_->SetSize(kBattleFieldWidth, kBattleFieldHeight);
  backdrop_->Clear();
  const std::string path =
      ResolveMaterialPath(ZylDataBase().System().EditorBackdrop, "Backdrop", ImageExtensions());
  if (!path.empty())
    backdrop_->LoadFromFile(path, false);
  backdrop_->SetSize(kBattleFieldWidth, kBattleFieldHeight);
  backdrop_->Transparent = false;
  backdrop_->UpdateColorTable();
}

// Capture and selection are reset before the null check, so nothing from the previous record
// survives. RebuildTabs(0) must come before LoadScript, because LoadScript reads the page from the
// current tab.
void TFormEDMonGroup::LoadRecord() {
  LoadBoundFields();
  const TZylMonGroupItem *r = Record();
  EndCapture();
  selected_ = -1;
  if (!r)
    return;
  FillMarkRows(MarkListBox1, ZylDataBase().Ground(), r->TerrainFlags);
  RebuildTabs(0);
  LoadBackdrop();
  LoadGraphics();
  LoadScript();
}

// Labels are 1-based. select is clamped: with 3 pages, select 5 picks tab 2, and with no pages the
// index becomes -1.
void TFormEDMonGroup::RebuildTabs(int select) {
  tabsUpdating_ = true;
  while (TabControl1->count())
    TabControl1->removeTab(0);
  const int n = Record() ? BattlePageTabCount(*Record()) : 0;
  for (int k = 0; k < n; ++k)
    TabControl1->addTab(QString::number(k + 1));
  TabControl1->setCurrentIndex(n ? std::clamp(select, 0, n - 1) : -1);
  tabsUpdating_ = false;
}

// The script list shows the current page's script in a battle context tied to this troop. With no
// page it shows an empty script and is disabled.
void TFormEDMonGroup::LoadScript() {
  TScriptListContext context;
  context.Host = TEvHost::Battle;
  context.DataBase = &ZylDataBase();
  context.MapTree = tree_;
  context.Map = map_;
  context.Troop = Record();
  const TZylBattleEventPageItem *page = CurrentPage();
  ListBox1->SetScript(page ? page->Script : TZylEventScriptList(), context);
  ListBox1->setEnabled(page != nullptr);
}

// The currentChanged handler, unless tabsUpdating_ is set, reloads the script and refreshes the
// page.
void TFormEDMonGroup::SelectPage(int tab) {
  TabControl1->setCurrentIndex(tab);
}

// Draws the backdrop, then each member in TroopDrawOrder, and remembers the selected member's rect
// for a white frame.
QImage TFormEDMonGroup::RenderField() {
  TOrvaneBoard board;
  board.SetSize(kBattleFieldWidth, kBattleFieldHeight);
  board.DrawSheet(0, 0, backdrop_->BoundsRect(), *backdrop_);
  const TZylMonGroupItem *r = Record();
  QRect frame;
  if (r) {
    const TZylDataBase &db = ZylDataBase();
    for (int i : TroopDrawOrder(*r, SizeOf())) {
      const TZylMonGroupMonsterItem &m = *r->Members.Item(i);
      // This call puts the sheet in the cache before sheets_.at(), which would throw for a missing
      // id.
      GraphicSize(m.Monster);
      TOrvaneSheet &sheet = *sheets_.at(m.Monster);
      const TZylMonsterItem *enemy = m.Monster > 0 ? db.Monster().FindItem(m.Monster) : nullptr;
      // Hidden-at-start members draw at 80, translucent monsters at 160, and all others at 255.
      // Ids of 0 or less skip the monster lookup.
      sheet.Opacity = m.HiddenAtStart ? 80 : enemy && enemy->Translucent ? 160 : 255;
      const TMemberRect rect = MemberRect(m, SizeOf());
      board.DrawSheet(rect.X, rect.Y, sheet.BoundsRect(), sheet);
      if (i == selected_)
        frame = QRect(rect.X, rect.Y, rect.W, rect.H);
    }
  }
  // The QImage wrapping board.Bits() does not own that memory. convertToFormat returns a separate
  // RGB32 image, which outlives the board and can be painted on.
  QImage image =
      QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
          .convertToFormat(QImage::Format_RGB32);
  if (!frame.isNull()) {
    QPainter p(&image);
    p.setPen(Qt::white);
    // Shrinking by one keeps the outline inside the member rect, since QPainter's drawRect covers
    // one extra pixel in width and height.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
  }
  return image;
}

// Redraws the field and sets enable states. Add needs a monster row and fewer than
// kMaxTroopMembers members. Paste needs room under kMaxBattlePages and a page on the clipboard.
// Page delete needs more than one page, so at least one page always remains.
void TFormEDMonGroup::RefreshPage() {
  const TZylMonGroupItem *r = Record();
  MainArea->Image = r ? RenderField() : QImage();
  MainArea->update();
  const int members = r ? r->Members.Count() : 0;
  const int pages = r ? r->Pages.Count() : 0;
  ButtonAdd->setEnabled(r && members < kMaxTroopMembers && MonsterList->currentRow() >= 0);
  ButtonDelete->setEnabled(r && selected_ >= 0 && selected_ < members);
  ButtonDeleteAll->setEnabled(members > 0);
  ButtonDress->setEnabled(members > 0);
  const bool page = CurrentPage() != nullptr;
  ButtonPageNew->setEnabled(r && pages < kMaxBattlePages);
  ButtonPageCopy->setEnabled(page);
  ButtonPagePaste->setEnabled(r && pages < kMaxBattlePages && ClipboardHasBattlePage());
  ButtonPageDelete->setEnabled(page && pages > 1);
  DashBox1->setEnabled(page);
  DashBox1->SetText(page ? FromSjis(BattleTriggerText(ZylDataBase(), *r, CurrentPage()->Trigger))
                         : QString());
  // During a drag the script list is left alone. Otherwise equal command counts only repaint it,
  // and a different count means the list no longer matches the page, so it is reloaded.
  if (!interacting_) {
    const TZylBattleEventPageItem *current = CurrentPage();
    if (current && ListBox1->Script().Count() == current->Script.Count())
      ListBox1->RenderAll();
    else
      LoadScript();
  }
}

// The flag is set only while f runs, so any RefreshPage reached from inside f skips the script
// list.
void TFormEDMonGroup::Interacting(const std::function<void()> &f) {
  interacting_ = true;
  f();
  interacting_ = false;
}

// The row indexes db.Monster() directly, following the constructor's fill order. A full troop or a
// negative result from AddTroopMember changes nothing; otherwise the new member becomes selected.
void TFormEDMonGroup::AddMember() {
  TZylMonGroupItem *r = Record();
  const int row = MonsterList->currentRow();
  const TCatalogItem *enemy = ZylDataBase().Monster().Items(row);
  if (!r || !enemy || r->Members.Count() >= kMaxTroopMembers)
    return;
  const int added = AddTroopMember(*r, enemy->ID, ZylDataBase().Monster(), SizeOf());
  if (added < 0)
    return;
  selected_ = added;
  Changed();
}

// DeleteTroopMember returns the new selection. Graphics are reloaded so the removed monster's
// sheet leaves the cache.
void TFormEDMonGroup::DeleteMember() {
  TZylMonGroupItem *r = Record();
  if (!r || selected_ < 0 || selected_ >= r->Members.Count())
    return;
  EndCapture();
  selected_ = DeleteTroopMember(*r, selected_, ZylDataBase().Monster(), SizeOf());
  LoadGraphics();
  Changed();
}

// Ends any drag before clearing, so no capture points at a member that no longer exists.
void TFormEDMonGroup::DeleteAllMembers() {
  TZylMonGroupItem *r = Record();
  if (!r || r->Members.Count() == 0)
    return;
  EndCapture();
  r->Members.Clear();
  selected_ = -1;
  LoadGraphics();
  Changed();
}

// Rearranges existing members through ArrangeTroop; an empty troop or no record does nothing.
void TFormEDMonGroup::ArrangeMembers() {
  TZylMonGroupItem *r = Record();
  if (!r || r->Members.Count() == 0)
    return;
  ArrangeTroop(*r, ZylDataBase().Monster(), SizeOf(), true);
  Changed();
}

void TFormEDMonGroup::AutoName() {
  const TZylMonGroupItem *r = Record();
  if (!r)
    return;
  // Through the field, as typing it would be stored.
  OverEdit1->setText(FromSjis(TroopAutoName(ZylDataBase(), *r)));
  emit OverEdit1->textEdited(OverEdit1->text());
}

// Resets every drag flag and hides the hint; it is called whenever members or the record change
// under a possible drag.
void TFormEDMonGroup::EndCapture() {
  captured_ = false;
  dragging_ = false;
  rightMember_ = -1;
  if (Hint)
    Hint->HideHint();
}

// While captured, only a right press during a left drag counts: it restores pressPos_. Otherwise
// the middle button only takes focus. Left and right clear the selection and hit-test; left starts
// a drag, and right marks rightMember_ so the release can open the menu.
void TFormEDMonGroup::FieldPress(Qt::MouseButton button, QPoint pos,
                                 Qt::KeyboardModifiers modifiers) {
  TZylMonGroupItem *r = Record();
  if (!r)
    return;
  if (button == Qt::LeftButton || button == Qt::RightButton)
    Hint->HideHint();
  if (captured_) {
    // A right press while dragging puts the member back.
    if (button == Qt::RightButton && dragging_) {
      if (TZylMonGroupMonsterItem *m = r->Members.Item(selected_)) {
        // Changed is raised only if the member actually left its press position; otherwise the
        // field is just redrawn.
        const bool moved = m->X != pressPos_.x() || m->Y != pressPos_.y();
        m->X = pressPos_.x();
        m->Y = pressPos_.y();
        EndCapture();
        if (moved)
          Interacting([this] { Changed(); });
        else
          Interacting([this] { RefreshPage(); });
      }
    }
    return;
  }
  MainArea->setFocus();
  if (button == Qt::MiddleButton)
    return;
  selected_ = -1;
  rightMember_ = -1;
  Interacting([this] { RefreshPage(); });
  // A miss returns -1, leaving the selection cleared.
  const int hit = TroopHitTest(*r, SizeOf(), pos.x(), pos.y());
  if (hit < 0)
    return;
  const TZylMonGroupMonsterItem *m = r->Members.Item(hit);
  pressPos_ = QPoint(m->X, m->Y);
  selected_ = hit;
  captured_ = true;
  dragging_ = button == Qt::LeftButton;
  if (button == Qt::RightButton)
    rightMember_ = hit;
  drag_ = pos;
  Interacting([this] { RefreshPage(); });
  // Calling FieldMove at once shows the hint at the press point without waiting for movement.
  FieldMove(pos, modifiers);
}

void TFormEDMonGroup::FieldMove(QPoint pos, Qt::KeyboardModifiers modifiers) {
  TZylMonGroupItem *r = Record();
  TZylMonGroupMonsterItem *m = r && dragging_ ? r->Members.Item(selected_) : nullptr;
  if (!m)
    return;
  // The step is 4 pixels, or 1 with Shift. DragAxis gets the anchor, the member coordinate, the
  // pointer, the step and the field bound, and reports whether the coordinate changed.
  const int step = modifiers & Qt::ShiftModifier ? 1 : 4;
  int32_t dx = drag_.x(), dy = drag_.y();
  const bool movedX = DragAxis(dx, m->X, pos.x(), step, kBattleFieldWidth);
  const bool movedY = DragAxis(dy, m->Y, pos.y(), step, kBattleFieldHeight);
  drag_ = QPoint(dx, dy);
  const TCatalogItem *enemy = m->Monster > 0 ? ZylDataBase().Monster().Find(m->Monster) : nullptr;
  // The hint shows the 1-based member number, the monster name and the member's current position.
  Hint->ShowHint(MainArea->mapToGlobal(pos), QStringLiteral("%1: %2\n%3, %4")
                                                 .arg(selected_ + 1)
                                                 .arg(enemy ? FromSjis(enemy->Name) : QString())
                                                 .arg(m->X)
                                                 .arg(m->Y));
  if (movedX || movedY)
    Interacting([this] { Changed(); });
}

// Any release ends the capture. The menu opens only after a right press on a member, and only if
// the release is inside the field and inside that member's rect. A right press on member 2
// released outside the field opens nothing.
void TFormEDMonGroup::FieldRelease(Qt::MouseButton button, QPoint pos) {
  (void)button;
  const int member = rightMember_;
  Hint->HideHint();
  captured_ = false;
  dragging_ = false;
  rightMember_ = -1;
  const TZylMonGroupItem *r = Record();
  const TZylMonGroupMonsterItem *m = r ? r->Members.Item(member) : nullptr;
  if (m && MainArea->rect().contains(pos) && MemberRect(*m, SizeOf()).Contains(pos.x(), pos.y())) {
    Menu_Hidden->setChecked(m->HiddenAtStart != 0);
    MemberMenu->popup(MainArea->mapToGlobal(pos));
  }
  RefreshPage();
}

// The backdrop name lives in System() database data, so changing it counts as an edit.
void TFormEDMonGroup::ChangeBackdrop() {
  TFormSelBackdrop selector(this);
  selector.SetName(ZylDataBase().System().EditorBackdrop);
  PlaceNearOwner(&selector, 212, 44);
  if (selector.exec() != QDialog::Accepted)
    return;
  ZylDataBase().System().EditorBackdrop = selector.Name();
  LoadBackdrop();
  Changed();
}

// The row indexes Ground() as the terrain list is filled from it. Nothing happens without a record
// or a terrain at that row.
void TFormEDMonGroup::UseTerrainBackdrop(int row) {
  const auto *terrain = ZylDataBase().Ground().Item(row);
  if (!terrain || !Record())
    return;
  ZylDataBase().System().EditorBackdrop = terrain->Backdrop;
  LoadBackdrop();
  Changed();
}

void TFormEDMonGroup::BattleTest() {
  const TZylMonGroupItem *r = Record();
  if (r && ShowBattleTestDialog(this, ZylDataBase(), r->ID))
    Changed();
}

// NewBattlePage returns the tab to select, or a negative value for no change. LoadScript is called
// explicitly, since RebuildTabs silences the tab handler.
void TFormEDMonGroup::NewPage() {
  TZylMonGroupItem *r = Record();
  const int tab = r ? NewBattlePage(*r, SelectedPage()) : -1;
  if (tab < 0)
    return;
  RebuildTabs(tab);
  LoadScript();
  Changed();
}

// Copying leaves the record unchanged; RefreshPage runs so the paste button can reflect the
// clipboard.
void TFormEDMonGroup::CopyPage() {
  if (const TZylMonGroupItem *r = Record(); r && CurrentPage())
    CopyBattlePage(*r, SelectedPage());
  RefreshPage();
}

void TFormEDMonGroup::PastePage() {
  TZylMonGroupItem *r = Record();
  const int tab = r ? PasteBattlePage(*r, SelectedPage()) : -1;
  if (tab < 0)
    return;
  RebuildTabs(tab);
  LoadScript();
  Changed();
}

void TFormEDMonGroup::DeletePage() {
  TZylMonGroupItem *r = Record();
  const int tab = r ? DeleteBattlePage(*r, SelectedPage()) : -1;
  if (tab < 0)
    return;
  RebuildTabs(tab);
  LoadScript();
  Changed();
}

// The page is looked up again after exec, and the trigger is written only if a page still exists
// and the dialog was accepted. Database changes made in the dialog count as an edit even on
// Cancel.
void TFormEDMonGroup::EditTrigger() {
  TZylMonGroupItem *r = Record();
  TZylBattleEventPageItem *page = CurrentPage();
  if (!r || !page)
    return;
  TFormEDMonGroupBattleEventTrigger dialog(ZylDataBase(), *r, page->Trigger, this);
  PlaceNearOwner(&dialog, 380, 160);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok && CurrentPage()) {
    CurrentPage()->Trigger.Assign(dialog.Trigger());
    Changed();
  } else if (dialog.DataBaseChanged()) {
    Changed();
  }
}
