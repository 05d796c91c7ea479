#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tv {

class Mixer;

// The sound card, fed by a mixer from SDL's audio thread: 48 kHz float stereo (SDL converts
// when the card wants something else). Closing it (destruction) waits for the callback to end.
class AudioDevice {
 public:
  // The open device, or null with `error` saying why (no sound card, no driver...).
  static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The driver SDL picked, e.g. "pulseaudio", "alsa" or "dummy".
  std::string driver() const;

 private:
  explicit AudioDevice(uint32_t id) : id_(id) {}
  uint32_t id_;
};

}  // namespace tv
