#include "project/audio/SonvelMusic.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Level changes glide over this many frames so they do not click.
constexpr int64_t kGlideFrames = kSonvelRate / 100;

// FluidSynth's own level; above this a dense GM piece clips.
constexpr double kSynthGain = 0.8;

void QuietFluidSynth() {
  // The library logs to stderr by default; a bad file must stay silent.
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

} // namespace

// FluidSynth with the sound font loaded, rendered by hand: no audio driver of
// its own, and its MIDI player timed by the samples we pull.
class TSonvelSynth {
public:
  static std::unique_ptr<TSonvelSynth> Create(const std::string &soundFont) {
    QuietFluidSynth();
    std::unique_ptr<TSonvelSynth> s(new TSonvelSynth);
    s->settings_ = new_fluid_settings();
    if (!s->settings_)
      return nullptr;
    fluid_settings_setnum(s->settings_, "synth.sample-rate", kSonvelRate);
    fluid_settings_setnum(s->settings_, "synth.gain", kSynthGain);
    fluid_settings_setstr(s->settings_, "player.timing-source", "sample");
    s->synth_ = new_fluid_synth(s->settings_);
    if (!s->synth_ || soundFont.empty() || !std::filesystem::is_regular_file(soundFont) ||
        fluid_synth_sfload(s->synth_, soundFont.c_str(), 1) == FLUID_FAILED)
      return nullptr;
    return s;
  }
  ~TSonvelSynth() {
    if (synth_)
      delete_fluid_synth(synth_);
    if (settings_)
      delete_fluid_settings(settings_);
  }
  fluid_synth_t *Synth() const { return synth_; }

private:
  TSonvelSynth() = default;
  fluid_settings_t *settings_ = nullptr;
  fluid_synth_t *synth_ = nullptr;
};

namespace {

// A MIDI file on the shared synthesizer. FluidSynth's own endless loop
// spins forever on a file it cannot load, so each pass is a player of its
// own, started again here only after a pass that played.
class TMidiSource : public TSonvelSource {
public:
  explicit TMidiSource(fluid_synth_t *synth) : synth_(synth) {}
  ~TMidiSource() override {
    DropPlayer();
    fluid_synth_system_reset(synth_);
  }
  bool Start(const std::string &smf) {
    smf_ = smf;
    DrainTail();
    return Begin();
  }
  void Render(float *out, size_t frames) override {
    if (fluid_synth_write_float(synth_, int(frames), out, 0, 2, out, 1, 2) != FLUID_OK)
      std::fill(out, out + frames * 2, 0.0f);
    if (ended_)
      return;
    // The player lingers seconds past the last event before it reports the
    // end; a piece loops as soon as its last tick has played.
    const int total = player_ ? fluid_player_get_total_ticks(player_) : 0;
    if (total > 0 && fluid_player_get_current_tick(player_) >= total)
      ended_ = !Begin();
    else if (!player_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE)
      ended_ = true;
  }
  void SetSpeed(int percent) override {
    speed_ = percent / 100.0;
    if (player_)
      fluid_player_set_tempo(player_, FLUID_PLAYER_TEMPO_INTERNAL, speed_);
  }
  bool IsMidi() const override { return true; }

private:
  bool Begin() {
    DropPlayer();
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add_mem(player_, smf_.data(), smf_.size()) != FLUID_OK)
      return false;
    fluid_player_set_loop(player_, 1);
    fluid_player_set_tempo(player_, FLUID_PLAYER_TEMPO_INTERNAL, speed_);
    return fluid_player_play(player_) == FLUID_OK;
  }
  void DropPlayer() {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
    }
  }
  // A reset cuts the notes but leaves the reverb ringing, and the synthesizer
  // hands out the rest of its last block first: render the old piece's tail
  // away so the new one starts from silence.
  void DrainTail() {
    float buf[2 * 256];
    for (int pass = 0; pass < 3 * kSonvelRate / 256; ++pass) {
      fluid_synth_write_float(synth_, 256, buf, 0, 2, buf, 1, 2);
      if (std::all_of(buf, buf + 512, [](float v) { return std::abs(v) < 1e-5f; }))
        break;
    }
  }

  fluid_synth_t *synth_;
  fluid_player_t *player_ = nullptr;
  std::string smf_;
  double speed_ = 1.0;
  bool ended_ = false;
};

// A decoded wave played round and round; the speed moves the read position
// faster or slower, which changes pitch with tempo.
class TPcmSource : public TSonvelSource {
public:
  explicit TPcmSource(TSonvelPcm pcm) : pcm_(std::move(pcm)) {}
  void Render(float *out, size_t frames) override {
    const size_t n = pcm_.Frames();
    const int16_t *s = pcm_.Samples.data();
    for (size_t i = 0; i < frames; ++i) {
      const size_t i0 = size_t(pos_);
      const size_t i1 = i0 + 1 < n ? i0 + 1 : 0;
      const float frac = float(pos_ - double(i0));
      for (int c = 0; c < 2; ++c) {
        const float a = s[i0 * 2 + c], b = s[i1 * 2 + c];
        out[i * 2 + c] = (a + (b - a) * frac) / 32768.0f;
      }
      pos_ += step_;
      if (pos_ >= double(n))
        pos_ = std::fmod(pos_, double(n));
    }
  }
  void SetSpeed(int percent) override { step_ = percent / 100.0; }
  bool IsMidi() const override { return false; }

private:
  TSonvelPcm pcm_;
  double pos_ = 0.0, step_ = 1.0;
};

} // namespace

void TSonvelMusic::TRamp::MoveTo(float target, int64_t frames) {
  Target = target;
  Step = frames > 0 ? (target - Value) / float(frames) : 0.0f;
  if (frames <= 0)
    Value = target;
}

float TSonvelMusic::TRamp::Next() {
  const float v = Value;
  if (Value != Target) {
    Value += Step;
    if ((Step >= 0.0f && Value >= Target) || (Step < 0.0f && Value <= Target) || Step == 0.0f)
      Value = Target;
  }
  return v;
}

TSonvelMusic::TSonvelMusic() : soundFont_(DefaultSoundFont()) {}

TSonvelMusic::~TSonvelMusic() {
  Stop();
  ReleaseMidi();
}

std::string TSonvelMusic::DefaultSoundFont() {
  for (const char *path :
       {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
    if (std::filesystem::is_regular_file(path))
      return path;
  return {};
}

TSonvelSynth *TSonvelMusic::Synth() {
  // Only the control thread touches synth_, and a MIDI source exists only
  // while it does, so making it needs no lock.
  if (!synth_)
    synth_ = TSonvelSynth::Create(soundFont_);
  return synth_.get();
}

bool TSonvelMusic::InitMidi() {
  return Synth() != nullptr;
}

void TSonvelMusic::TermMidi() {
  std::lock_guard guard(lock_);
  if (source_ && source_->IsMidi())
    source_.reset();
}

void TSonvelMusic::ReleaseMidi() {
  TermMidi();
  synth_.reset();
}

// Sources are always freed under the lock: a MIDI player is driven by the
// audio thread through the shared synthesizer.
void TSonvelMusic::Install(std::unique_ptr<TSonvelSource> source) {
  std::lock_guard guard(lock_);
  source_ = std::move(source);
  silenced_ = fadingOut_ = false;
  fade_.Jump(1.0f);
  volume_.Jump(1.0f);
  left_.Jump(1.0f);
  right_.Jump(1.0f);
}

bool TSonvelMusic::Play(const std::string &path) {
  const std::optional<std::string> bytes = ReadSonvelFile(path);
  if (bytes) {
    if (ExtractMidi(*bytes))
      return PlayMidi(*bytes);
    if (std::optional<TSonvelPcm> pcm = DecodeSonvelWave(*bytes))
      return PlayPcm(std::move(*pcm));
  }
  Stop();
  return false;
}

bool TSonvelMusic::PlayMidi(const std::string &bytes) {
  const std::optional<std::string> smf = ExtractMidi(bytes);
  TSonvelSynth *synth = smf ? Synth() : nullptr;
  if (!synth) {
    Stop();
    return false;
  }
  // The old piece may be MIDI on the same synthesizer: end it before the new
  // player is made.
  Stop();
  auto midi = std::make_unique<TMidiSource>(synth->Synth());
  if (!midi->Start(*smf))
    return false;
  Install(std::move(midi));
  return true;
}

bool TSonvelMusic::PlayPcm(TSonvelPcm pcm) {
  if (pcm.Frames() == 0) {
    Stop();
    return false;
  }
  Install(std::make_unique<TPcmSource>(std::move(pcm)));
  return true;
}

void TSonvelMusic::FadeIn(int ms) {
  ms = std::clamp(ms, 0, 10000);
  std::lock_guard guard(lock_);
  if (!source_ || silenced_ || ms == 0)
    return;
  fadingOut_ = false;
  fade_.Jump(0.0f);
  fade_.MoveTo(1.0f, int64_t(ms) * kSonvelRate / 1000);
}

void TSonvelMusic::FadeOut(int ms) {
  ms = std::clamp(ms, 0, 60000);
  {
    std::lock_guard guard(lock_);
    if (!source_ || silenced_)
      return;
    if (ms > 0) {
      fadingOut_ = true;
      fade_.MoveTo(0.0f, int64_t(ms) * kSonvelRate / 1000);
      return;
    }
  }
  Stop();
}

void TSonvelMusic::SetVolume(int percent) {
  std::lock_guard guard(lock_);
  volume_.MoveTo(float(std::clamp(percent, 0, 100)) / 100.0f, kGlideFrames);
}

int TSonvelMusic::Volume() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(std::lround(volume_.Target * 100.0f));
}

void TSonvelMusic::SetSpeed(int percent) {
  std::lock_guard guard(lock_);
  if (source_)
    source_->SetSpeed(std::clamp(percent, 50, 150));
}

void TSonvelMusic::SetBalance(int balance) {
  float left, right;
  SonvelBalanceGains(balance, left, right);
  std::lock_guard guard(lock_);
  left_.MoveTo(left, kGlideFrames);
  right_.MoveTo(right, kGlideFrames);
}

void TSonvelMusic::Stop() {
  std::lock_guard guard(lock_);
  source_.reset();
  silenced_ = fadingOut_ = false;
}

bool TSonvelMusic::IsPlaying() const {
  std::lock_guard guard(lock_);
  return source_ && !silenced_;
}

void TSonvelMusic::Render(int16_t *out, size_t frames) {
  std::lock_guard guard(lock_);
  if (!source_ || silenced_) {
    std::fill(out, out + frames * 2, int16_t(0));
    return;
  }
  float buf[2 * 512];
  while (frames > 0) {
    const size_t n = std::min<size_t>(frames, 512);
    source_->Render(buf, n);
    for (size_t i = 0; i < n; ++i) {
      const float g = fade_.Next() * volume_.Next();
      const float l = buf[i * 2] * g * left_.Next(), r = buf[i * 2 + 1] * g * right_.Next();
      out[i * 2] = int16_t(std::lrint(std::clamp(l * 32768.0f, -32768.0f, 32767.0f)));
      out[i * 2 + 1] = int16_t(std::lrint(std::clamp(r * 32768.0f, -32768.0f, 32767.0f)));
    }
    out += n * 2;
    frames -= n;
    if (fadingOut_ && fade_.Value <= 0.0f) {
      // Faded out: the source is freed by the next control call, not here.
      silenced_ = true;
      std::fill(out, out + frames * 2, int16_t(0));
      return;
    }
  }
}
