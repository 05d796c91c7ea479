#pragma once

#include <vector>

#include "frontend/menu/AnimCharacter.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Animator.h"

namespace tv {

// A decorative figure of the menu that plays one animation picked at random from its list,
// from a random point in it, so that several figures do not move in step.
class CharacterControll : public Behaviour {
 public:
  Ref<Animator> animControll;  // the animator on this object
  std::vector<AnimCharacter> listAnim;
  bool dontCallAnim = false;  // leave the animator alone at start

  void Awake() override;
  void Start() override;

  void CallAnim();
};

}  // namespace tv
