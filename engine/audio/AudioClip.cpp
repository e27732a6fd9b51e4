/*
 * Turns sound data into clips of interleaved 16-bit stereo at one fixed rate. LoadFile reads the
 * whole file and hands it to LoadMemory, which picks a decoder by the leading bytes; both
 * decoders, and FromSamples, pass their PCM through Convert, which resamples and trims it. Loading
 * reports failure with a null clip and a message, while FromSamples and Silent return a clip in
 * every case, possibly an empty one.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A minute of stereo at 44.1 kHz is 10 MB; nothing the game plays comes near this cap, which keeps a
// corrupt header from asking for gigabytes.
constexpr std::size_t kMaxFrames = static_cast<std::size_t>(AudioClip::kSampleRate) * 60u * 10u;

// Callers may pass no error string, in which case the message is dropped.
void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// Frees the stream on each of Convert's early returns.
struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};
struct RWDeleter {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

// Converts any PCM layout SDL knows into the clip format.
bool Convert(SDL_AudioFormat format, int channels, int rate, const Uint8* bytes, std::size_t size,
             std::vector<std::int16_t>& out, std::string& error) {
  if (channels < 1 || channels > 8 || rate <= 0) {
    error = "unsupported channel count or sample rate";
    return false;
  }
  // SDL takes the byte count as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    error = "sound is too long";
    return false;
  }
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate));
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  // Empty input skips the put and ends as an empty result, not an error.
  if (size > 0 && SDL_AudioStreamPut(stream.get(), bytes, static_cast<int>(size)) != 0) {
    error = SDL_GetError();
    return false;
  }
  // SDL 2.26's resampler keeps back the last few hundred input frames even when flushed: feed it
  // silence past the end and cut the result to the exact converted length below.
  const std::size_t inFrameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<std::size_t>(channels);
  const std::size_t inFrames = inFrameBytes > 0 ? size / inFrameBytes : 0;
  // Length the sound should have at the clip rate: 48000 frames at 48000 Hz become 44100, and
  // 11025 frames at 22050 Hz become 22050.
  const auto expectedFrames = static_cast<std::size_t>(
      std::llround(static_cast<double>(inFrames) * AudioClip::kSampleRate / static_cast<double>(rate)));
  // At an equal rate nothing is resampled, so no tail is held back and no padding is needed.
  if (rate != AudioClip::kSampleRate) {
    // Unsigned 8-bit samples rest at 0x80; zero bytes there would be full negative swing, not
    // silence.
    const Uint8 silence = format == AUDIO_U8 ? 0x80 : 0x00;
    const std::vector<Uint8> pad(inFrameBytes * 4096u, silence);
    if (SDL_AudioStreamPut(stream.get(), pad.data(), static_cast<int>(pad.size())) != 0) {
      error = SDL_GetError();
      return false;
    }
  }
  if (SDL_AudioStreamFlush(stream.get()) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The resampler hands out its tail only to repeated reads, so read until it runs dry.
  out.clear();
  // Holds 2048 stereo frames per read.
  std::int16_t block[4096];
  for (;;) {
    const int got = SDL_AudioStreamGet(stream.get(), block, static_cast<int>(sizeof(block)));
    if (got < 0) {
      error = SDL_GetError();
      return false;
    }
    if (got == 0) break;
    out.insert(out.end(), block, block + static_cast<std::size_t>(got) / sizeof(std::int16_t));
    // Checked after each block, so output passes the cap by less than one block before the sound
    // is refused. `out` then holds partial data that callers must discard.
    if (out.size() / AudioClip::kChannels > kMaxFrames) {
      error = "sound is too long";
      return false;
    }
  }
  // Cuts the converted padding: 4096 silent frames at 48000 Hz add up to about 3763 frames after
  // the expected 44100. The minimum means a shorter result is kept as it is, never extended.
  out.resize(std::min(out.size() / AudioClip::kChannels, expectedFrames) * AudioClip::kChannels);
  return true;
}

bool DecodeWav(const void* data, std::size_t size, std::vector<std::int16_t>& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close `rw` on success and failure alike, so no path here closes it.
  if (SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length) == nullptr) {
    error = SDL_GetError();
    return false;
  }
  const bool ok = Convert(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, length, out, error);
  // Convert has copied what it needs, so the buffer is released whether or not it succeeded.
  SDL_FreeWAV(buffer);
  return ok;
}

// Formats beyond WAV come through SDL_mixer's decoders, which only work once its device is open;
// the chunk it returns is in the device format.
bool DecodeWithMixer(const void* data, std::size_t size, std::vector<std::int16_t>& out, std::string& error) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // Zero means the device is not open. Otherwise the values describe the chunk decoded below,
  // which carries no format of its own.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    error = "only WAV sounds load while the audio device is closed";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) {
    error = SDL_GetError();
    return false;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) {
    error = Mix_GetError();
    return false;
  }
  // Goes through Convert even when the device already uses the clip format; the samples then pass
  // without resampling.
  const bool ok = Convert(format, channels, rate, chunk->abuf, chunk->alen, out, error);
  Mix_FreeChunk(chunk);
  return ok;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadMemory(const void* data, std::size_t size, std::string name,
                                                 std::string* error) {
  // The lower bound also keeps the four-byte tag comparison inside the data; the upper one fits
  // the int size SDL takes.
  if (data == nullptr || size < 12 || size > static_cast<std::size_t>(INT32_MAX)) {
    SetError(error, name + ": not a sound file");
    return nullptr;
  }
  std::vector<std::int16_t> samples;
  std::string message;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The content decides the decoder, so a wrong file extension does no harm.
  const bool riff = std::equal(bytes, bytes + 4, "RIFF") || std::equal(bytes, bytes + 4, "RIFX");
  const bool ok = riff ? DecodeWav(data, size, samples, message) : DecodeWithMixer(data, size, samples, message);
  if (!ok) {
    SetError(error, name + ": " + message);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(samples), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
  std::unique_ptr<SDL_RWops, RWDeleter> rw(SDL_RWFromFile(path.c_str(), "rb"));
  if (!rw) {
    SetError(error, path + ": cannot open");
    return nullptr;
  }
  const Sint64 size = SDL_RWsize(rw.get());
  // SDL gives a negative size when it cannot tell the length; that is refused along with empty
  // files.
  if (size <= 0 || size > INT32_MAX) {
    SetError(error, path + ": not a sound file");
    return nullptr;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  // With an element size of 1 the result is a byte count, so a short read counts as failure.
  if (SDL_RWread(rw.get(), bytes.data(), 1, bytes.size()) != bytes.size()) {
    SetError(error, path + ": read failed");
    return nullptr;
  }
  // The path becomes the clip's name and so prefixes decoding errors too.
  return LoadMemory(bytes.data(), bytes.size(), path, error);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<float>& mono, int sampleRate, std::string name) {
  std::vector<float> clamped(mono.size());
  std::transform(mono.begin(), mono.end(), clamped.begin(), [](float s) {
    // NaN would pass through clamp unchanged, so non-finite samples become silence; 1.5 becomes 1.
    return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  });
  std::vector<std::int16_t> samples;
  std::string error;
  if (!Convert(AUDIO_F32SYS, 1, sampleRate, reinterpret_cast<const Uint8*>(clamped.data()),
               clamped.size() * sizeof(float), samples, error)) {
    // Convert may fail with some output already written; clearing gives an empty clip, as for a
    // sample rate of 0.
    samples.clear();
  }
  return std::make_shared<AudioClip>(std::move(samples), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Silent(float seconds, std::string name) {
  // Negative or non-finite lengths give an empty clip, and anything over 600 seconds is held to
  // 600.
  const float s = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, static_cast<float>(kMaxFrames) / kSampleRate) : 0.0f;
  const auto frames = static_cast<std::size_t>(std::lround(static_cast<double>(s) * kSampleRate));
  // Half a second is 22050 frames, thus 44100 zero samples over two channels.
  return std::make_shared<AudioClip>(std::vector<std::int16_t>(frames * kChannels, 0), std::move(name));
}

}  // namespace engine
