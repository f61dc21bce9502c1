/*
 * Opens the process-wide mixer, by the normal driver or else the fallback one, and passes its
 * 16-bit output through a limiter that the mixer's thread calls. g_mixerHeld is shared by all
 * devices: a successful Open sets it and the owner's Close clears it, so another device opened
 * meanwhile gets Silent. While closed, EnsureChannels and MakeChunk do nothing, which lets callers
 * run on without sound.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// SDL_mixer has one mixer per process; this is the engine's record of who holds it.
bool g_mixerHeld = false;

// The byte count covers all channels: 1024 stereo frames arrive as 4096 bytes and go on as 2048
// samples.
void LimitOutput(void* limiter, Uint8* stream, int bytes) {
  static_cast<MasterLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
}
}  // namespace

const char* AudioOutputName(AudioOutput output) {
  switch (output) {
    case AudioOutput::Headless: return "headless";
    case AudioOutput::Device: return "device";
    case AudioOutput::Fallback: return "fallback";
    case AudioOutput::Silent: return "silent";
  }
  return "?";
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::TryOpen(const Request& request, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(request.frequency, AUDIO_S16SYS, request.channels, request.chunkFrames) != 0) {
    // The subsystem is shut down again so that the next attempt starts it afresh and reads the
    // driver hint then; the error text is taken first.
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

AudioOutput AudioDevice::Open(const Request& request) {
  // Closing first releases this device's own hold, so reopening is not mistaken for a second
  // device.
  Close();
  if (g_mixerHeld) {
    Log::Warning("audio: the sound device is held by another audio system; this one runs silent");
    return AudioOutput::Silent;
  }
  std::string error;
  AudioOutput result = AudioOutput::Device;
  if (!TryOpen(request, error)) {
    // The override beats SDL_AUDIODRIVER; it is only read while the subsystem starts, so it is
    // reset right after and leaves no trace for later opens.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, request.fallbackDriver.c_str(), SDL_HINT_OVERRIDE);
    std::string fallbackError;
    const bool ok = TryOpen(request, fallbackError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) {
      Log::Warning("audio: no sound device (" + error + "; " + request.fallbackDriver + ": " + fallbackError +
                   "); running silent");
      return AudioOutput::Silent;
    }
    Log::Warning("audio: no sound device (" + error + "); using the " + request.fallbackDriver + " driver");
    result = AudioOutput::Fallback;
  }
  open_ = true;
  ownsMixer_ = true;
  g_mixerHeld = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  mixChannels_ = Mix_AllocateChannels(-1);
  // The limiter works on int16_t, so it is attached only when the opened format is native 16-bit.
  if (format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<MasterLimiter>(frequency_, channels_);
    Mix_SetPostMix(LimitOutput, limiter_.get());
  } else {
    Log::Warning("audio: the mixer runs in another sample format than asked; output is not limited");
  }
  Log::Info("audio: " + driver_ + " driver, " + std::to_string(frequency_) + " Hz, " + std::to_string(channels_) +
            " channel(s)");
  return result;
}

void AudioDevice::Close() {
  // A device that is not open must not halt channels or clear the flag, as both may belong to
  // another device.
  if (!open_) return;
  Mix_HaltChannel(-1);
  // The callback is removed and the mixer closed before limiter_ is destroyed, since the mixer's
  // thread uses it until then.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  limiter_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (ownsMixer_) g_mixerHeld = false;
  open_ = false;
  ownsMixer_ = false;
  driver_.clear();
  frequency_ = channels_ = mixChannels_ = 0;
}

int AudioDevice::ChannelVolume(float gain) {
  const float mixed = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f) * MasterLimiter::kHeadroom;
  return static_cast<int>(std::lround(mixed * MIX_MAX_VOLUME));
}

// Rounds up to a multiple of 16, so a count of 17 asks for 32 channels.
void AudioDevice::EnsureChannels(int count) {
  if (!open_ || count <= mixChannels_) return;
  // Grow in steps so a scene making its players one by one does not reallocate each time.
  const int wanted = (count + 15) / 16 * 16;
  mixChannels_ = Mix_AllocateChannels(wanted);
}

Mix_Chunk* AudioDevice::MakeChunk(const std::vector<int16_t>& samples, int sampleRate) const {
  if (!open_) return nullptr;
  // An empty data chunk is refused by the loader; one silent frame stands in.
  const std::vector<uint8_t> wav =
      AudioClip::EncodeWav(samples.empty() ? std::vector<int16_t>{0} : samples, sampleRate);
  // The loader converts into memory of its own and frees the reader (the final 1), so wav need
  // only live through this call.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) Log::Error(std::string("audio: the mixer refused a clip: ") + Mix_GetError());
  return chunk;
}

void AudioDevice::FreeChunk(Mix_Chunk* chunk) {
  if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace engine
