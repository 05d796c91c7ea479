#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "platform/audio/Mixer.h"

namespace tv {

namespace {
constexpr int kChannels = 2;

// With no sound card, ALSA prints eight lines of its own to stderr before SDL gives up on it;
// our single "no sound device" line says the same, so ALSA's own reports are dropped.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void Feed(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(kChannels * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 21 ms a block: low latency without starving slow machines
  want.callback = Feed;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

}  // namespace tv
