/*
 * Checks the remote catalogue text step by step and copies it into plain structs. The size and
 * app-count limits are tested before the work they bound, and one bad entry refuses the whole
 * catalogue. The reason is written only on a refusal.
 */
#include "services/promo/ListMoregame.h"

#include <nlohmann/json.hpp>

namespace tv {

std::optional<ListMoregame> ListMoregame::Parse(const std::string& text, std::string& why) {
  if (text.size() > kMaxText) {
    why = "larger than " + std::to_string(kMaxText / 1024) + " KB";
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  ListMoregame list;
  // A catalogue without "apps" is valid and empty, while one with "apps" set to null is refused
  // below.
  if (!j.contains("apps")) return list;
  if (!j["apps"].is_array()) {
    why = "\"apps\" is not a list";
    return std::nullopt;
  }
  if (j["apps"].size() > kMaxApps) {
    why = "more than " + std::to_string(kMaxApps) + " apps";
    return std::nullopt;
  }
  for (const auto& entry : j["apps"]) {
    if (!entry.is_object()) {
      why = "an app that is not an object";
      return std::nullopt;
    }
    OneMoregame app;
    for (auto [member, field] : {std::pair{"pkn", &app.pkn}, std::pair{"title", &app.title},
                                 std::pair{"icon", &app.icon}}) {
      // This test comes first because operator[] on a const JSON object needs the key to exist.
      if (!entry.contains(member)) continue;
      if (!entry[member].is_string()) {
        why = std::string("an app whose \"") + member + "\" is not text";
        return std::nullopt;
      }
      *field = entry[member].get<std::string>();
    }
    list.apps.push_back(std::move(app));
  }
  return list;
}

}  // namespace tv
