/*
 * Checks the stored forms of a run: the change stream that packs repeating integer records, the
 * run recording with its settings, frames and control ticks, and the ghost track of poses. Data is
 * encoded or written, read back and compared. Input that is cut short, miscounted or from another
 * game version has to end in an exception, not in a partial result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "modes/replay/ChangeStream.h"
#include "modes/replay/GhostTrack.h"
#include "modes/replay/RunRecording.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

TEST(ChangeStreamTest, RoundTripsRepeatsAndChangesCompactly) {
  using Stream = ChangeStream<3>;
  std::vector<Stream::Record> records;
  for (int i = 0; i < 3000; ++i) records.push_back({0, 0, 0});      // a car at rest
  for (int i = 0; i < 3000; ++i) records.push_back({127, 255, 0});  // flat out, full right
  // Here each record differs from the one before, and negative and larger values occur as well.
  for (int i = 0; i < 50; ++i) records.push_back({i - 25, -i, i * 1000});
  std::string bytes = Stream::Encode(records);
  // There are 6050 records of three integers. The two long runs must shrink to next to nothing, as
  // 300 bytes leave only about 6 for each of the 50 changing records.
  EXPECT_LT(bytes.size(), 300u);
  EXPECT_EQ(Stream::Decode(bytes, records.size()), records);
}

TEST(ChangeStreamTest, RefusesBytesThatDoNotHoldTheRecordedCount) {
  using Stream = ChangeStream<2>;
  std::string bytes = Stream::Encode({{1, 2}, {1, 2}, {3, 4}});
  // Three records were encoded, so counts of 2 and 4 must both be refused, neither cutting the
  // data short nor padding it.
  EXPECT_THROW(Stream::Decode(bytes, 2), std::runtime_error);
  EXPECT_THROW(Stream::Decode(bytes, 4), std::runtime_error);
  EXPECT_THROW(Stream::Decode(bytes.substr(0, bytes.size() - 1), 3), std::runtime_error);
  EXPECT_THROW(Stream::Decode("\x7f", 1), std::runtime_error);  // fields it has not
}

class RecordingFileTest : public ::testing::Test {
 protected:
  TempDir temp_;
  // Initialised from temp_, so it must stay declared after it.
  std::filesystem::path dir_ = temp_.path();
};

TEST_F(RecordingFileTest, KeepsEverythingThatDrivesARun) {
  RunRecording run;
  // Read refuses a recording of another version, so this one has to carry the version of the build
  // under test.
  run.gameVersion = TARVELO_VERSION;
  run.scene = "Game";
  run.level = 4;
  run.car = 7;
  run.mode = 2;
  // Needs all 64 bits, so a seed narrowed to 32 bits on the way would not compare equal.
  run.seed = 0xfedcba9876543210ull;
  run.loadsInFrame = true;
  run.device.screenWidth = 2160;
  run.device.language = SystemLanguage::French;
  run.device.installedPackages = {"com.example.other"};
  run.ads.interstitialFill = false;
  run.ads.duration = 3.25;
  run.store = {{"CurrentLevel", SqliteStore::Type::Int, 4},
               {"Volume", SqliteStore::Type::Float, 0.3f},
               {"Name", SqliteStore::Type::String, std::string("Ann")}};
  PendingInput held;
  held.held = 0b110;
  held.pressed = 0b100;
  held.axes[0] = -0.37f;
  held.pointerX = 640.5f;
  held.pointerHeld = true;
  // Durations are in nanoseconds: 20 ms twice, then about 16.7 ms. Screen size and input each
  // repeat once and change once, so both cases pass through the file.
  run.AddFrame(20'000'000, {1280, 720}, PendingInput{});
  run.AddFrame(20'000'000, {1280, 720}, held);
  run.AddFrame(16'666'667, {1920, 1080}, held);
  // The ticks are rounded before they are stored, which is why they can be compared exactly after
  // reading. The steer of 1.7 is out of range and becomes 1.
  run.ticks = {RunRecording::Quantise({0.5f, 0, -0.3f, false}),
               RunRecording::Quantise({1, 0.2f, 1.7f, true})};
  run.end = {"finished", 29'260'000'000, {0.1f, -2.5f, 456.4f}, 550, 3};
  run.Write(dir_ / "run.tvr");

  RunRecording back = RunRecording::Read(dir_ / "run.tvr");
  EXPECT_EQ(back.scene, "Game");
  EXPECT_EQ(back.level, 4);
  EXPECT_EQ(back.car, 7);
  EXPECT_EQ(back.mode, 2);
  EXPECT_EQ(back.seed, run.seed);
  EXPECT_TRUE(back.loadsInFrame);
  EXPECT_EQ(back.device.screenWidth, 2160);
  EXPECT_EQ(back.device.language, SystemLanguage::French);
  EXPECT_EQ(back.device.installedPackages, run.device.installedPackages);
  EXPECT_FALSE(back.ads.interstitialFill);
  EXPECT_EQ(back.ads.duration, 3.25);
  ASSERT_EQ(back.store.size(), 3u);
  // std::get throws when the variant holds another type, so this checks the entry's type along
  // with its value.
  EXPECT_EQ(std::get<float>(back.store[1].value), 0.3f);
  EXPECT_EQ(std::get<std::string>(back.store[2].value), "Ann");
  EXPECT_EQ(back.frameNs, run.frameNs);
  ASSERT_EQ(back.screens.size(), 3u);
  EXPECT_EQ(back.screens[2].width, 1920);
  EXPECT_EQ(back.screens[0].height, 720);
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.frames[1].held, 0b110u);
  EXPECT_EQ(back.frames[1].axes[0], -0.37f);
  EXPECT_EQ(back.frames[2].pointerX, 640.5f);
  EXPECT_TRUE(back.frames[2].pointerHeld);
  ASSERT_EQ(back.ticks.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Bit for bit the controls the recorded car drove with.
    EXPECT_EQ(back.ticks[i].throttle, run.ticks[i].throttle);
    EXPECT_EQ(back.ticks[i].brake, run.ticks[i].brake);
    EXPECT_EQ(back.ticks[i].steer, run.ticks[i].steer);
    EXPECT_EQ(back.ticks[i].reverse, run.ticks[i].reverse);
  }
  EXPECT_EQ(back.ticks[1].steer, 1.0f);  // clamped
  EXPECT_EQ(back.end, run.end);
}

TEST_F(RecordingFileTest, RefusesAnotherGameVersion) {
  RunRecording run;
  // Writing accepts any version; the check happens on reading, and its message has to name both
  // the file and the version found.
  run.gameVersion = "0.0.1-old";
  run.scene = "Game";
  run.Write(dir_ / "old.tvr");
  try {
    RunRecording::Read(dir_ / "old.tvr");
    FAIL() << "read a recording of another version";
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("old.tvr: was recorded by tarvelo 0.0.1-old"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(RecordingFileTest, GhostTrackKeepsPosesToTheMillimetre) {
  GhostTrack track;
  for (int i = 0; i < 500; ++i)
    track.poses.push_back({{i * 0.37f, 2.0f, -i * 0.011f}, Quaternion::Euler(0, i * 0.5f, 0)});
  auto file = GhostTrack::File(dir_, "Game", 3);
  EXPECT_EQ(file.filename(), "Game-3.ghost");
  track.Write(file);
  auto back = GhostTrack::Read(file);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->poses.size(), 500u);
  for (size_t i = 0; i < 500; i += 37) {
    // Rounding to whole millimetres is off by at most 0.0005, and the limit of 0.0006 leaves a
    // little room for float error.
    EXPECT_NEAR(back->poses[i].position.x, track.poses[i].position.x, 0.0006);
    EXPECT_NEAR(back->poses[i].position.z, track.poses[i].position.z, 0.0006);
    EXPECT_NEAR(back->poses[i].rotation.y, track.poses[i].rotation.y, 0.0001);
  }
  // A missing file gives an empty result, whereas a damaged one throws, so a caller can tell the
  // two apart.
  EXPECT_FALSE(GhostTrack::Read(dir_ / "none.ghost"));
  std::ofstream(dir_ / "bad.ghost") << "TVGHOST\n\x01\x05";
  EXPECT_THROW(GhostTrack::Read(dir_ / "bad.ghost"), std::runtime_error);
}

}  // namespace
}  // namespace tv
