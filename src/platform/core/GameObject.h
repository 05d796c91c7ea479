#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tv {

class World;
class TypeInfo;

// A scene object: a name, tag and layer, an active flag, a transform and its behaviours.
class GameObject : public Object {
 public:
  // Creates an object in the running game's active scene (under `parent` when given).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The first active object with this name, in scene order.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see the collision matrix

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Scene the object belongs to; kDontDestroyScene once marked to survive scene loads.
  static constexpr int kDontDestroyScene = -1;
  int scene() const { return scene_; }

  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    static_cast<Behaviour*>(raw)->frameHooks_ = Behaviour::FrameHooksOf<T>();
    Attach(std::move(owned), nullptr);
    return raw;
  }
  Behaviour* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  World& world() const { return world_; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Behaviour> behaviour, const TypeInfo* type);
  void OnParentChanged();

  World& world_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  bool activeSelf_ = true;
  int scene_ = 0;
};

// Destroys the object with its children, or one behaviour; see the hook order in Behaviour.
void Destroy(GameObject* object);
void Destroy(Behaviour* behaviour);
// As Destroy, but the hooks run now; the memory still goes at the end of the stage.
void DestroyImmediate(GameObject* object);
// Marks the object's whole hierarchy (from its root) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);
// Shows or hides an object a scene field names; an empty field (unset, or destroyed) is skipped.
void Show(const Ref<GameObject>& object, bool on);

}  // namespace tv
