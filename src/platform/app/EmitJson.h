#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/EventHub.h"

namespace tv {

// How the platform's own .cpp files write their events. Not for other headers: JSON stays out
// of the platform's public face.
inline std::string EventText(const nlohmann::json& event) {
  // A text the game did not check (a toast, a store value) may hold broken UTF-8.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline void EmitJson(const EventHub& hub, const nlohmann::json& event) {
  if (hub.listened()) hub.Emit(EventText(event));
}

}  // namespace tv
