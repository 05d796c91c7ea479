/*
 * Defines clips by name with functions that make their samples, then checks lookup, sharing and
 * the codec that turns clip names in scene data into clips and back. The library is reached
 * through static calls and refuses a second definition, so each test defines a different name.
 */
#include "platform/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/audio/Mixer.h"

namespace tv {
namespace {

// Names of their own, so that the game's clips are untouched.
TEST(ClipLibraryTest, ADefinedClipIsMadeOnFirstUseThenShared) {
  int made = 0;
  ClipLibrary::Define("test_tone", [&made] {
    ++made;
    return std::vector<float>(441, 0.5f);
  });
  auto names = ClipLibrary::Names();
  EXPECT_NE(std::find(names.begin(), names.end(), "test_tone"), names.end());
  auto clip = ClipLibrary::Get("test_tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(made, 0) << "nothing made until it is heard";
  EXPECT_EQ(clip->name(), "test_tone");
  EXPECT_EQ(clip->sampleRate(), Mixer::kSampleRate);
  EXPECT_EQ(clip->samples().size(), 441u);
  // The same shared clip comes back, not an equal copy, so the samples made above serve both
  // holders and the count stays at one.
  EXPECT_EQ(ClipLibrary::Get("test_tone"), clip);
  EXPECT_EQ(made, 1);
}

TEST(ClipLibraryTest, ANameIsDefinedOnceAndNeverEmpty) {
  ClipLibrary::Define("test_once", [] { return std::vector<float>(10); });
  EXPECT_THROW(ClipLibrary::Define("test_once", [] { return std::vector<float>(20); }),
               std::logic_error);
  // The refused definition leaves the first in place: 10 samples, not 20.
  EXPECT_EQ(ClipLibrary::Get("test_once")->samples().size(), 10u);
  EXPECT_THROW(ClipLibrary::Define("", [] { return std::vector<float>(10); }), std::logic_error);
}

TEST(ClipLibraryTest, AnUnknownNameIsEmpty) {
  EXPECT_EQ(ClipLibrary::Get("test_never_defined"), nullptr);
  EXPECT_EQ(ClipLibrary::Get(""), nullptr);
}

TEST(ClipLibraryTest, SceneDataNamesClipsAndAnUnknownNameIsAFault) {
  ClipLibrary::Define("test_named", [] { return std::vector<float>(10); });
  using ClipField = Codec<std::shared_ptr<AudioClip>>;
  auto named = ClipField::Decode(Value("test_named"));
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(*named, ClipLibrary::Get("test_named"));
  Value back = ClipField::Encode(*named);
  ASSERT_NE(back.string(), nullptr);
  EXPECT_EQ(*back.string(), "test_named");
  EXPECT_FALSE(ClipField::Decode(Value("kazoo")).has_value());
  EXPECT_FALSE(ClipField::Decode(Value(3.0)).has_value());
  // An empty value is valid and means no clip, unlike an unknown name or a number, which fail to
  // decode.
  auto none = ClipField::Decode(Value());
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, nullptr);
}

}  // namespace
}  // namespace tv
