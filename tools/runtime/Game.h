#pragma once
// The game without its window: the scenes (title, map, game over, battle
// test), the party and the game variables, the map with its characters and
// their movement, the event interpreters, the message window's state and
// the screen effects. One call of Step is one 60th of a second; drawing is
// GameDraw's, sound goes through TGameAudio.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameInterpreter.h"
#include "GameProject.h"
#include "data/ZD_MoveRoute.h"

enum TGameKey : uint8_t {
  gkUp = 1,
  gkDown = 2,
  gkLeft = 4,
  gkRight = 8,
  gkOk = 16,
  gkCancel = 32,
};

// Sound output; the default plays nothing (replays and tests).
class TGameAudio {
public:
  virtual ~TGameAudio() = default;
  // Names are material names (Shift-JIS); "(OFF)" or empty stops or plays nothing.
  virtual void PlayMusic(const std::string &, int /*fadeIn*/, int /*volume*/, int /*tempo*/,
                         int /*balance*/) {}
  virtual void FadeOutMusic(int /*ms*/) {}
  virtual void PlaySound(const std::string &, int /*volume*/, int /*tempo*/, int /*balance*/) {}
};

struct TGameActor {
  int32_t ID = 0;
  std::string Name, Title, CharSet, FaceSet; // Shift-JIS
  int32_t CharIndex = 0, FaceIndex = 0;
  bool Translucent = false;
  int32_t Level = 1, Exp = 0, HP = 0, MP = 0;
  std::array<int32_t, 5> Equip{};
  std::array<int32_t, 6> ParamBonus{}; // max HP, max MP, attack, defense, spirit, agility
  std::vector<int32_t> Skills;
  std::vector<int32_t> Conditions;
};

// A move route being run by a character.
struct TGameRoute {
  std::vector<TZylMoveRouteItem> Commands;
  size_t Index = 0;
  bool Repeat = false;
  bool Skip = false;
  bool Active = false;
};

// The hero or a map event on the map.
class TGameCharacter {
public:
  virtual ~TGameCharacter() = default;
  int32_t X = 0, Y = 0;
  // The step under way: StepDX/StepDY cells from where it started, Remain
  // of kStepUnits still to go.
  static constexpr int32_t kStepUnits = 128;
  int32_t Remain = 0;
  int32_t StepDX = 0, StepDY = 0;
  bool Jumping = false;
  int32_t Direction = 2;
  int32_t Pattern = 1;
  std::string CharSet; // Shift-JIS; empty with TileIndex for a tile
  int32_t CharIndex = 0;
  int32_t TileIndex = -1;
  int32_t Translucency = 0; // 0 opaque .. 7
  int32_t Speed = 4;
  int32_t Frequency = 3;
  uint8_t AnimationType = 0;
  uint8_t Priority = 1; // 0 below, 1 same as the hero, 2 above
  bool NoOverlap = false;
  bool Through = false;
  bool FacingLocked = false;
  bool AnimStopped = false;
  bool Hidden = false;
  int32_t AnimCount = 0;
  int32_t StopCount = 0;
  int32_t Wait = 0;
  // A route set by a command, run instead of the usual movement.
  TGameRoute Forced;
  int32_t ForcedFrequency = 0;
  // Collecting the moves of a jump.
  bool JumpCollect = false;
  int32_t JumpDX = 0, JumpDY = 0;
  bool Moving() const { return Remain > 0; }
  virtual bool IsHero() const { return false; }
};

class TGameEvent : public TGameCharacter {
public:
  int32_t ID = 0;
  const TZylEventItem *Data = nullptr;
  const TZylEventPageItem *Page = nullptr; // the active page, or none
  bool Erased = false;
  TGameRoute Custom;
  int32_t SavedDirection = -1; // facing before an event turned it to the hero
  std::unique_ptr<TGameInterpreter> Parallel;
};

class THeroCharacter : public TGameCharacter {
public:
  bool IsHero() const override { return true; }
};

// The message window: text, then possibly choices, number input.
struct TGameMessage {
  bool Active = false;
  std::vector<std::string> Lines; // Shift-JIS
  std::vector<std::string> Choices;
  int32_t CancelType = 0; // 0 ignore, 1..4 a choice, 5 own branch
  int32_t Cursor = 0;
  int32_t Result = -1;    // choice index, 4 for the cancel branch
  int32_t OpenFrames = 0; // frames since shown
  // Options and face.
  bool Transparent = false;
  int32_t Position = 2; // 0 top, 1 middle, 2 bottom
  bool AutoMove = true;
  std::string FaceSet;
  int32_t FaceIndex = 0;
  bool FaceRight = false;
  bool FaceMirror = false;
};

// Screen effects at a moment.
struct TGameScreen {
  std::array<int32_t, 4> Tone{100, 100, 100, 100};
  std::array<int32_t, 4> ToneTarget{100, 100, 100, 100};
  int32_t ToneFrames = 0;
  std::array<int32_t, 3> FlashColor{};
  int32_t FlashStrength = 0; // 0..31, scaled by time left
  int32_t FlashFrames = 0, FlashTotal = 0;
  int32_t ShakePower = 0, ShakeSpeed = 0, ShakeFrames = 0, ShakeOffset = 0, ShakeDir = 1;
  // 0 black .. 32 fully shown.
  int32_t Brightness = 32;
  bool Erased = false;  // erased by a command (or before the first show)
  int32_t FadeStep = 0; // per frame, + showing, - erasing
  int32_t Weather = 0, WeatherStrength = 0;
};

enum class TGameScene { Title, Map, GameOver, BattleTest, Quit };

class TGame {
public:
  TGame(TGameProject &project, const TRuntimeOptions &options, TGameLog &log);
  ~TGame();
  void SetAudio(TGameAudio *audio) { audio_ = audio ? audio : &silent_; }
  TGameAudio &Audio() { return *audio_; }

  // Starts the first scene.
  void Begin();
  // One frame with these keys held.
  void Step(uint8_t keys);
  bool Finished() const { return scene_ == TGameScene::Quit; }
  int ExitCode() const { return exitCode_; }
  TGameScene Scene() const { return scene_; }
  int64_t Frame() const { return frame_; }

  TGameProject &Project() { return project_; }
  TZylDataBase &DataBase() const { return project_.DataBase(); }
  TGameLog &Log() { return log_; }
  const TRuntimeOptions &Options() const { return options_; }

  // ---- game variables
  bool Switch(int32_t id) const;
  void SetSwitch(int32_t id, bool on);
  int32_t Variable(int32_t id) const;
  void SetVariable(int32_t id, int64_t value);
  int32_t ItemCount(int32_t id) const;
  void AddItems(int32_t id, int32_t n);
  bool ItemEquipped(int32_t id) const;
  int32_t Gold = 0;
  // Actors by ID (made on first use from the database), the party in order.
  TGameActor *Actor(int32_t id);
  std::vector<int32_t> Party;
  bool InParty(int32_t actor) const;
  int32_t TimerFrames = 0;
  bool TimerRunning = false, TimerVisible = false;
  uint32_t Random(uint32_t n); // 0..n-1, from a fixed seed
  static constexpr int32_t kMaxSwitch = 5000;
  int32_t SaveCount = 0, BattleCount = 0, Victories = 0, Defeats = 0, Escapes = 0;
  std::array<int32_t, 3> MemorizedMusic{};
  std::string PlayingMusic, MemorizedMusicName;
  int32_t MusicFade = 0, MusicVolume = 100, MusicTempo = 100, MusicBalance = 50;

  // ---- the map
  int32_t MapID() const { return mapID_; }
  const TZylMap *Map() const { return map_.get(); }
  const TZylChipSetItem *ChipSet() const;
  THeroCharacter Hero;
  std::vector<std::unique_ptr<TGameEvent>> Events;
  TGameEvent *FindEvent(int32_t id) const;
  // 10001 the hero, 10005 the event of the running script, else an event.
  TGameCharacter *Character(int32_t value, int32_t thisEvent);
  int32_t MapWidth() const;
  int32_t MapHeight() const;
  // Wraps a cell on looping axes; false when it lies outside the map.
  bool NormalizeCell(int32_t &x, int32_t &y) const;
  // Whether c may step from its cell in direction d (0 up .. 3 left).
  bool CanMove(const TGameCharacter &c, int32_t d) const;
  bool CellPassable(int32_t x, int32_t y, int32_t d, bool entering) const;
  int32_t TerrainAt(int32_t x, int32_t y) const;
  // Starts a step; false when blocked (then the character only turns).
  bool MoveCharacter(TGameCharacter &c, int32_t d);
  void Turn(TGameCharacter &c, int32_t d);
  // Requests a transfer; it happens between frames.
  void RequestTransfer(int32_t map, int32_t x, int32_t y, int32_t direction);
  bool TransferPending() const { return transfer_.Pending; }
  bool AnyForcedRoute() const;
  void CancelForcedRoutes();
  bool HeroVisible = true;
  std::string PanoramaName; // Shift-JIS
  bool PanoramaChanged = false;
  int32_t PanoramaScrollX = 0, PanoramaScrollY = 0;
  bool ScrollLocked = false;
  int32_t ScrollShiftX = 0, ScrollShiftY = 0; // pixels the view is moved
  int32_t ViewX() const { return viewX_; }
  int32_t ViewY() const { return viewY_; }
  int32_t AnimationFrame() const { return animFrame_; }
  int32_t TileSetID = 0;
  std::vector<std::pair<int32_t, int32_t>> ReplacedLower, ReplacedUpper;
  bool ChipsChanged = false;

  // ---- scenes on top of the map
  TGameMessage Message;
  TGameScreen Screen;
  void ShowMessage(std::vector<std::string> lines);
  void ShowChoices(std::vector<std::string> choices, int32_t cancelType);
  // Erase or show the screen with transition type t (see the transition tables).
  void EraseScreen(int32_t t);
  void ShowScreen(int32_t t);
  bool Fading() const { return Screen.FadeStep != 0; }
  bool Pressed(uint8_t key) const { return (keys_ & key) && !(prevKeys_ & key); }
  uint8_t Keys() const { return keys_; }
  int32_t TitleCursor = 0;
  void GameOver();
  void ReturnToTitle();
  bool EventsRunning() const;
  // Called by interpreters when data that pages depend on changed.
  void RefreshPages() { needRefresh_ = true; }
  void EraseEvent(int32_t id);
  // Runs common event id inside interpreter in (call event).
  const TZylCommonEventItem *CommonEvent(int32_t id) const;

  // ---- what a replay reports
  std::vector<std::string> ShownMessages; // UTF-8
  std::vector<int32_t> ChosenIndexes;

private:
  void StartNewGame();
  void SetupMap(int32_t id, int32_t x, int32_t y, int32_t direction);
  void StepTitle();
  void StepMap();
  void StepMessage();
  void StepCharacters();
  void StepCharacter(TGameCharacter &c);
  void StepHeroInput();
  void StepEventMovement(TGameEvent &e);
  bool StepRoute(TGameCharacter &c, TGameRoute &route);
  void RunRouteCommand(TGameCharacter &c, const TZylMoveRouteItem &m, bool &done, bool skip);
  void UpdateAnimation(TGameCharacter &c);
  void StepEffects();
  void StepTransfer();
  void UpdatePages();
  void ApplyPage(TGameEvent &e, const TZylEventPageItem *page);
  bool PageConditionsMet(const TZylEventPageItem &page) const;
  void StartEvent(TGameEvent &e, bool byActionKey);
  void CheckActionKey();
  void CheckTouchAt(int32_t x, int32_t y, bool bump);
  void CheckEventTouch(TGameEvent &e, int32_t x, int32_t y);
  void StartAutoEvents();
  void UpdateParallel();
  void RunParallel(TGameInterpreter &run, const TZylEventScriptList &script, int32_t eventID);
  void UpdateCamera();
  bool Blocked(const TGameCharacter &c, int32_t x, int32_t y) const;
  int32_t DirectionToward(const TGameCharacter &c, const TGameCharacter &to, bool away);
  uint8_t CellFlags(int32_t x, int32_t y) const;

  TGameProject &project_;
  TRuntimeOptions options_;
  TGameLog &log_;
  TGameAudio silent_;
  TGameAudio *audio_ = &silent_;
  TGameScene scene_ = TGameScene::Title;
  int exitCode_ = 0;
  int64_t frame_ = 0;
  uint8_t keys_ = 0, prevKeys_ = 0;
  uint32_t random_ = 0x2545F491u;
  std::vector<uint8_t> switches_;
  std::vector<int32_t> variables_;
  std::map<int32_t, int32_t> items_;
  std::map<int32_t, TGameActor> actors_;

  std::unique_ptr<TZylMap> map_;
  int32_t mapID_ = 0;
  int32_t viewX_ = 0, viewY_ = 0;
  int32_t animFrame_ = 0;
  bool needRefresh_ = true;
  struct TTransfer {
    bool Pending = false;
    bool Erasing = false;
    bool WasErased = false;
    int32_t Map = 0, X = 0, Y = 0, Direction = -1;
  } transfer_;
  std::unique_ptr<TGameInterpreter> mapRunner_;
  std::vector<std::pair<int32_t, std::unique_ptr<TGameInterpreter>>> commonParallel_;
  int32_t startingEvent_ = 0; // event the map interpreter runs, to turn it back
};
