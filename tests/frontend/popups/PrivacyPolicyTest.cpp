/*
 * Checks the two buttons of the privacy dialogue: both close it, and reading the policy also asks
 * for the page set in the settings. The request is seen as an engine event, so no browser is
 * involved.
 */
#include "frontend/popups/PrivacyPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(PrivacyPolicyTest, ReadingThePolicyClosesTheDialogueAndOpensTheConfiguredPage) {
  Settings settings;
  settings.privacyPolicyUrl = "https://tarvelo.example/privacy";
  test::SceneTestContext ctx(settings);
  std::vector<std::string> opened;
  ctx.engine().events().Subscribe([&](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    if (e["event"] == "open_url") opened.push_back(e["url"].get<std::string>());
  });
  GameObject* dialogue = ctx.makeObject("PrivacyPolicy");
  auto* privacy = dialogue->AddComponent<PrivacyPolicy>();
  privacy->privacyPolicyDialogue = dialogue;
  privacy->yesClicked();
  EXPECT_FALSE(dialogue->activeSelf());
  EXPECT_TRUE(opened.empty());
  // The first button has closed the dialogue; without reopening it, the next check for closing
  // would prove nothing.
  dialogue->SetActive(true);
  privacy->showPrivacyClicked();
  EXPECT_FALSE(dialogue->activeSelf());
  EXPECT_EQ(opened, std::vector<std::string>{"https://tarvelo.example/privacy"});
}

}  // namespace
}  // namespace tv
