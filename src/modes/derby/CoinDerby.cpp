/*
 * Hands a taken coin to the group on its `parentCoin` object, which does the hiding, the waiting
 * and the new placing; without a holder or a group on it, nothing happens.
 */
#include "modes/derby/CoinDerby.h"

#include "modes/derby/CoinDerbyParent.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void CoinDerby::Reset() {
  if (GameObject* holder = parentCoin.get())
    if (auto* group = holder->GetComponent<CoinDerbyParent>()) group->ResetCoin(&gameObject());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CoinDerby>("CoinDerby")
                                           .Field("parentCoin", &CoinDerby::parentCoin)
                                           .Field("number", &CoinDerby::number)
                                           .Op("Reset", &CoinDerby::Reset);
}  // namespace

}  // namespace tv
