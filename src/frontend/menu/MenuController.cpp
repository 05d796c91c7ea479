/*
 * Claims the shared instance pointer when the menu scene's marker wakes, and gives reflection a
 * way to reach it.
 */
#include "frontend/menu/MenuController.h"

#include "core/InstanceConventions.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void MenuController::Awake() {
  instance::FirstWins(instance, *this);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MenuController>("MenuController").Instance([] {
  return MenuController::instance.get();
});
}  // namespace

}  // namespace tv
