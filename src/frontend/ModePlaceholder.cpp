/*
 * Loads the menu scene when the back key is released or when BackToMenu is invoked by name.
 */
#include "frontend/ModePlaceholder.h"

#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/SceneManager.h"

namespace tv {

namespace {
// SplashScript.cpp holds the same number separately; change both together.
constexpr int kMenuScene = 1;
}  // namespace

void ModePlaceholder::Update() {
  if (Input::GetKeyUp(Key::Back)) BackToMenu();
}

void ModePlaceholder::BackToMenu() {
  SceneManager::LoadScene(kMenuScene);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ModePlaceholder>("ModePlaceholder").Op("BackToMenu", &ModePlaceholder::BackToMenu);
}  // namespace

}  // namespace tv
