#pragma once
// Audio data for the audio layer: reading music and sound files, telling
// MIDI from wave data, and the sample work done before playing (speed,
// volume, balance). Everything is converted once to the one output format,
// 16-bit stereo at kSonvelRate, so the players never convert.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int kSonvelRate = 44100;

// Interleaved stereo samples (left, right, left, ...) at kSonvelRate.
struct TSonvelPcm {
  std::vector<int16_t> Samples;
  size_t Frames() const { return Samples.size() / 2; }
};

// The whole file, or nothing when it is missing, unreadable, empty or too big
// to be a music file.
std::optional<std::string> ReadSonvelFile(const std::string &path);

// The standard MIDI file in `bytes`: the bytes themselves when they start
// with "MThd", the "data" chunk of a RIFF MIDI ("RMID") wrapper, else nothing.
std::optional<std::string> ExtractMidi(const std::string &bytes);

// A wave file of any layout SDL reads, converted to TSonvelPcm; nothing when
// the bytes are no readable wave.
std::optional<TSonvelPcm> DecodeSonvelWave(const std::string &bytes);

// Gains of the left and right side for a balance of 0 (left) to 100 (right):
// the centre plays both sides at full level, each end mutes the other side.
void SonvelBalanceGains(int balance, float &left, float &right);

// A sound ready to play: played `tempo` percent as fast (higher and shorter,
// like a faster tape), scaled to `volume` percent and panned by `balance`.
TSonvelPcm MakeSonvelSound(const TSonvelPcm &pcm, int volume, int tempo, int balance);
