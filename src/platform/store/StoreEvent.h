#pragma once

#include <string>

#include "platform/store/SqliteStore.h"

namespace tv {

// A store write or removal as the event hub reports it:
// {"event":"store","key":"TotalPoints","value":750} or {... "deleted":true}.
std::string StoreEvent(const SqliteStore::Change& change);

}  // namespace tv
