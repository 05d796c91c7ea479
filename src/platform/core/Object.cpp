/*
 * Gives each engine object its own number and flips its shared life flag on destruction.
 */
#include "platform/core/Object.h"

namespace tv {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()) {}

Object::~Object() {
  life_->destroyed = true;
}

}  // namespace tv
