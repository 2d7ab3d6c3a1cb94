// Music as standard MIDI files (format 0, one track) and sound effects as
// 16-bit mono PCM WAV files, composed here note by note.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>

#include "Materials.h"
#include "core/ZylError.h"

namespace rtp {
namespace {

// Ticks per quarter note, written as the MIDI header's division, so one 4/4 bar is 4 × 96 = 384
// ticks.
constexpr int kTicks = 96; // per quarter note

// Times and lengths are in ticks; Channel (0–15) is ORed into the status byte, so larger values
// would corrupt it.
struct TNote {
  int Start, Length, Channel, Key, Velocity;
};

struct TPiece {
  int Tempo = 120; // quarter notes a minute
  std::map<int, int> Programs; // channel to General MIDI program
  std::vector<TNote> Notes;
};

// Writes the low `bytes` bytes of v with the most significant byte first, as MIDI headers need,
// e.g. Be(out, 384, 2) gives 0x01 0x80.
void Be(std::vector<uint8_t> &out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Writes v as a MIDI variable-length quantity: seven bits per byte, high bit set on every byte but
// the last. The groups are gathered lowest first and then emitted in reverse, e.g. 200 gives buf =
// {0x48, 0x81} and outputs 0x81 0x48. Five bytes hold any 32-bit value.
void VarLen(std::vector<uint8_t> &out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7)
    buf[n++] = 0x80 | (v & 0x7F);
  while (n)
    out.push_back(buf[--n]);
}

// Collects every event with an absolute time and a tie-break key, sorts them, then writes each as
// a delta time plus raw bytes into one format-0 track.
std::vector<uint8_t> WriteMidi(const TPiece &p) {
  struct TEvent {
    int Time, Order;
    std::vector<uint8_t> Bytes;
  };
  std::vector<TEvent> events;
  // The tempo meta event takes microseconds per quarter note, e.g. Tempo 120 gives 500000.
  const uint32_t usPerQuarter = 60000000 / p.Tempo;
  events.push_back({0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
                           static_cast<uint8_t>(usPerQuarter >> 8),
                           static_cast<uint8_t>(usPerQuarter)}});
  // Program changes go at time 0 with key 1, so they follow the tempo event (key 0) and precede
  // every note.
  for (auto [ch, prog] : p.Programs)
    events.push_back({0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(prog)}});
  int end = 0;
  for (const TNote &n : p.Notes) {
    events.push_back({n.Start, 3,
                      {static_cast<uint8_t>(0x90 | n.Channel), static_cast<uint8_t>(n.Key),
                       static_cast<uint8_t>(n.Velocity)}});
    // Note-offs sort before note-ons at the same time.
    events.push_back({n.Start + n.Length, 2,
                      {static_cast<uint8_t>(0x80 | n.Channel), static_cast<uint8_t>(n.Key), 0}});
    // end becomes the latest note-off time, where the end-of-track event is placed.
    end = std::max(end, n.Start + n.Length);
  }
  // stable_sort keeps insertion order among equal (Time, Order) pairs. Keys are tempo 0, programs
  // 1, note-offs 2, note-ons 3, so a note ending exactly when the same key restarts is released
  // before it sounds again.
  std::stable_sort(events.begin(), events.end(), [](const TEvent &a, const TEvent &b) {
    return a.Time != b.Time ? a.Time < b.Time : a.Order < b.Order;
  });
  // Appended after sorting; end is at least every event's time, so this event is last and its
  // delta is never negative.
  events.push_back({end, 4, {0xFF, 0x2F, 0x00}});

  std::vector<uint8_t> track;
  int now = 0;
  for (const TEvent &e : events) {
    // Sorting makes each delta non-negative before the cast to unsigned.
    VarLen(track, static_cast<uint32_t>(e.Time - now));
    now = e.Time;
    track.insert(track.end(), e.Bytes.begin(), e.Bytes.end());
  }
  // The header chunk: length 6, format 0, one track, division kTicks. The track chunk's length is
  // only known once every event is encoded.
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Be(out, 6, 4);
  Be(out, 0, 2); // format 0
  Be(out, 1, 2);
  Be(out, kTicks, 2);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  Be(out, static_cast<uint32_t>(track.size()), 4);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

// A piece from a chord progression: the melody walks the chord tones and
// the scale between them, the bass plays roots, a pad holds the chords.
struct TStyle {
  int Tempo;
  int Root;                    // MIDI key of the tonic
  std::vector<int> Scale;      // semitones
  std::vector<int> Chords;     // scale degree of each bar's chord
  int MelodyProgram, BassProgram, PadProgram;
  int Rhythm;                  // melody notes a bar
  bool Drums;
  uint32_t Seed;
};

// Plays the chord list twice. Melody is on channel 0, bass on 1, pad on 2 and drums on 9, the
// General MIDI percussion channel. The fixed seed makes each piece repeatable.
TPiece Compose(const TStyle &s) {
  TPiece p;
  p.Tempo = s.Tempo;
  p.Programs = {{0, s.MelodyProgram}, {1, s.BassProgram}, {2, s.PadProgram}};
  std::mt19937 rng(s.Seed);
  // Maps a scale degree, possibly negative or past the scale's end, to a MIDI key. o rounds toward
  // minus infinity. Example with kMajor, Root 60, octave 0 and degree -1: o = -7/7 = -1 and the
  // index is 6, so the key is 60 - 12 + 11 = 59.
  auto degreeKey = [&](int degree, int octave) {
    const int n = static_cast<int>(s.Scale.size());
    const int o = (degree >= 0 ? degree / n : (degree - n + 1) / n);
    return s.Root + 12 * (octave + o) + s.Scale[((degree % n) + n) % n];
  };
  const int bar = 4 * kTicks;
  // Degree 7 is the tonic an octave up. The clamp below keeps the melody between degrees 3 and 13.
  int melodyDegree = 7;
  for (size_t b = 0; b < s.Chords.size() * 2; ++b) {
    const int chord = s.Chords[b % s.Chords.size()];
    const int t0 = static_cast<int>(b) * bar;
    // Bass plays two half-bar notes two octaves down, each 8 ticks short of the half bar. Odd bars
    // move the second note to the chord's fifth (degree + 4).
    p.Notes.push_back({t0, bar / 2 - 8, 1, degreeKey(chord, -2), 96});
    p.Notes.push_back({t0 + bar / 2, bar / 2 - 8, 1, degreeKey(chord + (b % 2 ? 4 : 0), -2), 88});
    // The pad holds the triad (degrees +0, +2, +4) one octave down for the bar less 4 ticks.
    for (int k : {0, 2, 4})
      p.Notes.push_back({t0, bar - 4, 2, degreeKey(chord + k, -1), 56});
    // Rhythm 8 gives 384 / 8 = 48-tick eighth notes; Rhythm 6 gives 64 ticks.
    const int step = bar / s.Rhythm;
    for (int i = 0; i < s.Rhythm; ++i) {
      // On strong beats land on a chord tone, otherwise move by a step.
      if (i % 2 == 0) {
        const int targets[3] = {chord, chord + 2, chord + 4};
        // Candidates are the triad tones and the same tones 7 degrees higher; the nearest to the
        // current degree wins, and ties keep the earlier one. Example: current 7 and chord 5 give
        // targets 5, 7, 9, and 7 wins at distance 0.
        int best = targets[0] + 7;
        for (int tgt : targets)
          for (int o : {0, 7})
            if (std::abs(tgt + o - melodyDegree) < std::abs(best - melodyDegree))
              best = tgt + o;
        melodyDegree = best;
      } else {
        // Moves down one degree, stays, or moves up one, chosen by the seeded generator.
        melodyDegree += (rng() % 3) - 1;
      }
      melodyDegree = std::clamp(melodyDegree, 3, 13);
      // The piece's final note is the tonic (degree 7), held half a bar. The remaining melody
      // steps of that bar are skipped.
      const bool last = b + 1 == s.Chords.size() * 2 && i + 1 == s.Rhythm;
      p.Notes.push_back({t0 + i * step, (last ? bar / 2 : step) - 6, 0,
                         degreeKey(last ? 7 : melodyDegree, 0), 100});
      if (last)
        break;
    }
    if (s.Drums)
      for (int beat = 0; beat < 8; ++beat) {
        // Eighth-note grid: hi-hat on all eight, bass drum on beats 0 and 4, snare on beats 2 and
        // 6, using General MIDI drum keys.
        const int t = t0 + beat * kTicks / 2;
        p.Notes.push_back({t, 20, 9, 42, 70}); // hi-hat
        if (beat % 4 == 0)
          p.Notes.push_back({t, 30, 9, 36, 110}); // bass drum
        if (beat % 4 == 2)
          p.Notes.push_back({t, 30, 9, 38, 100}); // snare
      }
  }
  return p;
}

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};

// ---- Sound effects ------------------------------------------------------

constexpr int kRate = 22050;

// Builds a 44-byte RIFF/WAVE header, then the 16-bit little-endian samples. The RIFF size is 36
// header bytes after it plus the data.
std::vector<uint8_t> WriteWav(const std::vector<double> &samples) {
  std::vector<uint8_t> out;
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  le(36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(16, 4);
  le(1, 2); // PCM
  le(1, 2); // mono
  le(kRate, 4);
  // Byte rate is kRate × 2 because each mono sample takes two bytes; block align is 2 and bits per
  // sample is 16.
  le(kRate * 2, 4);
  le(2, 2);
  le(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  le(dataBytes, 4);
  // Clamps to ±1 and scales to ±30000, below the 16-bit limit. The int16 → uint16 cast keeps the
  // two's-complement bits for le.
  for (double s : samples)
    le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 30000))),
       2);
  return out;
}

// Tones: a list of (frequency, seconds); square or sine; a short fade at
// each end so nothing clicks.
std::vector<double> Tones(const std::vector<std::pair<double, double>> &tones, bool square,
                          double volume) {
  std::vector<double> out;
  for (auto [freq, secs] : tones) {
    // Each tone restarts its phase at 0 and lasts secs × 22050 samples, e.g. 0.04 s gives 882.
    const int n = static_cast<int>(secs * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
      // Phase counts cycles, so the square wave is high for the first half of each cycle.
      phase += freq / kRate;
      double v = square ? (std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0) : std::sin(phase * 2 * M_PI);
      // Ramps in over 80 samples and out over the last 200. Example with n = 882: i = 40 gives
      // 0.5, and i = 800 gives 82 / 200 = 0.41.
      const double env = std::min({1.0, i / 80.0, (n - i) / 200.0});
      out.push_back(v * env * volume);
    }
  }
  return out;
}

std::vector<double> NoiseBurst(double secs, double startCut, double endCut, double thud,
                               uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int n = static_cast<int>(secs * kRate);
  // A secs of 0 or less gives an empty sound.
  std::vector<double> out(n);
  double low = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / static_cast<double>(n);
    // A sweeping low-pass: the cut moves from startCut to endCut.
    const double a = startCut + (endCut - startCut) * t;
    // A one-pole low-pass filter: low moves a fraction a toward each new random value. Small a
    // gives a dull rumble, larger a a brighter hiss, so startCut → endCut sweeps the tone.
    low += a * (u(rng) - low);
    // A sine whose frequency falls from 90 Hz toward 50 Hz, weighted by thud; thud 0 leaves pure
    // filtered noise.
    const double body = thud * std::sin(2 * M_PI * (90 - 40 * t) * i / kRate);
    // Decays as (1 - t)² with a 40-sample attack.
    out[i] = (low * 1.6 + body) * (1 - t) * (1 - t) * std::min(1.0, i / 40.0);
  }
  return out;
}

} // namespace

std::vector<uint8_t> ComposeMusic(const std::string &name) {
  // TStyle fields in order: Tempo, Root, Scale, Chords, Melody/Bass/Pad programs, Rhythm, Drums,
  // Seed. An unknown name throws EZylError.
  if (name == kMusicTitle)
    return WriteMidi(Compose({84, 60, kMajor, {0, 5, 3, 4, 0, 3, 4, 0}, 48, 32, 89, 4, false, 1}));
  if (name == kMusicField)
    return WriteMidi(Compose({112, 62, kMajor, {0, 3, 4, 0, 5, 3, 1, 4}, 73, 33, 48, 8, false, 2}));
  if (name == kMusicTown)
    return WriteMidi(Compose({100, 65, kMajor, {0, 4, 5, 3, 0, 4, 3, 0}, 24, 32, 0, 6, false, 3}));
  if (name == kMusicBattle)
    return WriteMidi(Compose({152, 57, kMinor, {0, 5, 6, 4, 0, 5, 3, 4}, 81, 38, 48, 8, true, 4}));
  if (name == kMusicVictory)
    return WriteMidi(Compose({132, 60, kMajor, {0, 3, 4, 0}, 56, 33, 48, 4, true, 5}));
  throw EZylError("no such piece: " + name);
}

std::vector<uint8_t> MakeSound(const std::string &name) {
  if (name == kSoundCursor)
    return WriteWav(Tones({{1320, 0.04}}, true, 0.25));
  if (name == kSoundDecision)
    return WriteWav(Tones({{880, 0.05}, {1320, 0.09}}, true, 0.25));
  if (name == kSoundCancel)
    return WriteWav(Tones({{880, 0.05}, {587, 0.09}}, true, 0.25));
  if (name == kSoundBuzzer)
    return WriteWav(Tones({{110, 0.12}, {0.0001, 0.04}, {110, 0.14}}, true, 0.3));
  // Arguments: length, start cut, end cut, thud, seed. Attack sweeps from dull to bright with no
  // thud; Damage sweeps from bright to dull with a strong thud.
  if (name == kSoundAttack)
    return WriteWav(NoiseBurst(0.22, 0.05, 0.6, 0.0, 6));
  if (name == kSoundDamage)
    return WriteWav(NoiseBurst(0.3, 0.3, 0.05, 0.8, 7));
  throw EZylError("no such sound: " + name);
}

} // namespace rtp
