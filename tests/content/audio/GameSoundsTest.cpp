#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/SoundEffects.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Mixer.h"

namespace tv {
namespace {

TEST(GameSoundsTest, EveryNameGivesAnAudibleClipWithinFullScale) {
  for (std::string_view name : GameSounds::Names()) {
    SCOPED_TRACE(std::string(name));
    auto clip = ClipLibrary::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), Mixer::kSampleRate);
    EXPECT_GT(clip->length(), 0.04);
    float peak = 0;
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(AudioClip::Level(s)));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.9f) << "room left for other sounds";
    EXPECT_EQ(ClipLibrary::Get(name), clip) << "made once, then shared";
  }
}

// The scenes name these, and the car behaviours of the platform play the ones they are made
// for ("engine", "crash", "landing", "skid", "checkpoint"): each must be there before main().
TEST(GameSoundsTest, TheGameFindsItsSoundsByName) {
  for (const char* name :
       {"music_menu", "music_race", "music_derby", "engine", "coin", "click", "back", "crash",
        "explosion", "warning", "landing", "skid", "checkpoint"})
    EXPECT_NE(ClipLibrary::Get(name), nullptr) << name;
  EXPECT_EQ(ClipLibrary::Get("music_menu "), nullptr);
  EXPECT_EQ(ClipLibrary::Get(""), nullptr);
}

// Where a loop wraps, the step from its last sample to its first is no bigger than the steps
// around it: nothing is cut off at the end.
TEST(GameSoundsTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"music_menu", "music_race", "music_derby", "engine", "skid"}) {
    SCOPED_TRACE(name);
    const auto& s = ClipLibrary::Get(name)->samples();
    float around = 0;
    for (size_t k = 1; k < 200; ++k) {
      around = std::max(around, std::abs(static_cast<float>(s[k] - s[k - 1])));
      around =
          std::max(around, std::abs(static_cast<float>(s[s.size() - k] - s[s.size() - k - 1])));
    }
    EXPECT_LE(std::abs(static_cast<float>(s.front() - s.back())), 1.5f * around);
  }
  EXPECT_NE(ClipLibrary::Get("music_menu")->length(), ClipLibrary::Get("music_race")->length());
  EXPECT_NE(ClipLibrary::Get("music_race")->length(), ClipLibrary::Get("music_derby")->length());
}

TEST(GameSoundsTest, SynthesisIsTheSameOnEveryRun) {
  EXPECT_EQ(MakeCrash().Normalised(1), MakeCrash().Normalised(1));
}

}  // namespace
}  // namespace tv
