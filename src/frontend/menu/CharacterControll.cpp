/*
 * Starts a menu figure on an animation drawn from its list. Awake finds the animator, and Start
 * makes the object active and then calls CallAnim unless dontCallAnim is set. CallAnim does
 * nothing without an animator or with an empty list.
 */
#include "frontend/menu/CharacterControll.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void CharacterControll::Awake() {
  animControll = gameObject().GetComponent<Animator>();
}

void CharacterControll::Start() {
  gameObject().SetActive(true);
  if (!dontCallAnim) CallAnim();
}

void CharacterControll::CallAnim() {
  if (listAnim.empty() || !animControll) return;
  // The result indexes the list directly, so this relies on the integer Range leaving out its
  // upper bound: three entries give 0 to 2.
  auto pick = static_cast<size_t>(
      listAnim[static_cast<size_t>(Random::Range(0, static_cast<int>(listAnim.size())))]);
  float from = Random::Range(0.0f, 1.5f);
  const auto& names = EnumNames<AnimCharacter>::names;
  // A stored enum value beyond the name table plays nothing instead of reading past its end.
  if (pick < names.size()) animControll->Play(names[pick], 0, from);
}

namespace {
using C = CharacterControll;
[[maybe_unused]] const auto kReflect = Reflect<CharacterControll>("CharacterControll")
                                           .Field("animControll", &C::animControll)
                                           .Field("listAnim", &C::listAnim)
                                           .Field("dontCallAnim", &C::dontCallAnim)
                                           .Op("CallAnim", &C::CallAnim);
}  // namespace

}  // namespace tv
