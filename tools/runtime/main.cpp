// The game runtime: started in a project folder with the test play or
// battle test command line, it plays the project in a window.
//   --replay FILE      runs offscreen as fast as it can with the keys of FILE
//   --frames N         stops after N frames
//   --state FILE       writes the game state as JSON at exit
//   --screenshot FILE  writes the screen as PNG at the end (offscreen)
#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Game.h"
#include "GameDraw.h"
#include "Replay.h"
#include "core/SjisText.h"
#include "graphics/OrvanePng.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"
#include "project/audio/Sonvel.h"

namespace {

// Music and sounds through the audio layer.
class TSonvelAudio : public TGameAudio {
public:
  // Brings up the audio layer for the object's lifetime; the destructor releases it, so the game
  // must stop using this object before it is destroyed.
  TSonvelAudio() {
    SonvelCreate();
    SonvelInitWave();
  }
  ~TSonvelAudio() override { SonvelRelease(); }
  // An empty, off or unfound name stops the current music instead of leaving it playing.
  void PlayMusic(const std::string &name, int fadeIn, int volume, int tempo, int balance) override {
    const std::string path = Resolve(name, "Music", MusicExtensions());
    if (path.empty()) {
      SonvelStopMusic();
      return;
    }
    SonvelInitMidi();
    SonvelPlayMusic(path);
    SonvelFadeInMusic(fadeIn);
    SonvelSetMusicVolume(volume);
    SonvelSetMusicSpeed(tempo);
    SonvelSetMusicPanpot(balance);
  }
  void FadeOutMusic(int ms) override { SonvelFadeOutMusic(ms); }
  void PlaySound(const std::string &name, int volume, int tempo, int balance) override {
    const std::string path = Resolve(name, "Sound", SoundExtensions());
    // A sound whose file cannot be found is skipped without a message.
    if (!path.empty())
      SonvelPlaySoundEx(path, volume, tempo, balance);
  }

private:
  // Returns an empty string for an empty name, kOffName, a name that does not resolve, or a path
  // whose file does not exist; callers treat an empty result as nothing to play.
  static std::string Resolve(const std::string &name, const char *folder,
                             const TExtensionList &ext) {
    if (name.empty() || name == kOffName)
      return {};
    const std::string path = ResolveMaterialPath(name, folder, ext);
    return !path.empty() && FileExists(path) ? path : std::string();
  }
};

// Expands the board's 16-bit pixels into 24-bit rows: the low five bits go to byte 0, the middle
// six bits to byte 1, and the top five bits to byte 2. Shifting leaves the low bits zero, so
// 0xFFFF becomes 248, 252, 248.
bool WriteScreenshot(const TOrvaneBoard &board, const std::string &file) {
  TBitmap bitmap;
  bitmap.Assign(TPixelFormat::pf24bit, board.Width(), board.Height());
  for (int32_t y = 0; y < board.Height(); ++y) {
    const uint16_t *src = board.ScanLine(y);
    uint8_t *dst = bitmap.ScanLine(y);
    for (int32_t x = 0; x < board.Width(); ++x) {
      const uint16_t c = src[x];
      dst[x * 3 + 0] = static_cast<uint8_t>((c & 31) << 3);
      dst[x * 3 + 1] = static_cast<uint8_t>(((c >> 5) & 63) << 2);
      dst[x * 3 + 2] = static_cast<uint8_t>((c >> 11) << 3);
    }
  }
  // A failed PNG write is reported and returned as false, not rethrown.
  try {
    WritePng(bitmap, file);
    return true;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "TAV_RT: %s: %s\n", file.c_str(), e.what());
    return false;
  }
}

// False when the file could not be opened or the write failed, since either leaves the stream in a
// failed state.
bool WriteState(TGame &game, const std::string &file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << GameStateJson(game);
  return static_cast<bool>(out);
}

// Reads SDL's snapshot of held keys, which SDL_PollEvent keeps current; several physical keys map
// onto each game key.
uint8_t KeyboardKeys() {
  const Uint8 *k = SDL_GetKeyboardState(nullptr);
  uint8_t keys = 0;
  if (k[SDL_SCANCODE_UP] || k[SDL_SCANCODE_KP_8])
    keys |= gkUp;
  if (k[SDL_SCANCODE_DOWN] || k[SDL_SCANCODE_KP_2])
    keys |= gkDown;
  if (k[SDL_SCANCODE_LEFT] || k[SDL_SCANCODE_KP_4])
    keys |= gkLeft;
  if (k[SDL_SCANCODE_RIGHT] || k[SDL_SCANCODE_KP_6])
    keys |= gkRight;
  if (k[SDL_SCANCODE_RETURN] || k[SDL_SCANCODE_SPACE] || k[SDL_SCANCODE_Z] ||
      k[SDL_SCANCODE_KP_ENTER])
    keys |= gkOk;
  if (k[SDL_SCANCODE_ESCAPE] || k[SDL_SCANCODE_X])
    keys |= gkCancel;
  return keys;
}

// Without a controller this adds no keys, so the keyboard alone drives the game.
uint8_t ControllerKeys(SDL_GameController *pad) {
  if (!pad)
    return 0;
  uint8_t keys = 0;
  auto button = [&](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(pad, b) != 0;
  };
  const int ax = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int ay = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  // SDL stick axes run from -32768 to 32767, so a direction needs about half deflection.
  constexpr int kDead = 16000;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -kDead)
    keys |= gkUp;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > kDead)
    keys |= gkDown;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -kDead)
    keys |= gkLeft;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > kDead)
    keys |= gkRight;
  if (button(SDL_CONTROLLER_BUTTON_A))
    keys |= gkOk;
  if (button(SDL_CONTROLLER_BUTTON_B))
    keys |= gkCancel;
  return keys;
}

// The game in a window at 60 steps a second, until it ends or is closed.
int RunWindow(TGame &game, const TRuntimeOptions &options, const std::string &title,
              int64_t frameLimit) {
  // Returns 1 on setup failure before the game begins.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "TAV_RT: no window: %s\n", SDL_GetError());
    return 1;
  }
  // Nearest-pixel scaling keeps the enlarged screen sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | (options.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window *window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, flags);
  if (!window) {
    std::fprintf(stderr, "TAV_RT: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // The logical size scales the fixed-size game screen to fit the resizable window, whatever its
  // size.
  SDL_RenderSetLogicalSize(renderer, TGameDraw::kWidth, TGameDraw::kHeight);
  SDL_Texture *texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                        TGameDraw::kWidth, TGameDraw::kHeight);
  if (options.FullScreen)
    SDL_ShowCursor(SDL_DISABLE);
  SDL_GameController *pad = nullptr;
  // Opens only the first game controller; a controller plugged in later is picked up only if none
  // is open yet.
  for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
    if (SDL_IsGameController(i))
      pad = SDL_GameControllerOpen(i);

  // Audio is attached before Begin and detached before it is destroyed below, so the game never
  // holds a pointer to a destroyed object.
  auto audio = std::make_unique<TSonvelAudio>();
  game.SetAudio(audio.get());
  game.Begin();
  TGameDraw draw(game);
  TOrvaneBoard board;
  const Uint64 rate = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double pending = 0;
  bool quit = false;
  while (!quit && !game.Finished() && (frameLimit < 0 || game.Frame() < frameLimit)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT)
        quit = true;
      else if (e.type == SDL_CONTROLLERDEVICEADDED && !pad)
        pad = SDL_GameControllerOpen(e.cdevice.which);
      else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 &&
               (e.key.keysym.mod & KMOD_ALT))
        quit = true;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // Counts elapsed time in frames at 60 per second; for example, 25 ms adds 1.5, giving one step
    // now with 0.5 carried forward.
    pending += static_cast<double>(now - last) / static_cast<double>(rate) * 60.0;
    last = now;
    // A stall (a dragged window) is not made up for in a rush.
    if (pending > 5)
      pending = 5;
    // Keys are sampled once per pass, so every step in a catch-up batch sees the same keys.
    const uint8_t keys = KeyboardKeys() | ControllerKeys(pad);
    bool stepped = false;
    while (pending >= 1 && !game.Finished()) {
      game.Step(keys);
      pending -= 1;
      stepped = true;
    }
    // Draws only after at least one step, so passes that ran no step do not redraw an unchanged
    // frame.
    if (stepped) {
      draw.Draw(board);
      SDL_UpdateTexture(texture, nullptr, board.Bits(), board.Stride());
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    // Gives the CPU back between passes instead of spinning.
    SDL_Delay(1);
  }
  game.SetAudio(nullptr);
  audio.reset();
  if (pad)
    SDL_GameControllerClose(pad);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  // The game's exit code is returned even when the window was closed.
  return game.ExitCode();
}

// Reads the whole file in binary mode; returns false only when the file cannot be opened.
bool ReadFile(const std::string &path, std::string &text) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

} // namespace

// Consumes the four dashed options with their values and passes everything else to
// ParseRuntimeArgs; a dashed option given last, with no value, lands in args and makes the command
// line invalid.
int main(int argc, char **argv) {
  std::vector<std::string> args;
  std::string screenshot, replayFile, stateFile;
  int64_t frames = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--screenshot" && more)
      screenshot = argv[++i];
    else if (a == "--replay" && more)
      replayFile = argv[++i];
    else if (a == "--state" && more)
      stateFile = argv[++i];
    else if (a == "--frames" && more) {
      const std::string n = argv[++i];
      // Nine digits at most keeps std::stoll in range; an empty, signed or non-numeric value is a
      // usage error, while 0 is accepted.
      frames = n.size() <= 9 && n.find_first_not_of("0123456789") == std::string::npos && !n.empty()
                   ? std::stoll(n)
                   : -1;
      if (frames < 0) {
        std::fprintf(stderr, "TAV_RT: --frames takes a number\n");
        return 2;
      }
    } else {
      args.push_back(a);
    }
  }
  // Exit codes: 2 for a bad command line or replay file, 1 for a project, window or output
  // failure.
  const TRuntimeOptions options = ParseRuntimeArgs(args);
  if (!options.Valid) {
    std::fprintf(stderr, "usage: TAV_RT.exe TestPlay ShowTitle|HideTitle FullScreen|Window\n"
                         "       TAV_RT.exe BattleTest HideTitle FullScreen|Window TROOP\n"
                         "  [--replay FILE] [--frames N] [--state FILE] [--screenshot FILE]\n");
    return 2;
  }
  TReplay replay;
  if (!replayFile.empty()) {
    std::string text;
    if (!ReadFile(replayFile, text)) {
      std::fprintf(stderr, "TAV_RT: cannot read %s\n", replayFile.c_str());
      return 2;
    }
    if (const std::string error = replay.Parse(text); !error.empty()) {
      std::fprintf(stderr, "TAV_RT: %s\n", error.c_str());
      return 2;
    }
  }
  // The project is the current working directory, passed with a trailing delimiter as Load
  // expects.
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd))
    return 1;
  TGameLog log;
  TGameProject project;
  if (!project.Load(IncludeTrailingDelimiter(cwd), options, log)) {
    for (const std::string &p : project.Problems)
      std::fprintf(stderr, "TAV_RT: %s\n", p.c_str());
    return 1;
  }
  TGame game(project, options, log);
  // A replay or a screenshot runs without a window; --frames alone still opens the window, with
  // that limit.
  const bool offscreen = !replayFile.empty() || !screenshot.empty();
  int code = 0;
  if (offscreen) {
    // As fast as it can: a replay to its last line (or --frames), a
    // screenshot alone after one frame.
    const int64_t limit = frames >= 0 ? frames : replayFile.empty() ? 1 : replay.LastFrame() + 1;
    game.Begin();
    // SetAudio is never called on this path, so the game runs without an audio object.
    while (game.Frame() < limit && !game.Finished())
      game.Step(replay.KeysAt(game.Frame()));
    code = game.ExitCode();
    if (!screenshot.empty()) {
      // Drawn after stepping, so the picture shows the final state.
      TGameDraw draw(game);
      TOrvaneBoard board;
      draw.Draw(board);
      if (!WriteScreenshot(board, screenshot))
        code = 1;
    }
  } else {
    code = RunWindow(game, options, SjisToUtf8(project.Title), frames);
  }
  // The state is written on both paths, and a write failure turns a successful exit code into 1.
  if (!stateFile.empty() && !WriteState(game, stateFile)) {
    std::fprintf(stderr, "TAV_RT: cannot write %s\n", stateFile.c_str());
    code = 1;
  }
  return code;
}
