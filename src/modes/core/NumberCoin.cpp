/*
 * Carries out a coin pickup in one static call, reading the checkpoint index from the zone's own
 * component and changing the caller's `reset` in place.
 */
#include "modes/core/NumberCoin.h"

#include "core/SoundManager.h"
#include "modes/core/UIGamePlay.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicle/CarFeedback.h"

namespace tv {

void NumberCoin::Take(GameObject& car, GameObject& zone, const std::vector<Ref<Transform>>& path,
                      Ref<Transform>& reset) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->CallSourceCoin();
  // A zone without a NumberCoin, or with a number outside `path`, still counts as a coin but
  // leaves `reset` alone.
  if (auto* coin = zone.GetComponent<NumberCoin>();
      coin && coin->number >= 0 && coin->number < static_cast<int>(path.size())) {
    Ref<Transform> checkpoint = path[static_cast<size_t>(coin->number)];
    // Compared before `reset` is overwritten; afterwards the two would always match.
    if (checkpoint.get() != reset.get())
      if (auto* feedback = car.GetComponent<CarFeedback>()) feedback->Checkpoint();
    reset = checkpoint;
  }
  zone.SetActive(false);
  UIGamePlay::Instance()->EarnCoinGameplay();
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<NumberCoin>("NumberCoin").Field("number", &NumberCoin::number);
}  // namespace

}  // namespace tv
