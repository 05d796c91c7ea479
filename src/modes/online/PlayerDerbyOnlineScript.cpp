/*
 * Drains the car's health while it is outside the trigger tagged kSafeZone and wrecks it at zero.
 * OnTriggerExit raises checkMinusBlood and starts the MinusBlood coroutine, which calls
 * HitDameBoxWarning at intervals; OnTriggerEnter stops the coroutine and lowers the flag. The flag
 * keeps a second exit from starting a second loop, and both handlers switch the manager's warning
 * effect along with it.
 */
#include "modes/online/PlayerDerbyOnlineScript.h"

#include "modes/derby/CarWreck.h"
#include "modes/online/DerbyModeOnlineManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

namespace tv {

namespace {
const std::string kSafeZone = "WallDestroy";
}  // namespace

DerbyModeOnlineManager* PlayerDerbyOnlineScript::match() const {
  return dynamic_cast<DerbyModeOnlineManager*>(managerScript.get());
}

void PlayerDerbyOnlineScript::OnTriggerEnter(Collider& other) {
  PlayerDerbyScript::OnTriggerEnter(other);
  if (!other.gameObject().CompareTag(kSafeZone) || !checkMinusBlood) return;
  Debug::Log("Stop Minus Blood Player");
  StopCoroutine(minusBloodLoop);
  minusBloodLoop = 0;
  if (DerbyModeOnlineManager* manager = DerbyModeOnlineManager::instance.get())
    manager->SetUpEffectWarning(false);
  checkMinusBlood = false;
}

void PlayerDerbyOnlineScript::OnTriggerExit(Collider& other) {
  DerbyModeOnlineManager* manager = match();
  // A managerScript of another type gives a null match() and so counts as a match still running.
  if (!other.gameObject().CompareTag(kSafeZone) || checkMinusBlood ||
      (manager && manager->theMatchIsOver))
    return;
  Debug::Log("Start Minus Blood Player");
  // Set before the loop starts: its first hit comes at once and needs it.
  checkMinusBlood = true;
  minusBloodLoop = StartCoroutine(MinusBlood());
  if (DerbyModeOnlineManager* online = DerbyModeOnlineManager::instance.get())
    online->SetUpEffectWarning(true);
}

Co PlayerDerbyOnlineScript::MinusBlood() {
  for (;;) {
    HitDameBoxWarning();
    // Checked straight after the hit, so a wrecked car does not wait out another interval.
    if (Health <= 0) co_return;
    co_await Wait(timeNextMinusBlood);
  }
}

void PlayerDerbyOnlineScript::HitDameBoxWarning() {
  DerbyModeOnlineManager* manager = match();
  if (Health <= 0 || vehicleDestroyed || (manager && manager->theMatchIsOver) || !checkMinusBlood)
    return;
  Health -= kZoneDamage;
  PaintBar();
  // With hits of 10, a car on 50 drops to 40 and starts to show damage; four hits later it reaches
  // 0 and is wrecked.
  if (Health <= 40) CarWreck::ShowDamage(Health, Smoke, fireSmoke);
  // The zone wrecks on the hit that takes the car to 0, with no push.
  if (Health <= 0) Wreck(std::nullopt, transform().position());
}

namespace {
[[maybe_unused]] const auto kReflect = [] {
  using P = PlayerDerbyOnlineScript;
  Reflect<P> table("PlayerDerbyOnlineScript");
  return PlayerDerbyScript::Describe(table)
      .Field("posRocketUp", &P::posRocketUp)
      .Field("checkMinusBlood", &P::checkMinusBlood)
      .Field("minusBloodLoop", &P::minusBloodLoop)
      .Field("timeNextMinusBlood", &P::timeNextMinusBlood)
      .Op("MinusBlood", &P::MinusBlood)
      .Op("HitDameBoxWarning", &P::HitDameBoxWarning);
}();
}  // namespace

}  // namespace tv
