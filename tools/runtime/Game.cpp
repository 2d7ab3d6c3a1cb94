/*
 * Runs one game session one frame at a time: Step stores the keys and dispatches on the scene, and
 * StepMap runs the transfer, page refresh, message window, characters, map script, parallel
 * scripts, screen effects and camera in a fixed order. Changes to switches, variables, items and
 * erased events set needRefresh_, and UpdatePages then gives each event the last of its pages
 * whose conditions hold. Moves go through CanMove and MoveCharacter: they test per-side
 * passability flags from the chipset and collisions with the hero and events, and set Remain so
 * the step can be animated. Action keys, touches and auto triggers start scripts in the single map
 * interpreter; each parallel script has an interpreter of its own.
 */
#include "Game.h"

#include <algorithm>
#include <cstdlib>

#include "core/SjisText.h"
#include "graphics/ChipId.h"

namespace {

// Direction indices are 0 up, 1 right, 2 down, 3 left; y grows downward.
constexpr int32_t kDX[4] = {0, 1, 0, -1};
constexpr int32_t kDY[4] = {-1, 0, 1, 0};
// The passability bit of each side: up, right, down, left.
constexpr uint8_t kSideBit[4] = {0x08, 0x04, 0x01, 0x02};
constexpr uint8_t kStarBit = 0x10;
constexpr uint8_t kCounterBit = 0x40;
// UpdateAnimation moves a character's Pattern to the entry after the first one equal to it.
constexpr int32_t kPatternCycle[4] = {1, 2, 1, 0};

// Speed 1..6 gives 1, 2, 4, 8, 16 or 32 movement units a frame; speeds outside that range are
// clamped first.
int32_t SpeedUnits(int32_t speed) {
  return 1 << (std::clamp(speed, 1, 6) - 1);
}

// Frames a character rests between moves at a movement frequency.
int32_t FrequencyWait(int32_t frequency) {
  // Frequency 8 or more gives 0; 7 gives 2 << 0 = 2; 1 gives 2 << 6 = 128; zero or negative
  // frequencies count as 1.
  return frequency >= 8 ? 0 : 2 << (7 - std::clamp(frequency, 1, 7));
}

// Adding two modulo 4 swaps up (0) with down (2) and right (1) with left (3).
int32_t Opposite(int32_t d) {
  return (d + 2) & 3;
}

} // namespace

// Switches and variables have kMaxSwitch + 1 slots, so IDs 1..kMaxSwitch index them directly and
// slot 0 is never used. The map interpreter is created once and reused.
TGame::TGame(TGameProject &project, const TRuntimeOptions &options, TGameLog &log)
    : project_(project), options_(options), log_(log), switches_(kMaxSwitch + 1, 0),
      variables_(kMaxSwitch + 1, 0), mapRunner_(std::make_unique<TGameInterpreter>(*this)) {}

TGame::~TGame() = default;

// A battle test plays the battle music and waits in the BattleTest scene; ShowTitle opens the
// title; otherwise a new game starts at once.
void TGame::Begin() {
  if (options_.BattleTest) {
    scene_ = TGameScene::BattleTest;
    const TZylMusic &m = DataBase().System().Music[TZylSystem::smBattle];
    audio_->PlayMusic(m.Name, m.FadeIn, m.Volume, m.Tempo, m.Balance);
    return;
  }
  if (options_.ShowTitle) {
    ReturnToTitle();
    return;
  }
  StartNewGame();
}

// Drops events, running scripts and the message, but keeps switches, variables, items and actors;
// StartNewGame is what resets those.
void TGame::ReturnToTitle() {
  mapRunner_->Clear();
  commonParallel_.clear();
  Events.clear();
  Message = TGameMessage();
  scene_ = TGameScene::Title;
  TitleCursor = 0;
  const TZylMusic &m = DataBase().System().Music[TZylSystem::smTitle];
  audio_->PlayMusic(m.Name, m.FadeIn, m.Volume, m.Tempo, m.Balance);
}

// Events stay loaded, and only their parallel interpreters are reset, so the map state is left
// behind the game-over scene.
void TGame::GameOver() {
  mapRunner_->Clear();
  commonParallel_.clear();
  for (auto &e : Events)
    e->Parallel.reset();
  Message = TGameMessage();
  scene_ = TGameScene::GameOver;
  const TZylMusic &m = DataBase().System().Music[TZylSystem::smGameOver];
  audio_->PlayMusic(m.Name, m.FadeIn, m.Volume, m.Tempo, m.Balance);
}

// The party is rebuilt from the system's starting members, keeping at most four and skipping IDs
// with no actor in the database; Actor() creates each member's state as it checks it. The hero
// starts at the project's start position facing down (2).
void TGame::StartNewGame() {
  std::fill(switches_.begin(), switches_.end(), 0);
  std::fill(variables_.begin(), variables_.end(), 0);
  items_.clear();
  actors_.clear();
  Party.clear();
  Gold = 0;
  TimerFrames = 0;
  TimerRunning = TimerVisible = false;
  const TZylSystem &sys = DataBase().System();
  for (int i = 0; i < sys.PartySize() && Party.size() < 4; ++i)
    if (Actor(sys.PartyMember(i)))
      Party.push_back(sys.PartyMember(i));
  Hero = THeroCharacter();
  HeroVisible = true;
  Message = TGameMessage();
  Screen = TGameScreen();
  transfer_ = TTransfer();
  mapRunner_->Clear();
  commonParallel_.clear();
  map_.reset();
  scene_ = TGameScene::Map;
  SetupMap(project_.StartMap, project_.StartX, project_.StartY, 2);
}

// ---- game variables

bool TGame::Switch(int32_t id) const {
  // IDs outside 1..kMaxSwitch read as off.
  return id > 0 && id <= kMaxSwitch && switches_[static_cast<size_t>(id)];
}

void TGame::SetSwitch(int32_t id, bool on) {
  if (id <= 0 || id > kMaxSwitch)
    return;
  // Only a real change schedules a page refresh.
  if (switches_[static_cast<size_t>(id)] != on)
    needRefresh_ = true;
  switches_[static_cast<size_t>(id)] = on;
}

int32_t TGame::Variable(int32_t id) const {
  return id > 0 && id <= kMaxSwitch ? variables_[static_cast<size_t>(id)] : 0;
}

void TGame::SetVariable(int32_t id, int64_t value) {
  if (id <= 0 || id > kMaxSwitch)
    return;
  // The value is clamped to ±9,999,999 before it is stored, so 12,000,000 is stored as 9,999,999;
  // the 64-bit parameter lets callers pass sums that would overflow 32 bits.
  const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(value, -9999999, 9999999));
  if (variables_[static_cast<size_t>(id)] != v)
    needRefresh_ = true;
  variables_[static_cast<size_t>(id)] = v;
}

int32_t TGame::ItemCount(int32_t id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? 0 : it->second;
}

// Item IDs not in the database are ignored. Counts stay in 0..99: 95 + 10 gives 99, and 3 - 5
// gives 0. A refresh is requested even when the count does not change.
void TGame::AddItems(int32_t id, int32_t n) {
  if (id <= 0 || !DataBase().Item().FindItem(id))
    return;
  items_[id] = std::clamp(ItemCount(id) + n, 0, 99);
  needRefresh_ = true;
}

// Only current party members' equipment counts, not that of actors who have left the party.
bool TGame::ItemEquipped(int32_t id) const {
  for (int32_t a : Party) {
    const auto it = actors_.find(a);
    if (it != actors_.end() &&
        std::find(it->second.Equip.begin(), it->second.Equip.end(), id) != it->second.Equip.end())
      return true;
  }
  return false;
}

// An actor is built from the database the first time it is asked for, then kept in actors_ so
// later changes last for the session. IDs that are not positive or not in the database give
// nullptr. The level is clamped to 1..50, HP and MP start at Param 0 and 1 for that level, and
// skills learned at or below that level are added.
TGameActor *TGame::Actor(int32_t id) {
  if (const auto it = actors_.find(id); it != actors_.end())
    return &it->second;
  const TZylPlayerItem *p = DataBase().Player().FindItem(id);
  if (!p || id <= 0)
    return nullptr;
  TGameActor a;
  a.ID = id;
  a.Name = p->Name;
  a.Title = p->Title;
  a.CharSet = p->CharSet;
  a.CharIndex = p->CharIndex;
  a.Translucent = p->Translucent != 0;
  a.FaceSet = p->FaceSet;
  a.FaceIndex = p->FaceIndex;
  a.Level = std::clamp(p->InitLevel, 1, 50);
  a.HP = p->Param(0, a.Level);
  a.MP = p->Param(1, a.Level);
  for (int s = 0; s < 5; ++s)
    a.Equip[static_cast<size_t>(s)] = p->Equip(s);
  for (int i = 0; i < p->Learning.Count(); ++i)
    if (p->Learning.Item(i)->Level <= a.Level)
      a.Skills.push_back(p->Learning.Item(i)->Skill);
  return &actors_.emplace(id, std::move(a)).first->second;
}

bool TGame::InParty(int32_t actor) const {
  return std::find(Party.begin(), Party.end(), actor) != Party.end();
}

uint32_t TGame::Random(uint32_t n) {
  // xorshift32: replays see the same numbers every run.
  random_ ^= random_ << 13;
  // The state advances even when n is 0; n == 0 returns 0 rather than dividing by zero.
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return n == 0 ? 0 : random_ % n;
}

// ---- the map

const TZylChipSetItem *TGame::ChipSet() const {
  return DataBase().ChipSet().FindItem(TileSetID);
}

// The map size is taken from the lower layer; with no map both sizes are 0, which makes
// NormalizeCell fail for every cell.
int32_t TGame::MapWidth() const {
  return map_ ? map_->Lower.Width() : 0;
}

int32_t TGame::MapHeight() const {
  return map_ ? map_->Lower.Height() : 0;
}

// A wrapping axis folds any coordinate into range: with w = 20, x = -1 gives ((-1 % 20) + 20) % 20
// = 19. A non-wrapping axis is only checked. x and y may be changed even when the result is false.
bool TGame::NormalizeCell(int32_t &x, int32_t &y) const {
  const int32_t w = MapWidth(), h = MapHeight();
  if (w <= 0 || h <= 0)
    return false;
  if (map_->Lower.WrapX)
    x = ((x % w) + w) % w;
  if (map_->Lower.WrapY)
    y = ((y % h) + h) % h;
  return x >= 0 && y >= 0 && x < w && y < h;
}

TGameEvent *TGame::FindEvent(int32_t id) const {
  for (const auto &e : Events)
    if (e->ID == id)
      return e.get();
  return nullptr;
}

// 10001 is the hero; 10002..10004 are skipped with a log note written once; 10005 is the event
// running the command; any other value is an event ID, or nullptr when no event has it.
TGameCharacter *TGame::Character(int32_t value, int32_t thisEvent) {
  if (value == 10001)
    return &Hero;
  if (value >= 10002 && value <= 10004) {
    log_.NoteOnce("vehicle", "vehicles are not part of this runtime; their commands are skipped");
    return nullptr;
  }
  return FindEvent(value == 10005 ? thisEvent : value);
}

// The cell must already be normalized and a map loaded. With no chipset every side is open (0x0F).
// An upper chip without the star bit decides on its own; otherwise the lower chip's kind decides,
// and anything that is not a lower kind is closed on every side.
uint8_t TGame::CellFlags(int32_t x, int32_t y) const {
  const TZylChipSetItem *cs = ChipSet();
  if (!cs)
    return 0x0F;
  const int32_t upper = map_->Upper.GetCell(x, y);
  if (IsUpperChip(upper)) {
    const uint8_t f = cs->UpperPass(upper - kUpperChipBase);
    // A star chip lies above the characters and leaves passing to the lower layer.
    if (!(f & kStarBit))
      return f;
  }
  const int32_t kind = ChipKind(map_->Lower.GetCell(x, y));
  return IsLowerKind(kind) ? cs->LowerPass(kind) : 0;
}

bool TGame::CellPassable(int32_t x, int32_t y, int32_t d, bool entering) const {
  if (!NormalizeCell(x, y))
    return false;
  // Leaving uses the side the move goes out of, and entering uses the side facing back: a move
  // right (1) needs 0x04 on the source cell and 0x02 on the target cell.
  return CellFlags(x, y) & kSideBit[entering ? Opposite(d) : d];
}

int32_t TGame::TerrainAt(int32_t x, int32_t y) const {
  if (!NormalizeCell(x, y) || !ChipSet())
    return 0;
  const int32_t kind = ChipKind(map_->Lower.GetCell(x, y));
  return IsLowerKind(kind) ? ChipSet()->Terrain(kind) : 0;
}

// A non-hero at priority 1 is blocked by the hero's cell unless the hero has Through set. The hero
// is blocked only by priority-1 events. Two priority-1 characters block each other, and NoOverlap
// on either side blocks. The mover itself and events that are pageless, erased or Through never
// block.
bool TGame::Blocked(const TGameCharacter &c, int32_t x, int32_t y) const {
  if (!c.IsHero() && c.Priority == 1 && !Hero.Through && Hero.X == x && Hero.Y == y)
    return true;
  for (const auto &e : Events) {
    if (e.get() == &c || !e->Page || e->Erased || e->Through || e->X != x || e->Y != y)
      continue;
    if (c.IsHero() ? e->Priority == 1
                   : (c.Priority == 1 && e->Priority == 1) || c.NoOverlap || e->NoOverlap)
      return true;
  }
  return false;
}

// A character with Through set skips passability and collision checks, but still cannot step off
// the edge of a non-wrapping map; d is masked, so any integer is accepted.
bool TGame::CanMove(const TGameCharacter &c, int32_t d) const {
  int32_t x = c.X + kDX[d & 3], y = c.Y + kDY[d & 3];
  if (!NormalizeCell(x, y))
    return false;
  if (c.Through)
    return true;
  return CellPassable(c.X, c.Y, d & 3, false) && CellPassable(x, y, d & 3, true) &&
         !Blocked(c, x, y);
}

void TGame::Turn(TGameCharacter &c, int32_t d) {
  // A locked facing, or animation type 4, keeps the current direction.
  if (!c.FacingLocked && c.AnimationType != 4)
    c.Direction = d & 3;
}

// A failed move still turns the character. While a jump is being collected, moves only add to the
// jump offset and count as done. A successful move sets the new cell at once; Remain then counts
// the visible step down.
bool TGame::MoveCharacter(TGameCharacter &c, int32_t d) {
  d &= 3;
  Turn(c, d);
  if (c.JumpCollect) {
    c.JumpDX += kDX[d];
    c.JumpDY += kDY[d];
    return true;
  }
  if (!CanMove(c, d)) {
    // An event that touches the hero on its way starts.
    if (!c.IsHero()) {
      auto &e = static_cast<TGameEvent &>(c);
      int32_t x = c.X + kDX[d], y = c.Y + kDY[d];
      if (NormalizeCell(x, y) && x == Hero.X && y == Hero.Y)
        CheckEventTouch(e, x, y);
    }
    return false;
  }
  int32_t x = c.X + kDX[d], y = c.Y + kDY[d];
  NormalizeCell(x, y);
  c.X = x;
  c.Y = y;
  c.StepDX = kDX[d];
  c.StepDY = kDY[d];
  c.Remain = TGameCharacter::kStepUnits;
  return true;
}

void TGame::RequestTransfer(int32_t map, int32_t x, int32_t y, int32_t direction) {
  // While a transfer is pending, later requests are ignored.
  if (transfer_.Pending)
    return;
  transfer_ = TTransfer();
  transfer_.Pending = true;
  transfer_.Erasing = true;
  // Remembering whether the screen was already erased lets StepTransfer show again only a screen
  // that this transfer erased.
  transfer_.WasErased = Screen.Erased;
  transfer_.Map = map;
  transfer_.X = x;
  transfer_.Y = y;
  transfer_.Direction = direction;
  if (!Screen.Erased)
    EraseScreen(DataBase().System().Transitions[TZylSystem::stTeleportErase]);
}

void TGame::StepTransfer() {
  // The map changes only once any fade has finished.
  if (!transfer_.Pending || Fading())
    return;
  const TTransfer t = transfer_;
  SetupMap(t.Map, t.X, t.Y, t.Direction);
  transfer_.Pending = false;
  if (!t.WasErased && Screen.Erased)
    ShowScreen(DataBase().System().Transitions[TZylSystem::stTeleportShow]);
}

bool TGame::AnyForcedRoute() const {
  if (Hero.Forced.Active)
    return true;
  for (const auto &e : Events)
    if (e->Forced.Active)
      return true;
  return false;
}

void TGame::CancelForcedRoutes() {
  Hero.Forced.Active = false;
  for (auto &e : Events)
    e->Forced.Active = false;
}

void TGame::EraseEvent(int32_t id) {
  if (TGameEvent *e = FindEvent(id)) {
    e->Erased = true;
    needRefresh_ = true;
  }
}

const TZylCommonEventItem *TGame::CommonEvent(int32_t id) const {
  return DataBase().CommonEvent().FindItem(id);
}

// If a map fails to load, the party stays where it is; with no map loaded yet, an empty map with
// ID 0 is used, so map_ is set after this call. The scroll is reset, the hero is placed and
// wrapped where an axis wraps, and a negative direction keeps the hero's facing. One TGameEvent is
// made per map event, and their pages are chosen at once.
void TGame::SetupMap(int32_t id, int32_t x, int32_t y, int32_t direction) {
  std::unique_ptr<TZylMap> map = project_.LoadMap(id, log_);
  if (!map) {
    if (map_)
      return; // stay where the party is
    map = std::make_unique<TZylMap>();
    id = 0;
  }
  map_ = std::move(map);
  mapID_ = id;
  TileSetID = map_->TileSetID;
  PanoramaName = map_->PanoramaUsed ? map_->PanoramaName : std::string();
  PanoramaChanged = ChipsChanged = true;
  PanoramaScrollX = PanoramaScrollY = 0;
  ScrollLocked = false;
  ScrollShiftX = ScrollShiftY = 0;
  Hero.X = x;
  Hero.Y = y;
  NormalizeCell(Hero.X, Hero.Y);
  Hero.Remain = 0;
  Hero.Forced.Active = false;
  if (direction >= 0)
    Hero.Direction = direction & 3;
  Events.clear();
  for (int i = 0; i < map_->Events.Count(); ++i) {
    const TZylEventItem *item = map_->Events.Item(i);
    auto e = std::make_unique<TGameEvent>();
    e->ID = item->ID;
    e->Data = item;
    e->X = item->X;
    e->Y = item->Y;
    Events.push_back(std::move(e));
  }
  mapRunner_->ForgetEvents();
  needRefresh_ = true;
  UpdatePages();
  UpdateCamera();
  // The map's music: its own, its parent's, or left to events.
  const TZylMapTreeItem *item = project_.Tree().FindByID(id);
  // tsSecond plays the item's own music unless a track of that name is already playing; tsFirst or
  // the root item ends the walk with the music unchanged; any other item passes on to its parent.
  // Stopping after 100 levels ends the walk even if parent links form a loop.
  for (int depth = 0; item && depth < 100; ++depth) {
    if (item->MusicSetting == tsSecond) {
      const TZylMusic &m = item->Music;
      if (m.Name != PlayingMusic) {
        audio_->PlayMusic(m.Name, m.FadeIn, m.Volume, m.Tempo, m.Balance);
        PlayingMusic = m.Name;
      }
      break;
    }
    if (item->MusicSetting == tsFirst || item->Type == ttRoot)
      break;
    item = project_.Tree().FindByID(item->Parent);
  }
}

// ---- pages

bool TGame::PageConditionsMet(const TZylEventPageItem &page) const {
  // Every enabled condition must hold. The variable must be at least the value, and the item count
  // at least 1. The timer condition needs a running timer with at most TimerSeconds × 60 frames
  // left: 10 seconds allows up to 600 frames.
  const TZylEventCondition &c = page.Condition;
  if ((c.Flags & ecSwitchA) && !Switch(c.SwitchAId))
    return false;
  if ((c.Flags & ecSwitchB) && !Switch(c.SwitchBId))
    return false;
  if ((c.Flags & ecVariable) && Variable(c.VariableId) < c.VariableValue)
    return false;
  if ((c.Flags & ecItem) && ItemCount(c.ItemId) <= 0)
    return false;
  if ((c.Flags & ecActor) && !InParty(c.ActorId))
    return false;
  if ((c.Flags & ecTimer) && (!TimerRunning || TimerFrames > c.TimerSeconds * 60))
    return false;
  return true;
}

// Pages are tried from last to first and the first match wins; erased events get no page.
// ApplyPage runs only when the chosen page differs, so a refresh never resets a page that is
// already active.
void TGame::UpdatePages() {
  needRefresh_ = false;
  for (auto &e : Events) {
    const TZylEventPageItem *page = nullptr;
    if (!e->Erased)
      for (int i = e->Data->Pages.Count() - 1; i >= 0 && !page; --i)
        if (PageConditionsMet(*e->Data->Pages.Item(i)))
          page = e->Data->Pages.Item(i);
    if (page != e->Page)
      ApplyPage(*e, page);
  }
}

// A page change resets the parallel script, the custom route and any forced route; with no page,
// the rest of the event's state is left alone. An empty charset name makes CharIndex a tile index.
// Speed, frequency, pattern and priority are clamped, translucent pages use level 3, and animation
// types 2..4 lock the facing.
void TGame::ApplyPage(TGameEvent &e, const TZylEventPageItem *page) {
  e.Page = page;
  e.Parallel.reset();
  e.Custom = TGameRoute();
  e.Forced.Active = false;
  if (!page)
    return;
  e.CharSet = page->CharSetName;
  e.CharIndex = page->CharIndex;
  e.TileIndex = page->CharSetName.empty() ? page->CharIndex : -1;
  e.Direction = page->Direction & 3;
  e.Pattern = std::clamp(page->Pattern, 0, 2);
  e.Translucency = page->Translucent ? 3 : 0;
  e.Speed = std::clamp(page->MoveSpeed, 1, 6);
  e.Frequency = std::clamp(page->MoveFrequency, 1, 8);
  e.AnimationType = page->AnimationType;
  e.Priority = std::min<uint8_t>(page->Priority, 2);
  e.NoOverlap = page->NoOverlap != 0;
  e.Through = false;
  e.FacingLocked = e.AnimationType >= 2 && e.AnimationType <= 4;
  e.AnimStopped = false;
  e.StopCount = 0;
  e.SavedDirection = -1;
  if (page->MoveType == mtCustomRoute) {
    for (const auto &c : page->MoveRoute.Commands)
      e.Custom.Commands.push_back(*c);
    e.Custom.Repeat = page->MoveRoute.Repeat != 0;
    e.Custom.Skip = page->MoveRoute.SkipBlocked != 0;
    // An empty custom route stays inactive, so StepEventMovement skips the event.
    e.Custom.Active = !e.Custom.Commands.empty();
  }
}

// ---- starting events

bool TGame::EventsRunning() const {
  // Hero input, touch checks and auto events wait while the map script, a message or a transfer is
  // in progress.
  return mapRunner_->Running() || Message.Active || transfer_.Pending;
}

// Only one map script runs at a time, and a start request during another is dropped. Events whose
// facing is free (animation type outside 2..4) turn toward the hero and keep their old direction,
// which StepMap restores when the script ends.
void TGame::StartEvent(TGameEvent &e, bool byActionKey) {
  if (!e.Page || e.Erased || mapRunner_->Running())
    return;
  if (e.AnimationType < 2 || e.AnimationType > 4) {
    e.SavedDirection = e.Direction;
    // When the event stands on the hero's own cell, it faces opposite to where the hero faces.
    e.Direction = Opposite(Hero.Direction);
    if (e.X != Hero.X || e.Y != Hero.Y) {
      // Face the hero, wherever it stands.
      const int32_t dx = Hero.X - e.X, dy = Hero.Y - e.Y;
      e.Direction = std::abs(dx) > std::abs(dy) ? (dx > 0 ? 1 : 3) : (dy > 0 ? 2 : 0);
    }
  }
  startingEvent_ = e.ID;
  mapRunner_->Start(e.Page->Script, e.ID, byActionKey);
}

// The first candidate is an event on the hero's cell that is not at priority 1. Next comes a
// priority-1 event in the cell ahead. If that cell holds a counter chip, the cell one further on
// is tried as well. Only triggers not above etEventTouch qualify.
void TGame::CheckActionKey() {
  for (auto &e : Events)
    if (e->Page && !e->Erased && e->Priority != 1 && e->X == Hero.X && e->Y == Hero.Y &&
        e->Page->Trigger <= etEventTouch) {
      StartEvent(*e, true);
      return;
    }
  int32_t x = Hero.X + kDX[Hero.Direction], y = Hero.Y + kDY[Hero.Direction];
  if (!NormalizeCell(x, y))
    return;
  for (int pass = 0; pass < 2; ++pass) {
    for (auto &e : Events)
      if (e->Page && !e->Erased && e->Priority == 1 && e->X == x && e->Y == y &&
          e->Page->Trigger <= etEventTouch) {
        StartEvent(*e, true);
        return;
      }
    // Across a counter to the cell beyond.
    const int32_t upper = map_->Upper.GetCell(x, y);
    if (pass > 0 || !IsUpperChip(upper) || !ChipSet() ||
        !(ChipSet()->UpperPass(upper - kUpperChipBase) & kCounterBit))
      return;
    x += kDX[Hero.Direction];
    y += kDY[Hero.Direction];
    if (!NormalizeCell(x, y))
      return;
  }
}

// With bump true, the hero walked into a cell it could not enter, so only priority-1 events count;
// with bump false, it finished a step, so only other priorities count. Only hero-touch and
// event-touch pages start, and the first match wins.
void TGame::CheckTouchAt(int32_t x, int32_t y, bool bump) {
  if (EventsRunning())
    return;
  for (auto &e : Events)
    if (e->Page && !e->Erased && e->X == x && e->Y == y && (e->Priority == 1) == bump &&
        (e->Page->Trigger == etHeroTouch || e->Page->Trigger == etEventTouch)) {
      StartEvent(*e, false);
      return;
    }
}

// Starts an event-touch page that is moving into, or onto, the hero's cell.
void TGame::CheckEventTouch(TGameEvent &e, int32_t x, int32_t y) {
  if (e.Page && e.Page->Trigger == etEventTouch && x == Hero.X && y == Hero.Y && !EventsRunning())
    StartEvent(e, false);
}

// Map events with an auto trigger come before common events, and the first match wins. A common
// event needs its switch when SwitchFlag is set, and it runs with event ID 0.
void TGame::StartAutoEvents() {
  if (mapRunner_->Running() || transfer_.Pending)
    return;
  for (auto &e : Events)
    if (e->Page && !e->Erased && e->Page->Trigger == etAuto) {
      mapRunner_->Start(e->Page->Script, e->ID, false);
      return;
    }
  const TZylCommonEvent &common = DataBase().CommonEvent();
  for (int i = 0; i < common.Count(); ++i) {
    const TZylCommonEventItem *c = common.Item(i);
    if (c->Trigger == ctAuto && (!c->SwitchFlag || Switch(c->SwitchID))) {
      mapRunner_->Start(c->Script, 0, false);
      return;
    }
  }
}

void TGame::RunParallel(TGameInterpreter &run, const TZylEventScriptList &script, int32_t eventID) {
  const bool fresh = !run.Running();
  if (fresh)
    run.Start(script, eventID, false);
  run.Update();
  // A script that ended after a wait starts over at once; one without any
  // wait runs once a frame.
  if (!fresh && !run.Running() && scene_ == TGameScene::Map) {
    run.Start(script, eventID, false);
    run.Update();
  }
}

// Each parallel event gets an interpreter the first time it needs one, kept until ApplyPage or
// GameOver resets it. Work stops as soon as a script leaves the map scene.
void TGame::UpdateParallel() {
  for (size_t i = 0; i < Events.size(); ++i) {
    TGameEvent &e = *Events[i];
    if (!e.Page || e.Erased || e.Page->Trigger != etParallel)
      continue;
    if (!e.Parallel)
      e.Parallel = std::make_unique<TGameInterpreter>(*this);
    RunParallel(*e.Parallel, e.Page->Script, e.ID);
    if (scene_ != TGameScene::Map)
      return;
  }
  const TZylCommonEvent &common = DataBase().CommonEvent();
  for (int i = 0; i < common.Count(); ++i) {
    const TZylCommonEventItem *c = common.Item(i);
    auto it = std::find_if(commonParallel_.begin(), commonParallel_.end(),
                           [&](const auto &p) { return p.first == c->ID; });
    const bool active = c->Trigger == ctParallel && (!c->SwitchFlag || Switch(c->SwitchID));
    // A common event whose trigger or switch no longer holds loses its interpreter, so it starts
    // from the top when it becomes active again.
    if (!active) {
      if (it != commonParallel_.end())
        commonParallel_.erase(it);
      continue;
    }
    if (it == commonParallel_.end()) {
      commonParallel_.emplace_back(c->ID, std::make_unique<TGameInterpreter>(*this));
      it = commonParallel_.end() - 1;
    }
    RunParallel(*it->second, c->Script, 0);
    if (scene_ != TGameScene::Map)
      return;
  }
}

// ---- movement

int32_t TGame::DirectionToward(const TGameCharacter &c, const TGameCharacter &to, bool away) {
  // The longer axis wins and ties go vertical: dx = 3, dy = -3 gives up (0). On the same cell the
  // direction is random.
  const int32_t dx = to.X - c.X, dy = to.Y - c.Y;
  int32_t d;
  if (dx == 0 && dy == 0)
    d = static_cast<int32_t>(Random(4));
  else if (std::abs(dx) > std::abs(dy))
    d = dx > 0 ? 1 : 3;
  else
    d = dy > 0 ? 2 : 0;
  return away ? Opposite(d) : d;
}

// Type 5 turns clockwise every 12 frames, while type 4 and stopped animation keep the pattern. A
// character that stands still and does not step in place (types 1 and 3) rests on its page's
// pattern, or 1 for the hero. A moving character changes pattern every max(4, 64 / units) frames:
// speed 4 has 8 units, giving 8 frames, and speed 6 gives 4. Stepping in place takes 12 frames.
void TGame::UpdateAnimation(TGameCharacter &c) {
  if (c.AnimationType == 5) {
    if (++c.AnimCount >= 12) {
      c.AnimCount = 0;
      c.Direction = (c.Direction + 1) & 3;
    }
    return;
  }
  if (c.AnimationType == 4 || c.AnimStopped)
    return;
  const bool stepping = c.AnimationType == 1 || c.AnimationType == 3;
  const int32_t rest = c.IsHero() ? 1
                       : static_cast<const TGameEvent &>(c).Page
                           ? std::clamp(static_cast<const TGameEvent &>(c).Page->Pattern, 0, 2)
                           : 1;
  if (!c.Moving() && !stepping) {
    c.Pattern = rest;
    c.AnimCount = 0;
    return;
  }
  const int32_t limit = c.Moving() ? std::max(4, 64 / SpeedUnits(c.Speed)) : 12;
  if (++c.AnimCount >= limit) {
    c.AnimCount = 0;
    const int32_t *at = std::find(kPatternCycle, kPatternCycle + 4, c.Pattern);
    const int32_t index = static_cast<int32_t>(at - kPatternCycle);
    c.Pattern = kPatternCycle[(index + 1) & 3];
  }
}

// Returns false when a command could not finish and skipping is off; Index stays put, so that
// command is tried again next frame. A repeating route wraps to its start, and any other route, or
// an empty one, ends and turns inactive. The guard caps instant commands at 64 a frame, so a
// repeating route made only of turns cannot loop forever.
bool TGame::StepRoute(TGameCharacter &c, TGameRoute &route) {
  // Commands that take no time run together; a move ends the frame's work.
  for (int guard = 0; guard < 64 && route.Active; ++guard) {
    if (route.Index >= route.Commands.size()) {
      if (!route.Repeat || route.Commands.empty()) {
        route.Active = false;
        return true;
      }
      route.Index = 0;
    }
    bool done = true;
    const TZylMoveRouteItem m = route.Commands[route.Index];
    RunRouteCommand(c, m, done, route.Skip);
    if (!done)
      return false;
    ++route.Index;
    if (c.Moving() || c.Wait > 0)
      return true;
  }
  return true;
}

void TGame::RunRouteCommand(TGameCharacter &c, const TZylMoveRouteItem &m, bool &done, bool skip) {
  // When a move fails, done becomes the skip setting, so a skipping route moves on to the next
  // command.
  auto move = [&](int32_t d) {
    if (!MoveCharacter(c, d))
      done = skip;
  };
  switch (m.Code) {
  case 0:
  case 1:
  case 2:
  case 3:
    move(m.Code == 0 ? 0 : m.Code == 1 ? 1 : m.Code == 2 ? 2 : 3);
    break;
  case 4:
  case 5:
  case 6:
  case 7: {
    // A diagonal step goes through either neighbour.
    const int32_t h = (m.Code == 4 || m.Code == 5) ? 1 : 3;
    const int32_t v = (m.Code == 4 || m.Code == 7) ? 0 : 2;
    if (c.JumpCollect) {
      c.JumpDX += kDX[h];
      c.JumpDY += kDY[v];
      break;
    }
    // First tries horizontal then vertical, then vertical then horizontal, shifting c for a moment
    // to test the second half and putting it back.
    const int32_t ox = c.X, oy = c.Y;
    bool ok = false;
    if (CanMove(c, h)) {
      c.X += kDX[h];
      ok = CanMove(c, v);
      c.X = ox;
    }
    if (!ok && CanMove(c, v)) {
      c.Y += kDY[v];
      ok = CanMove(c, h);
      c.Y = oy;
    }
    // A character with Through set moves diagonally even when both paths are closed.
    if (!ok && !c.Through) {
      done = skip;
      break;
    }
    int32_t x = c.X + kDX[h], y = c.Y + kDY[v];
    if (!NormalizeCell(x, y)) {
      done = skip;
      break;
    }
    Turn(c, h);
    c.X = x;
    c.Y = y;
    c.StepDX = kDX[h];
    c.StepDY = kDY[v];
    c.Remain = TGameCharacter::kStepUnits;
    break;
  }
  case 8:
    move(static_cast<int32_t>(Random(4)));
    break;
  case 9:
    move(DirectionToward(c, Hero, false));
    break;
  case 10:
    move(DirectionToward(c, Hero, true));
    break;
  case 11:
    move(c.Direction);
    break;
  case 12:
  case 13:
  case 14:
  case 15:
    Turn(c, m.Code - 12);
    break;
  case 16:
    Turn(c, c.Direction + 1);
    break;
  case 17:
    Turn(c, c.Direction + 3);
    break;
  case 18:
    Turn(c, c.Direction + 2);
    break;
  case 19:
    Turn(c, c.Direction + (Random(2) ? 1 : 3));
    break;
  case 20:
    Turn(c, static_cast<int32_t>(Random(4)));
    break;
  case 21:
    Turn(c, DirectionToward(c, Hero, false));
    break;
  case 22:
    Turn(c, DirectionToward(c, Hero, true));
    break;
  case 23:
    // The 20 frames are counted down in StepCharacter before the next route command.
    c.Wait = 20;
    break;
  case 24:
    c.JumpCollect = true;
    c.JumpDX = c.JumpDY = 0;
    break;
  // Lands at the offset collected since code 24; only collisions at the landing cell are checked,
  // and only when the jump actually moves. A jump uses 8 units a frame, whatever the speed.
  case 25: {
    c.JumpCollect = false;
    int32_t x = c.X + c.JumpDX, y = c.Y + c.JumpDY;
    if (!NormalizeCell(x, y) || (!c.Through && (x != c.X || y != c.Y) && Blocked(c, x, y))) {
      done = skip;
      if (!skip)
        c.JumpCollect = true; // try the same jump again
      break;
    }
    c.X = x;
    c.Y = y;
    c.StepDX = c.JumpDX;
    c.StepDY = c.JumpDY;
    c.Remain = TGameCharacter::kStepUnits;
    c.Jumping = true;
    break;
  }
  case 26:
    c.FacingLocked = true;
    break;
  case 27:
    // Unlocking gives back the lock that animation types 2..4 impose.
    c.FacingLocked = c.AnimationType >= 2 && c.AnimationType <= 4;
    break;
  case 28:
    c.Speed = std::min(c.Speed + 1, 6);
    break;
  case 29:
    c.Speed = std::max(c.Speed - 1, 1);
    break;
  case 30:
    c.Frequency = std::min(c.Frequency + 1, 8);
    break;
  case 31:
    c.Frequency = std::max(c.Frequency - 1, 1);
    break;
  case mcSwitchOn:
    SetSwitch(m.SwitchId, true);
    break;
  case mcSwitchOff:
    SetSwitch(m.SwitchId, false);
    break;
  case mcChangeGraphic:
    c.CharSet = m.GraphicName;
    c.CharIndex = m.GraphicIndex;
    c.TileIndex = -1;
    break;
  case mcPlaySound:
    audio_->PlaySound(m.SoundName, m.SoundVolume, m.SoundTempo, m.SoundBalance);
    break;
  case 36:
    c.Through = true;
    break;
  case 37:
    c.Through = false;
    break;
  case 38:
    c.AnimStopped = true;
    break;
  case 39:
    c.AnimStopped = false;
    break;
  case 40:
    c.Translucency = std::min(c.Translucency + 1, 7);
    break;
  case 41:
    c.Translucency = std::max(c.Translucency - 1, 0);
    break;
  default:
    break;
  }
}

// When a step ends, Jumping is cleared and the touch checks run. A hero on a forced route goes on
// to its next command in the same frame, while events wait for the next frame. Forced routes use
// ForcedFrequency if it is set; only events pause between commands, and StopCount is reset only
// when a command starts a move.
void TGame::StepCharacter(TGameCharacter &c) {
  if (c.Moving()) {
    c.Remain = std::max(0, c.Remain - (c.Jumping ? 8 : SpeedUnits(c.Speed)));
    UpdateAnimation(c);
    if (c.Moving())
      return;
    c.Jumping = false;
    if (c.IsHero())
      CheckTouchAt(c.X, c.Y, false);
    else if (static_cast<TGameEvent &>(c).Priority != 1)
      CheckEventTouch(static_cast<TGameEvent &>(c), c.X, c.Y);
    if (!c.IsHero() || !c.Forced.Active)
      return;
  }
  UpdateAnimation(c);
  if (c.Wait > 0) {
    --c.Wait;
    return;
  }
  if (c.Forced.Active) {
    const int32_t frequency = c.ForcedFrequency > 0 ? c.ForcedFrequency : c.Frequency;
    if (!c.IsHero() && c.StopCount++ < FrequencyWait(frequency))
      return;
    if (StepRoute(c, c.Forced) && c.Moving())
      c.StopCount = 0;
    return;
  }
  if (c.IsHero())
    StepHeroInput();
  else if (!mapRunner_->Running() && !Message.Active)
    StepEventMovement(static_cast<TGameEvent &>(c));
}

// One direction is used, with up, down, left and right tried in that order. The action key is
// handled first, and if it started an event the hero does not move. A blocked move checks for a
// bump at the cell ahead.
void TGame::StepHeroInput() {
  if (EventsRunning() || Hero.Moving())
    return;
  if (Pressed(gkOk)) {
    CheckActionKey();
    if (EventsRunning())
      return;
  }
  int32_t d = -1;
  if (keys_ & gkUp)
    d = 0;
  else if (keys_ & gkDown)
    d = 2;
  else if (keys_ & gkLeft)
    d = 3;
  else if (keys_ & gkRight)
    d = 1;
  if (d < 0)
    return;
  if (!MoveCharacter(Hero, d)) {
    int32_t x = Hero.X + kDX[d], y = Hero.Y + kDY[d];
    if (NormalizeCell(x, y))
      CheckTouchAt(x, y, true);
  }
}

// StopCount counts calls up to FrequencyWait: frequency 6 gives 2 << 1 = 4, so the event acts on
// the fifth call. It is reset after every attempt, even a failed one. Random movement turns
// instead of moving one time in four. A vertical or horizontal mover facing along the other axis
// switches to down or right, and turns back when blocked.
void TGame::StepEventMovement(TGameEvent &e) {
  if (!e.Page || e.Erased)
    return;
  const uint8_t type = e.Page->MoveType;
  if (type == mtStay || (type == mtCustomRoute && !e.Custom.Active))
    return;
  if (e.StopCount++ < FrequencyWait(e.Frequency))
    return;
  switch (type) {
  case mtRandom:
    if (Random(4) == 0)
      Turn(e, static_cast<int32_t>(Random(4)));
    else
      MoveCharacter(e, static_cast<int32_t>(Random(4)));
    break;
  case mtVertical:
  case mtHorizontal: {
    const bool vertical = type == mtVertical;
    int32_t d = e.Direction;
    if (vertical != (d == 0 || d == 2))
      d = vertical ? 2 : 1;
    if (!MoveCharacter(e, d))
      MoveCharacter(e, Opposite(d));
    break;
  }
  case mtApproach:
    MoveCharacter(e, DirectionToward(e, Hero, false));
    break;
  case mtFlee:
    MoveCharacter(e, DirectionToward(e, Hero, true));
    break;
  case mtCustomRoute:
    StepRoute(e, e.Custom);
    break;
  default:
    break;
  }
  e.StopCount = 0;
}

void TGame::StepCharacters() {
  // The hero takes the first party member's graphic every frame; a translucent actor forces level
  // 3, and otherwise the hero keeps its current translucency.
  if (!Party.empty())
    if (const TGameActor *a = Actor(Party.front())) {
      Hero.CharSet = a->CharSet;
      Hero.CharIndex = a->CharIndex;
      Hero.Translucency = a->Translucent ? 3 : Hero.Translucency;
    }
  // The hero moves before the events; events that are pageless or erased do not move.
  StepCharacter(Hero);
  for (size_t i = 0; i < Events.size(); ++i)
    if (Events[i]->Page && !Events[i]->Erased)
      StepCharacter(*Events[i]);
}

void TGame::UpdateCamera() {
  if (ScrollLocked || !map_)
    return;
  // The visible position lags behind the cell during a step: with X 10, StepDX 1 and Remain half
  // of kStepUnits, px = 160 - 8 = 152.
  const int32_t px = Hero.X * 16 - Hero.StepDX * 16 * Hero.Remain / TGameCharacter::kStepUnits;
  const int32_t py = Hero.Y * 16 - Hero.StepDY * 16 * Hero.Remain / TGameCharacter::kStepUnits;
  const int32_t w = MapWidth() * 16, h = MapHeight() * 16;
  // Puts the centre of the hero's tile (+8) in the middle of a 320 × 240 view.
  viewX_ = px + 8 - 160 + ScrollShiftX;
  viewY_ = py + 8 - 120 + ScrollShiftY;
  // A non-wrapping axis is clamped to the map's edges, and a map smaller than the view is centred
  // with a negative offset: w = 256 gives (256 - 320) / 2 = -32.
  if (!map_->Lower.WrapX)
    viewX_ = w <= 320 ? (w - 320) / 2 : std::clamp(viewX_, 0, w - 320);
  if (!map_->Lower.WrapY)
    viewY_ = h <= 240 ? (h - 240) / 2 : std::clamp(viewY_, 0, h - 240);
}

// ---- message window and screen

void TGame::ShowMessage(std::vector<std::string> lines) {
  Message.Active = true;
  Message.Lines = std::move(lines);
  Message.Choices.clear();
  Message.OpenFrames = 0;
  Message.Result = -1;
  std::string text;
  for (size_t i = 0; i < Message.Lines.size(); ++i)
    text += (i ? "\n" : "") + SjisToUtf8(Message.Lines[i]);
  // Each message is also kept as UTF-8 text, with its lines joined by newlines.
  ShownMessages.push_back(text);
}

void TGame::ShowChoices(std::vector<std::string> choices, int32_t cancelType) {
  Message.Active = true;
  Message.Lines.clear();
  Message.Choices = std::move(choices);
  // An empty list gets one empty choice, so the cursor arithmetic never takes a modulo by zero.
  if (Message.Choices.empty())
    Message.Choices.emplace_back();
  Message.CancelType = cancelType;
  Message.Cursor = 0;
  Message.OpenFrames = 0;
  Message.Result = -1;
}

void TGame::StepMessage() {
  if (!Message.Active)
    return;
  // The key press that opened the window does not close it.
  if (Message.OpenFrames++ == 0)
    return;
  const TZylSystem &sys = DataBase().System();
  auto sound = [&](int i) {
    const TZylSound &s = sys.Sounds[i];
    audio_->PlaySound(s.Name, s.Volume, s.Tempo, s.Balance);
  };
  if (Message.Choices.empty()) {
    if (Pressed(gkOk)) {
      Message.Active = false;
      sound(TZylSystem::ssDecide);
    }
    return;
  }
  // Up and down wrap around the choices. On cancel, type 0 does nothing, type 5 gives 4, and any
  // other type gives type - 1, capped at the last choice: type 3 with 2 choices gives 1. The
  // result is added to ChosenIndexes.
  const int32_t n = static_cast<int32_t>(Message.Choices.size());
  if (Pressed(gkDown)) {
    Message.Cursor = (Message.Cursor + 1) % n;
    sound(TZylSystem::ssCursor);
  } else if (Pressed(gkUp)) {
    Message.Cursor = (Message.Cursor + n - 1) % n;
    sound(TZylSystem::ssCursor);
  } else if (Pressed(gkOk)) {
    Message.Result = Message.Cursor;
    sound(TZylSystem::ssDecide);
  } else if (Pressed(gkCancel) && Message.CancelType > 0) {
    Message.Result = Message.CancelType == 5 ? 4 : std::min(Message.CancelType - 1, n - 1);
    sound(TZylSystem::ssCancel);
  }
  if (Message.Result >= 0) {
    Message.Active = false;
    ChosenIndexes.push_back(Message.Result);
  }
}

// Transition 20 changes nothing, and 19 goes black at once; any other fades by 2 a frame, so a
// fade from 32 to 0 takes 16 frames.
void TGame::EraseScreen(int32_t t) {
  if (t == 20)
    return;
  Screen.Erased = true;
  if (t == 19)
    Screen.Brightness = 0, Screen.FadeStep = 0;
  else
    Screen.FadeStep = Screen.Brightness > 0 ? -2 : 0;
}

void TGame::ShowScreen(int32_t t) {
  Screen.Erased = false;
  if (t == 19)
    Screen.Brightness = 32, Screen.FadeStep = 0;
  else
    Screen.FadeStep = Screen.Brightness < 32 ? 2 : 0;
}

void TGame::StepEffects() {
  TGameScreen &s = Screen;
  if (s.FadeStep) {
    s.Brightness = std::clamp(s.Brightness + s.FadeStep, 0, 32);
    if (s.Brightness == 0 || s.Brightness == 32)
      s.FadeStep = 0;
  }
  // Each frame the tone moves by the remaining difference divided by the frames left, so a gap of
  // 30 over 3 frames moves 10 each frame.
  if (s.ToneFrames > 0) {
    for (size_t i = 0; i < 4; ++i)
      s.Tone[i] += (s.ToneTarget[i] - s.Tone[i]) / s.ToneFrames;
    --s.ToneFrames;
  } else {
    s.Tone = s.ToneTarget;
  }
  if (s.FlashFrames > 0)
    --s.FlashFrames;
  // The shake bounces between ±2 × power; after its frames run out it keeps going until it is
  // within one step of 0, then stops there.
  if (s.ShakeFrames > 0 || s.ShakeOffset != 0) {
    const int32_t limit = s.ShakePower * 2;
    s.ShakeOffset += s.ShakeDir * std::max(1, s.ShakeSpeed);
    if (s.ShakeOffset > limit)
      s.ShakeDir = -1;
    if (s.ShakeOffset < -limit)
      s.ShakeDir = 1;
    if (s.ShakeFrames > 0)
      --s.ShakeFrames;
    else if (std::abs(s.ShakeOffset) <= std::max(1, s.ShakeSpeed))
      s.ShakeOffset = 0;
  }
  if (map_ && PanoramaName.size() && map_->PanoramaUsed) {
    if (map_->PanoramaAutoH)
      PanoramaScrollX += map_->PanoramaSpeedH;
    if (map_->PanoramaAutoV)
      PanoramaScrollY += map_->PanoramaSpeedV;
  }
}

// ---- frames

void TGame::Step(uint8_t keys) {
  prevKeys_ = keys_;
  keys_ = keys;
  ++frame_;
  switch (scene_) {
  case TGameScene::Title:
    StepTitle();
    break;
  case TGameScene::Map:
    StepMap();
    break;
  case TGameScene::GameOver:
    if (Pressed(gkOk))
      ReturnToTitle();
    break;
  case TGameScene::BattleTest:
    // No battle system yet: the decision key ends the test as a win.
    if (Pressed(gkOk) || Pressed(gkCancel)) {
      // The battle test ends with exit code 0 on either key.
      scene_ = TGameScene::Quit;
      exitCode_ = 0;
    }
    break;
  case TGameScene::Quit:
    break;
  }
}

void TGame::StepTitle() {
  // The title menu has two entries: 0 starts a new game and 1 quits.
  if (Pressed(gkDown) || Pressed(gkUp))
    TitleCursor = 1 - TitleCursor;
  if (Pressed(gkOk)) {
    if (TitleCursor == 0)
      StartNewGame();
    else
      scene_ = TGameScene::Quit;
  }
}

void TGame::StepMap() {
  ++animFrame_;
  // The timer reaching 0 asks for a page refresh, since timer conditions depend on it.
  if (TimerRunning && TimerFrames > 0 && --TimerFrames == 0)
    needRefresh_ = true;
  StepTransfer();
  if (needRefresh_)
    UpdatePages();
  StepMessage();
  StepCharacters();
  if (!mapRunner_->Running() && !Message.Active)
    StartAutoEvents();
  mapRunner_->Update();
  // A script may have moved to the title or game-over scene, which changes or clears Events, so
  // the map work stops here.
  if (scene_ != TGameScene::Map)
    return;
  if (!mapRunner_->Running() && startingEvent_) {
    // The event that was talked to looks where it looked before.
    if (TGameEvent *e = FindEvent(startingEvent_); e && e->SavedDirection >= 0) {
      e->Direction = e->SavedDirection;
      e->SavedDirection = -1;
    }
    startingEvent_ = 0;
  }
  UpdateParallel();
  if (scene_ != TGameScene::Map)
    return;
  // A second refresh applies changes made by this frame's scripts before the effects and camera
  // update.
  if (needRefresh_)
    UpdatePages();
  StepEffects();
  UpdateCamera();
}
