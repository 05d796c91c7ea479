/*
 * Forwards the shared helpers to the platform layer: app checks go to Device, store links to the
 * loaded settings, and events and user properties to the analytics service. The event overloads
 * all end in that service; the text-pair form converts its pairs to parameters first. The
 * reflection table publishes the placement names, store keys and two of the analytics calls under
 * fixed strings.
 */
#include "core/Constant.h"

#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"

namespace tv {

bool Constant::CheckInstallPackage(const std::string& packageName) {
  return Device::IsAppInstalled(packageName);
}

std::string Constant::StoreLink(const std::string& packageName) {
  return Engine::Current().config().settings.StoreLink(packageName);
}

namespace {
// LogCirroEvent is overloaded, so taking its address needs the cast to choose one; the name-only
// form is the one reflected. The quoted names are separate from the C++ ones and do not follow a
// rename.
[[maybe_unused]] const auto kReflect =
    Reflect<Constant>("Constant")
        .Static("InterAd_Start_App", &Constant::InterAd_Start_App)
        .Static("InterAd_BackScene_Start", &Constant::InterAd_BackScene_Start)
        .Static("InterAd_BackScene_Menu", &Constant::InterAd_BackScene_Menu)
        .Static("InterAd_Gameplay", &Constant::InterAd_Gameplay)
        .Static("InterAd_Pause_Derby", &Constant::InterAd_Pause_Derby)
        .Static("InterAd_Pause_Stunt", &Constant::InterAd_Pause_Stunt)
        .Static("InterAd_Pause_Race", &Constant::InterAd_Pause_Race)
        .Static("InterAd_Endgame_Derby", &Constant::InterAd_Endgame_Derby)
        .Static("InterAd_Endgame_Stunt", &Constant::InterAd_Endgame_Stunt)
        .Static("InterAd_Endgame_Race", &Constant::InterAd_Endgame_Race)
        .Static("InterAd_GameOver_Stunt", &Constant::InterAd_GameOver_Stunt)
        .Static("InterAd_GameOver_Derby", &Constant::InterAd_GameOver_Derby)
        .Static("InterAd_GameOver_Race", &Constant::InterAd_GameOver_Race)
        .Static("InterAd_Start_Stunt", &Constant::InterAd_Start_Stunt)
        .Static("InterAd_Start_Race", &Constant::InterAd_Start_Race)
        .Static("InterAd_Start_Derby", &Constant::InterAd_Start_Derby)
        .Static("InterAd_Quit", &Constant::InterAd_Quit)
        .Static("InterAd_Focus", &Constant::InterAd_Focus)
        .Static("CPA_COUNT_SESSION", &Constant::CPA_COUNT_SESSION)
        .Static("CPA_COUNT_FULLADS", &Constant::CPA_COUNT_FULLADS)
        .Static("CPA_COUNT_REWARD", &Constant::CPA_COUNT_REWARD)
        .Static("Total_Revenue", &Constant::Total_Revenue)
        .StaticOp("LogCirroEvent",
                  static_cast<void (*)(const std::string&)>(&Constant::LogCirroEvent))
        .StaticOp("SendUserProperty", &Constant::SendUserProperty);
}  // namespace

void Constant::LogCirroEvent(const std::string& eventName) {
  Engine::Current().analytics().LogEvent(eventName);
}

void Constant::LogCirroEvent(const std::string& eventName, const Pairs& pairs) {
  std::vector<AnalyticsService::Param> params;
  // Each value is a std::string, so the text overload of MakeParam is chosen: "12" goes out as
  // text, not as a number. An empty list still logs the event, with no parameters.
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

// The numeric overloads take long long and double, so a plain int argument is ambiguous and has to
// be cast by the caller.
AnalyticsService::Param Constant::MakeParam(const std::string& name, long long value) {
  return {name, value};
}

AnalyticsService::Param Constant::MakeParam(const std::string& name, double value) {
  return {name, value};
}

}  // namespace tv
