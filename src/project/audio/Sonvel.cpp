#include "project/audio/Sonvel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace {

constexpr int kChannels = 16;
// About 23 ms at 44.1 kHz: short enough for previews.
constexpr int kDeviceFrames = 1024;

void MusicHook(void *music, Uint8 *stream, int len) {
  static_cast<TSonvelMusic *>(music)->Render(reinterpret_cast<int16_t *>(stream), size_t(len) / 4);
}

} // namespace

// A sound on a mixer channel with the samples it plays from; the chunk only
// points into Pcm, so both go together once the channel is done.
struct TSonvel::TPlayingSound {
  TSonvelPcm Pcm;
  Mix_Chunk *Chunk = nullptr;
  int Channel = -1;
  ~TPlayingSound() {
    if (Chunk)
      Mix_FreeChunk(Chunk); // halts any channel still playing it
  }
  bool Finished() const {
    return Channel < 0 || !Mix_Playing(Channel) || Mix_GetChunk(Channel) != Chunk;
  }
};

TSonvel::TSonvel() = default;

TSonvel::~TSonvel() {
  Release();
}

void TSonvel::Create() {
  if (created_)
    return;
  // SDL would otherwise take over SIGINT and SIGTERM for its event queue.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tavrel");
  created_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void TSonvel::InitWave() {
  if (!created_ || device_)
    return;
  // No format changes allowed: SDL converts, and the music hook can rely on
  // 16-bit stereo at our rate.
  if (Mix_OpenAudioDevice(kSonvelRate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0)
    return;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq != kSonvelRate || format != AUDIO_S16SYS ||
      channels != 2) {
    Mix_CloseAudio();
    return;
  }
  Mix_AllocateChannels(kChannels);
  Mix_HookMusic(MusicHook, &music_);
  device_ = true;
}

void TSonvel::Release() {
  if (device_) {
    // Unhook first: after this the audio thread no longer reads the music.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    sounds_.clear();
    Mix_CloseAudio();
    device_ = false;
  }
  music_.Stop();
  music_.ReleaseMidi();
  if (created_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    created_ = false;
  }
}

void TSonvel::InitMidi() {
  if (device_)
    music_.InitMidi();
}

void TSonvel::PlayMusic(const std::string &path) {
  if (device_)
    music_.Play(path);
}

void TSonvel::FadeInMusic(int ms) {
  music_.FadeIn(ms);
}
void TSonvel::SetMusicVolume(int percent) {
  music_.SetVolume(percent);
}
void TSonvel::SetMusicSpeed(int percent) {
  music_.SetSpeed(percent);
}
void TSonvel::SetMusicPanpot(int balance) {
  music_.SetBalance(balance);
}
void TSonvel::StopMusic() {
  music_.Stop();
}
void TSonvel::TermMidi() {
  music_.TermMidi();
}
void TSonvel::FadeOutMusic(int ms) {
  music_.FadeOut(ms);
}

void TSonvel::FreeFinishedSounds() {
  std::erase_if(sounds_, [](const std::unique_ptr<TPlayingSound> &s) { return s->Finished(); });
}

void TSonvel::PlaySoundEx(const std::string &path, int volume, int tempo, int balance) {
  if (!device_)
    return;
  FreeFinishedSounds();
  const std::optional<std::string> bytes = ReadSonvelFile(path);
  if (!bytes)
    return;
  const std::optional<TSonvelPcm> pcm = DecodeSonvelWave(*bytes);
  if (!pcm)
    return;
  // Volume, tempo and balance go into the samples, so the sound is right
  // from its first buffer on and needs no per-channel effects.
  auto sound = std::make_unique<TPlayingSound>();
  sound->Pcm = MakeSonvelSound(*pcm, volume, tempo, balance);
  sound->Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8 *>(sound->Pcm.Samples.data()),
                                   Uint32(sound->Pcm.Samples.size() * sizeof(int16_t)));
  if (!sound->Chunk)
    return;
  sound->Channel = Mix_PlayChannel(-1, sound->Chunk, 0);
  if (sound->Channel < 0)
    return; // every channel busy: this one is dropped
  sounds_.push_back(std::move(sound));
}

void TSonvel::StopSound() {
  if (!device_)
    return;
  Mix_HaltChannel(-1);
  sounds_.clear();
}

TSonvel &Sonvel() {
  static TSonvel instance;
  return instance;
}

void SonvelCreate() {
  Sonvel().Create();
}
void SonvelInitWave() {
  Sonvel().InitWave();
}
void SonvelRelease() {
  Sonvel().Release();
}
void SonvelInitMidi() {
  Sonvel().InitMidi();
}
void SonvelPlayMusic(const std::string &path) {
  Sonvel().PlayMusic(path);
}
void SonvelFadeInMusic(int ms) {
  Sonvel().FadeInMusic(ms);
}
void SonvelSetMusicVolume(int percent) {
  Sonvel().SetMusicVolume(percent);
}
void SonvelSetMusicSpeed(int percent) {
  Sonvel().SetMusicSpeed(percent);
}
void SonvelSetMusicPanpot(int balance) {
  Sonvel().SetMusicPanpot(balance);
}
void SonvelStopMusic() {
  Sonvel().StopMusic();
}
void SonvelTermMidi() {
  Sonvel().TermMidi();
}
void SonvelFadeOutMusic(int ms) {
  Sonvel().FadeOutMusic(ms);
}
void SonvelPlaySoundEx(const std::string &path, int volume, int tempo, int balance) {
  Sonvel().PlaySoundEx(path, volume, tempo, balance);
}
void SonvelStopSound() {
  Sonvel().StopSound();
}
