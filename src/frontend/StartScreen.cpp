/*
 * Loads a scene by name after selecting its game mode.
 */
#include "frontend/StartScreen.h"

#include "core/GameManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace tv {

void StartScreen::Play(const std::string& scene) {
  // Set before the load; a scene without a mode leaves the current one unchanged.
  if (auto mode = ModeOfScene(scene)) GameManager::Instance()->currentMode = *mode;
  SceneManager::LoadScene(scene);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<StartScreen>("StartScreen").Op("Play", &StartScreen::Play);
}  // namespace

}  // namespace tv
