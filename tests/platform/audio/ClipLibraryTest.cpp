#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundEffects.h"

namespace tv {
namespace {

TEST(ClipLibraryTest, EveryNameGivesAnAudibleClipWithinFullScale) {
  for (std::string_view name : ClipLibrary::Names()) {
    SCOPED_TRACE(std::string(name));
    auto clip = ClipLibrary::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->sampleRate(), Mixer::kSampleRate);
    EXPECT_GT(clip->length(), 0.04);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.9f) << "room left for other sounds";
    EXPECT_EQ(ClipLibrary::Get(name), clip) << "made once, then shared";
  }
}

TEST(ClipLibraryTest, TheGameFindsItsSoundsByName) {
  for (const char* name : {"music_menu", "music_race", "music_derby", "engine", "coin", "click",
                           "back", "crash", "explosion", "warning"})
    EXPECT_NE(ClipLibrary::Get(name), nullptr) << name;
  EXPECT_EQ(ClipLibrary::Get("music_menu "), nullptr);
  EXPECT_EQ(ClipLibrary::Get(""), nullptr);
}

// Where a loop wraps, the step from its last sample to its first is no bigger than the steps
// around it: nothing is cut off at the end.
TEST(ClipLibraryTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"music_menu", "music_race", "music_derby", "engine"}) {
    SCOPED_TRACE(name);
    const auto& s = ClipLibrary::Get(name)->samples();
    float around = 0;
    for (size_t k = 1; k < 200; ++k) {
      around = std::max(around, std::abs(s[k] - s[k - 1]));
      around = std::max(around, std::abs(s[s.size() - k] - s[s.size() - k - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * around);
  }
  EXPECT_NE(ClipLibrary::Get("music_menu")->length(), ClipLibrary::Get("music_race")->length());
  EXPECT_NE(ClipLibrary::Get("music_race")->length(), ClipLibrary::Get("music_derby")->length());
}

TEST(ClipLibraryTest, SynthesisIsTheSameOnEveryRun) {
  EXPECT_EQ(MakeCrash().Normalised(1), MakeCrash().Normalised(1));
}

TEST(ClipLibraryTest, SceneDataNamesClipsAndAnUnknownNameIsAFault) {
  using ClipField = Codec<std::shared_ptr<AudioClip>>;
  auto coin = ClipField::Decode(Value("coin"));
  ASSERT_TRUE(coin.has_value());
  EXPECT_EQ(*coin, ClipLibrary::Get("coin"));
  Value named = ClipField::Encode(*coin);
  ASSERT_NE(named.string(), nullptr);
  EXPECT_EQ(*named.string(), "coin");
  EXPECT_FALSE(ClipField::Decode(Value("kazoo")).has_value());
  EXPECT_FALSE(ClipField::Decode(Value(3.0)).has_value());
  auto none = ClipField::Decode(Value());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, nullptr);
}

}  // namespace
}  // namespace tv
