/*
 * Creates, finds, switches and attaches to scene objects, and hands the wider effects to the
 * World. Whether an object is active is worked out from its own switch and those of its ancestors
 * on each query, so nothing cached can go stale. SetActive and OnParentChanged both report to the
 * world through Wake when the object is on in the hierarchy, and through RefreshHierarchy when it
 * is off.
 */
#include "platform/core/GameObject.h"

#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().world().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  return Engine::Current().world().FindInSceneOrder(
      [&](GameObject& o) { return o.activeInHierarchy() && o.name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return Engine::Current().world().FindInSceneOrder(
      [&](GameObject& o) { return o.activeInHierarchy() && o.tag == tag; });
}

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  // Must be read before the switch changes, to tell whether the hierarchy state really moves.
  // Under an inactive parent it stays false both times, and the new switch value only counts once
  // the parent is on.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was == now) return;
  if (now)
    world_.Wake(*this);
  else
    world_.RefreshHierarchy(*this);
}

Behaviour* GameObject::AddComponent(const TypeInfo& type) {
  return type.Create(*this);
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour, const TypeInfo* type) {
  // Taken before the move below, which leaves `behaviour` empty.
  Behaviour& b = *behaviour;
  b.gameObject_ = this;
  // Without a given type, the lookup uses the object's actual class, since typeid on a polymorphic
  // reference sees past Behaviour.
  b.type_ = type ? type : TypeRegistry::Find(typeid(b));
  behaviours_.push_back(std::move(behaviour));
  world_.Attached(*this, b);
}

void GameObject::OnParentChanged() {
  // An object takes over its new parent's scene; one left without a parent keeps the scene it had.
  if (Transform* p = transform_.parent()) world_.SetScene(*this, p->gameObject().scene_);
  if (IsDestroyed()) return;
  // The new parent may have switched the object on or off in the hierarchy.
  if (activeInHierarchy())
    world_.Wake(*this);
  else
    world_.RefreshHierarchy(*this);
}

void Show(const Ref<GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void Destroy(GameObject* object) {
  if (object) object->world().Destroy(*object, false);
}

void Destroy(Behaviour* behaviour) {
  if (behaviour) behaviour->gameObject().world().Destroy(*behaviour, false);
}

void DestroyImmediate(GameObject* object) {
  if (object) object->world().Destroy(*object, true);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The scene is changed on the topmost ancestor, even when a child is passed in.
  GameObject& root = object->transform().root()->gameObject();
  root.world().SetScene(root, GameObject::kDontDestroyScene);
}

}  // namespace tv
