/*
 * Turns the settings file into a Settings object, keeping the default of whatever is absent or
 * refused. Load reads the file and hands its text to Parse, which passes each key to a Reader that
 * checks it and writes it into place. Refusals gather as lines in problems instead of stopping the
 * read, so one bad value does not cost the others. Only a file that cannot be read throws; broken
 * JSON yields the defaults and a problem line.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/data/DataFile.h"
#include "platform/log/Log.h"
#include "platform/net/HttpUrl.h"

namespace tv {

namespace {
constexpr std::string_view kPackage = "{package}";

// Checks and copies single settings. An absent or refused key leaves the output untouched, which
// is how defaults survive, and a refusal adds a problem naming the key but not its value.
class Reader {
 public:
  Reader(Settings& settings, std::string file) : settings_(settings), file_(std::move(file)) {}

  void Problem(const std::string& text) { settings_.problems.push_back(file_ + ": " + text); }

  // An http(s) address, or empty for none.
  void Url(const nlohmann::json& j, const char* key, std::string& out, const char* without) {
    // Read into a local first, so a refused address never reaches the output. Empty text is
    // accepted and means no address.
    std::string text;
    if (!Text(j, key, text)) return;
    if (!text.empty() && !HttpUrl::Parse(text)) {
      Problem(std::string(key) + " is not an http or https address; " + without);
      return;
    }
    out = text;
  }

  // True only when the output was written, so callers can go on to check the text.
  bool Text(const nlohmann::json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return false;
    if (!j[key].is_string()) {
      Problem(std::string(key) + " must be text");
      return false;
    }
    out = j[key].get<std::string>();
    return true;
  }

  void Flag(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) return Problem(std::string(key) + " must be true or false");
    out = j[key].get<bool>();
  }

  // Both bounds are allowed. The type is tested first because converting a non-number would throw.
  void Number(const nlohmann::json& j, const char* key, double min, double max, double& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<double>() < min ||
        j[key].get<double>() > max)
      return Problem(std::string(key) + " must be a number from " + Str(min) + " to " + Str(max));
    out = j[key].get<double>();
  }

  // Unknown keys are reported only; the known ones beside them are still read.
  void Unknown(const nlohmann::json& j, std::initializer_list<std::string_view> known,
               const std::string& where) {
    for (auto& [key, value] : j.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        Problem("unknown setting '" + where + key + "'");
  }

 private:
  Settings& settings_;
  std::string file_;
};

bool ValidStoreTemplate(const std::string& text) {
  size_t at = text.find(kPackage);
  if (at == std::string::npos) return false;
  std::string sample = text;
  sample.replace(at, kPackage.size(), "package");
  return sample.starts_with("market://") ? sample.find_first_of(" \t\r\n") == std::string::npos
                                         : HttpUrl::Parse(sample).has_value();
}

// Writes straight into the simulation and the key, one setting at a time, so a bad duration still
// leaves a valid revenue in force. The outcome goes through a local because an unrecognised word
// must leave sim.show alone.
void ReadAdNetwork(const nlohmann::json& j, Reader& r, AdSimulation& sim, std::string& key) {
  r.Unknown(
      j, {"app_key", "interstitial_fill", "rewarded_fill", "show_outcome", "duration", "revenue"},
      "ad_network.");
  r.Text(j, "app_key", key);
  r.Flag(j, "interstitial_fill", sim.interstitialFill);
  r.Flag(j, "rewarded_fill", sim.rewardedFill);
  std::string outcome;
  if (r.Text(j, "show_outcome", outcome)) {
    if (outcome == "complete")
      sim.show = AdShowOutcome::Complete;
    else if (outcome == "early")
      sim.show = AdShowOutcome::Early;
    else if (outcome == "fail")
      sim.show = AdShowOutcome::Fail;
    else
      r.Problem("ad_network.show_outcome must be complete, early or fail");
  }
  r.Number(j, "duration", 0.01, 600, sim.duration);
  r.Number(j, "revenue", 0, 1000, sim.revenue);
}
}  // namespace

Settings Settings::Load(const std::filesystem::path& file, bool mayBeMissing) {
  std::ifstream in(file);
  if (!in) {
    // Only true absence is excused; a file that exists but cannot be opened throws even when
    // mayBeMissing is set.
    if (mayBeMissing && !std::filesystem::exists(file)) return Settings();
    throw std::runtime_error("cannot read the settings file " + file.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(file, text.str());
}

Settings Settings::Parse(const std::filesystem::path& file, std::string_view text) {
  Settings settings;
  Reader r(settings, "settings " + file.string());
  nlohmann::json j;
  try {
    j = DataFile::Parse(file, text).json();
  } catch (const DataError& e) {
    // Only where, never the text there: it may be part of a key.
    bool overflow = e.reason().find("number overflow") != std::string::npos;
    // The message is chosen by words found in the parser's reason; a reason matching neither
    // phrase is reported as invalid JSON.
    r.Problem((e.entry().empty() ? "" : e.entry() + ": ") +
              (overflow ? "holds a number too large to read"
               : e.reason().find("given twice") != std::string::npos ? "is given twice"
                                                                     : "is not valid JSON") +
              "; every setting stays at its default");
    return settings;
  }
  if (!j.is_object()) {
    r.Problem("not a JSON object; every setting stays at its default");
    return settings;
  }
  // Every key read below must be listed here too, or a valid setting would be reported as unknown.
  r.Unknown(j,
            {"remote_settings_url", "analytics_url", "ad_network", "store_link_template",
             "privacy_policy_url", "debug_console", "record_runs", "show_ghost"},
            "");
  r.Url(j, "remote_settings_url", settings.remoteSettingsUrl, "the game runs without them");
  r.Url(j, "analytics_url", settings.analyticsUrl, "events stay on this machine");
  r.Url(j, "privacy_policy_url", settings.privacyPolicyUrl, "the game has no privacy page");
  r.Flag(j, "record_runs", settings.recordRuns);
  r.Flag(j, "show_ghost", settings.showGhost);
  std::string link;
  // Held in a local until it passes the check, so a refused link leaves the default template in
  // place.
  if (r.Text(j, "store_link_template", link)) {
    if (ValidStoreTemplate(link))
      settings.storeLinkTemplate = link;
    else
      r.Problem(
          "store_link_template must be an http, https or market:// link holding {package}; "
          "the default is used");
  }
  r.Flag(j, "debug_console", settings.debugConsole);
  if (j.contains("ad_network")) {
    if (j["ad_network"].is_object())
      ReadAdNetwork(j["ad_network"], r, settings.adSimulation, settings.adAppKey);
    else
      r.Problem("ad_network must be an object");
  }
  return settings;
}

// An empty variable counts as unset. Without XDG_CONFIG_HOME the path starts at HOME, and without
// that at the working directory: ./.config/tarvelo/settings.json.
std::filesystem::path Settings::DefaultFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tarvelo" / "settings.json";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".config" / "tarvelo" /
         "settings.json";
}

// Replaces the first placeholder only, as ValidStoreTemplate does; a template without one comes
// back unchanged.
std::string Settings::StoreLink(const std::string& package) const {
  std::string link = storeLinkTemplate;
  size_t at = link.find(kPackage);
  if (at != std::string::npos) link.replace(at, kPackage.size(), package);
  return link;
}

}  // namespace tv
