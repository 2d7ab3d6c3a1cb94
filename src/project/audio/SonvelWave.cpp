/*
 * Reads audio files up to a size cap and finds a standard MIDI file, either bare or inside a RIFF
 * RMID wrapper. It decodes waves through SDL into interleaved 16-bit stereo at kSonvelRate, and
 * prepares sound effects by resampling, scaling and panning. MakeSonvelSound uses
 * SonvelBalanceGains, so sounds follow the same panning rule as the music's SetBalance.
 */
#include "project/audio/SonvelWave.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "core/AtomicFile.h"

namespace {

// Far above any music a project ships; keeps a stray huge file from being
// read into memory whole.
constexpr std::streamoff kMaxFileSize = 256 << 20;

// Little-endian 32-bit read; the caller must already know that four bytes exist at `at`.
uint32_t Le32(const std::string &s, size_t at) {
  auto b = [&](size_t i) { return uint32_t(uint8_t(s[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

} // namespace

std::optional<std::string> ReadSonvelFile(const std::string &path) {
  // Regular files only, and never a blocking open of a pipe.
  std::vector<uint8_t> raw;
  if (!TryReadFileBytes(path, raw, static_cast<uint64_t>(kMaxFileSize)) || raw.empty())
    return std::nullopt;
  return std::string(raw.begin(), raw.end());
}

std::optional<std::string> ExtractMidi(const std::string &bytes) {
  if (bytes.size() >= 14 && bytes.compare(0, 4, "MThd") == 0)
    return bytes;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "RMID") != 0)
    return std::nullopt;
  // Walk the RIFF chunks for "data"; sizes come from the file, so every step
  // is checked against what is really there.
  size_t at = 12;
  while (bytes.size() - at >= 8) {
    const uint32_t size = Le32(bytes, at + 4);
    // Comparing with the remaining length instead of adding the size to `at` keeps a huge declared
    // size from overflowing.
    if (size > bytes.size() - at - 8)
      return std::nullopt;
    if (bytes.compare(at, 4, "data") == 0) {
      std::string smf = bytes.substr(at + 8, size);
      if (smf.size() >= 14 && smf.compare(0, 4, "MThd") == 0)
        return smf;
      return std::nullopt;
    }
    // RIFF chunks are padded to even length: a 5-byte chunk at 12 moves `at` to 12 + 8 + 5 + 1 =
    // 26.
    at += 8 + size + (size & 1);
    if (at > bytes.size())
      break;
  }
  return std::nullopt;
}

std::optional<TSonvelPcm> DecodeSonvelWave(const std::string &bytes) {
  if (bytes.empty() || bytes.size() > size_t(INT_MAX))
    return std::nullopt;
  SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw)
    return std::nullopt;
  SDL_AudioSpec wav{};
  Uint8 *raw = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &raw, &len))
    return std::nullopt;
  std::unique_ptr<Uint8, void (*)(Uint8 *)> owned(raw, SDL_FreeWAV);

  // Example: 16-bit stereo gives 2 x 2 = 4 bytes a frame, and a trailing partial frame is cut off
  // below.
  const int frameBytes = int(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (frameBytes <= 0)
    return std::nullopt;
  len -= len % Uint32(frameBytes);
  if (len == 0)
    return std::nullopt;

  SDL_AudioCVT cvt;
  const int rc =
      SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 2, kSonvelRate);
  // len_mult is how much SDL may grow the buffer while converting; this check keeps both the
  // buffer size and the int casts within INT_MAX.
  if (rc < 0 || cvt.len_mult <= 0 || len > Uint32(INT_MAX / cvt.len_mult))
    return std::nullopt;
  std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult));
  std::memcpy(work.data(), raw, len);
  size_t outBytes = len;
  // A result of 0 means the data is already in the output format and the copied bytes are used as
  // they are.
  if (rc > 0) {
    cvt.buf = work.data();
    cvt.len = int(len);
    if (SDL_ConvertAudio(&cvt) < 0)
      return std::nullopt;
    outBytes = size_t(cvt.len_cvt);
  }
  // Trims to whole 4-byte stereo frames.
  outBytes -= outBytes % 4;
  if (outBytes == 0)
    return std::nullopt;
  TSonvelPcm pcm;
  pcm.Samples.resize(outBytes / 2);
  std::memcpy(pcm.Samples.data(), work.data(), outBytes);
  return pcm;
}

void SonvelBalanceGains(int balance, float &left, float &right) {
  balance = std::clamp(balance, 0, 100);
  // Example: balance 25 gives left 1.0 (75 / 50, capped) and right 0.5, while 50 gives both sides
  // 1.0.
  left = std::min(1.0f, float(100 - balance) / 50.0f);
  right = std::min(1.0f, float(balance) / 50.0f);
}

TSonvelPcm MakeSonvelSound(const TSonvelPcm &pcm, int volume, int tempo, int balance) {
  const double step = std::clamp(tempo, 50, 150) / 100.0;
  const float gain = float(std::clamp(volume, 0, 100)) / 100.0f;
  float left, right;
  SonvelBalanceGains(balance, left, right);
  const float gains[2] = {gain * left, gain * right};

  TSonvelPcm out;
  const size_t in = pcm.Frames();
  if (in == 0)
    return out;
  // Tempo 200 is clamped to 150, so 3000 input frames become 2000. At least one frame is always
  // kept.
  const size_t frames = std::max<size_t>(1, size_t(double(in) / step));
  out.Samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const double pos = double(i) * step;
    // Indices clamp to the last frame, so the end repeats instead of reading past the buffer.
    const size_t i0 = std::min(size_t(pos), in - 1);
    const size_t i1 = std::min(i0 + 1, in - 1);
    const float frac = float(pos - double(i0));
    for (int c = 0; c < 2; ++c) {
      const float a = pcm.Samples[i0 * 2 + c], b = pcm.Samples[i1 * 2 + c];
      const float v = (a + (b - a) * frac) * gains[c];
      out.Samples[i * 2 + c] = int16_t(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
    }
  }
  return out;
}
