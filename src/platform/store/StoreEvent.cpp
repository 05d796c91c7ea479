/*
 * Builds the JSON event for one store change; visiting the variant keeps numbers as numbers and
 * text as text.
 */
#include "platform/store/StoreEvent.h"

#include <variant>

#include "platform/app/EmitJson.h"

namespace tv {

std::string StoreEvent(const SqliteStore::Change& change) {
  nlohmann::json e = {{"event", "store"}, {"key", change.key}};
  if (change.deleted)
    e["deleted"] = true;
  else
    std::visit([&](const auto& v) { e["value"] = v; }, change.value);
  return EventText(e);
}

}  // namespace tv
