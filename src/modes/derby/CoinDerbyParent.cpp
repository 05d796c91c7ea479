/*
 * Shares out a set of places among coins. The start gathers the places and lays out the coins; a
 * taken coin gives up its place, waits inactive and is then placed again. `listPos` and `listCoin`
 * run in parallel, and a coin's `number` is its index in both.
 */
#include "modes/derby/CoinDerbyParent.h"

#include "modes/derby/CoinDerby.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void CoinDerbyParent::Start() {
  listPos.clear();
  for (Transform* place : transform().children()) listPos.emplace_back(place);
  listCoin.assign(listPos.size(), nullptr);
  for (auto& ref : coin)
    if (GameObject* c = ref.get()) Place(*c);
}

// Draws places until a free one comes up; without a free place the coin stays where it is.
void CoinDerbyParent::Place(GameObject& c) {
  // Counted first because the draw below would never end with every place occupied. With four
  // places and three taken, it repeats until the fourth comes up.
  size_t taken = 0;
  for (auto& entry : listCoin) taken += entry ? 1 : 0;
  if (taken >= listCoin.size()) return;
  size_t at;
  do {
    at = static_cast<size_t>(Random::Range(0, static_cast<int>(listCoin.size())));
  } while (listCoin[at]);
  listCoin[at] = &c;
  if (Transform* place = listPos[at].get()) c.transform().SetPosition(place->position());
  if (auto* one = c.GetComponent<CoinDerby>()) one->number = static_cast<int>(at);
}

void CoinDerbyParent::ResetCoin(GameObject* c) {
  if (!c) return;
  c->SetActive(false);
  auto* one = c->GetComponent<CoinDerby>();
  // The place is freed at once, not on the coin's return, so another coin coming back meanwhile
  // may get it. A coin never placed still has -1 and frees nothing.
  if (one && one->number >= 0 && one->number < static_cast<int>(listCoin.size()))
    listCoin[static_cast<size_t>(one->number)] = nullptr;
  Ref<GameObject> away(c);
  Invoke(
      [this, away] {
        if (GameObject* back = away.get()) {
          Place(*back);
          back->SetActive(true);
        }
      },
      kAwayTime);
}

namespace {
using P = CoinDerbyParent;
[[maybe_unused]] const auto kReflect = Reflect<P>("CoinDerbyParent")
                                           .Field("coin", &P::coin)
                                           .Field("listPos", &P::listPos)
                                           .Field("listCoin", &P::listCoin)
                                           .Op("ResetCoin", &P::ResetCoin);
}  // namespace

}  // namespace tv
