/*
 * Links a car thumbnail to the menu: its number decides the badge when it starts, and a click
 * passes that number to MainMenuManager::ChangeCar, or does nothing while there is no menu
 * instance.
 */
#include "frontend/menu/ItemSelectCar.h"

#include "frontend/menu/MainMenuManager.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void ItemSelectCar::Start() {
  // Worked out once, so a later change of indexCar leaves the badge as it is. Car 9 hides it, car
  // 10 shows it.
  if (imageMonter) imageMonter->SetActive(indexCar >= kFirstMonsterTruck);
}

void ItemSelectCar::SelectCar() {
  if (MainMenuManager* menu = MainMenuManager::instance.get()) menu->ChangeCar(indexCar);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<ItemSelectCar>("ItemSelectCar")
                                           .Field("indexCar", &ItemSelectCar::indexCar)
                                           .Field("imageSelected", &ItemSelectCar::imageSelected)
                                           .Field("imageLock", &ItemSelectCar::imageLock)
                                           .Field("imageMonter", &ItemSelectCar::imageMonter)
                                           .Op("SelectCar", &ItemSelectCar::SelectCar);
}  // namespace

}  // namespace tv
