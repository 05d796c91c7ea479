#pragma once

#include <cstdint>
#include <memory>

namespace tv {

// Shared between an engine object and every handle to it. `destroyed` flips the moment the
// object is destroyed, so handles read as empty from then on, even before the memory goes.
struct ObjectLife {
  bool destroyed = false;
};

// Anything the engine owns and hands out weak handles to: scene objects and behaviours.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole run; a destroyed object's identifier is never reused.
  uint64_t GetInstanceID() const { return instanceId_; }
  bool IsDestroyed() const { return life_->destroyed; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 private:
  friend class World;
  void MarkDestroyed() { life_->destroyed = true; }

  uint64_t instanceId_;
  std::shared_ptr<ObjectLife> life_;
};

// A weak handle to an engine object. It reads as empty once the object is destroyed, which is
// how a cached instance from an unloaded scene quietly becomes "no instance".
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = object->Life();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    auto life = life_.lock();
    return (life && !life->destroyed) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<ObjectLife> life_;
};

}  // namespace tv
