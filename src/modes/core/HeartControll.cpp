/*
 * Puts a heart above its place, lets the engine's tweener bring it down, and removes it on
 * request.
 */
#include "modes/core/HeartControll.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void HeartControll::CallStart(Vector3 pos) {
  // The heart must be raised before the move starts: with height 50 and a target y of 100 it falls
  // from 150 to 100.
  transform().SetPosition(pos + Vector3{0, height, 0});
  Engine::Current().tweener().Move(transform(), pos, time);
}

void HeartControll::CallDistroy() {
  Destroy(&gameObject());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<HeartControll>("HeartControll")
                                           .Field("height", &HeartControll::height)
                                           .Field("time", &HeartControll::time)
                                           .Op("CallStart", &HeartControll::CallStart)
                                           .Op("CallDistroy", &HeartControll::CallDistroy);
}  // namespace

}  // namespace tv
