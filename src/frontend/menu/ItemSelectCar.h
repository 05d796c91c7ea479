#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// One car thumbnail of the garage list: its selection frame, padlock and monster-truck badge.
class ItemSelectCar : public Behaviour {
 public:
  static constexpr int kFirstMonsterTruck = 10;

  int indexCar = 0;  // the car number, given when the menu opens
  Ref<GameObject> imageSelected, imageLock, imageMonter;

  void Start() override;
  void SelectCar();
};

}  // namespace tv
