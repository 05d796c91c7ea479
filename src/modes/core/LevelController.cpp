/*
 * Finds the level controller of a given mode by searching the world's behaviours.
 */
#include "modes/core/LevelController.h"

#include "platform/app/Engine.h"

namespace tv {

LevelController* LevelController::For(Mode mode) {
  LevelController* found = nullptr;
  Engine::Current().world().FindBehaviour([&](Behaviour& b) {
    // LevelController does not derive from Behaviour, so this casts across to it.
    auto* controller = dynamic_cast<LevelController*>(&b);
    if (controller && controller->mode() == mode) found = controller;
    return found != nullptr;
  });
  return found;
}

}  // namespace tv
