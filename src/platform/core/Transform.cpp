/*
 * Works out world poses on demand by climbing the parent chain; only local values are stored, so
 * moving a parent moves its descendants with no update pass. SetParent and the sibling methods
 * edit the raw parent and child links, which own nothing.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"

namespace tv {

const std::shared_ptr<ObjectLife>& Transform::Life() const {
  return gameObject_.Life();
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. Unrotated at x = 10 with
// scale 2, world x = 14 gives (14 - 10) / 2 = 2. An axis with zero scale yields 0 instead of
// dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 s = lossyScale();
  Vector3 v = rotation().inverse() * (world - position());
  auto safe = [](float n, float d) { return d != 0 ? n / d : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  // Hanging an object under its own descendant would close a loop, and the walks up the chain
  // would never end.
  if (newParent && newParent->IsChildOf(*this)) return;
  // Read before the links change, since both are derived from the old parent. Scale is not
  // compensated, so the world size may change.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // Last, so that hooks it runs see the final pose.
  gameObject_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  std::vector<Transform*>& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C.
  auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

// An empty path returns this transform itself. At each level the first living child with the name
// is taken, with no return to try a later namesake.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (!child->gameObject().IsDestroyed() && child->gameObject().name == name) {
        next = child;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace tv
