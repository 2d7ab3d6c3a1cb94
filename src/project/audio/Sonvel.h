#pragma once
// The audio layer: music and sound previews on SDL2 and SDL2_mixer, MIDI
// through FluidSynth. Playback runs on the audio thread after a call
// returns. Every call is harmless without a sound device, before Create and
// InitWave, after Release, and with a file that is missing or cannot be
// played: then nothing is heard. Call from one thread (the UI thread).
#include "project/audio/SonvelMusic.h"

#include <memory>
#include <string>
#include <vector>

class TSonvel {
public:
  TSonvel();
  ~TSonvel();
  TSonvel(const TSonvel &) = delete;
  TSonvel &operator=(const TSonvel &) = delete;

  // Starts the audio subsystem.
  void Create();
  // Opens the sound device; without one everything stays silent.
  void InitWave();
  // Stops everything and closes the device so another program can have it.
  void Release();

  // Loads the MIDI synthesizer ahead of a music preview.
  void InitMidi();
  // Replaces the music by the MIDI or wave file at `path`.
  void PlayMusic(const std::string &path);
  void FadeInMusic(int ms);
  void SetMusicVolume(int percent);
  void SetMusicSpeed(int percent);
  // 0 left, 50 centre, 100 right.
  void SetMusicPanpot(int balance);
  void StopMusic();
  void TermMidi();
  void FadeOutMusic(int ms);
  // Plays a wave file once, over the music and other sounds.
  void PlaySoundEx(const std::string &path, int volume, int tempo, int balance);
  void StopSound();

  bool IsCreated() const { return created_; }
  bool HasDevice() const { return device_; }
  bool IsMusicPlaying() const { return device_ && music_.IsPlaying(); }
  TSonvelMusic &Music() { return music_; }

private:
  struct TPlayingSound;
  void FreeFinishedSounds();

  bool created_ = false;
  bool device_ = false;
  TSonvelMusic music_;
  std::vector<std::unique_ptr<TPlayingSound>> sounds_;
};

// The editor's one instance.
TSonvel &Sonvel();

void SonvelCreate();
void SonvelInitWave();
void SonvelRelease();
void SonvelInitMidi();
void SonvelPlayMusic(const std::string &path);
void SonvelFadeInMusic(int ms);
void SonvelSetMusicVolume(int percent);
void SonvelSetMusicSpeed(int percent);
void SonvelSetMusicPanpot(int balance);
void SonvelStopMusic();
void SonvelTermMidi();
void SonvelFadeOutMusic(int ms);
void SonvelPlaySoundEx(const std::string &path, int volume, int tempo, int balance);
void SonvelStopSound();
