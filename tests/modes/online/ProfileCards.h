#pragma once

#include <string>

#include "modes/online/ProfileCar.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Prefab.h"

namespace tv::test {

// A scoreboard card as the scene builds it: a name, a flag and the destroyed mark.
inline ProfileCar* MakeCard(Transform* parent) {
  GameObject* card = GameObject::Create("Card", parent);
  auto* profile = card->AddComponent<ProfileCar>();
  profile->textName = GameObject::Create("Name", &card->transform())->AddComponent<Text>();
  profile->imageFlag = GameObject::Create("Flag", &card->transform())->AddComponent<Image>();
  profile->imageDestroy = GameObject::Create("Destroyed", &card->transform());
  return profile;
}

class CardPrefab : public Prefab {
 public:
  const std::string& name() const override { return name_; }
  GameObject* Build(Vector3, Quaternion, Transform* parent) const override {
    return &MakeCard(parent)->gameObject();
  }

 private:
  std::string name_ = "online/ProfileCar";
};

}  // namespace tv::test
