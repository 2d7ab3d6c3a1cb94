/*
 * Runs the database window. A tab bar chooses which page class CreatePage builds, and BuildPage
 * keeps at most one page alive inside Foundation, releasing the old one first. Each page gets a
 * change callback that enables Apply, and receives the host, map tree and map through SetContext.
 * The constructor and every successful Save take a byte image of the whole database, and Cancel
 * releases the page and reads that image back, so edits made since the last save are dropped. The
 * tab last shown is kept for the run and restored on the first show.
 */
#include "editor/database/DataBaseForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/StreamUtils.h"
#include "data/database/ZD_DataBase.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/ED_Animation.h"
#include "editor/database/ED_Attrib.h"
#include "editor/database/ED_ChipSet.h"
#include "editor/database/ED_CmnEvent.h"
#include "editor/database/ED_Ground.h"
#include "editor/database/ED_Item.h"
#include "editor/database/ED_MonGroup.h"
#include "editor/database/ED_Monster.h"
#include "editor/database/ED_Player.h"
#include "editor/database/ED_Skill.h"
#include "editor/database/ED_Status.h"
#include "editor/database/ED_System.h"
#include "editor/database/ED_Vocabulary.h"
#include "project/RuntimeData.h"
#include "project/forms/SelMusic.h"

namespace {

// A function-local static, created on first use and kept for the whole run; it starts at tab 0.
int &RememberedTabValue() {
  static int tab = 0;
  return tab;
}

struct TTabInfo {
  const char *Caption;
  const char *Help;
};

// Indexed by TTab, so the order of entries must match the enum: entry k gives both the caption of
// tab k and the help file HelpPage returns for it.
const TTabInfo kTabs[TFormDataBase::kTabCount] = {
    {"主人公", "db_actor.html"},
    {"特殊技能", "db_skill.html"},
    {"アイテム", "db_item.html"},
    {"敵キャラ", "db_monster.html"},
    {"敵グループ", "db_troop.html"},
    {"属性", "db_attrib.html"},
    {"状態", "db_status.html"},
    {"戦闘アニメ", "db_animation.html"},
    {"地形", "db_terrain.html"},
    {"チップセット", "db_chipset.html"},
    {"用語", "db_terms.html"},
    {"システム", "db_system.html"},
    {"コモンイベント", "db_commonevent.html"},
};

// Maps a tab index to a new page parented to parent, and the caller takes ownership. An index
// outside the enum gives null, which BuildPage treats as a tab without a page.
TFormDataBaseBase *CreatePage(int tab, QWidget *parent) {
  switch (tab) {
  case TFormDataBase::tabPlayer:
    return new TFormEDPlayer(parent);
  case TFormDataBase::tabMonster:
    return new TFormEDMonster(parent);
  case TFormDataBase::tabMonGroup:
    return new TFormEDMonGroup(parent);
  case TFormDataBase::tabAttrib:
    return new TFormEDAttrib(parent);
  case TFormDataBase::tabStatus:
    return new TFormEDStatus(parent);
  case TFormDataBase::tabVocabulary:
    return new TFormEDVocabulary(parent);
  case TFormDataBase::tabSystem:
    return new TFormEDSystem(parent);
  case TFormDataBase::tabCommonEvent:
    return new TFormEDCommonEvent(parent);
  case TFormDataBase::tabAnimation:
    return new TFormEDAnimation(parent);
  case TFormDataBase::tabSkill:
    return new TFormEDSkill(parent);
  case TFormDataBase::tabItem:
    return new TFormEDItem(parent);
  case TFormDataBase::tabGround:
    return new TFormEDGround(parent);
  case TFormDataBase::tabChipSet:
    return new TFormEDChipSet(parent);
  default:
    return nullptr; // its page comes later
  }
}

} // namespace

int TFormDataBase::RememberedTab() {
  return RememberedTabValue();
}
void TFormDataBase::SetRememberedTab(int tab) {
  // Out-of-range values are stored as 0, so RememberedTab always returns a valid index; for
  // example, 13 or -1 becomes 0.
  RememberedTabValue() = tab >= 0 && tab < kTabCount ? tab : 0;
}

QString TFormDataBase::HelpPage(int tab) {
  // An invalid tab falls back to the general database help page.
  return QString::fromLatin1(tab >= 0 && tab < kTabCount ? kTabs[tab].Help : "database.html");
}

TFormDataBase::TFormDataBase(TZylMapTree *tree, TZylMap *map, QWidget *parent)
    : TFormZylBase(parent), tree_(tree), map_(map) {
  setObjectName(QStringLiteral("FormDataBase"));
  setWindowTitle(QStringLiteral("データベース"));
  setFont(ZylFont());

  TabControl = new QTabBar(this);
  TabControl->setObjectName(QStringLiteral("TabControl"));
  TabControl->setExpanding(false);
  TabControl->setUsesScrollButtons(false);
  // Tabs are added before the currentChanged connection below exists, and shown_ is still false,
  // so filling the bar builds no page.
  for (const TTabInfo &t : kTabs)
    TabControl->addTab(QString::fromUtf8(t.Caption));
  Foundation = new QWidget(this);
  Foundation->setObjectName(QStringLiteral("Foundation"));
  Foundation->setMinimumSize(760, 500);
  auto *foundationLayout = new QVBoxLayout(Foundation);
  foundationLayout->setContentsMargins(4, 4, 4, 4);

  MenuButtonMusic = new QToolButton(this);
  MenuButtonMusic->setObjectName(QStringLiteral("MenuButtonMusic"));
  MenuButtonMusic->setText(QStringLiteral("♪"));
  MenuButtonMusic->setToolTip(QStringLiteral("BGMの試聴"));
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonApply = new QPushButton(QStringLiteral("適用(&A)"), this);
  ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
  // Apply starts disabled. Only a page's OnChange enables it, and a successful Apply disables it
  // again.
  ButtonApply->setEnabled(false);
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  // With auto-default off, a focused button does not become the dialog's default, so Return
  // pressed inside a page does not fire OK or Apply on its own.
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonApply, ButtonHelp})
    b->setAutoDefault(false);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(MenuButtonMusic);
  buttons->addStretch(1);
  for (QPushButton *b : {ButtonOk, ButtonCancel, ButtonApply, ButtonHelp})
    buttons->addWidget(b);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(TabControl);
  layout->addWidget(Foundation, 1);
  layout->addLayout(buttons);

  // A tab change builds the new page only after the first show. Before that, showEvent builds the
  // remembered tab once.
  connect(TabControl, &QTabBar::currentChanged, this, [this] {
    if (shown_)
      BuildPage();
  });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { Ok(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ButtonApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(HelpPage(SelectedTab()), this); });
  connect(MenuButtonMusic, &QToolButton::clicked, this, [this] { PlayMusic(); });

  // These are window-wide shortcuts, so they fire while focus is anywhere in this window,
  // including inside the page.
  auto key = [this](const QKeySequence &seq, auto command) {
    auto *s = new QShortcut(seq, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, command);
  };
  // F4 and F5 move the page's record selection back and forth. They do nothing while no page
  // exists.
  for (auto seq : {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_F4)})
    key(seq, [this] {
      if (page_)
        page_->SelectPrevious();
    });
  for (auto seq : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_F5)})
    key(seq, [this] {
      if (page_)
        page_->SelectNext();
    });
  // Ctrl+Tab cycles forward and wraps from the last tab, 12, back to 0.
  key(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { SelectTab((SelectedTab() + 1) % kTabCount); });
  // Shift+Ctrl+Tab may arrive as Backtab, so both are bound. Adding kTabCount - 1 before the
  // modulo keeps the result non-negative; for example, tab 0 gives (0 + 12) % 13 = 12.
  for (auto seq : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)})
    key(seq, [this] { SelectTab((SelectedTab() + kTabCount - 1) % kTabCount); });

  // The image taken here is what Cancel restores if no save ever succeeds.
  TakeImage();
}

TFormDataBase::~TFormDataBase() {
  // Releasing the page first makes it drop its current record before deletion; the tab bar still
  // exists, so the selected tab can be stored afterwards.
  ReleasePage();
  SetRememberedTab(SelectedTab());
}

void TFormDataBase::TakeImage() {
  TMemoryStream m;
  // Serialises the whole database into memory; reject reads this byte image back.
  ZylDataBase().WriteStream(m);
  image_ = m.TakeBytes();
}

void TFormDataBase::showEvent(QShowEvent *event) {
  TFormZylBase::showEvent(event);
  // Only the first show builds a page. Showing the window again keeps the existing page.
  if (shown_)
    return;
  shown_ = true;
  // Blocking the tab bar keeps currentChanged from building a page while the remembered tab is
  // set, so BuildPage runs exactly once, just below.
  const QSignalBlocker block(TabControl);
  TabControl->setCurrentIndex(RememberedTab());
  BuildPage();
}

void TFormDataBase::SelectTab(int tab) {
  if (tab < 0 || tab >= kTabCount)
    return;
  // Selecting the tab that is already current emits no currentChanged, so the page is rebuilt
  // directly.
  if (tab == SelectedTab()) {
    BuildPage();
    return;
  }
  // Setting shown_ lets the currentChanged handler build the page even before the window is shown;
  // a later first show then returns early and keeps this tab instead of the remembered one.
  shown_ = true;
  TabControl->setCurrentIndex(tab); // builds through currentChanged
}

void TFormDataBase::ReleasePage() {
  if (!page_)
    return;
  // The page forgets its current record before it is deleted.
  page_->DropCurrentRecord();
  delete page_;
  page_ = nullptr;
}

void TFormDataBase::BuildPage() {
  const int tab = SelectedTab();
  TFormDataBaseBase *page = nullptr;
  {
    // A scope guard for the wait cursor, so the cursor is restored even when creating the page
    // throws. Its condition lists each of the thirteen tabs, so only an out-of-range index builds
    // without the wait cursor.
    struct TCursor {
      bool on;
      explicit TCursor(bool on) : on(on) {
        if (on)
          QApplication::setOverrideCursor(Qt::WaitCursor);
      }
      ~TCursor() {
        if (on)
          QApplication::restoreOverrideCursor();
      }
    } cursor(tab == tabPlayer || tab == tabAttrib || tab == tabStatus || tab == tabVocabulary ||
             tab == tabCommonEvent || tab == tabGround || tab == tabChipSet || tab == tabSkill ||
             tab == tabItem || tab == tabMonster || tab == tabMonGroup || tab == tabSystem ||
             tab == tabAnimation);
    // The foundation stays hidden while the old page goes and the new one is added. Focus moves to
    // the tab bar first so it does not stay on a widget that is about to be deleted.
    Foundation->hide();
    TabControl->setFocus();
    ReleasePage();
    try {
      // If construction throws, the foundation is shown again before the exception is rethrown.
      // page_ is already null, and the guard restores the cursor.
      page = CreatePage(tab, Foundation);
    } catch (...) {
      Foundation->show();
      throw;
    }
    if (page) {
      page_ = page;
      Foundation->layout()->addWidget(page);
      // Any edit in the page enables Apply.
      page->OnChange = [this] { ButtonApply->setEnabled(true); };
      // The page is placed in the layout and receives its context before it is first shown.
      page->SetContext(this, tree_, map_);
      page->show();
    }
    Foundation->show();
  }
}

bool TFormDataBase::Save() {
  try {
    // The guard struct restores the cursor when the try block ends, whether the save returns
    // normally or throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
      ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    ZylDataBase().SaveToProject(ProjectPath());
  } catch (const std::exception &e) {
    ShowError(QString::fromUtf8(e.what()), this);
    // On failure Apply stays enabled and the image is not retaken, so Cancel still returns to the
    // last successful save.
    ButtonApply->setEnabled(true);
    return false;
  }
  // The new image makes this save the state a later Cancel returns to.
  TakeImage();
  return true;
}

void TFormDataBase::PlayMusic() {
  TFormSelMusic player(this, true);
  player.adjustSize();
  PlaceNearOwner(&player, 8, 176);
  player.exec();
}

void TFormDataBase::Apply() {
  // Apply is disabled only when the save succeeded.
  if (Save())
    ButtonApply->setEnabled(false);
}

void TFormDataBase::Ok() {
  // Saved first: a failure keeps the window and every edit.
  if (!Save())
    return;
  // The page is released before the window is accepted.
  ReleasePage();
  accept();
}

void TFormDataBase::reject() {
  ReleasePage();
  // The tables go back to the last save, also when the file on disk is
  // missing or damaged.
  TMemoryStream m(image_);
  // A read error is swallowed, so the window closes either way.
  try {
    ZylDataBase().ReadStream(m);
  } catch (const std::exception &) {
    // The image was written by this program a moment ago.
  }
  TFormZylBase::reject();
}
