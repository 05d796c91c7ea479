/*
 * Starts the coins' flights one by one from a coroutine; each EffectCoin then moves on its own.
 */
#include "effects/CoinFlight.h"

#include "effects/EffectCoin.h"
#include "platform/app/Engine.h"
#include "platform/random/Random.h"

namespace tv {

// The list is taken by value because the coroutine outlives the call that starts it.
Co CoinFlight(std::vector<Ref<GameObject>> coins, std::optional<Vector3> from, Ref<Transform> to) {
  for (Ref<GameObject> coin : coins) {
    RandomSource& random = Engine::Current().random();
    // Drawn before the checks below, so a coin that cannot fly uses up two random numbers as well.
    Vector3 offset{static_cast<float>(random.Range(-150, 150)),
                   static_cast<float>(random.Range(-100, 100)), 0};
    // A coin may be destroyed during the waits; its Ref then reads as empty and the coin is
    // skipped.
    auto* effect = coin ? coin->GetComponent<EffectCoin>() : nullptr;
    if (effect && from && to) {
      coin->transform().SetPosition(*from);
      effect->SetUp(*from + offset, to->position());
    }
    co_await Wait(0.05);
  }
}

}  // namespace tv
