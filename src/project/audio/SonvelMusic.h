#pragma once
// The music player behind the audio layer, free of any sound device: it
// holds the one piece of music (MIDI through FluidSynth, or a decoded wave),
// applies volume, tempo, balance and fades, and renders 16-bit stereo at
// kSonvelRate on demand. The device calls Render from its audio thread; all
// other calls come from one control thread. Music loops until stopped.
#include "project/audio/SonvelWave.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class TSonvelSynth;

// A source of endless stereo float frames at kSonvelRate.
class TSonvelSource {
public:
  virtual ~TSonvelSource() = default;
  // Overwrites `frames` interleaved stereo frames.
  virtual void Render(float *out, size_t frames) = 0;
  // 50 to 150 percent of the normal speed.
  virtual void SetSpeed(int percent) = 0;
  virtual bool IsMidi() const = 0;
};

class TSonvelMusic {
public:
  TSonvelMusic();
  ~TSonvelMusic();
  TSonvelMusic(const TSonvelMusic &) = delete;
  TSonvelMusic &operator=(const TSonvelMusic &) = delete;

  // The General MIDI sound font for MIDI music; the system's small GM font
  // unless set. Takes effect when the synthesizer is next made.
  void SetSoundFont(const std::string &path) { soundFont_ = path; }
  static std::string DefaultSoundFont();

  // Makes the synthesizer and loads the sound font now, so the first MIDI
  // starts without delay. False when no sound font can be loaded.
  bool InitMidi();
  // Stops MIDI music; the synthesizer stays for the next one.
  void TermMidi();
  // Frees the synthesizer as well.
  void ReleaseMidi();

  // Replaces the music by the file at `path`, played at full volume, normal
  // speed, centred. A file that cannot be played stops the old music and
  // plays nothing; the result says whether something now plays.
  bool Play(const std::string &path);
  bool PlayMidi(const std::string &bytes);
  bool PlayPcm(TSonvelPcm pcm);

  // Raises the music from silence to its level over `ms` milliseconds.
  void FadeIn(int ms);
  // Lowers it to silence over `ms` milliseconds, then stops it.
  void FadeOut(int ms);
  void SetVolume(int percent);
  // The volume last set, in percent.
  int Volume() const;
  void SetSpeed(int percent);
  void SetBalance(int balance);
  void Stop();
  bool IsPlaying() const;

  // Audio thread: the next `frames` interleaved stereo frames.
  void Render(int16_t *out, size_t frames);

private:
  // A gain moving linearly towards a target, one step per frame.
  struct TRamp {
    float Value = 1.0f, Target = 1.0f, Step = 0.0f;
    void Jump(float v) { Value = Target = v, Step = 0.0f; }
    void MoveTo(float target, int64_t frames);
    float Next();
  };

  void Install(std::unique_ptr<TSonvelSource> source);
  TSonvelSynth *Synth();

  std::string soundFont_;
  std::unique_ptr<TSonvelSynth> synth_; // control thread only

  mutable std::mutex lock_; // guards everything below
  std::unique_ptr<TSonvelSource> source_;
  bool silenced_ = false; // a fade-out ended: render silence until replaced
  bool fadingOut_ = false;
  TRamp fade_, volume_, left_, right_;
};
