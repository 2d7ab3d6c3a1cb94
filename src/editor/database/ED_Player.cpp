/*
 * Builds the actor page of the database editor and moves data between its widgets and the current
 * TZylPlayerItem. Plain fields are bound through the Bind helpers and loaded by LoadBoundFields.
 * The level dials, two-weapon box, equipment combos, learned skill list, rank lists and graphics
 * are handled by hand in LoadRecord and the handlers, each of which edits Record() and then calls
 * Changed(). Sub-dialogs for curves, experience, learned skills and graphics change the record
 * only when accepted. A 200 ms timer advances tick_ and redraws the walk preview from the sheet
 * that LoadGraphics loads, while RefreshPage updates the texts and enabled states that follow from
 * the record.
 */
#include "editor/database/ED_Player.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Clipboard.h"
#include "data/database/PlayerEdit.h"
#include "data/database/ZD_Animation.h"
#include "data/database/ZD_Attrib.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_Item.h"
#include "data/database/ZD_Skill.h"
#include "data/database/ZD_Status.h"
#include "editor/database/ED_Player2.h"
#include "editor/database/ED_Player4.h"
#include "editor/database/ED_Player5.h"
#include "graphics/GR_CharSet.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelFace.h"
#include "widgets/MarkListBox.h"
#include "widgets/ScrollFrame.h"

// Fills the board with palette entry 0, then draws the 24×32 cell at (column, row) stretched to
// 48×64 at x. With width 56 and x 4, that leaves 4 pixels on each side. Transparent and Opacity
// are set on the caller's sheet and stay set after return; translucent draws at opacity 160
// instead of 255.
QImage CharFramePicture(TOrvaneSheet &block, int width, int height, int x, int column, int row,
                        bool translucent) {
  TOrvaneBoard board;
  board.SetSize(width, height);
  const TPaletteEntry &back = block.Palette[0];
  board.FillRect(board.BoundsRect(), Rgb565(back.Red, back.Green, back.Blue));
  block.Transparent = true;
  block.Opacity = translucent ? 160 : 255;
  board.StretchDrawSheet(Bounds(x, 0, 48, 64), block, Bounds(column, row, 24, 32));
  // The wrapping QImage only borrows the board's pixels. Converting to RGB32 makes an image with
  // its own data, which outlives the local board.
  return QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
      .convertToFormat(QImage::Format_RGB32);
}

// offset_ is where the image's top-left corner is drawn, so a negative offset crops the image's
// left and top edges.
TPicturePane::TPicturePane(int width, int height, QPoint offset, QWidget *parent)
    : QWidget(parent), offset_(offset) {
  setFixedSize(width, height);
}

void TPicturePane::SetImage(const QImage &image) {
  image_ = image;
  update();
}

void TPicturePane::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!image_.isNull())
    p.drawImage(offset_, image_);
}

void TPicturePane::mouseDoubleClickEvent(QMouseEvent *) {
  emit DoubleClicked();
}

// Takes strong focus so the key handler can open the curve dialog without a mouse.
TParamGraph::TParamGraph(int param, QWidget *parent) : QWidget(parent), param_(param) {
  setFixedSize(100, 56);
  setFocusPolicy(Qt::StrongFocus);
  setFont(ZylFont());
}

// Actor is a callable. When it is unset or yields null, only the bare caption is shown; otherwise
// ParamNowValue supplies the value, with the database's item table passed in.
QString TParamGraph::NowText() const {
  const TZylPlayerItem *actor = Actor ? Actor() : nullptr;
  if (!actor)
    return QStringLiteral("Now:");
  return QStringLiteral("Now:%1").arg(ParamNowValue(*actor, ZylDataBase().Item(), param_));
}

void TParamGraph::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  const TZylPlayerItem *actor = Actor ? Actor() : nullptr;
  if (actor) {
    const TParamStyle &style = ParamStyle(param_);
    const QColor color(style.Red, style.Green, style.Blue);
    for (int level = 1; level <= TZylPlayerItem::kCurveLevels; ++level) {
      // Level L fills the two-pixel column x = 2L-2..2L-1 from top down to y 54. For example, a
      // value of 300 with SmallDivisor 10 gives top 24. Very large values clamp at -1 so the bar
      // never starts above the widget.
      const int top = std::max(-1, 54 - actor->Param(param_, level) / style.SmallDivisor);
      p.fillRect(QRect(QPoint(2 * level - 2, top), QPoint(2 * level - 1, 54)), color);
    }
  }
  p.setPen(Qt::white);
  p.drawText(2, 2 + QFontMetrics(font()).ascent(), NowText());
  // The focus frame is drawn last, inset by one pixel, so it sits over the bars and text.
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void TParamGraph::mouseDoubleClickEvent(QMouseEvent *) {
  emit Open(param_);
}

// Return, Enter and Space open the curve dialog just as a double click does; other keys go to the
// base class.
void TParamGraph::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    emit Open(param_);
    return;
  default:
    QWidget::keyPressEvent(event);
  }
}

namespace {

// Indexed by parameter number, matching the Parameter array and TParamGraph's param.
const char *const kParamCaptions[TZylPlayerItem::kParamCount] = {"最大HP", "最大MP", "攻撃力",
                                                                 "防御力", "精神力", "敏捷性"};
const char *const kEquipCaptions[TZylPlayerItem::kEquipSlots] = {
    "武器 :", "盾 :", "鎧 :", "兜 :", "装飾品 :"};

// Shows "?" when the referenced record is missing from its table.
QString NameOrQuery(const TCatalogItem *item) {
  return item ? FromSjis(item->Name) : QStringLiteral("?");
}

} // namespace

TFormEDPlayer::TFormEDPlayer(QWidget *parent)
    : TFormDataBaseBase(parent), walk_(std::make_unique<TOrvaneSheet>()),
      face_(std::make_unique<TOrvaneSheet>()) {
  setObjectName(QStringLiteral("FormEDPlayer"));
  QWidget *list = MakeRecordList(&ZylDataBase().Player(), cfActors, QStringLiteral("player"));
  // rec always returns the current record, so every binding reads the record that is current when
  // it runs, not the one current at construction.
  auto rec = [this] { return Record(); };
  // Creates a check box bound to a uint8_t field through a pointer to member. The binding yields
  // nullptr while no record is selected.
  auto check = [&](QWidget *parent, const QString &caption, const char *name, auto field) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    BindCheck<uint8_t>(c, [rec, field] { return rec() ? &(rec()->*field) : nullptr; });
    return c;
  };

  // Names.
  auto *nameGroup = new QGroupBox(this);
  auto *names = new QGridLayout(nameGroup);
  names->addWidget(new QLabel(QStringLiteral("名前"), nameGroup), 0, 0);
  names->addWidget(new QLabel(QStringLiteral("肩書き"), nameGroup), 0, 1);
  OverEdit1 = new TOverEdit(nameGroup);
  OverEdit1->setObjectName(QStringLiteral("OverEdit1"));
  // Name and title are limited to 12 bytes each.
  OverEdit1->SetMaxBytes(12);
  OverEdit2 = new TOverEdit(nameGroup);
  OverEdit2->setObjectName(QStringLiteral("OverEdit2"));
  OverEdit2->SetMaxBytes(12);
  names->addWidget(OverEdit1, 1, 0);
  names->addWidget(OverEdit2, 1, 1);
  BindName(OverEdit1);
  BindText(OverEdit2, [rec] { return rec() ? &rec()->Title : nullptr; });

  // Graphics.
  auto *walkGroup = new QGroupBox(QStringLiteral("歩行グラフィック"), this);
  ScrollFrame1 = new TScrollFrame(walkGroup);
  ScrollFrame1->setObjectName(QStringLiteral("ScrollFrame1"));
  WalkPreview = new TPicturePane(56, 64, {0, 0});
  ScrollFrame1->SetView(WalkPreview);
  for (TScrollFrame *f : {ScrollFrame1}) {
    f->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Scroll bars are off and the frame is sized to the 56×64 pane plus its border on both sides, so
  // the whole preview shows without scrolling.
  ScrollFrame1->setFixedSize(56 + 2 * ScrollFrame1->frameWidth(),
                             64 + 2 * ScrollFrame1->frameWidth());
  Button1 = new QPushButton(QStringLiteral("設定..."), walkGroup);
  Button1->setObjectName(QStringLiteral("Button1"));
  CheckBox1 = check(walkGroup, QStringLiteral("半透明"), "CheckBox1", &TZylPlayerItem::Translucent);
  auto *walkLayout = new QVBoxLayout(walkGroup);
  walkLayout->addWidget(ScrollFrame1, 0, Qt::AlignHCenter);
  walkLayout->addWidget(Button1);
  walkLayout->addWidget(CheckBox1);

  auto *faceGroup = new QGroupBox(QStringLiteral("顔グラフィック"), this);
  ScrollFrame2 = new TScrollFrame(faceGroup);
  ScrollFrame2->setObjectName(QStringLiteral("ScrollFrame2"));
  // The face image is 96×96, drawn at (-4, -4) in an 88×88 pane, so 4 pixels are cropped from each
  // edge.
  FacePreview = new TPicturePane(88, 88, {-4, -4});
  ScrollFrame2->SetView(FacePreview);
  ScrollFrame2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollFrame2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollFrame2->setFixedSize(88 + 2 * ScrollFrame2->frameWidth(),
                             88 + 2 * ScrollFrame2->frameWidth());
  Button2 = new QPushButton(QStringLiteral("設定..."), faceGroup);
  Button2->setObjectName(QStringLiteral("Button2"));
  auto *faceLayout = new QVBoxLayout(faceGroup);
  faceLayout->addWidget(ScrollFrame2, 0, Qt::AlignHCenter);
  faceLayout->addWidget(Button2);
  faceLayout->addStretch(1);

  // Levels, critical hits, options.
  auto *levelGroup = new QGroupBox(this);
  auto *levels = new QGridLayout(levelGroup);
  levels->addWidget(new QLabel(QStringLiteral("初期レベル"), levelGroup), 0, 0);
  levels->addWidget(new QLabel(QStringLiteral("最高レベル"), levelGroup), 0, 1);
  DialEdit1 = new TDialEdit(levelGroup);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  DialEdit2 = new TDialEdit(levelGroup);
  DialEdit2->setObjectName(QStringLiteral("DialEdit2"));
  // These are only the starting bounds. UpdateLevelBounds widens them per record so the stored
  // levels always fit.
  DialEdit1->SetBounds(1, 50);
  DialEdit2->SetBounds(1, 99);
  levels->addWidget(DialEdit1, 1, 0);
  levels->addWidget(DialEdit2, 1, 1);

  auto *criticalGroup = new QGroupBox(QStringLiteral("必殺確率"), this);
  CheckBox2 = check(criticalGroup, QString(), "CheckBox2", &TZylPlayerItem::CanCritical);
  DialEdit3 = new TDialEdit(criticalGroup);
  DialEdit3->setObjectName(QStringLiteral("DialEdit3"));
  DialEdit3->SetBounds(1, 100);
  BindDial<int32_t>(DialEdit3, [rec] { return rec() ? &rec()->CriticalRate : nullptr; });
  LabelRate = new QLabel(QStringLiteral("回中1回"), criticalGroup);
  auto *criticalLayout = new QHBoxLayout(criticalGroup);
  criticalLayout->addWidget(CheckBox2);
  criticalLayout->addWidget(DialEdit3);
  criticalLayout->addWidget(LabelRate);

  auto *optionGroup = new QGroupBox(this);
  auto *options = new QGridLayout(optionGroup);
  // Not made with check: its handler must also rebuild the equipment lists, so it is wired by hand
  // further down and loaded in LoadRecord.
  CheckBox3 = new QCheckBox(QStringLiteral("二刀流"), optionGroup);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox4 =
      check(optionGroup, QStringLiteral("装備固定"), "CheckBox4", &TZylPlayerItem::FixedEquip);
  CheckBox5 =
      check(optionGroup, QStringLiteral("強制AI行動"), "CheckBox5", &TZylPlayerItem::ForcedAI);
  CheckBox6 =
      check(optionGroup, QStringLiteral("強力防御"), "CheckBox6", &TZylPlayerItem::StrongDefense);
  options->addWidget(CheckBox3, 0, 0);
  options->addWidget(CheckBox4, 0, 1);
  options->addWidget(CheckBox5, 1, 0);
  options->addWidget(CheckBox6, 1, 1);

  // Parameters and experience.
  auto *paramGroup = new QGroupBox(QStringLiteral("能力値成長曲線"), this);
  paramGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto *params = new QGridLayout(paramGroup);
  params->setVerticalSpacing(1);
  // Cells fill a grid three wide: parameter p goes to row p / 3, column p % 3, so p = 4 lands in
  // row 1, column 1.
  for (int p = 0; p < TZylPlayerItem::kParamCount; ++p) {
    Parameter[p] = new TParamGraph(p, paramGroup);
    Parameter[p]->setObjectName(QStringLiteral("Parameter%1").arg(p + 1));
    // Each graph reads the current record through this callable, so repainting is enough to show a
    // new record.
    Parameter[p]->Actor = [this] { return Record(); };
    connect(Parameter[p], &TParamGraph::Open, this, [this](int param) { OpenParameter(param); });
    auto *cell = new QWidget(paramGroup);
    auto *cellLayout = new QVBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(1);
    auto *caption = new QLabel(QString::fromUtf8(kParamCaptions[p]), cell);
    cellLayout->addWidget(caption);
    cellLayout->addWidget(Parameter[p]);
    Parameter[p]->setParent(cell);
    // The cell height is fixed at caption plus one pixel of spacing plus graph, which together
    // with the group's fixed vertical policy keeps the curves packed.
    cell->setFixedHeight(caption->sizeHint().height() + 1 + Parameter[p]->height());
    params->addWidget(cell, p / 3, p % 3);
  }
  auto *expGroup = new QGroupBox(QStringLiteral("経験値曲線"), this);
  Panel2 = new QLabel(expGroup);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Button3 = new QPushButton(QStringLiteral("設定..."), expGroup);
  Button3->setObjectName(QStringLiteral("Button3"));
  auto *expLayout = new QVBoxLayout(expGroup);
  expLayout->addWidget(Panel2);
  expLayout->addWidget(Button3, 0, Qt::AlignRight);

  // Equipment and the unarmed animation.
  auto *equipGroup = new QGroupBox(QStringLiteral("初期装備"), this);
  auto *equips = new QGridLayout(equipGroup);
  for (int s = 0; s < TZylPlayerItem::kEquipSlots; ++s) {
    LabelEquip[s] = new QLabel(QString::fromUtf8(kEquipCaptions[s]), equipGroup);
    ComboEquip[s] = new QComboBox(equipGroup);
    ComboEquip[s]->setObjectName(QStringLiteral("ComboBox%1").arg(s + 1));
    equips->addWidget(LabelEquip[s], s, 0);
    equips->addWidget(ComboEquip[s], s, 1);
    // Only user choices reach EquipChosen, with the combo row and the slot it belongs to.
    connect(ComboEquip[s], &QComboBox::activated, this, [this, s](int i) { EquipChosen(s, i); });
  }
  auto *unarmedGroup = new QGroupBox(QStringLiteral("素手で攻撃したときの戦闘アニメ"), this);
  ComboBox6 = new QComboBox(unarmedGroup);
  ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
  (new QHBoxLayout(unarmedGroup))->addWidget(ComboBox6);
  {
    const TZylAnimation &anims = ZylDataBase().Animation();
    for (int i = 0; i < anims.Count(); ++i) {
      // animations_[i] is the ID of combo row i. BindCombo receives the same list to map between
      // rows and stored IDs.
      animations_.push_back(anims.Item(i)->ID);
      ComboBox6->addItem(FromSjis(anims.Item(i)->Name));
    }
  }
  BindCombo<int32_t>(
      ComboBox6, [rec] { return rec() ? &rec()->UnarmedAnimation : nullptr; },
      std::vector<int>(animations_.begin(), animations_.end()));

  // Learned skills.
  auto *skillGroup = new QGroupBox(QStringLiteral("特殊技能"), this);
  ListView1 = new QTreeWidget(skillGroup);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral("レベル"), QStringLiteral("習得する特殊技能")});
  ListView1->setRootIsDecorated(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setColumnWidth(0, 48);
  ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  LearningMenu = new QMenu(ListView1);
  Menu_LearningEdit = LearningMenu->addAction(QStringLiteral("編集(&E)..."));
  Menu_LearningEdit->setObjectName(QStringLiteral("Menu_LearningEdit"));
  Menu_LearningEdit->setShortcut(QKeySequence(Qt::Key_Return));
  Menu_LearningDelete = LearningMenu->addAction(QStringLiteral("削除(&D)"));
  Menu_LearningDelete->setObjectName(QStringLiteral("Menu_LearningDelete"));
  Menu_LearningDelete->setShortcut(QKeySequence(Qt::Key_Delete));
  // Widget context keeps Return and Delete tied to the skill list, so they do nothing while
  // another widget has focus.
  for (QAction *a : {Menu_LearningEdit, Menu_LearningDelete})
    a->setShortcutContext(Qt::WidgetShortcut);
  connect(Menu_LearningEdit, &QAction::triggered, this, [this] { EditLearning(); });
  connect(Menu_LearningDelete, &QAction::triggered, this, [this] { DeleteLearningEntry(); });
  for (auto [key, fn] : {std::pair{Qt::Key_Return, &TFormEDPlayer::EditLearning},
                         std::pair{Qt::Key_Enter, &TFormEDPlayer::EditLearning},
                         std::pair{Qt::Key_Delete, &TFormEDPlayer::DeleteLearningEntry}}) {
    auto *s = new QShortcut(QKeySequence(key), ListView1);
    s->setContext(Qt::WidgetShortcut);
    // The menu state is refreshed first and the command runs only if its action is enabled. Return
    // on the empty adding row therefore follows CanEditLearningRow, and Delete there does nothing.
    connect(s, &QShortcut::activated, this, [this, fn] {
      UpdateLearningMenu();
      QAction *a = fn == &TFormEDPlayer::EditLearning ? Menu_LearningEdit : Menu_LearningDelete;
      if (a->isEnabled())
        (this->*fn)();
    });
  }
  connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
    // No menu appears unless the list has focus and a current row.
    if (!ListView1->hasFocus() || !ListView1->currentItem())
      return;
    UpdateLearningMenu();
    LearningMenu->popup(ListView1->viewport()->mapToGlobal(pos));
  });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
    UpdateLearningMenu();
    if (Menu_LearningEdit->isEnabled())
      EditLearning();
  });
  connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { UpdateLearningMenu(); });
  CheckBox7 = check(skillGroup, QStringLiteral("独自戦闘コマンド名 :"), "CheckBox7",
                    &TZylPlayerItem::CustomSkillCommand);
  OverEdit3 = new TOverEdit(skillGroup);
  OverEdit3->setObjectName(QStringLiteral("OverEdit3"));
  OverEdit3->SetMaxBytes(10);
  BindText(OverEdit3, [rec] { return rec() ? &rec()->SkillCommandName : nullptr; });
  auto *skillLayout = new QGridLayout(skillGroup);
  skillLayout->addWidget(ListView1, 0, 0, 1, 2);
  skillLayout->addWidget(CheckBox7, 1, 0);
  skillLayout->addWidget(OverEdit3, 1, 1);

  // Ranks.
  auto rankList = [this](const QString &caption, const char *name, const TCatalog &table,
                         bool conditions, TMarkListBox *&out) {
    auto *group = new QGroupBox(caption, this);
    out = new TMarkListBox(group);
    out->setObjectName(QString::fromLatin1(name));
    out->SetMode(TMarkListBox::mmRank);
    QStringList rows;
    for (int i = 0; i < table.Count(); ++i)
      rows << FromSjis(table.Items(i)->Name);
    out->SetRows(rows, {});
    (new QVBoxLayout(group))->addWidget(out);
    TMarkListBox *list = out;
    connect(out, &TMarkListBox::MarkClicked, this,
            [this, list, conditions] { RanksClicked(list, conditions); });
    return group;
  };
  QWidget *conditionGroup = rankList(QStringLiteral("状態有効度"), "MarkListBox1",
                                     ZylDataBase().Status(), true, MarkListBox1);
  QWidget *attributeGroup = rankList(QStringLiteral("属性有効度"), "MarkListBox2",
                                     ZylDataBase().Attrib(), false, MarkListBox2);

  connect(Button1, &QPushButton::clicked, this, [this] { ChooseCharSet(); });
  connect(WalkPreview, &TPicturePane::DoubleClicked, this, [this] { ChooseCharSet(); });
  connect(Button2, &QPushButton::clicked, this, [this] { ChooseFaceSet(); });
  connect(FacePreview, &TPicturePane::DoubleClicked, this, [this] { ChooseFaceSet(); });
  connect(Button3, &QPushButton::clicked, this, [this] { OpenExperience(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { DrawWalk(); });
  // Changing the initial level rebounds both level dials and repaints the curves, whose Now
  // caption is drawn from the record.
  connect(DialEdit1, &TDialEdit::ValueEdited, this, [this](int v) {
    if (Updating() || !Record())
      return;
    Record()->InitLevel = v;
    UpdateLevelBounds();
    for (TParamGraph *g : Parameter)
      g->update();
    Changed();
  });
  connect(DialEdit2, &TDialEdit::ValueEdited, this, [this](int v) {
    if (Updating() || !Record())
      return;
    Record()->MaxLevel = v;
    UpdateLevelBounds();
    Changed();
  });
  // The two-weapon flag is passed to EquipCandidates, so the candidate lists are rebuilt whenever
  // it changes.
  connect(CheckBox3, &QCheckBox::clicked, this, [this](bool on) {
    if (Updating() || !Record())
      return;
    Record()->TwoWeapons = on ? 1 : 0;
    BuildEquipLists();
    Changed();
  });

  // Each tick steps the walk column and every 16 ticks step the facing row. At 200 ms a tick, the
  // facing changes every 3.2 seconds.
  PreviewTimer = new QTimer(this);
  PreviewTimer->setInterval(200);
  connect(PreviewTimer, &QTimer::timeout, this, [this] {
    ++tick_;
    DrawWalk();
  });

  auto *colB = new QVBoxLayout;
  colB->addWidget(nameGroup);
  auto *pics = new QHBoxLayout;
  pics->addWidget(walkGroup);
  pics->addWidget(faceGroup);
  colB->addLayout(pics);
  colB->addWidget(levelGroup);
  colB->addWidget(criticalGroup);
  colB->addWidget(optionGroup);
  colB->addWidget(unarmedGroup);
  colB->addStretch(1);
  auto *colC = new QVBoxLayout;
  colC->addWidget(paramGroup);
  colC->addWidget(expGroup);
  colC->addWidget(equipGroup);
  colC->addStretch(1);
  auto *colD = new QVBoxLayout;
  colD->addWidget(skillGroup, 2);
  colD->addWidget(conditionGroup, 1);
  colD->addWidget(attributeGroup, 1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  layout->addLayout(colB);
  layout->addLayout(colC);
  layout->addLayout(colD, 1);

  // The record list is started before the timer, so the first timed redraw already has a record to
  // draw.
  StartRecordList();
  PreviewTimer->start();
}

TFormEDPlayer::~TFormEDPlayer() = default;

void TFormEDPlayer::LoadRecord() {
  TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  // A reference beyond the animation table falls back to the first.
  const TZylAnimation &anims = ZylDataBase().Animation();
  // An ID beyond the animation table's MaxCount is written back into the record as 1 before the
  // bound combo is loaded.
  if (actor->UnarmedAnimation > anims.MaxCount())
    actor->UnarmedAnimation = 1;
  LoadBoundFields();
  CheckBox3->setChecked(actor->TwoWeapons != 0);
  DialEdit1->SetStoredValue(actor->InitLevel);
  DialEdit2->SetStoredValue(actor->MaxLevel);
  // Bounds follow the values because UpdateLevelBounds reads the stored levels from the record.
  UpdateLevelBounds();
  for (TParamGraph *g : Parameter)
    g->update();
  // Row r of each rank list shows the rank stored for ID r + 1.
  for (int row = 0; row < MarkListBox1->count(); ++row)
    MarkListBox1->SetValue(row, actor->ConditionRank(row + 1));
  for (int row = 0; row < MarkListBox2->count(); ++row)
    MarkListBox2->SetValue(row, actor->AttributeRank(row + 1));
  BuildEquipLists();
  FillLearning(0);
  LoadGraphics();
  // Restarts the walk animation at the first frame for each record loaded.
  tick_ = 0;
  DrawWalk();
}

void TFormEDPlayer::RefreshPage() {
  const TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  Panel2->setText(QStringLiteral("基本値 = %1 ; 増加度 = %2 ; 補正値 = %3")
                      .arg(actor->ExpBase)
                      .arg(actor->ExpIncrease)
                      .arg(actor->ExpCorrection));
  SetFieldEnabled(DialEdit3, actor->CanCritical != 0);
  LabelRate->setEnabled(actor->CanCritical != 0);
  SetFieldEnabled(OverEdit3, actor->CustomSkillCommand != 0);
  // With two weapons, the second slot is captioned as a weapon; otherwise it is the shield slot.
  LabelEquip[1]->setText(actor->TwoWeapons ? QStringLiteral("武器 :") : QStringLiteral("盾 :"));
  for (TParamGraph *g : Parameter)
    g->update();
}

void TFormEDPlayer::UpdateLevelBounds() {
  // The bounds always hold the stored values, so a level beyond them (a
  // foreign file's) is shown as it is and a step moves from it.
  const TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  // Example: init 60 and max 40 give the init dial 1..60 and the max dial 40..99; init 0 lowers
  // the init dial's minimum to 0.
  const int init = actor->InitLevel, max = actor->MaxLevel;
  DialEdit1->SetBounds(std::min(1, init), std::max(max, init));
  DialEdit2->SetBounds(std::min(init, max), std::max(99, max));
}

void TFormEDPlayer::BuildEquipLists() {
  const TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  // Row 0 of each combo is the "none" entry; rows 1.. name equip_[s][1..], so combo row i always
  // maps to equip_[s][i].
  equip_ = EquipCandidates(ZylDataBase().Item(), actor->ID, actor->TwoWeapons != 0);
  const TZylItem &items = ZylDataBase().Item();
  for (int s = 0; s < TZylPlayerItem::kEquipSlots; ++s) {
    // Signals are blocked while a combo is cleared and refilled, so the rebuild raises no change
    // handling.
    const QSignalBlocker block(ComboEquip[s]);
    ComboEquip[s]->clear();
    ComboEquip[s]->addItem(QStringLiteral("(なし)"));
    for (size_t i = 1; i < equip_[s].size(); ++i)
      ComboEquip[s]->addItem(FromSjis(items.FindItem(equip_[s][i])->Name));
    ShowEquip(s);
  }
}

void TFormEDPlayer::ShowEquip(int slot) {
  const std::vector<int32_t> &list = equip_[slot];
  // A stored item missing from the slot's candidates shows as row 0. For example, the list {0, 5,
  // 9} with stored ID 9 selects row 2.
  const auto it = std::find(list.begin(), list.end(), Record() ? Record()->Equip(slot) : 0);
  const QSignalBlocker block(ComboEquip[slot]);
  ComboEquip[slot]->setCurrentIndex(it == list.end() ? 0 : static_cast<int>(it - list.begin()));
}

void TFormEDPlayer::EquipChosen(int slot, int index) {
  TZylPlayerItem *actor = Record();
  if (Updating() || !actor || index < 0 || index >= static_cast<int>(equip_[slot].size()))
    return;
  // ChooseEquip returns a bit mask of slots it emptied. A mask of 0b00110 redraws slots 1 and 2;
  // the chosen slot's combo already shows the user's choice.
  const int emptied =
      ChooseEquip(*actor, ZylDataBase().Item(), slot, equip_[slot][static_cast<size_t>(index)]);
  for (int s = 0; s < TZylPlayerItem::kEquipSlots; ++s)
    if (emptied & (1 << s))
      ShowEquip(s);
  Changed();
}

// Lists one row per learned entry plus an empty trailing row for adding. select is clamped into
// that range, so with 3 entries a select of 5 lands on row 3, the adding row.
void TFormEDPlayer::FillLearning(int select) {
  const TZylPlayerItem *actor = Record();
  const QSignalBlocker block(ListView1);
  ListView1->clear();
  if (!actor)
    return;
  const TZylSkill &skills = ZylDataBase().Skill();
  for (int i = 0; i < actor->Learning.Count(); ++i) {
    const TZylPlayerLearningItem *e = actor->Learning.Item(i);
    auto *row = new QTreeWidgetItem(ListView1);
    row->setText(0, QString::asprintf("Ｌ%2d", e->Level));
    // A skill ID below 1 shows a blank name instead of "?".
    row->setText(1, e->Skill < 1 ? QString() : NameOrQuery(skills.FindItem(e->Skill)));
  }
  new QTreeWidgetItem(ListView1); // the row for adding
  const int row = std::clamp(select, 0, ListView1->topLevelItemCount() - 1);
  ListView1->setCurrentItem(ListView1->topLevelItem(row));
  // Scrolls to the row after the selection so one row below it stays in view.
  if (QTreeWidgetItem *next =
          ListView1->topLevelItem(std::min(row + 1, ListView1->topLevelItemCount() - 1)))
    ListView1->scrollToItem(next);
  UpdateLearningMenu();
}

void TFormEDPlayer::UpdateLearningMenu() {
  const TZylPlayerItem *actor = Record();
  const int row =
      ListView1->currentItem() ? ListView1->indexOfTopLevelItem(ListView1->currentItem()) : -1;
  // Delete needs a real entry row, while Edit follows CanEditLearningRow, which also decides
  // whether the adding row may be edited.
  const bool entry = actor && row >= 0 && row < actor->Learning.Count();
  Menu_LearningEdit->setEnabled(actor && CanEditLearningRow(actor->Learning, row));
  Menu_LearningDelete->setEnabled(entry);
}

void TFormEDPlayer::EditLearning() {
  TZylPlayerItem *actor = Record();
  if (!actor || !ListView1->currentItem())
    return;
  const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
  if (!CanEditLearningRow(actor->Learning, row))
    return;
  TFormEDPlayerLearning dialog(window());
  const TZylPlayerLearningItem *entry = actor->Learning.Item(row);
  // When Item returns null for the row, the dialog starts from the remembered level and skill
  // instead of the entry's values.
  dialog.Setup(actor->Learning, ZylDataBase().Skill(), row,
               entry ? entry->Level : TFormEDPlayerLearning::RememberedLevel(),
               entry ? entry->Skill : TFormEDPlayerLearning::RememberedSkill());
  PlaceNearOwner(&dialog, 540, 200);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // StoreLearning gives the row to select afterwards. A negative result skips the refill and
  // Changed().
  const int at = StoreLearning(actor->Learning, row, dialog.Level(), dialog.Skill());
  if (at < 0)
    return;
  FillLearning(at);
  Changed();
}

void TFormEDPlayer::DeleteLearningEntry() {
  TZylPlayerItem *actor = Record();
  if (!actor || !ListView1->currentItem())
    return;
  const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
  if (row < 0 || row >= actor->Learning.Count())
    return;
  DeleteLearning(actor->Learning, row);
  // Refilling with the same row index selects the entry that followed the deleted one, or the
  // adding row.
  FillLearning(row);
  Changed();
}

void TFormEDPlayer::RanksClicked(TMarkListBox *list, bool conditions) {
  TZylPlayerItem *actor = Record();
  if (Updating() || !actor)
    return;
  // The whole list of values is written back on each click, into the condition or attribute ranks
  // according to conditions.
  StoreRankRows(conditions ? actor->ConditionRanks : actor->AttributeRanks, list->Values());
  Changed();
}

void TFormEDPlayer::ChooseCharSet() {
  TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  TFormSelChar selector(window());
  selector.SetName(actor->CharSet);
  selector.Index = actor->CharIndex;
  PlaceNearOwner(&selector, 180, 44);
  if (selector.exec() != QDialog::Accepted)
    return;
  // The record changes only after OK. Graphics are then reloaded and the walk animation restarts.
  actor->CharSet = selector.Name();
  actor->CharIndex = selector.Index;
  LoadGraphics();
  tick_ = 0;
  DrawWalk();
  Changed();
}

void TFormEDPlayer::ChooseFaceSet() {
  TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  TFormSelFace selector(window());
  selector.SetName(actor->FaceSet);
  selector.Index = actor->FaceIndex;
  PlaceNearOwner(&selector, 180, 44);
  if (selector.exec() != QDialog::Accepted)
    return;
  actor->FaceSet = selector.Name();
  actor->FaceIndex = selector.Index;
  LoadGraphics();
  Changed();
}

void TFormEDPlayer::OpenParameter(int param) {
  TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  TFormEDPlayerParameter dialog(window());
  dialog.SetActor(*actor, param);
  CenterOnOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  dialog.StoreInto(*actor);
  Changed();
}

void TFormEDPlayer::OpenExperience() {
  TZylPlayerItem *actor = Record();
  if (!actor)
    return;
  TFormEDPlayerExp dialog(window());
  dialog.SetValues(actor->ExpBase, actor->ExpIncrease, actor->ExpCorrection);
  CenterOnOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  actor->ExpBase = dialog.Base();
  actor->ExpIncrease = dialog.Increase();
  actor->ExpCorrection = dialog.Correction();
  Changed();
}

void TFormEDPlayer::LoadGraphics() {
  const TZylPlayerItem *actor = Record();
  // Fresh sheets are made on each load, so nothing from an earlier record's graphics carries over.
  // With no record, empty paths and index 0 are passed.
  walk_ = std::make_unique<TOrvaneSheet>();
  face_ = std::make_unique<TOrvaneSheet>();
  LoadCharBlockPreview(*walk_,
                       actor ? ResolveMaterialPath(actor->CharSet, "CharSet", ImageExtensions())
                             : std::string(),
                       actor ? actor->CharIndex : 0);
  walk_->UpdateColorTable();
  LoadFacePreview(*face_,
                  actor ? ResolveMaterialPath(actor->FaceSet, "FaceSet", ImageExtensions())
                        : std::string(),
                  actor ? actor->FaceIndex : 0, false);
  face_->UpdateColorTable();
  TOrvaneBoard board;
  board.SetSize(96, 96);
  const TPaletteEntry &back = face_->Palette[0];
  board.FillRect(board.BoundsRect(), Rgb565(back.Red, back.Green, back.Blue));
  // The 48×48 face at the sheet's origin is doubled to 96×96 and shown in the 88×88 pane at offset
  // -4.
  board.StretchDrawSheet(Bounds(0, 0, 96, 96), *face_, Bounds(0, 0, 48, 48));
  FacePreview->SetImage(
      QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
          .convertToFormat(QImage::Format_RGB32));
}

void TFormEDPlayer::DrawWalk() {
  // The column offsets step through 24-pixel cells 1, 0, 1, 2 once per tick; the row offsets step
  // through 32-pixel rows 2, 3, 0, 1 every 16 ticks. For example, tick 17 draws column 0, row 96.
  static const int kColumns[4] = {24, 0, 24, 48};
  static const int kRows[4] = {64, 96, 0, 32};
  const TZylPlayerItem *actor = Record();
  WalkPreview->SetImage(CharFramePicture(*walk_, 56, 64, 4, kColumns[tick_ % 4],
                                         kRows[(tick_ / 16) % 4],
                                         actor && actor->Translucent != 0));
}
