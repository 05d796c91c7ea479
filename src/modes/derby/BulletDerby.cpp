/*
 * Keeps a pickup moving among the children of `parentCoin`. The start caches the components and
 * the places; each taking then hides the pickup, waits, moves it and shows it again. Hiding only
 * switches off the collider and the visible parts.
 */
#include "modes/derby/BulletDerby.h"

#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace tv {

void BulletDerby::Start() {
  box = gameObject().GetComponent<Collider>();
  meshRenderer = gameObject().GetComponent<MeshRenderer>();
  listPos.clear();
  if (parentCoin)
    for (Transform* place : parentCoin->children()) listPos.emplace_back(place);
  MoveToAPlace();
}

void BulletDerby::MoveToAPlace() {
  // With no places, or when the place drawn is gone, the pickup keeps its position and reappears
  // where it was taken.
  if (listPos.empty()) return;
  if (Transform* place =
          listPos[static_cast<size_t>(Random::Range(0, static_cast<int>(listPos.size())))].get())
    transform().SetPosition(place->position());
}

void BulletDerby::SetShown(bool shown) {
  if (box) box->SetEnabled(shown);
  if (meshRenderer) meshRenderer->SetEnabled(shown);
  for (auto& part : listChild) Show(part, shown);
}

void BulletDerby::Hint() {
  SetShown(false);
  Invoke(
      [this] {
        // Moved while still hidden, so that it can't be seen or touched at the old place when it
        // comes back.
        MoveToAPlace();
        SetShown(true);
      },
      kAwayTime);
}

namespace {
using B = BulletDerby;
[[maybe_unused]] const auto kReflect = Reflect<B>("BulletDerby")
                                           .Field("parentCoin", &B::parentCoin)
                                           .Field("listPos", &B::listPos)
                                           .Field("listChild", &B::listChild)
                                           .Field("box", &B::box)
                                           .Field("meshRenderer", &B::meshRenderer)
                                           .Op("Hint", &B::Hint);
}  // namespace

}  // namespace tv
