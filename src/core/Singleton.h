#pragma once

#include <string>
#include <typeinfo>

#include "platform/app/Engine.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

namespace detail {
// The class's registered name ("GameManager"), which is also how the game names its objects.
template <class T>
std::string TypeName() {
  const TypeInfo* info = TypeRegistry::Find(typeid(T));
  return info ? info->name() : typeid(T).name();
}

template <class T>
T* FindFirstActive() {
  Behaviour* found = Engine::Current().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<T*>(&b) != nullptr; });
  return found ? dynamic_cast<T*>(found) : nullptr;
}
// The wake-up of the persistent bases: a later copy removes its own object at once; the first
// registers and survives scene loads.
template <class T>
void InitPersistent(Ref<T>& slot, T& self) {
  if (slot && slot->GetInstanceID() != self.GetInstanceID()) {
    DestroyImmediate(&self.gameObject());
    return;
  }
  slot = &self;
  DontDestroyOnLoad(&self.gameObject());
}
}  // namespace detail

// Finds the first active T, or creates one on a new object "<T> (Singleton)". Never empty.
// A created instance gets none of the values a scene would set: it runs with its defaults.
// `Base` is the behaviour class T builds on (a level controller's shared core).
template <class T, class Base = Behaviour>
class Singleton : public Base {
 public:
  using Base::Base;
  static T* Instance() {
    if (m_Instance) return m_Instance.get();
    m_Instance = detail::FindFirstActive<T>();
    if (!m_Instance) {
      GameObject* object = GameObject::Create(detail::TypeName<T>() + " (Singleton)");
      m_Instance = object->AddComponent<T>();
    }
    return m_Instance.get();
  }

 protected:
  static inline Ref<T> m_Instance;
};

// The first active T, or empty: callers must not rely on it before the object exists.
template <class T>
class SingletonMono : public Behaviour {
 public:
  static T* Instance() {
    if (!_instance) _instance = detail::FindFirstActive<T>();
    return _instance.get();
  }

 protected:
  static inline Ref<T> _instance;
};

// A persistent instance: the first to wake registers and survives scene loads; any later copy
// destroys its own object as it wakes. Derived classes overriding Awake must call this one.
template <class T>
class SingletonDontDestroyMono : public Behaviour {
 public:
  static T* Instance() {
    if (!instance) instance = detail::FindFirstActive<T>();
    return instance.get();
  }
  void Awake() override { InitSingleTon(); }

 protected:
  static inline Ref<T> instance;

 private:
  void InitSingleTon() { detail::InitPersistent(instance, static_cast<T&>(*this)); }
};

// As SingletonDontDestroyMono, but Instance creates the object (named after the class, at local
// position zero) whenever the slot is empty.
template <class T>
class SingletonDontDestroyMonoAuto : public Behaviour {
 public:
  static T* Instance() {
    if (!instance) {
      GameObject* object = GameObject::Create(detail::TypeName<T>());
      T* created = object->AddComponent<T>();
      object->transform().localPosition = Vector3::zero();
      instance = created;
    }
    return instance.get();
  }
  void Awake() override { InitSingleTon(); }

 protected:
  static inline Ref<T> instance;

 private:
  void InitSingleTon() { detail::InitPersistent(instance, static_cast<T&>(*this)); }
};

}  // namespace tv
