/*
 * Writes WAV files into a temporary data folder and loads them by name through ClipLibrary, with
 * an Engine whose data root is that folder. It checks the conversion to mono at the mixer's rate,
 * the sharing of loaded clips, and which failures are logged. Log lines are collected in lines_,
 * so a test can tell a quiet miss from a reported one.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

// A data folder of its own, with WAV files the test writes into resources/Audio/.
class WavFileTest : public ::testing::Test {
 protected:
  WavFileTest() {
    std::filesystem::create_directories(root_ / "resources" / "Audio");
    EngineConfig config;
    config.saveDir = root_;
    config.dataRoot = root_;
    config.observe = [this](EventHub&, Log& log) {
      log.AddReceiver([this](const std::string& line) { lines_.push_back(line); });
    };
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  // The game goes before its folder.
  ~WavFileTest() override { engine_.reset(); }

  // 16-bit PCM, every sample of every channel `value`.
  void WritePcm16(const std::string& name, int rate, int channels, int frames, int16_t value) {
    std::ofstream out(root_ / "resources" / "Audio" / (name + ".wav"), std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(data);
    for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>(value));
  }

  TempDir temp_;
  // Taken from temp_, so it has to be declared after it.
  std::filesystem::path root_ = temp_.path();
  std::vector<std::string> lines_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(WavFileTest, AFileUnderResourcesIsAClipByItsPathInMonoAtTheMixersRate) {
  // 2400 frames at 24000 a second last 0.1 s. The sample value 16384 is half of 32768, and as both
  // channels are equal, mixing them to mono keeps the level at 0.5.
  WritePcm16("horn", 24000, 2, 2400, 16384);
  auto clip = ClipLibrary::Get("Audio/horn");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Audio/horn");
  EXPECT_EQ(clip->sampleRate(), Mixer::kSampleRate);
  EXPECT_NEAR(clip->length(), 0.1, 0.002);
  EXPECT_NEAR(AudioClip::Level(clip->samples()[clip->samples().size() / 2]), 0.5f, 0.01f);
  // Shared pointers compare by address, so this and the Codec check below demand the very same
  // clip object, not an equal copy.
  EXPECT_EQ(ClipLibrary::Get("Audio/horn"), clip);
  auto field = Codec<std::shared_ptr<AudioClip>>::Decode(Value("Audio/horn"));
  ASSERT_TRUE(field.has_value());
  EXPECT_EQ(*field, clip);
}

TEST_F(WavFileTest, MissingBrokenOrOutsideFilesAreNoClip) {
  std::ofstream(root_ / "resources" / "Audio" / "broken.wav") << "not a wave file";
  WritePcm16("outside", 24000, 1, 10, 0);
  // Moved to where "../outside" leads from the resources folder. The file exists there and is well
  // formed, so a null clip means the path was refused, not that nothing was found.
  std::filesystem::rename(root_ / "resources" / "Audio" / "outside.wav", root_ / "outside.wav");

  EXPECT_EQ(ClipLibrary::Get("Audio/missing"), nullptr);
  EXPECT_EQ(ClipLibrary::Get("../outside"), nullptr);
  // Missing and outside names give null without a log line. Only the file that exists but cannot
  // be read is reported.
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(ClipLibrary::Get("Audio/broken"), nullptr);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].rfind("audio: cannot read ", 0), 0u) << lines_[0];
}

}  // namespace
}  // namespace tv
