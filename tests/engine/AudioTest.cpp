// Audio: clips decoded from real WAV bytes, sources timed by the null backend in game time, the
// global volume and pause, and the SDL_mixer backend on SDL's dummy device.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/Headless.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Builds small WAV files in memory, writes them to a throwaway folder and checks what clip loading
// makes of them, then plays silent clips to check timing and volume. The source tests count engine
// frames, so a clip's length in seconds becomes an exact number of frames at 60 per second. They
// share one looked-after source and the engine's audio system, and volume, pause and time scale
// set on the engine act on that source. The last test drives a mixer-backed audio system directly
// by voice id, without an engine.
constexpr float kDt = 1.0f / 60.0f;

// A PCM WAV file: 16-bit, the given rate and channel count, `frames` frames of a ramp.
std::vector<unsigned char> MakeWav(int rate, int channels, int frames) {
  // The bytes follow the 44-byte PCM header layout, then the samples. Tests that damage a file
  // count on these fixed offsets, so adding a chunk before the data would move them.
  std::vector<unsigned char> b;
  // WAV fields are little-endian, so bytes go out lowest first whatever the host's order: 44100
  // (0xAC44) becomes 44 AC 00 00.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8 bytes of tag and length: the 44-byte header minus 8 gives
  // 36, plus the samples.
  put32(36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame, both from 2-byte samples: 44100 Hz stereo gives 176400
  // and 4.
  put32(static_cast<std::uint32_t>(rate * channels * 2));
  put16(static_cast<std::uint16_t>(channels * 2));
  put16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(dataBytes);
  // The mask keeps each sample within 0 to 32767, so none turns negative when read as signed. The
  // ramp starts over after sample 885 (32745); sample 886 gives 14.
  for (int i = 0; i < frames * channels; ++i) put16(static_cast<std::uint16_t>((i * 37) & 0x7fff));
  return b;
}

// A folder that lives as long as the object; the files written into it go with it, so their paths
// must not be used afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "polylink-audio-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so after success the pattern holds the
    // real path. An empty path marks failure and keeps the destructor from deleting anything.
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~TempFolder() {
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string p = path_ + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are out before
    // the caller opens the path.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p;
  }

 private:
  std::string path_;
};

TEST(AudioClipTest, DecodesWavOfAnyRateAndLayoutToTheClipFormat) {
  struct Case {
    int rate;
    int channels;
    int frames;
    float seconds;
  };
  // Expected seconds are frames divided by rate. 5512 frames at 22050 Hz last 0.24998 s, and
  // conversion to another rate may round too, hence the 2 ms tolerance.
  const Case cases[] = {{44100, 2, 22050, 0.5f}, {22050, 1, 5512, 0.25f}, {48000, 1, 48000, 1.0f}, {8000, 2, 800, 0.1f}};
  TempFolder tmp;
  for (const Case& c : cases) {
    const std::string path = tmp.Write("s.wav", MakeWav(c.rate, c.channels, c.frames));
    std::string error;
    auto clip = AudioClip::LoadFile(path, &error);
    ASSERT_TRUE(clip) << c.rate << " Hz: " << error;
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.002f) << c.rate << " Hz, " << c.channels << " channels";
    // Holds for mono input as well, because the size is counted in the clip's own channel count,
    // not the file's.
    EXPECT_EQ(clip->byteSize(), clip->frameCount() * AudioClip::kChannels * sizeof(std::int16_t));
  }
}

TEST(AudioClipTest, RejectsWhatIsNotASoundWithAMessage) {
  TempFolder tmp;
  std::vector<unsigned char> truncated = MakeWav(44100, 1, 1000);
  // Thirty bytes end inside the format chunk, which runs from byte 20 to 35, so no sample data is
  // left.
  truncated.resize(30);
  std::vector<unsigned char> badFormat = MakeWav(44100, 1, 100);
  badFormat[20] = 0x77;  // format tag no decoder knows
  const std::string paths[] = {tmp.Write("t.wav", truncated), tmp.Write("f.wav", badFormat),
                               tmp.Write("x.txt", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}),
                               tmp.Write("empty.wav", {}), "/nonexistent/sound.wav"};
  for (const std::string& p : paths) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile(p, &error)) << p;
    EXPECT_NE(error.find(p), std::string::npos) << "message names the file: " << error;
  }
}

TEST(AudioClipTest, RawSamplesKeepTheirDuration) {
  // One value per frame: 11025 values at 44100 Hz last 0.25 s. The 16000 Hz case gets a wider
  // tolerance because its frame count changes with the rate.
  EXPECT_NEAR(AudioClip::FromSamples(std::vector<float>(11025, 0.5f), 44100)->lengthSeconds(), 0.25f, 1e-4f);
  EXPECT_NEAR(AudioClip::FromSamples(std::vector<float>(16000, 2.0f), 16000)->lengthSeconds(), 1.0f, 0.002f);
  EXPECT_EQ(AudioClip::FromSamples({}, 44100)->frameCount(), 0u);
  // Half a second gives 22050 frames, so clips hold 44100 frames per second.
  EXPECT_EQ(AudioClip::Silent(0.5f)->frameCount(), 22050u);
}

// A scene with one audio source on the null backend and fixed 1/60 s frames.
class AudioSourceTest : public support::HeadlessTest {
 protected:
  AudioSourceTest() {
    engine.LoadSceneNow("audio", [this](engine::Scene& scene) {
      source_ = scene.CreateObject("sound")->AddComponent<AudioSource>();
    });
  }
  // Frames run until the source stops playing (a bound keeps a broken build from spinning).
  int FramesUntilSilent(int bound = 1000) {
    // Counting starts at 1, so the result is the number of frames run, including the one in which
    // the sound ended; -1 means it was still playing at the bound.
    for (int i = 1; i <= bound; ++i) {
      engine.Frame();
      if (!source_->isPlaying()) return i;
    }
    return -1;
  }

  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInGameTime) {
  // Frames are seconds times 60. A 0.01 s clip is shorter than one frame and still counts as
  // playing until the first frame has run.
  const std::pair<float, int> cases[] = {{0.25f, 15}, {0.5f, 30}, {1.0f, 60}, {0.01f, 1}};
  for (auto [seconds, frames] : cases) {
    source_->SetClip(AudioClip::Silent(seconds));
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(FramesUntilSilent(), frames) << seconds << " s";
  }
}

TEST_F(AudioSourceTest, GameTimeScaleStretchesPlayback) {
  // Each frame advances game time by 1/120 s, so half a second needs 60 frames instead of 30.
  engine.time().timeScale = 0.5f;
  source_->SetClip(AudioClip::Silent(0.5f));
  source_->Play();
  EXPECT_EQ(FramesUntilSilent(), 60);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  source_->SetClip(AudioClip::Silent(0.5f));
  source_->Play();
  // Twenty of the 30 frames are used up; without a restart the count below would be 10.
  Frames(20);
  ASSERT_TRUE(source_->isPlaying());
  source_->Play();
  EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, GlobalVolumeZeroSilencesButTimeGoesOn) {
  source_->SetClip(AudioClip::Silent(0.5f));
  engine.audio().SetVolume(0.0f);
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(FramesUntilSilent(), 30);
  // A volume above the range is clamped to 1.
  engine.audio().SetVolume(7.0f);
  EXPECT_EQ(engine.audio().volume(), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilResumed) {
  auto clip = AudioClip::Silent(0.5f);
  source_->SetClip(clip);
  source_->Play();
  // Ten of 30 frames pass before the pause, so 20 must remain after it however many frames run in
  // between.
  Frames(10);
  engine.audio().SetPaused(true);
  Frames(200);
  EXPECT_TRUE(source_->isPlaying()) << "a paused voice does not run out";
  // Started while paused: waits too.
  AudioSource* second = engine.activeScene()->CreateObject("second")->AddComponent<AudioSource>();
  second->SetClip(clip);
  second->Play();
  Frames(100);
  EXPECT_TRUE(second->isPlaying());
  engine.audio().SetPaused(false);
  EXPECT_EQ(FramesUntilSilent(), 20);
  // The second source still had all 30 frames when the pause ended, so it outlasts the first by
  // 10.
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioSourceTest, OutputGainIsSourceTimesGlobalAndZeroWhilePaused) {
  engine::AudioSystem& audio = engine.audio();
  auto clip = AudioClip::Silent(1.0f);
  const engine::VoiceId voice = audio.Play(clip, 0.5f, false);
  // The global volume applies to voices already playing: 0.5 times 0.5 gives 0.25, and raising the
  // voice to 1 gives 0.5.
  audio.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.OutputGain(voice), 0.25f);
  audio.SetVoiceVolume(voice, 1.0f);
  EXPECT_FLOAT_EQ(audio.OutputGain(voice), 0.5f);
  audio.SetPaused(true);
  EXPECT_EQ(audio.OutputGain(voice), 0.0f);
  audio.SetPaused(false);
  audio.SetVolume(0.0f);
  EXPECT_EQ(audio.OutputGain(voice), 0.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndStopsWithItsObject) {
  source_->SetClip(AudioClip::Silent(0.1f));
  source_->SetLoop(true);
  source_->Play();
  // A pass lasts 6 frames, so 100 frames cover more than sixteen of them.
  Frames(100);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  source_->gameObject().SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_FALSE(source_->isPlaying()) << "an inactive source does not play";
  // Activated again so that the refusals below come from the clip and not from the inactive
  // object.
  source_->gameObject().SetActive(true);

  source_->Play();
  source_->SetClip(AudioClip::Silent(1.0f));
  EXPECT_FALSE(source_->isPlaying()) << "changing the clip stops the old one";
  source_->SetClip(nullptr);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  source_->SetClip(AudioClip::Silent(0.0f));
  source_->Play();
  EXPECT_FALSE(source_->isPlaying()) << "an empty clip is over at once";
}

TEST_F(AudioSourceTest, ReplacingTheAudioSystemForgetsOldVoices) {
  source_->SetClip(AudioClip::Silent(1.0f));
  source_->Play();
  // The old system goes away with its voices. The source has to consult the engine's current
  // system, or it would report a voice that no longer exists.
  engine.SetAudioSystem(std::make_unique<engine::AudioSystem>());
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
}

// The real mixer on SDL's dummy device (TestMain picks it): voices, gains and pause as the mixer
// reports them. The dummy device consumes sound in real time, so only states at once are checked.
TEST(MixerAudioBackendTest, PlaysStopsPausesAndAppliesGains) {
  std::string error;
  auto backend = engine::CreateMixerAudioBackend(&error);
  if (!backend) GTEST_SKIP() << "no audio device: " << error;
  engine::AudioSystem audio(std::move(backend));
  EXPECT_STREQ(audio.backend().name(), "sdl_mixer");
  auto clip = AudioClip::Silent(30.0f);
  const engine::VoiceId a = audio.Play(clip, 1.0f, false);
  const engine::VoiceId b = audio.Play(clip, 0.5f, true);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.SetVolume(0.5f);
  // The mixer stores volume in whole steps of 1/128, so gains read back are only close to the
  // product.
  EXPECT_NEAR(audio.OutputGain(a), 0.5f, 0.01f);
  EXPECT_NEAR(audio.OutputGain(b), 0.25f, 0.01f);
  audio.SetPaused(true);
  EXPECT_EQ(audio.OutputGain(a), 0.0f);
  EXPECT_TRUE(audio.IsPlaying(a));
  const engine::VoiceId c = audio.Play(clip, 1.0f, false);
  EXPECT_EQ(audio.OutputGain(c), 0.0f) << "a voice started while paused waits";
  audio.SetPaused(false);
  EXPECT_NEAR(audio.OutputGain(c), 0.5f, 0.01f);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.Update(kDt);
  // Id 0 stands for no voice; Play returns it when there is nothing to play, as with the empty
  // clip below.
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_EQ(audio.Play(AudioClip::Silent(0.0f), 1.0f, false), 0u);
  // Far more voices than channels: older ones give way to the newest, and a channel never answers
  // for two voices.
  std::vector<engine::VoiceId> many;
  for (int i = 0; i < 40; ++i) many.push_back(audio.Play(clip, 1.0f, false));
  EXPECT_TRUE(audio.IsPlaying(many.back()));
  // Voices b and c plus the 40 new ones make 42 requests, of which 32 still play. The clips last
  // 30 s, so none should end by itself during the count.
  int playing = (audio.IsPlaying(b) ? 1 : 0) + (audio.IsPlaying(c) ? 1 : 0);
  for (engine::VoiceId v : many) playing += audio.IsPlaying(v) ? 1 : 0;
  EXPECT_EQ(playing, 32);
}

}  // namespace
