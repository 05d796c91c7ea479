#include "core/Constant.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<Constant>("Constant")
        .StaticOp("LogCirroEvent",
                  static_cast<void (*)(const std::string&)>(&Constant::LogCirroEvent))
        .StaticOp("SendUserProperty", &Constant::SendUserProperty);
}  // namespace

void Constant::LogCirroEvent(const std::string& eventName) {
  Engine::Current().analytics().LogEvent(eventName);
}

void Constant::LogCirroEvent(const std::string& eventName, const Pairs& pairs) {
  std::vector<AnalyticsService::Param> params;
  for (const auto& [name, value] : pairs) params.push_back(MakeParam(name, value));
  LogCirroEvent(eventName, params);
}

void Constant::LogCirroEvent(const std::string& eventName,
                             const std::vector<AnalyticsService::Param>& params) {
  Engine::Current().analytics().LogEvent(eventName, params);
}

void Constant::SendUserProperty(const std::string& name, const std::string& property) {
  Engine::Current().analytics().SetUserProperty(name, property);
}

AnalyticsService::Param Constant::MakeParam(const std::string& name, const std::string& value) {
  return {name, value};
}

AnalyticsService::Param Constant::MakeParam(const std::string& name, long long value) {
  return {name, value};
}

AnalyticsService::Param Constant::MakeParam(const std::string& name, double value) {
  return {name, value};
}

}  // namespace tv
