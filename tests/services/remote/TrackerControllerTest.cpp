/*
 * Checks what Tracker sends by listening on the engine's event hub and parsing each event as JSON
 * into `sent_`. The fixture starts with the cloud services not ready, and a test calls Ready()
 * when its records should pass. The last test covers the lifetime of TrackerController itself,
 * where a second copy has to give way to the first.
 */
#include "services/remote/TrackerController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "services/remote/Tracker.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using Analytics::Feature_AD_STATUS;
using Analytics::Feature_LEVEL_STATUS;

class Tracking : public ::testing::Test {
 protected:
  // Subscribes before the controller is added, so whatever it sends while starting is seen too.
  Tracking() {
    ctx_.engine().events().Subscribe([this](const std::string& event) {
      const nlohmann::json e = nlohmann::json::parse(event);
      // The user id event is dropped so that sizes and indexes in `sent_` count just what a test
      // sends itself.
      if (e["event"] != "user_id") sent_.push_back(e);
    });
    ctx_.makeObject("TrackerController")->AddComponent<TrackerController>();
    ctx_.engine().Settle();
  }
  // Needs a GameManager instance to exist already, as the pointer is used unchecked.
  void Ready() { GameManager::Instance()->cirroIsReady = true; }

  test::SceneTestContext ctx_;
  std::vector<nlohmann::json> sent_;
};

TEST_F(Tracking, FieldsLeftAtNoneOrAbsentAreLeftOut) {
  Ready();
  Feature_AD_STATUS ad;
  ad.action_name = Feature_AD_STATUS::ACTION_NAME::_ads_reward;
  ad.status_result = Feature_AD_STATUS::STATUS_RESULT::_fail;
  Tracker::LogEvent(ad);
  Feature_LEVEL_STATUS level;
  level.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_finish;
  level.use_help = Feature_LEVEL_STATUS::USE_HELP::_no;
  level.level = "12";
  Tracker::LogEvent(level);
  // An event with nothing set is still sent, with an empty params object rather than null.
  Tracker::LogEvent(Feature_AD_STATUS{});
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[0]["name"], "ad_status");
  EXPECT_EQ(sent_[0]["params"],
            nlohmann::json({{"action_name", "_ads_reward"}, {"status_result", "_fail"}}));
  EXPECT_EQ(sent_[1]["name"], "level_status");
  EXPECT_EQ(sent_[1]["params"],
            nlohmann::json({{"action_name", "_finish"}, {"use_help", "_no"}, {"level", "12"}}));
  EXPECT_EQ(sent_[2]["params"], nlohmann::json::object());
}

TEST_F(Tracking, RecordsAndPropertiesWaitForTheCloudServicesButMilestonesDoNot) {
  Feature_LEVEL_STATUS level;
  level.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_start;
  Tracker::LogEvent(level);
  Tracker::SetUserProperties({Analytics::USER_PROPERTIES_TYPE::time_play, "60"});
  Tracker::LogEventML(Analytics::ML_EVENT_TYPE::fs_total_session_1);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0]["name"], "fs_total_session_1");
  Ready();
  Tracker::SetUserProperties({Analytics::USER_PROPERTIES_TYPE::time_play, "60"});
  // The milestone and the second property make 2. The level record and the first property, logged
  // before Ready(), have not been sent late.
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1],
            nlohmann::json({{"event", "user_property"}, {"name", "time_play"}, {"value", "60"}}));
}

TEST_F(Tracking, TheFirstControllerStays) {
  TrackerController* first = TrackerController::Instance();
  ASSERT_NE(first, nullptr);
  // Held through a Ref because the object is expected to be destroyed, and the Ref then tests
  // false.
  Ref<GameObject> second = ctx_.makeObject("TrackerController");
  second->AddComponent<TrackerController>();
  ctx_.engine().Settle();
  EXPECT_EQ(TrackerController::Instance(), first);
  EXPECT_FALSE(second) << "the later copy removed its own object";
}

}  // namespace
}  // namespace tv
