/*
 * Passes each car's first crossing of the trigger to RaceModeIGM::CheckPosition, with `position`
 * as its place; crossed_ holds the cars already counted.
 */
#include "modes/race/FinishLine.h"

#include "core/Singleton.h"
#include "modes/race/RaceModeIGM.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void FinishLine::Start() {
  GameMAnager =
      RaceModeIGM::instance ? RaceModeIGM::instance.get() : detail::FindFirstActive<RaceModeIGM>();
}

void FinishLine::OnTriggerEnter(Collider& other) {
  if (!GameMAnager) return;
  Rigidbody* body = other.attachedRigidbody();
  // A collider on a part of the car resolves to its rigidbody's object, so tag and id are those of
  // the whole car.
  GameObject& car = body ? body->gameObject() : other.gameObject();
  bool player = car.CompareTag("Player");
  if (!player && !car.CompareTag("opponent")) return;
  // insert reports false for an id already held, so a second collider of the same car does not
  // move the place on.
  if (!crossed_.insert(car.GetInstanceID()).second) return;
  GameMAnager->CheckPosition(position, player ? 0 : 1, &car);
  if (!player) ++position;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<FinishLine>("FinishLine")
                                           .Field("GameMAnager", &FinishLine::GameMAnager)
                                           .Field("position", &FinishLine::position);
}  // namespace

}  // namespace tv
