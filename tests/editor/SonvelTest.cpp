// The audio layer: file reading and sample work, the music player rendered
// by hand, and the whole layer on SDL's disk driver, whose output file shows
// what would have been heard.
#include "project/audio/Sonvel.h"
#include "core/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Appends the low byte first (little-endian), so Put16(s, 0x1234) adds 0x34 then 0x12; negative
// samples keep their two's-complement low 16 bits through the masks.
void Put16(std::string &s, int v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
// Little-endian 32-bit value: the low half goes first, then the high half, each through Put16.
void Put32(std::string &s, uint32_t v) {
  Put16(s, int(v & 0xFFFF));
  Put16(s, int(v >> 16));
}
// Big-endian, most significant byte first, as the MIDI chunk headers below need: Put32Be(s, 6)
// adds 00 00 00 06.
void Put32Be(std::string &s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    s += char((v >> shift) & 0xFF);
}

// A 16-bit mono wave of a 440 Hz sine at half scale; 22050 Hz so reading it
// has to convert both rate and channels.
std::string MakeWave(double seconds, int rate = 22050) {
  // Truncated toward zero: 0.1 s at 22050 Hz gives 2205 frames, or 4410 data bytes.
  const int frames = int(seconds * rate);
  std::string data;
  for (int i = 0; i < frames; ++i)
    Put16(data, int(16384 * std::sin(2 * std::numbers::pi * 440 * i / rate)));
  std::string wav = "RIFF";
  // The RIFF size counts everything after this field: 36 header bytes from "WAVE" through the data
  // length, plus the samples.
  Put32(wav, uint32_t(36 + data.size()));
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1); // PCM
  Put16(wav, 1); // mono
  Put32(wav, uint32_t(rate));
  // Byte rate and block alignment for one 16-bit channel: two bytes per frame.
  Put32(wav, uint32_t(rate * 2));
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, uint32_t(data.size()));
  return wav + data;
}

// A one-track MIDI file: after `delayTicks` (480 per beat at 120 bpm, so
// 480 ticks are half a second) middle C sounds for one second.
std::string MakeMidi(int delayTicks) {
  // MIDI variable-length number: seven bits per byte, built least significant first and then
  // reversed, with the high bit set on every byte but the last. For 960 = 7 * 128 + 64, rev holds
  // 0x40 then 0x87, and the appended bytes are 0x87 0x40.
  auto vlq = [](std::string &s, uint32_t v) {
    std::string rev(1, char(v & 0x7F));
    while (v >>= 7)
      rev += char(0x80 | (v & 0x7F));
    s.append(rev.rbegin(), rev.rend());
  };
  std::string track;
  vlq(track, uint32_t(delayTicks));
  track += "\x90\x3C\x64";
  vlq(track, 960);
  // The explicit length keeps the trailing zero byte, which a plain literal would cut off at the
  // terminator.
  track += std::string("\x80\x3C\x00", 3);
  vlq(track, 0);
  track += std::string("\xFF\x2F\x00", 3);
  std::string midi = "MThd";
  Put32Be(midi, 6);
  midi += std::string("\x00\x00\x00\x01\x01\xE0", 6); // format 0, one track, 480 per beat
  midi += "MTrk";
  Put32Be(midi, uint32_t(track.size()));
  return midi + track;
}

// Runs the generated wave through the same decoder the layer uses, so tests start from PCM at the
// output rate.
TSonvelPcm Sine(double seconds) {
  return *DecodeSonvelWave(MakeWave(seconds));
}

struct TPeaks {
  int Left = 0, Right = 0;
};
// s holds interleaved stereo, so frames frames means 2 * frames samples; returns the largest
// absolute sample per channel, taken in int so -32768 does not overflow.
TPeaks Peaks(const int16_t *s, size_t frames) {
  TPeaks p;
  for (size_t i = 0; i < frames; ++i) {
    p.Left = std::max(p.Left, std::abs(int(s[i * 2])));
    p.Right = std::max(p.Right, std::abs(int(s[i * 2 + 1])));
  }
  return p;
}

// Allocates two samples per frame for seconds * kSonvelRate frames, truncated, and lets the player
// fill them.
std::vector<int16_t> Render(TSonvelMusic &music, double seconds) {
  std::vector<int16_t> out(size_t(seconds * kSonvelRate) * 2);
  music.Render(out.data(), out.size() / 2);
  return out;
}

// A fresh directory from mkdtemp, removed with everything in it when the object dies; removal
// errors are ignored. Path("") yields the directory itself with a trailing slash.
class TScratch {
public:
  TScratch() {
    std::string tmpl = (fs::temp_directory_path() / "sonvel-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TScratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Write(const std::string &name, const std::string &bytes) const {
    const std::string path = path_ + "/" + name;
    WriteFileAtomic(path, bytes);
    return path;
  }
  std::string Path(const std::string &name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

} // namespace

TEST(SonvelWave, TellsMidiFromWaveAndRejectsDamage) {
  const std::string smf = MakeMidi(0);
  std::string rmid = "RIFF";
  // The RIFF size covers "RMID" (4), the data chunk header (8) and the MIDI bytes.
  Put32(rmid, uint32_t(4 + 8 + smf.size()));
  rmid += "RMIDdata";
  Put32(rmid, uint32_t(smf.size()));
  rmid += smf;
  std::string lying = rmid; // "data" claims more than the file holds
  // Byte 16 is the low byte of the data chunk's length (after "RIFF", size, "RMID" and "data");
  // the MIDI body is 35 bytes, so 0x7F claims more than follows.
  lying[16] = '\x7F';

  EXPECT_EQ(ExtractMidi(smf), smf);
  EXPECT_EQ(ExtractMidi(rmid), smf);
  EXPECT_FALSE(ExtractMidi(lying));
  // The header tag alone, with nothing after it.
  EXPECT_FALSE(ExtractMidi("MThd"));
  EXPECT_FALSE(ExtractMidi(MakeWave(0.1)));

  // Mono 22050 Hz comes out as stereo at the output rate: twice the frames.
  const std::optional<TSonvelPcm> pcm = DecodeSonvelWave(MakeWave(0.1));
  ASSERT_TRUE(pcm);
  // The tolerance of 64 frames leaves room for the resampler's handling of the ends.
  EXPECT_NEAR(double(pcm->Frames()), 0.1 * kSonvelRate, 64);
  EXPECT_FALSE(DecodeSonvelWave(smf));
  // A 30-byte cut stops inside the fmt chunk of the 44-byte header.
  EXPECT_FALSE(DecodeSonvelWave(MakeWave(0.1).substr(0, 30)));
  EXPECT_FALSE(DecodeSonvelWave(""));
  EXPECT_FALSE(ReadSonvelFile("/nonexistent/sound.wav"));
}

TEST(SonvelWave, SoundTakesTempoVolumeAndBalance) {
  const TSonvelPcm pcm = Sine(0.2);
  const TPeaks full = Peaks(pcm.Samples.data(), pcm.Frames());
  // Tempo is a percentage, so 50 doubles the length and 150 makes it two thirds; balance runs 0 to
  // 100 with 50 centred. The last row expects 999 and -5 to act as 150 and 0.
  struct TCase {
    int Volume, Tempo, Balance;
    double Length, Left, Right; // relative to the source
  } cases[] = {
      {100, 100, 50, 1.0, 1.0, 1.0}, {100, 50, 50, 2.0, 1.0, 1.0},   {100, 150, 50, 2 / 3.0, 1, 1},
      {100, 100, 0, 1.0, 1.0, 0.0},  {100, 100, 100, 1.0, 0.0, 1.0}, {100, 100, 75, 1.0, 0.5, 1.0},
      {50, 100, 50, 1.0, 0.5, 0.5},  {0, 100, 50, 1.0, 0.0, 0.0},    {100, 999, -5, 2 / 3.0, 1, 0},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Volume << " " << c.Tempo << " " << c.Balance);
    const TSonvelPcm out = MakeSonvelSound(pcm, c.Volume, c.Tempo, c.Balance);
    // Length is compared as a ratio to the source, within one percent.
    EXPECT_NEAR(double(out.Frames()) / double(pcm.Frames()), c.Length, 0.01);
    const TPeaks p = Peaks(out.Samples.data(), out.Frames());
    EXPECT_NEAR(p.Left, c.Left * full.Left, 0.02 * full.Left);
    EXPECT_NEAR(p.Right, c.Right * full.Right, 0.02 * full.Right);
  }
}

TEST(SonvelMusic, VolumeAndBalance) {
  struct TCase {
    int Volume, Balance;
    double Left, Right;
  } cases[] = {
      {100, 50, 1, 1}, {100, 0, 1, 0}, {100, 100, 0, 1}, {40, 50, 0.4, 0.4}, {0, 50, 0, 0}};
  TSonvelMusic music;
  ASSERT_TRUE(music.PlayPcm(Sine(0.5)));
  // The reference peak is taken at the player's starting settings, before any case changes them.
  const TPeaks full = [&] {
    const auto s = Render(music, 0.1);
    return Peaks(s.data(), s.size() / 2);
  }();
  // A half-scale sine peaks near 16384; this guards against a silent player making every relative
  // check meaningless.
  ASSERT_GT(full.Left, 15000);
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Volume << " " << c.Balance);
    music.SetVolume(c.Volume);
    music.SetBalance(c.Balance);
    // Volume and balance changes glide rather than jump; this discarded render lets the ramp
    // finish before peaks are measured.
    Render(music, 0.02); // past the glide
    const auto s = Render(music, 0.1);
    const TPeaks p = Peaks(s.data(), s.size() / 2);
    EXPECT_NEAR(p.Left, c.Left * full.Left, 0.02 * full.Left);
    EXPECT_NEAR(p.Right, c.Right * full.Right, 0.02 * full.Right);
  }
}

TEST(SonvelMusic, FadesInAndOut) {
  TSonvelMusic music;
  ASSERT_TRUE(music.PlayPcm(Sine(0.5)));
  // The checks below expect near silence in the first 10 ms and full level once 0.21 s have been
  // rendered.
  music.FadeIn(200);
  const auto start = Render(music, 0.01);
  Render(music, 0.2);
  const auto after = Render(music, 0.05);
  EXPECT_LT(Peaks(start.data(), start.size() / 2).Left, 1000);
  EXPECT_GT(Peaks(after.data(), after.size() / 2).Left, 15000);

  music.FadeOut(100);
  const auto half = Render(music, 0.06);
  // half.size() - 200 samples is the last 100 frames, around 60 ms into the 100 ms fade-out, which
  // must already be well below full level.
  EXPECT_LT(Peaks(half.data() + half.size() - 200, 100).Left, 10000);
  EXPECT_TRUE(music.IsPlaying());
  // After 0.11 s in all the fade is done and the piece counts as stopped.
  Render(music, 0.05);
  EXPECT_FALSE(music.IsPlaying());
  const auto quiet = Render(music, 0.05);
  EXPECT_EQ(Peaks(quiet.data(), quiet.size() / 2).Left, 0);
  music.FadeIn(100); // a faded-out piece stays over
  EXPECT_FALSE(music.IsPlaying());
}

TEST(SonvelMusic, WaveTempoChangesPlaybackRate) {
  // Counts sign changes on the left channel, stepping two samples per frame; a 440 Hz sine crosses
  // 880 times a second, so 0.5 s gives about 440.
  auto crossings = [](const std::vector<int16_t> &s) {
    int n = 0;
    for (size_t i = 2; i < s.size(); i += 2)
      n += (s[i - 2] < 0) != (s[i] < 0);
    return n;
  };
  TSonvelMusic music;
  ASSERT_TRUE(music.PlayPcm(Sine(0.3)));
  // The 0.3 s piece loops, so all 0.5 s of output holds signal.
  const int normal = crossings(Render(music, 0.5)); // loops past the end
  EXPECT_NEAR(normal, 440, 4);
  for (int tempo : {50, 150}) {
    music.SetSpeed(tempo);
    // Speed scales pitch: 50 expects about 220 crossings, 150 about 660.
    EXPECT_NEAR(crossings(Render(music, 0.5)), normal * tempo / 100, 4) << tempo;
  }
}

TEST(SonvelMusic, MidiTempoMovesTheNotes) {
  TSonvelMusic music;
  // Without an installed General MIDI sound font the MIDI player has nothing to voice notes with,
  // so the test fails early with a clear message.
  ASSERT_FALSE(TSonvelMusic::DefaultSoundFont().empty()) << "GM sound font not installed";
  ASSERT_TRUE(music.InitMidi());
  for (int tempo : {50, 100, 150}) {
    SCOPED_TRACE(tempo);
    ASSERT_TRUE(music.PlayMidi(MakeMidi(480))); // note after half a second
    music.SetSpeed(tempo);
    const auto s = Render(music, 1.2);
    size_t onset = 0;
    // Scans interleaved samples for the first with magnitude 300 or more; onset / 2 turns the
    // sample index into a frame.
    while (onset < s.size() && std::abs(s[onset]) < 300)
      ++onset;
    ASSERT_LT(onset, s.size()) << "no note heard";
    // The half-second delay scales by 100 / tempo: 1.0 s at 50, about 0.33 s at 150, within 30 ms.
    EXPECT_NEAR(double(onset / 2) / kSonvelRate, 0.5 * 100 / tempo, 0.03);
  }

  // The piece ends at 1.5 s and starts over: its note comes back at 2 s.
  ASSERT_TRUE(music.PlayMidi(MakeMidi(480)));
  const auto s = Render(music, 2.3);
  // The window starts at 2.05 s (frames times two samples) and spans 0.2 s of frames.
  EXPECT_GT(Peaks(s.data() + 2 * size_t(2.05 * kSonvelRate), size_t(0.2 * kSonvelRate)).Left, 1000);

  music.TermMidi();
  EXPECT_FALSE(music.IsPlaying());
}

TEST(SonvelMusic, UnplayableFileStopsTheOldPieceSilently) {
  TScratch dir;
  // A missing file, a RIFF wave with a junk chunk, an empty file, and the scratch folder itself.
  const std::string cases[] = {
      dir.Path("missing.mid"), dir.Write("junk.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunk"),
      dir.Write("empty.mid", ""),
      dir.Path(""), // a folder
  };
  for (const std::string &path : cases) {
    SCOPED_TRACE(path);
    TSonvelMusic music;
    // Something is already sounding, so the checks show a failed Play also silences it.
    ASSERT_TRUE(music.PlayPcm(Sine(0.1)));
    EXPECT_FALSE(music.Play(path));
    EXPECT_FALSE(music.IsPlaying());
    const auto s = Render(music, 0.05);
    EXPECT_EQ(Peaks(s.data(), s.size() / 2).Left, 0);
  }
  // A damaged MIDI body plays nothing, without complaint.
  TSonvelMusic music;
  // The first 14 bytes keep the whole header chunk; the track chunk after it is bogus. PlayMidi
  // still accepts it and the render stays silent.
  ASSERT_TRUE(music.PlayMidi(MakeMidi(0).substr(0, 14) + "MTrk\xFF\xFF\xFF\x00garbage"));
  const auto s = Render(music, 0.2);
  EXPECT_EQ(Peaks(s.data(), s.size() / 2).Left, 0);
}

namespace {

// The layer on SDL's disk driver; the raw output (16-bit stereo) grows in
// real time, so every check waits for the bytes it reads.
class SonvelDevice : public testing::Test {
protected:
  // One output frame: two channels of 16-bit samples.
  static constexpr size_t kFrameBytes = 4;
  // Audio already rendered when a call returns, plus the glides.
  static constexpr size_t kLatencyBytes = 3 * 1024 * kFrameBytes;

  void SetUp() override { Open("out1.raw"); }
  // The device is released before the variables are cleared, so the next test's Open starts from
  // its own settings.
  void TearDown() override {
    sonvel_.Release();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  // SDL reads SDL_AUDIODRIVER and SDL_DISKAUDIOFILE when audio opens, so both are set before
  // Create and InitWave; a second Open with another name sends output to a new file.
  void Open(const std::string &name) {
    out_ = dir_.Path(name);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    sonvel_.Create();
    sonvel_.InitWave();
    ASSERT_TRUE(sonvel_.HasDevice());
  }
  // Reports 0 while the driver has not yet created the file.
  size_t OutSize() const {
    std::error_code ec;
    const auto n = fs::file_size(out_, ec);
    return ec ? 0 : size_t(n);
  }
  // `seconds` of output from the moment of the call on, past the latency.
  std::vector<int16_t> Capture(double seconds) {
    // Starts reading past what is already written plus the latency, so the capture reflects calls
    // made before it.
    const size_t from = OutSize() + kLatencyBytes;
    const size_t bytes = size_t(seconds * kSonvelRate) * kFrameBytes;
    // Polls every 5 ms for up to 10 s; if the file stops growing the read below comes up short and
    // the gcount check reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (OutSize() < from + bytes && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<int16_t> s(bytes / 2);
    std::ifstream in(out_, std::ios::binary);
    in.seekg(std::streamoff(from));
    in.read(reinterpret_cast<char *>(s.data()), std::streamsize(bytes));
    EXPECT_EQ(size_t(in.gcount()), bytes) << "device output stalled";
    return s;
  }
  static TPeaks PeaksOf(const std::vector<int16_t> &s) { return Peaks(s.data(), s.size() / 2); }

  TScratch dir_;
  std::string out_;
  TSonvel sonvel_;
};

} // namespace

TEST_F(SonvelDevice, MusicPlaysUntilStopped) {
  const std::string files[] = {dir_.Write("theme.wav", MakeWave(0.3)),
                               dir_.Write("theme.mid", MakeMidi(0))};
  for (const std::string &file : files) {
    SCOPED_TRACE(file);
    // TermMidi ends each pass, so MIDI is started again before each file.
    sonvel_.InitMidi();
    sonvel_.PlayMusic(file);
    sonvel_.FadeInMusic(0);
    sonvel_.SetMusicVolume(100);
    sonvel_.SetMusicSpeed(100);
    sonvel_.SetMusicPanpot(50);
    EXPECT_TRUE(sonvel_.IsMusicPlaying());
    const TPeaks heard = PeaksOf(Capture(0.2));
    EXPECT_GT(heard.Left, 1000);
    EXPECT_GT(heard.Right, 1000);
    sonvel_.StopMusic();
    sonvel_.TermMidi();
    // With music stopped, everything after the latency must be exact silence on both channels.
    const TPeaks after = PeaksOf(Capture(0.1));
    EXPECT_EQ(after.Left, 0);
    EXPECT_EQ(after.Right, 0);
  }
}

TEST_F(SonvelDevice, BalanceZeroIsLeftOnly) {
  const std::string wav = dir_.Write("sound.wav", MakeWave(1.0));
  sonvel_.PlayMusic(wav);
  sonvel_.SetMusicPanpot(0);
  TPeaks p = PeaksOf(Capture(0.1));
  EXPECT_GT(p.Left, 1000);
  EXPECT_EQ(p.Right, 0);
  sonvel_.StopMusic();

  // Same wave as a sound effect, with balance 0 as the last argument.
  sonvel_.PlaySoundEx(wav, 100, 100, 0);
  p = PeaksOf(Capture(0.1));
  EXPECT_GT(p.Left, 1000);
  EXPECT_EQ(p.Right, 0);
  sonvel_.StopSound();
  p = PeaksOf(Capture(0.05));
  EXPECT_EQ(p.Left, 0);
}

TEST_F(SonvelDevice, MissingFileIsSilentAndReleaseHandsTheDeviceBack) {
  sonvel_.InitMidi();
  sonvel_.PlayMusic(dir_.Path("nothing.mid"));
  sonvel_.FadeInMusic(500);
  sonvel_.SetMusicVolume(100);
  sonvel_.PlaySoundEx(dir_.Path("nothing.wav"), 100, 100, 50);
  // Path("") names the scratch folder, which is not a playable file.
  sonvel_.PlaySoundEx(dir_.Path(""), 100, 100, 50);
  EXPECT_FALSE(sonvel_.IsMusicPlaying());
  const TPeaks p = PeaksOf(Capture(0.1));
  EXPECT_EQ(p.Left, 0);
  EXPECT_EQ(p.Right, 0);

  // Released for a test play, then made again: the device works again.
  sonvel_.Release();
  EXPECT_FALSE(sonvel_.HasDevice());
  // A new output file, so this capture reads only what the recreated device writes.
  Open("out2.raw");
  sonvel_.PlaySoundEx(dir_.Write("sound.wav", MakeWave(0.5)), 100, 150, 50);
  EXPECT_GT(PeaksOf(Capture(0.1)).Right, 1000);
}

TEST(SonvelNoDevice, EveryCallIsHarmless) {
  TScratch dir;
  const std::string wav = dir.Write("a.wav", MakeWave(0.1));
  const std::string mid = dir.Write("a.mid", MakeMidi(0));
  // Runs every call with a wave, a MIDI file and a missing file; none may make music count as
  // playing.
  auto everything = [&](TSonvel &s) {
    s.InitMidi();
    for (const std::string &file : {wav, mid, dir.Path("missing.mid")}) {
      s.PlayMusic(file);
      s.FadeInMusic(1000);
      s.SetMusicVolume(50);
      s.SetMusicSpeed(150);
      s.SetMusicPanpot(0);
      s.PlaySoundEx(file, 100, 50, 100);
      EXPECT_FALSE(s.IsMusicPlaying());
    }
    s.FadeOutMusic(5000);
    s.StopSound();
    s.StopMusic();
    s.TermMidi();
  };
  // nullptr leaves the driver unset, so a real device may open; the no-device checks then run only
  // if none did.
  for (const char *driver : {"bogus", "dummy-not-here", static_cast<const char *>(nullptr)}) {
    TSonvel sonvel;
    everything(sonvel); // before Create
    if (driver)
      setenv("SDL_AUDIODRIVER", driver, 1);
    sonvel.Create();
    sonvel.InitWave();
    if (driver) {
      EXPECT_FALSE(sonvel.HasDevice());
    }
    // Skipped when a real device opened, so a machine with sound plays nothing during the test.
    if (!sonvel.HasDevice())
      everything(sonvel);
    sonvel.Release();
    everything(sonvel); // after Release
    // A second Release on an already released instance must also pass quietly.
    sonvel.Release();
    unsetenv("SDL_AUDIODRIVER");
  }

  // The editor's instance, through the free calls.
  setenv("SDL_AUDIODRIVER", "bogus", 1);
  SonvelCreate();
  SonvelInitWave();
  SonvelInitMidi();
  SonvelPlayMusic(mid);
  SonvelFadeInMusic(100);
  SonvelSetMusicVolume(100);
  SonvelSetMusicSpeed(100);
  SonvelSetMusicPanpot(50);
  SonvelPlaySoundEx(wav, 100, 100, 50);
  SonvelFadeOutMusic(5000);
  SonvelStopSound();
  SonvelStopMusic();
  SonvelTermMidi();
  SonvelRelease();
  EXPECT_FALSE(Sonvel().HasDevice());
  unsetenv("SDL_AUDIODRIVER");
}
