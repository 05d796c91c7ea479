#pragma once

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/task/Co.h"

namespace tv {

// Sends the coins one after another, 0.05 s apart, from `from` through a random point near it
// to `to`; each needs an EffectCoin. Without a start or an end the coins stay where they are,
// and the sequence takes as long all the same.
Co CoinFlight(std::vector<Ref<GameObject>> coins, std::optional<Vector3> from, Ref<Transform> to);

}  // namespace tv
