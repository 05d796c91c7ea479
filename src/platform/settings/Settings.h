#pragma once

#include "platform/ads/AdTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// What the player's settings file (JSON) configures: where the online services are, the ad
// network's key and simulation, and the links the game opens. Secrets live only here.
//   { "remote_settings_url": "https://...", "analytics_url": "https://...",
//     "ad_network": { "app_key": "...", "interstitial_fill": true, "rewarded_fill": true,
//                     "show_outcome": "complete", "duration": 2, "revenue": 0.001 },
//     "store_link_template": "https://play.google.com/store/apps/details?id={package}",
//     "privacy_policy_url": "https://...", "debug_console": false, "record_runs": false,
//     "show_ghost": true }
struct Settings {
  std::string remoteSettingsUrl;  // empty: the remote settings service is unavailable
  std::string analyticsUrl;       // empty: events wait in the outbox
  std::string adAppKey;           // the ad network's application key; never logged
  AdSimulation adSimulation;      // how the simulated ad network fills and ends its ads
  std::string storeLinkTemplate = "https://play.google.com/store/apps/details?id={package}";
  std::string privacyPolicyUrl;  // empty: the game has no privacy page to open
  bool debugConsole = false;     // every scene carries the developers' log window
  bool recordRuns = false;       // every level run is written under replays/ in the data folder
  bool showGhost = true;         // the ghost of the best run drives along in each level
  // One line for each value that was refused (the value's default is kept), to go to the log
  // once the game runs. Never quotes a value: addresses and keys may carry secrets.
  std::vector<std::string> problems;

  // Reads `file`. A missing file gives the defaults when `mayBeMissing`, and throws
  // std::runtime_error naming the file otherwise; a file that is not a JSON object gives the
  // defaults with one problem line.
  static Settings Load(const std::filesystem::path& file, bool mayBeMissing);
  // `text` as if read from `file`.
  static Settings Parse(const std::filesystem::path& file, std::string_view text);
  // $XDG_CONFIG_HOME/tarvelo/settings.json, or ~/.config/tarvelo/settings.json.
  static std::filesystem::path DefaultFile();
  // The store page of `package`, from the template.
  std::string StoreLink(const std::string& package) const;
};

}  // namespace tv
