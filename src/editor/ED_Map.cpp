/*
 * Implements the map properties dialog and two helper widgets. TChoiceGroup holds a radio setting
 * that may lie beyond its buttons, and TPanoramaPreview draws the panorama fitted into its box.
 * TFormEDMap copies the caller's values into values_ and props_ in SetMapValues, fills every
 * control in ShowValues, and from then on writes most user changes straight into those copies. The
 * name, the sizes, the encounter steps and the panorama speeds are read from their controls only
 * in GetMapValues. UpdateEnabled keeps controls enabled according to the check boxes and choices,
 * and the three selectors do nothing while their callbacks are unset.
 */
#include "editor/ED_Map.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "editor/ED_Map2.h"
#include "project/RuntimeData.h"
#include "project/forms/PicDialog.h"
#include "widgets/DashBox.h"
#include "widgets/DialEdit.h"
#include "widgets/OverEdit.h"

namespace {

// Byte limit handed to the name edit through SetMaxBytes.
constexpr int kNameBytes = 24;

// Creates a button owned by parent; the object name lets it be found with findChild.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// Creates a dial owned by parent with the range lo..hi, for example 20..500 for the map width.
TDialEdit *MakeDial(QWidget *parent, const char *name, int lo, int hi) {
  auto *e = new TDialEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->SetBounds(lo, hi);
  return e;
}

} // namespace

// ---- TChoiceGroup

TChoiceGroup::TChoiceGroup(const QString &caption, const QStringList &choices, QWidget *parent)
    : QGroupBox(caption, parent) {
  // One radio per choice, in order, so a button's index is the value it stands for.
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(1);
  for (int i = 0; i < choices.size(); ++i) {
    auto *b = new QRadioButton(choices[i], this);
    b->setObjectName(QStringLiteral("Radio%1").arg(i));
    buttons_.append(b);
    layout->addWidget(b);
    // Only a click reaches here: setChecked in SetStored emits toggled, not clicked, so showing a
    // stored value never emits Chosen.
    connect(b, &QRadioButton::clicked, this, [this, i] {
      value_ = i;
      emit Chosen(i);
    });
  }
}

// Example: SetStored(5) on a three-button group unchecks all three, and Value() stays 5 until the
// user clicks one.
void TChoiceGroup::SetStored(int value) {
  value_ = value;
  for (int i = 0; i < buttons_.size(); ++i) {
    // Exclusive radios cannot all be off through setChecked alone.
    buttons_[i]->setAutoExclusive(false);
    buttons_[i]->setChecked(i == value);
  }
  // Turning exclusivity back on checks nothing, so a value without a button leaves every radio
  // off.
  for (QRadioButton *b : buttons_)
    b->setAutoExclusive(true);
}

// ---- TPanoramaPreview

TPanoramaPreview::TPanoramaPreview(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PanoramaPreview"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // A fixed size, so the contents box that TargetRect fits into stays the same.
  setFixedSize(164, 124);
}

void TPanoramaPreview::SetImage(const QImage &image) {
  image_ = image;
  update();
}

// Works in box-local coordinates. An image that fits keeps its size and is centred: 100 x 50 in
// 160 x 120 lands at (30, 35). A larger one is scaled by the tighter side: 640 x 240 in 160 x 120
// compares 160*240 = 38400 with 640*120 = 76800, so it takes the full width with height
// 240*160/640 = 60, at (0, 30).
QRect TPanoramaPreview::TargetRect(const QSize &image, const QSize &box) {
  // 64-bit values keep the cross products bw * h and w * bh from overflowing for large images.
  const int64_t w = image.width(), h = image.height(), bw = box.width(), bh = box.height();
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0)
    return {};
  int64_t tw = w, th = h;
  if (w > bw || h > bh) {
    // The box is relatively wider than the image: full height.
    if (bw * h > w * bh) {
      th = bh;
      tw = std::max<int64_t>(1, w * bh / h);
    } else {
      tw = bw;
      // At least one pixel: 10000 x 1 in 160 x 120 takes the full width, and 1*160/10000 would
      // give a height of 0 without the floor.
      th = std::max<int64_t>(1, h * bw / w);
    }
  }
  return QRect(static_cast<int>((bw - tw) / 2), static_cast<int>((bh - th) / 2),
               static_cast<int>(tw), static_cast<int>(th));
}

// The frame is drawn first, then the contents are cleared to the window colour; TargetRect's
// box-local rectangle is shifted to the contents origin.
void TPanoramaPreview::paintEvent(QPaintEvent *event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  const QRect box = contentsRect();
  p.fillRect(box, palette().color(QPalette::Window));
  // Disabled or without an image, only the background shows.
  if (!isEnabled() || image_.isNull())
    return;
  const QRect target = TargetRect(image_.size(), box.size());
  if (target.isEmpty())
    return;
  // Smoothing matters only when the image is shrunk; a fitting image is drawn at its own size.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target.translated(box.topLeft()), image_);
}

// Only a left double click on an enabled preview asks for the selector; ChoosePanorama checks its
// own conditions again.
void TPanoramaPreview::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && isEnabled())
    emit DoubleClicked();
}

// ---- TFormEDMap

TFormEDMap::TFormEDMap(QWidget *parent) : TFormZylBase(parent), db_(&ZylDataBase()) {
  // Lays out three columns above a row of buttons, each control with an object name so it can be
  // found by name.
  setObjectName(QStringLiteral("FormEDMap"));

  // Left: name, tileset, size, scrolling, encounters.
  auto *groupName = new QGroupBox(QStringLiteral("名前"), this);
  EditName = new TOverEdit(groupName);
  EditName->setObjectName(QStringLiteral("EditName"));
  EditName->SetMaxBytes(kNameBytes);
  (new QVBoxLayout(groupName))->addWidget(EditName);
  // textEdited fires for typing only, not for setText in ShowValues, so this flag, with
  // isModified, tells GetMapValues whether to write the name back.
  connect(EditName, &QLineEdit::textEdited, this, [this] { nameEdited_ = true; });

  auto *labelChipSet = new QLabel(QStringLiteral("チップセット"), this);
  ComboChipSet = new QComboBox(this);
  ComboChipSet->setObjectName(QStringLiteral("ComboChipSet"));
  ComboChipSet->setMaxVisibleItems(16);
  labelChipSet->setBuddy(ComboChipSet);
  // activated fires only on a user choice, so TileSetID changes only then; the item data holds the
  // tileset ID, not the row.
  connect(ComboChipSet, &QComboBox::activated, this,
          [this](int index) { props_.TileSetID = ComboChipSet->itemData(index).toInt(); });

  auto *labelSize = new QLabel(QStringLiteral("マップサイズ"), this);
  EditWidth = MakeDial(this, "EditWidth", 20, 500);
  EditHeight = MakeDial(this, "EditHeight", 15, 500);
  labelSize->setBuddy(EditWidth);
  auto *sizeRow = new QHBoxLayout;
  sizeRow->addWidget(EditWidth, 1);
  sizeRow->addWidget(new QLabel(QStringLiteral("×"), this));
  sizeRow->addWidget(EditHeight, 1);

  auto *labelScroll = new QLabel(QStringLiteral("スクロールタイプ"), this);
  ComboScrollType = new QComboBox(this);
  ComboScrollType->setObjectName(QStringLiteral("ComboScrollType"));
  // The row index is the stored scroll type, 0..3.
  ComboScrollType->addItems({QStringLiteral("ループしない"), QStringLiteral("縦のみループする"),
                             QStringLiteral("横のみループする"),
                             QStringLiteral("縦横ともループする")});
  labelScroll->setBuddy(ComboScrollType);
  connect(ComboScrollType, &QComboBox::activated, this,
          [this](int index) { props_.ScrollType = static_cast<uint8_t>(index); });

  auto *groupEncount = new QGroupBox(QStringLiteral("エンカウント"), this);
  ListEncount = new TEncountListBox(groupEncount);
  auto *labelStep = new QLabel(QStringLiteral("敵出現歩数 :"), groupEncount);
  // Encounter steps 0..999, read back from the dial in GetMapValues.
  EditEncStep = MakeDial(groupEncount, "EditEncStep", 0, 999);
  labelStep->setBuddy(EditEncStep);
  auto *stepRow = new QHBoxLayout;
  stepRow->addWidget(labelStep);
  stepRow->addWidget(EditEncStep, 1);
  auto *encLayout = new QVBoxLayout(groupEncount);
  encLayout->addLayout(stepRow);
  encLayout->addWidget(ListEncount, 1);

  auto *left = new QVBoxLayout;
  left->addWidget(groupName);
  left->addWidget(labelChipSet);
  left->addWidget(ComboChipSet);
  left->addWidget(labelSize);
  left->addLayout(sizeRow);
  left->addWidget(labelScroll);
  left->addWidget(ComboScrollType);
  left->addWidget(groupEncount, 1);

  // Middle: the panorama.
  CheckPanorama = new QCheckBox(QStringLiteral("遠景を使用する"), this);
  CheckPanorama->setObjectName(QStringLiteral("CheckPanorama"));
  GroupPanorama = new QGroupBox(QStringLiteral("遠景グラフィック"), this);
  GroupPanorama->setObjectName(QStringLiteral("GroupPanorama"));
  PanoramaPreview = new TPanoramaPreview(GroupPanorama);
  ButtonPanorama = MakeButton(GroupPanorama, "ButtonPanorama", QStringLiteral("設定..."));
  auto *panLayout = new QVBoxLayout(GroupPanorama);
  panLayout->addWidget(PanoramaPreview, 0, Qt::AlignHCenter);
  panLayout->addWidget(ButtonPanorama, 0, Qt::AlignRight);

  GroupOption = new QGroupBox(QStringLiteral("オプション"), this);
  GroupOption->setObjectName(QStringLiteral("GroupOption"));
  auto check = [this](const char *name, const QString &caption) {
    auto *c = new QCheckBox(caption, GroupOption);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  CheckLoopH = check("CheckLoopH", QStringLiteral("横方向にループ"));
  CheckAutoH = check("CheckAutoH", QStringLiteral("自動スクロール"));
  LabelSpeedH = new QLabel(QStringLiteral("速度 :"), GroupOption);
  // Scroll speeds -8..8, enabled only while both loop and auto scroll are on for that direction.
  EditSpeedH = MakeDial(GroupOption, "EditSpeedH", -8, 8);
  CheckLoopV = check("CheckLoopV", QStringLiteral("縦方向にループ"));
  CheckAutoV = check("CheckAutoV", QStringLiteral("自動スクロール"));
  LabelSpeedV = new QLabel(QStringLiteral("速度 :"), GroupOption);
  EditSpeedV = MakeDial(GroupOption, "EditSpeedV", -8, 8);
  auto *optLayout = new QGridLayout(GroupOption);
  optLayout->addWidget(CheckLoopH, 0, 0, 1, 3);
  optLayout->addWidget(CheckAutoH, 1, 0);
  optLayout->addWidget(LabelSpeedH, 1, 1);
  optLayout->addWidget(EditSpeedH, 1, 2);
  optLayout->addWidget(CheckLoopV, 2, 0, 1, 3);
  optLayout->addWidget(CheckAutoV, 3, 0);
  optLayout->addWidget(LabelSpeedV, 3, 1);
  optLayout->addWidget(EditSpeedV, 3, 2);

  auto *middle = new QVBoxLayout;
  middle->addWidget(CheckPanorama);
  middle->addWidget(GroupPanorama);
  middle->addWidget(GroupOption);
  middle->addStretch(1);

  // Right: music, battle background, permissions.
  const QString parentChoice = QStringLiteral("親マップと同じ");
  GroupMusic = new TChoiceGroup(
      QStringLiteral("BGM"),
      {parentChoice, QStringLiteral("イベントに任せる"), QStringLiteral("指定する")}, this);
  GroupMusic->setObjectName(QStringLiteral("GroupMusic"));
  BoxMusic = new TDashBox(GroupMusic);
  BoxMusic->setObjectName(QStringLiteral("BoxMusic"));
  // The group's own QVBoxLayout from its constructor, so the box sits below the three radios.
  GroupMusic->layout()->addWidget(BoxMusic);
  GroupBattleBack = new TChoiceGroup(
      QStringLiteral("戦闘背景"),
      {parentChoice, QStringLiteral("地形の設定に準ずる"), QStringLiteral("指定する")}, this);
  GroupBattleBack->setObjectName(QStringLiteral("GroupBattleBack"));
  BoxBattleBack = new TDashBox(GroupBattleBack);
  BoxBattleBack->setObjectName(QStringLiteral("BoxBattleBack"));
  GroupBattleBack->layout()->addWidget(BoxBattleBack);
  // Teleport, escape and save share the same three choices.
  const QStringList allow{parentChoice, QStringLiteral("許可する"), QStringLiteral("禁止する")};
  GroupTeleport = new TChoiceGroup(QStringLiteral("テレポート"), allow, this);
  GroupTeleport->setObjectName(QStringLiteral("GroupTeleport"));
  GroupEscape = new TChoiceGroup(QStringLiteral("エスケープ"), allow, this);
  GroupEscape->setObjectName(QStringLiteral("GroupEscape"));
  GroupSave = new TChoiceGroup(QStringLiteral("セーブ"), allow, this);
  GroupSave->setObjectName(QStringLiteral("GroupSave"));
  auto *right = new QVBoxLayout;
  right->addWidget(GroupMusic);
  right->addWidget(GroupBattleBack);
  auto *permissions = new QHBoxLayout;
  permissions->addWidget(GroupTeleport);
  permissions->addWidget(GroupEscape);
  permissions->addWidget(GroupSave);
  right->addLayout(permissions);
  right->addStretch(1);

  ButtonOk = MakeButton(this, "ButtonOk", QStringLiteral("OK"));
  ButtonOk->setDefault(true);
  ButtonCancel = MakeButton(this, "ButtonCancel", QStringLiteral("キャンセル"));
  ButtonHelp = MakeButton(this, "ButtonHelp", QStringLiteral("ヘルプ"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("mapprops.html"), this); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);

  auto *columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(middle);
  columns->addLayout(right);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(640, 440);

  // The user's changes go into the copies at once.
  connect(CheckPanorama, &QCheckBox::clicked, this, [this](bool on) {
    props_.PanoramaUsed = on;
    UpdateEnabled();
    LoadPreview();
  });
  // Each check box writes its props_ field as 0 or 1 through a pointer to member; UpdateEnabled
  // follows because loop and auto gate the controls after them.
  const struct {
    QCheckBox *box;
    uint8_t TZylMapProps::*field;
  } checks[] = {{CheckLoopH, &TZylMapProps::PanoramaLoopH},
                {CheckAutoH, &TZylMapProps::PanoramaAutoH},
                {CheckLoopV, &TZylMapProps::PanoramaLoopV},
                {CheckAutoV, &TZylMapProps::PanoramaAutoV}};
  for (const auto &c : checks)
    connect(c.box, &QCheckBox::clicked, this, [this, field = c.field](bool on) {
      props_.*field = on;
      UpdateEnabled();
    });
  // Each radio group writes its values_ field; Chosen is emitted for clicks only, so stored values
  // shown by SetStored are not rewritten.
  const struct {
    TChoiceGroup *group;
    uint8_t TZylMapTreeItem::*field;
  } choices[] = {{GroupMusic, &TZylMapTreeItem::MusicSetting},
                 {GroupBattleBack, &TZylMapTreeItem::BattleBackSetting},
                 {GroupTeleport, &TZylMapTreeItem::Teleport},
                 {GroupEscape, &TZylMapTreeItem::Escape},
                 {GroupSave, &TZylMapTreeItem::Save}};
  for (const auto &c : choices)
    connect(c.group, &TChoiceGroup::Chosen, this, [this, field = c.field](int v) {
      values_.*field = static_cast<uint8_t>(v);
      UpdateEnabled();
    });
  // The button and a double click on the preview open the same selector.
  connect(ButtonPanorama, &QPushButton::clicked, this, [this] { ChoosePanorama(); });
  connect(PanoramaPreview, &TPanoramaPreview::DoubleClicked, this, [this] { ChoosePanorama(); });
  connect(BoxMusic, &TDashBox::clicked, this, [this] { ChooseMusic(); });
  connect(BoxBattleBack, &TDashBox::clicked, this, [this] { ChooseBattleBack(); });

  // Shows defaults (create, ID 1, not top-level) so every control holds a consistent state before
  // the caller's SetMapValues; until then the caption ends in ID:0001.
  SetMapValues(true, 1, false, values_, props_);
}

TFormEDMap::~TFormEDMap() = default;

// Null restores the editor's database; ShowValues rebuilds the tileset combo and the encounter
// names from the new one.
void TFormEDMap::SetDataBase(const TZylDataBase *db) {
  db_ = db ? db : &ZylDataBase();
  ShowValues();
}

void TFormEDMap::SetMapValues(bool create, int32_t id, bool topLevel, const TZylMapTreeItem &values,
                              const TZylMapProps &props) {
  // Guard for a caller passing this dialog's own values_, which needs no copy.
  if (&values != &values_)
    MapItemValues(values, values_);
  props_ = props;
  topLevel_ = topLevel;
  // Without a parent map there is nothing to follow.
  if (topLevel_)
    ResolveTopLevelSettings(values_);
  // %.4d pads the ID to four digits: ID 12 reads ID:0012.
  setWindowTitle((create ? QStringLiteral("マップの作成") : QStringLiteral("マップの設定")) +
                 QString::asprintf(" - ID:%.4d", id));
  ShowValues();
}

void TFormEDMap::ShowValues() {
  // The modified flag and nameEdited_ are reset on each showing, so GetMapValues sees only edits
  // made after this point.
  EditName->setText(FromSjis(values_.Name));
  EditName->setModified(false);
  nameEdited_ = false;

  // Rebuilt each time, so a changed database shows its current tilesets.
  ComboChipSet->clear();
  const TZylChipSet &sets = db_->ChipSet();
  for (int i = 0; i < sets.Count(); ++i) {
    const TZylChipSetItem *c = sets.Item(i);
    ComboChipSet->addItem(FromSjis(CatalogLabel(c->ID, c->Name)), c->ID);
  }
  // A tileset beyond the list shows the first; it is stored only when
  // chosen.
  ComboChipSet->setCurrentIndex(std::max(0, ComboChipSet->findData(props_.TileSetID)));

  EditWidth->SetStoredValue(props_.Width);
  EditHeight->SetStoredValue(props_.Height);
  // A stored type above stBoth shows the first row; props_ keeps it until the user picks one.
  ComboScrollType->setCurrentIndex(props_.ScrollType <= stBoth ? props_.ScrollType : 0);
  EditEncStep->SetStoredValue(values_.EncounterSteps);
  // The list edits values_.Encounters in place, so GetMapValues returns its changes through
  // MapItemValues.
  ListEncount->SetList(&values_.Encounters, db_);

  CheckPanorama->setChecked(props_.PanoramaUsed != 0);
  CheckLoopH->setChecked(props_.PanoramaLoopH != 0);
  CheckAutoH->setChecked(props_.PanoramaAutoH != 0);
  EditSpeedH->SetStoredValue(props_.PanoramaSpeedH);
  CheckLoopV->setChecked(props_.PanoramaLoopV != 0);
  CheckAutoV->setChecked(props_.PanoramaAutoV != 0);
  EditSpeedV->SetStoredValue(props_.PanoramaSpeedV);

  GroupMusic->SetStored(values_.MusicSetting);
  GroupBattleBack->SetStored(values_.BattleBackSetting);
  GroupTeleport->SetStored(values_.Teleport);
  GroupEscape->SetStored(values_.Escape);
  GroupSave->SetStored(values_.Save);
  // Nothing to follow at the top level, so the first button of all five groups is disabled.
  for (TChoiceGroup *g : {GroupMusic, GroupBattleBack, GroupTeleport, GroupEscape, GroupSave})
    g->Button(0)->setEnabled(!topLevel_);
  BoxMusic->SetText(FromSjis(values_.Music.Name));
  BoxBattleBack->SetText(FromSjis(values_.BattleBackName));
  // LoadPreview runs after CheckPanorama is set, since it reads that check box.
  LoadPreview();
  UpdateEnabled();
}

void TFormEDMap::GetMapValues(TZylMapTreeItem &values, TZylMapProps &props) const {
  // Starts from the working copies, then overlays the controls whose values live only in the
  // widgets.
  MapItemValues(values_, values);
  // Written back only after the user typed, so an untouched name keeps its stored bytes rather
  // than being re-encoded from the text.
  if (nameEdited_ || EditName->isModified())
    values.Name = ToSjis(EditName->text());
  values.EncounterSteps = EditEncStep->Value();
  props = props_;
  // Each size holds the current one until the user changes it.
  props.Width = EditWidth->Value();
  props.Height = EditHeight->Value();
  props.PanoramaSpeedH = EditSpeedH->Value();
  props.PanoramaSpeedV = EditSpeedV->Value();
}

void TFormEDMap::UpdateEnabled() {
  // The enabling chains run panorama, then loop, then auto scroll, then speed. Example: panorama
  // on, horizontal loop on and auto off leaves the horizontal speed disabled.
  const bool used = CheckPanorama->isChecked();
  GroupPanorama->setEnabled(used);
  GroupOption->setEnabled(used);
  PanoramaPreview->setEnabled(used);
  // The button also needs a selector callback.
  ButtonPanorama->setEnabled(used && SelectPanorama != nullptr);
  CheckLoopH->setEnabled(used);
  CheckLoopV->setEnabled(used);
  const bool autoH = used && CheckLoopH->isChecked();
  const bool autoV = used && CheckLoopV->isChecked();
  CheckAutoH->setEnabled(autoH);
  CheckAutoV->setEnabled(autoV);
  LabelSpeedH->setEnabled(autoH && CheckAutoH->isChecked());
  EditSpeedH->setEnabled(autoH && CheckAutoH->isChecked());
  LabelSpeedV->setEnabled(autoV && CheckAutoV->isChecked());
  EditSpeedV->setEnabled(autoV && CheckAutoV->isChecked());
  // The music and battle background boxes are live only while their group's value is tsSecond.
  BoxMusic->setEnabled(GroupMusic->Value() == tsSecond);
  BoxBattleBack->setEnabled(GroupBattleBack->Value() == tsSecond);
  // Repaint, as paintEvent draws only the background while the preview is disabled.
  PanoramaPreview->update();
}

void TFormEDMap::LoadPreview() {
  // Stays a null image, painted as the background alone, when the panorama is off, the name
  // resolves to no path, or the file is missing.
  QImage image;
  if (CheckPanorama->isChecked()) {
    const std::string path =
        ResolveMaterialPath(props_.PanoramaName, "Panorama", ExtensionsOf("Panorama"));
    if (!path.empty() && QFile::exists(QString::fromStdString(path)))
      image = LoadPreviewImage(QString::fromStdString(path));
  }
  PanoramaPreview->SetImage(image);
}

void TFormEDMap::ChoosePanorama() {
  if (!SelectPanorama || !CheckPanorama->isChecked())
    return;
  // The selector edits a copy, so a cancelled choice leaves props_ untouched.
  std::string name = props_.PanoramaName;
  if (!SelectPanorama(name))
    return;
  props_.PanoramaName = name;
  LoadPreview();
}

void TFormEDMap::ChooseMusic() {
  if (!SelectMusic || GroupMusic->Value() != tsSecond)
    return;
  // The music is assigned into a copy first, so a cancelled selector leaves values_.Music as it
  // was.
  TZylMusic music;
  music.Assign(values_.Music);
  if (!SelectMusic(music))
    return;
  values_.Music.Assign(music);
  BoxMusic->SetText(FromSjis(values_.Music.Name));
}

void TFormEDMap::ChooseBattleBack() {
  if (!SelectBattleBack || GroupBattleBack->Value() != tsSecond)
    return;
  // Same pattern: a copy is handed over and written back only when the selector returns true.
  std::string name = values_.BattleBackName;
  if (!SelectBattleBack(name))
    return;
  values_.BattleBackName = name;
  BoxBattleBack->SetText(FromSjis(name));
}
