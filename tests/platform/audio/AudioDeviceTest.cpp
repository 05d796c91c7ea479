#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

namespace tv {
namespace {

// SDL reads the driver's name when its audio starts, so each case sets it first.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioDeviceTest, TheDummyCardPullsSoundThroughTheMixer) {
  UseDriver("dummy");
  Mixer mixer;
  std::string error;
  auto device = AudioDevice::Open(mixer, error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_EQ(device->driver(), "dummy");

  // A tenth of a second of sound: it ends only if the card's thread mixes it.
  AudioClip clip("short", Mixer::kSampleRate, std::vector<float>(Mixer::kSampleRate / 10, 0.1f));
  mixer.Start(0, clip, {});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.Sounding(0) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer.Sounding(0));
  device.reset();
}

TEST_F(AudioDeviceTest, WithoutASoundCardTheGameCarriesOnSilentAfterOneLine) {
  UseDriver("no-such-driver");
  Log log;
  std::vector<std::string> lines;
  log.AddReceiver([&](const std::string& line) { lines.push_back(line); });
  AudioSystem audio(log);
  audio.OpenDevice();
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("audio: no sound device (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("), playing silent"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace tv
