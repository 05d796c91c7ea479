/*
 * Decodes a WAV file through SDL, converts it to mono float samples at the wanted rate and wraps
 * them in a clip.
 */
#include "platform/audio/WavFile.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace tv {

std::shared_ptr<AudioClip> LoadWav(std::string name, const std::filesystem::path& file,
                                   int sampleRate, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, sampleRate) <
      0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the growth: 8-bit mono at 24000 Hz becomes
  // eight times as large as float at 48000 Hz.
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL sets len_cvt only when it converts; data already in the right form keeps its loaded
  // length.
  const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
  std::vector<float> samples(static_cast<size_t>(converted) / sizeof(float));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace tv
