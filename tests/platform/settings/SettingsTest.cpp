/*
 * Checks how settings are read from a JSON file, and where that file is looked for by default.
 * Most tests write a text into a fresh folder, load it and compare both the resulting fields and
 * the list of problems. A bad value does not throw: it adds one problem line and leaves the
 * default in place, while a file that is missing although it was asked for does throw. Problem
 * lines name the setting and the file but must not repeat the value, which may be a secret.
 */
#include "platform/settings/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/TempDir.h"

namespace tv {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // The stream is a temporary, so the text is flushed and the file closed before Load opens it.
  // Each call replaces the previous file, which lets one test read many texts in turn.
  Settings Read(const std::string& text) {
    std::ofstream(dir_ / "settings.json") << text;
    return Settings::Load(dir_ / "settings.json", false);
  }
  TempDir dir_;
};

// The second argument of Load decides: with true a missing file is normal and leaves no problem
// line, with false the same path throws.
TEST_F(SettingsFile, MissingDefaultFileMeansDefaultsButAMissingChosenFileIsAnError) {
  Settings s = Settings::Load(dir_ / "none.json", true);
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.remoteSettingsUrl, "");
  EXPECT_EQ(s.analyticsUrl, "");
  EXPECT_TRUE(s.adSimulation.interstitialFill);
  EXPECT_EQ(s.adSimulation.show, AdShowOutcome::Complete);
  EXPECT_EQ(s.adSimulation.duration, 2);
  EXPECT_THROW(Settings::Load(dir_ / "none.json", false), std::runtime_error);
}

TEST_F(SettingsFile, ReadsEverySetting) {
  // Where the test above pins a default, the value here differs from it, such as 3.5 against 2 for
  // the duration and early against complete, so a setting that was skipped would show.
  Settings s = Read(R"({
    "remote_settings_url": "https://config.example.com/tarvelo.json",
    "analytics_url": "http://127.0.0.1:9000/collect",
    "ad_network": { "app_key": "k-123", "interstitial_fill": false, "rewarded_fill": false,
                    "show_outcome": "early", "duration": 3.5, "revenue": 0.02 },
    "store_link_template": "market://details?id={package}",
    "privacy_policy_url": "https://example.com/privacy", "debug_console": true,
    "record_runs": true, "show_ghost": false })");
  EXPECT_TRUE(s.problems.empty());
  EXPECT_TRUE(s.debugConsole);
  EXPECT_TRUE(s.recordRuns);
  EXPECT_FALSE(s.showGhost);
  EXPECT_EQ(s.remoteSettingsUrl, "https://config.example.com/tarvelo.json");
  EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:9000/collect");
  EXPECT_EQ(s.adAppKey, "k-123");
  EXPECT_FALSE(s.adSimulation.interstitialFill);
  EXPECT_FALSE(s.adSimulation.rewardedFill);
  EXPECT_EQ(s.adSimulation.show, AdShowOutcome::Early);
  EXPECT_EQ(s.adSimulation.duration, 3.5);
  // An exact comparison holds although 0.02 has no exact binary form, because the text in the file
  // and the literal here round to the same double.
  EXPECT_EQ(s.adSimulation.revenue, 0.02);
  // The template is stored as written; the package name replaces {package} only when a link is
  // asked for.
  EXPECT_EQ(s.StoreLink("com.example.game"), "market://details?id=com.example.game");
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.com/privacy");
}

// The second field is a part of the expected problem line, not all of it, so it can stop short
// where the rest of the wording does not matter.
struct BadValue {
  const char* json;
  const char* says;
};

// Each bad value names its setting, keeps that setting's default and leaves the rest alone.
TEST_F(SettingsFile, BadValuesNameTheirSettingAndKeepTheDefault) {
  // Faults come at two levels. A wrong value costs only its own setting, while broken JSON, a
  // number beyond the range of a double such as 1e400, or a repeated name rejects the whole file.
  // In the repeated case even the first, valid analytics_url is dropped, and the loop below
  // expects it empty.
  const BadValue cases[] = {
      {R"({"remote_settings_url": "ftp://config.example.com/x"})",
       "remote_settings_url is not an http or https address; the game runs without them"},
      {R"({"analytics_url": "collector.example.com"})",
       "analytics_url is not an http or https address; events stay on this machine"},
      {R"({"privacy_policy_url": "javascript:void"})", "privacy_policy_url is not an http"},
      {R"({"remote_settings_url": 12})", "remote_settings_url must be text"},
      {R"({"store_link_template": "https://store.example.com/app"})", "store_link_template must"},
      {R"({"ad_network": {"show_outcome": "sometimes"}})", "ad_network.show_outcome must be"},
      {R"({"ad_network": {"duration": -1}})", "duration must be a number from 0.01 to 600"},
      {R"({"ad_network": {"interstitial_fill": "yes"}})",
       "interstitial_fill must be true or false"},
      {R"({"ad_network": []})", "ad_network must be an object"},
      {R"({"debug_console": 1})", "debug_console must be true or false"},
      {R"({"record_runs": 1})", "record_runs must be true or false"},
      {R"({"remote_url": "https://x.example.com/"})", "unknown setting 'remote_url'"},
      {R"([1, 2])", "not a JSON object; every setting stays at its default"},
      {"{ not json", ": is not valid JSON; every setting stays at its default"},
      {R"({"ad_network": {"duration": 1e400}})",
       "ad_network.duration: holds a number too large to read; every setting stays at its "
       "default"},
      {R"({"analytics_url": "https://a.example.com/", "analytics_url": "x"})",
       "analytics_url: is given twice"},
  };
  Settings defaults;
  for (const auto& c : cases) {
    Settings s = Read(c.json);
    // Exactly one line per fault: an ad_network that is a list must not also complain about each
    // setting inside it. The assertion also guards the reads of problems[0] below.
    ASSERT_EQ(s.problems.size(), 1u) << c.json;
    EXPECT_NE(s.problems[0].find(c.says), std::string::npos) << s.problems[0];
    EXPECT_NE(s.problems[0].find("settings.json"), std::string::npos) << s.problems[0];
    // The same defaults are checked whichever setting a case breaks, so a new case must not give
    // one of these fields a valid value unless the whole file is rejected.
    EXPECT_EQ(s.remoteSettingsUrl, "") << c.json;
    EXPECT_EQ(s.analyticsUrl, "") << c.json;
    EXPECT_EQ(s.storeLinkTemplate, defaults.storeLinkTemplate) << c.json;
    EXPECT_EQ(s.adSimulation.show, AdShowOutcome::Complete) << c.json;
    EXPECT_EQ(s.adSimulation.duration, 2) << c.json;
  }
}

TEST_F(SettingsFile, ProblemsNeverQuoteValues) {
  Settings s = Read(R"({"remote_settings_url": "token-s3cret", "ad_network": {"app_key": 7}})");
  ASSERT_EQ(s.problems.size(), 2u);
  for (const auto& p : s.problems) EXPECT_EQ(p.find("s3cret"), std::string::npos) << p;
  // The text breaks off inside the secret, where a JSON parser's own error message often quotes
  // what it read last. Such a message must not be passed on as it is.
  Settings broken = Read(R"({"ad_network": {"app_key": "s3cret)");
  ASSERT_EQ(broken.problems.size(), 1u);
  EXPECT_EQ(broken.problems[0].find("s3cret"), std::string::npos) << broken.problems[0];
}

TEST(Settings, DefaultFileFollowsXdgConfigHome) {
  const char* oldXdg = getenv("XDG_CONFIG_HOME");
  const char* oldHome = getenv("HOME");
  // Copied into strings at once, because the pointers from getenv may no longer be valid after the
  // setenv calls below.
  std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(Settings::DefaultFile(), "/tmp/cfg/tarvelo/settings.json");
  // An empty variable counts as unset, as the XDG rules ask, so the path falls back to .config
  // under HOME instead of starting at the root folder.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(Settings::DefaultFile(), "/home/p/.config/tarvelo/settings.json");
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace tv
