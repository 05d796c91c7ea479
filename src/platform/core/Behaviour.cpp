/*
 * Passes a behaviour's requests on to its object, its world and the current engine's scheduler,
 * handing over the behaviour itself as the owner of timed work. GameObject::Attach sets the object
 * pointer after construction, so these methods must not be called from a constructor.
 */
#include "platform/core/Behaviour.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace tv {

Transform& Behaviour::transform() const {
  return gameObject_->transform();
}

const std::string& Behaviour::name() const {
  return gameObject_->name;
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag changes before Refresh, so the world meets the new state.
  enabled_ = enabled;
  gameObject_->world().Refresh(*this);
}

// A refused start returns 0 and the sequence never runs.
CoId Behaviour::StartCoroutine(Co co) {
  // A sequence cannot start on an inactive behaviour, but may from Awake, before OnEnable.
  if (IsDestroyed() || !enabled_ || !awoken_ || !gameObject_->activeInHierarchy()) return 0;
  return Engine::Current().scheduler().Start(*this, std::move(co));
}

void Behaviour::StopCoroutine(CoId id) {
  Engine::Current().scheduler().Stop(id);
}

void Behaviour::StopAllCoroutines() {
  Engine::Current().scheduler().StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> fn, double seconds, std::string key) {
  Engine::Current().scheduler().Invoke(*this, std::move(fn), seconds, std::move(key));
}

void Behaviour::InvokeRealtime(std::function<void()> fn, double seconds, std::string key) {
  // The final `true` is what sets this apart from Invoke and puts the delay on real time.
  Engine::Current().scheduler().Invoke(*this, std::move(fn), seconds, std::move(key), true);
}

void Behaviour::CancelInvoke() {
  Engine::Current().scheduler().CancelInvoke(*this);
}

void Behaviour::CancelInvoke(const std::string& key) {
  Engine::Current().scheduler().CancelInvoke(*this, key);
}

bool Behaviour::IsInvoking(const std::string& key) const {
  return Engine::Current().scheduler().IsInvoking(*this, key);
}

}  // namespace tv
