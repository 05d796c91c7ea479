#pragma once

#include <nlohmann/json.hpp>

#include "platform/store/SqliteStore.h"

namespace tv {

// A store write or removal as the event hub reports it:
// {"event":"store","key":"TotalPoints","value":750} or {... "deleted":true}.
inline nlohmann::json StoreEvent(const SqliteStore::Change& change) {
  nlohmann::json e = {{"event", "store"}, {"key", change.key}};
  if (change.deleted)
    e["deleted"] = true;
  else
    std::visit([&](const auto& v) { e["value"] = v; }, change.value);
  return e;
}

}  // namespace tv
