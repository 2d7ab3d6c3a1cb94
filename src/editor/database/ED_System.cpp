/*
 * Builds the system page: group boxes in three columns, all editing the one TZylSystem record
 * reached through ZylDataBase().System(). Buttons, preview double-clicks and dash boxes call the
 * Choose* commands. Each opens a modal selector and, only on acceptance, writes the result
 * straight into the record, reloads the affected preview and calls Changed(). The constructor
 * loads every preview inside a TUpdating scope, then starts a timer. Each tick advances tick_ and
 * redraws the three vehicle frames from vehicles_, which LoadVehicle replaces per vehicle.
 * Transition combos are bound through BindCombo; names of music, sounds and graphics are put on
 * screen by RefreshPage.
 */
#include "editor/database/ED_System.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/database/SystemEdit.h"
#include "data/database/ZD_DataBase.h"
#include "data/database/ZD_Player.h"
#include "editor/database/ED_Player.h"
#include "graphics/GR_CharSet.h"
#include "graphics/OrvaneSheet.h"
#include "project/RuntimeData.h"
#include "project/forms/SelChar.h"
#include "project/forms/SelGameOver.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelSound.h"
#include "project/forms/SelSystem.h"
#include "project/forms/SelTitle.h"
#include "widgets/DashBox.h"

namespace {

// Order is small ship, large ship, airship, matching the name and index pointer arrays in
// LoadVehicle and ChooseVehicle; also used for column labels and selector titles.
const char *const kVehicleNames[TFormEDSystem::kVehicles] = {"小型船", "大型船", "飛行船"};
// Indexed by the same slot as System().Music; gives both the row label and the selector title
// suffix in ChooseMusic.
const char *const kMusicNames[TZylSystem::kMusicCount] = {
    "タイトル画面", "戦闘", "戦闘終了", "宿屋", "小型船", "大型船", "飛行船", "ゲームオーバー"};
// Indexed by the same slot as System().Sounds; gives both the row label and the selector title
// suffix in ChooseSound.
const char *const kSoundNames[TZylSystem::kSoundCount] = {
    "カーソル移動", "決定",       "キャンセル",   "ブザー", "戦闘開始", "逃走",
    "敵の通常攻撃", "敵ダメージ", "味方ダメージ", "回避",   "敵消滅",   "アイテム使用"};
// Items of every erase combo (k == 0 in the transition loop), in combo order; this list has 21
// entries against 20 for the show list.
const char *const kEraseNames[21] = {"フェードアウト",
                                     "全体にランダムブロック",
                                     "上からランダムブロック",
                                     "下からランダムブロック",
                                     "ブラインドクローズ",
                                     "上下からストライプ",
                                     "左右からストライプ",
                                     "外側から中心へ",
                                     "中心から外側へ",
                                     "上にスクロール",
                                     "下にスクロール",
                                     "左にスクロール",
                                     "右にスクロール",
                                     "上下に分割",
                                     "左右に分割",
                                     "上下左右に分割",
                                     "ズームイン",
                                     "モザイク",
                                     "ラスタスクロール",
                                     "瞬間消去",
                                     "消去しない"};
// Items of every show combo (k == 1), in combo order.
const char *const kShowNames[20] = {"フェードイン",           "全体にランダムブロック",
                                    "上からランダムブロック", "下からランダムブロック",
                                    "ブラインドオープン",     "上下からストライプ",
                                    "左右からストライプ",     "外側から中心へ",
                                    "中心から外側へ",         "下からスクロール",
                                    "上からスクロール",       "右からスクロール",
                                    "左からスクロール",       "上下から結合",
                                    "左右から結合",           "上下左右から結合",
                                    "ズームアウト",           "モザイク",
                                    "ラスタスクロール",       "瞬間表示"};
// Each group owns two transition slots, erase then show, at t = g * 2 + k.
const char *const kTransitionGroups[3] = {"場所移動", "戦闘開始", "戦闘終了"};

// Record names are stored as Shift JIS strings; this converts them for labels and dash boxes.
QString ShownName(const std::string &name) {
  return FromSjis(name);
}

// The QImage constructor only wraps the board's 16-bit pixels; convertToFormat makes a separate
// 32-bit image, so the result stays valid after the local board in LoadPicture is destroyed.
QImage BoardImage(const TOrvaneBoard &board) {
  return QImage(board.Bits(), board.Width(), board.Height(), board.Stride(), QImage::Format_RGB16)
      .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Returns a reference into the database, so every write through it edits the record in place.
TZylSystem &TFormEDSystem::System() const {
  return ZylDataBase().System();
}

TFormEDSystem::TFormEDSystem(QWidget *parent) : TFormDataBaseBase(parent) {
  setObjectName(QStringLiteral("FormEDSystem"));
  // Every slot holds a sheet before LoadVehicle runs, so DrawVehicles never dereferences an empty
  // pointer.
  for (auto &v : vehicles_)
    v = std::make_unique<TOrvaneSheet>();

  // Vehicles.
  auto *vehicleGroup = new QGroupBox(QStringLiteral("乗り物グラフィック"), this);
  auto *vehicles = new QGridLayout(vehicleGroup);
  for (int v = 0; v < kVehicles; ++v) {
    vehicles->addWidget(new QLabel(QString::fromUtf8(kVehicleNames[v]), vehicleGroup), 0, v);
    VehiclePreview[v] = new TPicturePane(64, 64, {0, 0}, vehicleGroup);
    VehiclePreview[v]->setObjectName(QStringLiteral("VehiclePreview%1").arg(v + 1));
    vehicles->addWidget(VehiclePreview[v], 1, v);
    ButtonVehicle[v] = new QPushButton(QStringLiteral("設定..."), vehicleGroup);
    ButtonVehicle[v]->setObjectName(QStringLiteral("ButtonVehicle%1").arg(v + 1));
    vehicles->addWidget(ButtonVehicle[v], 2, v);
    // The button and a double-click on the preview both lead to ChooseVehicle with the captured
    // column index.
    connect(ButtonVehicle[v], &QPushButton::clicked, this, [this, v] { ChooseVehicle(v); });
    connect(VehiclePreview[v], &TPicturePane::DoubleClicked, this, [this, v] { ChooseVehicle(v); });
  }

  // Title, game over and system graphics.
  auto picture = [this](const QString &caption, int w, int h, TPicturePane *&pane,
                        QPushButton *&button, QLabel *&label, const char *name) {
    auto *group = new QGroupBox(caption, this);
    pane = new TPicturePane(w, h, {0, 0}, group);
    pane->setObjectName(QString::fromLatin1(name));
    button = new QPushButton(QStringLiteral("設定..."), group);
    label = new QLabel(group);
    auto *layout = new QGridLayout(group);
    layout->addWidget(pane, 0, 0, 1, 2);
    layout->addWidget(label, 1, 0);
    layout->addWidget(button, 1, 1);
    return group;
  };
  // Title and game-over panes are 160x120, half of the 320x240 sheet LoadPicture stretches into
  // them; the system pane is 160x80, the sheet's own size.
  QWidget *titleGroup = picture(QStringLiteral("タイトルグラフィック"), 160, 120, TitlePreview,
                                ButtonTitle, LabelGraphic[0], "TitlePreview");
  QWidget *gameOverGroup =
      picture(QStringLiteral("ゲームオーバーグラフィック"), 160, 120, GameOverPreview,
              ButtonGameOver, LabelGraphic[1], "GameOverPreview");
  QWidget *systemGroup = picture(QStringLiteral("システムグラフィック"), 160, 80, SystemPreview,
                                 ButtonSystem, LabelGraphic[2], "SystemPreview");
  connect(ButtonTitle, &QPushButton::clicked, this, [this] { ChooseTitle(); });
  connect(TitlePreview, &TPicturePane::DoubleClicked, this, [this] { ChooseTitle(); });
  connect(ButtonGameOver, &QPushButton::clicked, this, [this] { ChooseGameOver(); });
  connect(GameOverPreview, &TPicturePane::DoubleClicked, this, [this] { ChooseGameOver(); });
  connect(ButtonSystem, &QPushButton::clicked, this, [this] { ChooseSystem(); });
  connect(SystemPreview, &TPicturePane::DoubleClicked, this, [this] { ChooseSystem(); });

  // Starting party.
  auto *partyGroup = new QGroupBox(QStringLiteral("初期パーティー"), this);
  auto *party = new QGridLayout(partyGroup);
  for (int k = 0; k < kPartySlots; ++k) {
    party->addWidget(new QLabel(QStringLiteral("%1人目").arg(k + 1), partyGroup), k, 0);
    ComboParty[k] = new QComboBox(partyGroup);
    ComboParty[k]->setObjectName(QStringLiteral("ComboParty%1").arg(k + 1));
    party->addWidget(ComboParty[k], k, 1);
    // activated is emitted only when the user picks an item, not when BuildParty sets the index;
    // the row passed is a combo row where 0 means none.
    connect(ComboParty[k], &QComboBox::activated, this, [this, k](int i) { ChooseParty(k, i); });
  }

  // Music and sounds.
  auto *musicGroup = new QGroupBox(QStringLiteral("システムBGM"), this);
  auto *music = new QGridLayout(musicGroup);
  for (int k = 0; k < TZylSystem::kMusicCount; ++k) {
    music->addWidget(new QLabel(QString::fromUtf8(kMusicNames[k]), musicGroup), k, 0);
    BoxMusic[k] = new TDashBox(musicGroup);
    BoxMusic[k]->setObjectName(QStringLiteral("BoxMusic%1").arg(k + 1));
    BoxMusic[k]->setMinimumWidth(110);
    music->addWidget(BoxMusic[k], k, 1);
    connect(BoxMusic[k], &TDashBox::clicked, this, [this, k] { ChooseMusic(k); });
  }
  auto *soundGroup = new QGroupBox(QStringLiteral("システム効果音"), this);
  auto *sound = new QGridLayout(soundGroup);
  for (int k = 0; k < TZylSystem::kSoundCount; ++k) {
    sound->addWidget(new QLabel(QString::fromUtf8(kSoundNames[k]), soundGroup), k, 0);
    BoxSound[k] = new TDashBox(soundGroup);
    BoxSound[k]->setObjectName(QStringLiteral("BoxSound%1").arg(k + 1));
    BoxSound[k]->setMinimumWidth(110);
    sound->addWidget(BoxSound[k], k, 1);
    connect(BoxSound[k], &TDashBox::clicked, this, [this, k] { ChooseSound(k); });
  }

  // Transitions.
  auto *transitionColumn = new QVBoxLayout;
  // Slot numbering example: group 1 (battle start), show method (k = 1), gives t = 3.
  for (int g = 0; g < 3; ++g) {
    auto *group = new QGroupBox(QString::fromUtf8(kTransitionGroups[g]), this);
    auto *grid = new QGridLayout(group);
    for (int k = 0; k < 2; ++k) {
      const int t = g * 2 + k;
      grid->addWidget(
          new QLabel(k == 0 ? QStringLiteral("画面の消去方法") : QStringLiteral("画面の表示方法"),
                     group),
          k, 0);
      ComboTransition[t] = new QComboBox(group);
      ComboTransition[t]->setObjectName(QStringLiteral("ComboTransition%1").arg(t + 1));
      if (k == 0)
        for (const char *name : kEraseNames)
          ComboTransition[t]->addItem(QString::fromUtf8(name));
      else
        for (const char *name : kShowNames)
          ComboTransition[t]->addItem(QString::fromUtf8(name));
      grid->addWidget(ComboTransition[t], k, 1);
      // The lambda fetches the field through System() each time it runs instead of fixing one
      // address at construction.
      BindCombo<uint8_t>(ComboTransition[t], [this, t] { return &System().Transitions[t]; });
    }
    transitionColumn->addWidget(group);
  }
  transitionColumn->addStretch(1);

  // Every 266 ms tick_ grows by one and the vehicle frames are redrawn.
  PreviewTimer = new QTimer(this);
  PreviewTimer->setInterval(266);
  connect(PreviewTimer, &QTimer::timeout, this, [this] {
    ++tick_;
    DrawVehicles();
  });

  // Left column holds vehicles, title and game over, then system graphic and party; the middle
  // holds music and transitions; the right holds sounds.
  auto *left = new QVBoxLayout;
  left->addWidget(vehicleGroup);
  auto *pictures = new QHBoxLayout;
  pictures->addWidget(titleGroup);
  pictures->addWidget(gameOverGroup);
  left->addLayout(pictures);
  auto *lower = new QHBoxLayout;
  lower->addWidget(systemGroup);
  lower->addWidget(partyGroup);
  left->addLayout(lower);
  left->addStretch(1);
  auto *middle = new QVBoxLayout;
  middle->addWidget(musicGroup);
  middle->addLayout(transitionColumn);
  auto *right = new QVBoxLayout;
  right->addWidget(soundGroup);
  right->addStretch(1);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right);

  {
    // All loads run inside this scope; ChooseParty returns at once whenever Updating() is true.
    TUpdating guard(*this);
    LoadBoundFields();
    for (int v = 0; v < kVehicles; ++v)
      LoadVehicle(v);
    for (int which = 0; which < 3; ++which)
      LoadPicture(which);
    BuildParty();
  }
  // Drawn only after LoadVehicle has filled vehicles_; the timer starts last so its first tick
  // already sees loaded sheets.
  DrawVehicles();
  RefreshPage();
  PreviewTimer->start();
}

TFormEDSystem::~TFormEDSystem() = default;

// Reloads every displayed name from the record; the Choose* commands for music and sounds do not
// update the dash box text themselves.
void TFormEDSystem::RefreshPage() {
  const TZylSystem &s = System();
  for (int k = 0; k < TZylSystem::kMusicCount; ++k)
    BoxMusic[k]->SetText(ShownName(s.Music[k].Name));
  for (int k = 0; k < TZylSystem::kSoundCount; ++k)
    BoxSound[k]->SetText(ShownName(s.Sounds[k].Name));
  LabelGraphic[0]->setText(ShownName(s.TitleGraphic));
  LabelGraphic[1]->setText(ShownName(s.GameOverGraphic));
  LabelGraphic[2]->setText(ShownName(s.SystemGraphic));
}

// Rebuilds all four combos. An enabled slot lists "(なし)" at row 0 and then PartySlotChoices in
// order, so row i > 0 stands for choices[i - 1]. A disabled slot is left with no items.
void TFormEDSystem::BuildParty() {
  const TZylSystem &s = System();
  const TZylPlayer &actors = ZylDataBase().Player();
  for (int k = 0; k < kPartySlots; ++k) {
    QComboBox *combo = ComboParty[k];
    // Keeps the combo's signals blocked while it is cleared, refilled and repositioned.
    const QSignalBlocker block(combo);
    combo->clear();
    const bool enabled = PartySlotEnabled(s, k);
    if (enabled) {
      combo->addItem(QStringLiteral("(なし)"));
      for (int32_t id : PartySlotChoices(s, actors, k))
        combo->addItem(FromSjis(actors.FindItem(id)->Name));
    }
    combo->setCurrentIndex(PartySlotEntry(s, actors, k));
    SetFieldEnabled(combo, enabled);
  }
}

// Maps the combo row back to an actor id with the same layout BuildParty used. Example: row 2
// gives choices[1]; row 0 passes id 0. Rows past choices.size() are ignored, and row
// choices.size() is the last choice.
void TFormEDSystem::ChooseParty(int slot, int index) {
  if (Updating() || index < 0)
    return;
  TZylSystem &s = System();
  const TZylPlayer &actors = ZylDataBase().Player();
  const std::vector<int32_t> choices = PartySlotChoices(s, actors, slot);
  if (index > static_cast<int>(choices.size()))
    return;
  ChoosePartyMember(s, actors, slot, index == 0 ? 0 : choices[static_cast<size_t>(index - 1)]);
  // All slots are rebuilt because PartySlotEnabled and PartySlotChoices take the whole record, so
  // choosing one slot may change the others.
  BuildParty();
  Changed();
}

// Starts from a fresh sheet so nothing of the previous graphic stays. Then it loads the block at
// the vehicle's index from the name resolved in the CharSet folder and rebuilds the sheet's colour
// table.
void TFormEDSystem::LoadVehicle(int vehicle) {
  const TZylSystem &s = System();
  const std::string *names[kVehicles] = {&s.SmallShipName, &s.LargeShipName, &s.AirshipName};
  const int32_t indexes[kVehicles] = {s.SmallShipIndex, s.LargeShipIndex, s.AirshipIndex};
  vehicles_[vehicle] = std::make_unique<TOrvaneSheet>();
  LoadCharBlockPreview(*vehicles_[vehicle],
                       ResolveMaterialPath(*names[vehicle], "CharSet", ImageExtensions()),
                       indexes[vehicle]);
  vehicles_[vehicle]->UpdateColorTable();
}

// The column cycles every tick through 24, 0, 24, 48; the row moves every 16 ticks through 96, 0,
// 32, 64. Example: tick 17 draws column kColumns[1] = 0 and row kRows[1] = 0. At 266 ms per tick a
// row lasts about 4.3 seconds.
void TFormEDSystem::DrawVehicles() {
  static const int kColumns[4] = {24, 0, 24, 48};
  static const int kRows[4] = {96, 0, 32, 64};
  for (int v = 0; v < kVehicles; ++v)
    VehiclePreview[v]->SetImage(CharFramePicture(*vehicles_[v], 64, 64, 8, kColumns[tick_ % 4],
                                                 kRows[(tick_ / 16) % 4], false));
}

// which is 0 for title, 1 for game over and 2 for system.
void TFormEDSystem::LoadPicture(int which) {
  const TZylSystem &s = System();
  const std::string &name = which == 0   ? s.TitleGraphic
                            : which == 1 ? s.GameOverGraphic
                                         : s.SystemGraphic;
  const char *folder = which == 0 ? "Title" : which == 1 ? "GameOver" : "System";
  TOrvaneSheet sheet;
  // The sheet is sized first, so an empty name or a path that does not resolve still yields a
  // blank sheet of the expected size.
  sheet.SetSize(which == 2 ? 160 : 320, which == 2 ? 80 : 240);
  if (const std::string path = ResolveMaterialPath(name, folder, ImageExtensions()); !path.empty())
    sheet.LoadFromFile(path, false);
  sheet.UpdateColorTable();
  TOrvaneBoard board;
  // The system graphic is copied unscaled into a 160x80 board.
  if (which == 2) {
    board.SetSize(160, 80);
    board.DrawSheet(0, 0, sheet.BoundsRect(), sheet);
    SystemPreview->SetImage(BoardImage(board));
    return;
  }
  board.SetSize(160, 120);
  // Title and game-over sheets are halved: the 320x240 source is stretched into 160x120.
  board.StretchDrawSheet(Bounds(0, 0, 160, 120), sheet, Bounds(0, 0, 320, 240));
  (which == 0 ? TitlePreview : GameOverPreview)->SetImage(BoardImage(board));
}

// The pointer arrays are parallel to kVehicleNames. A cancelled dialog changes nothing.
void TFormEDSystem::ChooseVehicle(int vehicle) {
  TZylSystem &s = System();
  std::string *names[kVehicles] = {&s.SmallShipName, &s.LargeShipName, &s.AirshipName};
  int32_t *indexes[kVehicles] = {&s.SmallShipIndex, &s.LargeShipIndex, &s.AirshipIndex};
  TFormSelChar selector(window());
  selector.setWindowTitle(QStringLiteral("乗り物グラフィック - ") +
                          QString::fromUtf8(kVehicleNames[vehicle]));
  selector.SetName(*names[vehicle]);
  selector.Index = *indexes[vehicle];
  PlaceNearOwner(&selector, 20, 36);
  if (selector.exec() != QDialog::Accepted)
    return;
  *names[vehicle] = selector.Name();
  *indexes[vehicle] = selector.Index;
  // The sheet is reloaded and redrawn at once instead of waiting for the next timer tick.
  LoadVehicle(vehicle);
  DrawVehicles();
  Changed();
}

// The dialog starts on the current title name; only acceptance writes the record and reloads the
// pane.
void TFormEDSystem::ChooseTitle() {
  TFormSelTitle selector(window());
  selector.SetName(System().TitleGraphic);
  PlaceNearOwner(&selector, 224, 36);
  if (selector.exec() != QDialog::Accepted)
    return;
  System().TitleGraphic = selector.Name();
  LoadPicture(0);
  Changed();
}

void TFormEDSystem::ChooseGameOver() {
  TFormSelGameOver selector(window());
  selector.SetName(System().GameOverGraphic);
  PlaceNearOwner(&selector, 224, 36);
  if (selector.exec() != QDialog::Accepted)
    return;
  System().GameOverGraphic = selector.Name();
  LoadPicture(1);
  Changed();
}

// Name, wallpaper mode and font are read and written together; only the graphic preview is
// reloaded.
void TFormEDSystem::ChooseSystem() {
  TZylSystem &s = System();
  TFormSelSystem selector(window());
  selector.SetName(s.SystemGraphic);
  selector.SetWallpaperMode(s.WallpaperMode);
  selector.SetFont(s.Font);
  PlaceNearOwner(&selector, 20, 136);
  if (selector.exec() != QDialog::Accepted)
    return;
  s.SystemGraphic = selector.Name();
  s.WallpaperMode = selector.WallpaperMode();
  s.Font = selector.Font();
  LoadPicture(2);
  Changed();
}

// The selector's own title gets the slot's caption appended; it starts from the slot's current
// music.
void TFormEDSystem::ChooseMusic(int slot) {
  TFormSelMusic selector(window());
  selector.setWindowTitle(selector.windowTitle() + QStringLiteral(" - ") +
                          QString::fromUtf8(kMusicNames[slot]));
  selector.SetMusic(System().Music[slot]);
  PlaceNearOwner(&selector, 168, 96);
  if (selector.exec() != QDialog::Accepted)
    return;
  // Assign copies the selector's choice into the slot already held by the record.
  System().Music[slot].Assign(selector.Music());
  Changed();
}

void TFormEDSystem::ChooseSound(int slot) {
  TFormSelSound selector(window());
  selector.setWindowTitle(selector.windowTitle() + QStringLiteral(" - ") +
                          QString::fromUtf8(kSoundNames[slot]));
  selector.SetSound(System().Sounds[slot]);
  PlaceNearOwner(&selector, 360, 96);
  if (selector.exec() != QDialog::Accepted)
    return;
  // Assign copies the selector's choice into the slot already held by the record.
  System().Sounds[slot].Assign(selector.Sound());
  Changed();
}
