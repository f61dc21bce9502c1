#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MasterLimiter.h"

struct Mix_Chunk;

namespace engine {

// How sound leaves the process.
enum class AudioOutput {
  Headless,  // never opened a device, by request; playback is simulated
  Device,    // the driver SDL picked (or the one SDL_AUDIODRIVER names)
  Fallback,  // the first choice failed; the fallback driver (normally "dummy") is open
  Silent,    // nothing could be opened; playback is simulated
};

const char* AudioOutputName(AudioOutput output);

// The SDL_mixer device: opening with its fallback chain, channel count, and turning clips into
// mixer chunks in the device's own format. Only one device exists per process (SDL_mixer is a
// single global mixer), so a second open while one is held runs silent. Everything it plays
// passes its MasterLimiter on the way out.
class AudioDevice {
 public:
  struct Request {
    int frequency = 44100;
    int channels = 2;  // 1 mono, 2 stereo
    int chunkFrames = 1024;
    std::string fallbackDriver = "dummy";
  };

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Tries the normal driver, then the fallback driver; if both fail writes one warning and
  // stays closed. Returns Device, Fallback or Silent.
  AudioOutput Open(const Request& request);
  void Close();
  bool isOpen() const { return open_; }

  // What SDL reports once open; empty / 0 while closed.
  const std::string& driverName() const { return driver_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Makes sure at least `count` mixer channels exist (never shrinks, so nothing playing is cut).
  void EnsureChannels(int count);
  int channelCount() const { return mixChannels_; }
  // The mixer's channel volume (0..MIX_MAX_VOLUME) for a gain of 0..1, leaving the limiter its
  // headroom.
  static int ChannelVolume(float gain);

  // A chunk in the device's format, or nullptr (with an error logged) when the mixer refuses it.
  // The caller frees it with FreeChunk.
  Mix_Chunk* MakeChunk(const std::vector<int16_t>& samples, int sampleRate) const;
  static void FreeChunk(Mix_Chunk* chunk);

 private:
  bool TryOpen(const Request& request, std::string& error);

  bool open_ = false;
  bool ownsMixer_ = false;
  std::string driver_;
  int frequency_ = 0;
  int channels_ = 0;
  int mixChannels_ = 0;
  std::unique_ptr<MasterLimiter> limiter_;  // read by the mixer's thread while open
};

}  // namespace engine
