#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace tv {

// The game's shared names and small helpers. These are the thin analytics wrappers: none of
// them waits for the cloud services to be ready; callers that must wait check
// GameManager::cirroIsReady.
struct Constant {
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  static void LogCirroEvent(const std::string& eventName);
  // Text parameters, in the order given.
  static void LogCirroEvent(const std::string& eventName, const Pairs& pairs);
  static void LogCirroEvent(const std::string& eventName,
                            const std::vector<AnalyticsService::Param>& params);
  static void SendUserProperty(const std::string& name, const std::string& property);
  static AnalyticsService::Param MakeParam(const std::string& name, const std::string& value);
  static AnalyticsService::Param MakeParam(const std::string& name, long long value);
  static AnalyticsService::Param MakeParam(const std::string& name, double value);
};

}  // namespace tv
