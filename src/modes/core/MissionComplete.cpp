/*
 * Puts the complete popup into its opening state and later hides the countdown picture. CallStart
 * writes every piece of state it touches afresh, so it can run again at each opening, and
 * EndCountDown may follow at any time, even when the picture is already hidden.
 */
#include "modes/core/MissionComplete.h"

#include <string>

#include "platform/reflect/Reflect.h"

namespace tv {

void MissionComplete::CallStart() {
  currentTime = maxTime;
  if (txtCountDown) txtCountDown->text = std::to_string(currentTime);
  if (imageTime) imageTime->SetActive(false);
  // With the default `maxTime` of 3 the text reads "3". Each reference is tested separately, so
  // one left unset does not stop the rest.
  if (btnCancel) btnCancel->SetActive(true);
}

void MissionComplete::EndCountDown() {
  if (imageTime) imageTime->SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MissionComplete>("MissionComplete")
                                           .Instance([] { return MissionComplete::Instance(); })
                                           .Field("btnCancel", &MissionComplete::btnCancel)
                                           .Field("imageTime", &MissionComplete::imageTime)
                                           .Field("txtCountDown", &MissionComplete::txtCountDown)
                                           .Field("maxTime", &MissionComplete::maxTime)
                                           .Field("currentTime", &MissionComplete::currentTime)
                                           .Op("CallStart", &MissionComplete::CallStart)
                                           .Op("EndCountDown", &MissionComplete::EndCountDown);
}  // namespace

}  // namespace tv
