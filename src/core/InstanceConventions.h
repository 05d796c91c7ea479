#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// How classes without a singleton base register their static instance when they wake. A slot
// whose object was destroyed reads as empty, so nothing ever clears a slot by hand.
namespace tv::instance {

// If the slot is empty, take it; otherwise leave it alone. Scene-bound.
template <class T>
void FirstWins(Ref<T>& slot, T& self) {
  if (!slot) slot = &self;
}

template <class T>
void LastWins(Ref<T>& slot, T& self) {
  slot = &self;
}

// First wins and survives scene loads; a later copy removes its own object. Returns false for
// that copy, which should then do nothing more.
template <class T>
bool FirstWinsPersistent(Ref<T>& slot, T& self) {
  if (slot && slot.get() != &self) {
    Destroy(&self.gameObject());
    return false;
  }
  slot = &self;
  DontDestroyOnLoad(&self.gameObject());
  return true;
}

// First wins and survives scene loads; a later copy stays alive, unregistered.
template <class T>
void FirstWinsPersistentKeepLater(Ref<T>& slot, T& self) {
  if (slot) return;
  slot = &self;
  DontDestroyOnLoad(&self.gameObject());
}

// An accessor that falls back to the first active object of the class.
template <class T>
T* FindOnDemand(Ref<T>& slot) {
  if (!slot) slot = detail::FindFirstActive<T>();
  return slot.get();
}

// An accessor that creates a new object carrying the class when the slot is empty. The class
// registers itself in the slot (and marks itself persistent) when it wakes.
template <class T>
T* CreateOnDemand(Ref<T>& slot) {
  if (!slot) {
    T* created = GameObject::Create(detail::TypeName<T>())->template AddComponent<T>();
    if (!slot) slot = created;
  }
  return slot.get();
}

}  // namespace tv::instance
