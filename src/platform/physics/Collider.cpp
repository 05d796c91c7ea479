/*
 * Builds Bullet collision shapes from the colliders' dimensions and registers colliders with the
 * physics world while they are enabled. Each MakeShape bakes the given scale into a new shape that
 * the caller owns, so a later change of scale or size needs a new shape. The offset in center is
 * not applied here. The reflection tables at the end expose the fields by name.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

// Bullet keeps a pointer to the triangles, so the shape owns them.
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>();
};
// The holder is the first base so that the mesh exists before Bullet's constructor reads it and is
// destroyed after the shape that points to it. Swapping the bases would break both.
struct OwningMeshShape : MeshHolder, btBvhTriangleMeshShape {
  explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
      : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  // The search begins at the collider's own object. A disabled body is passed over, so the
  // collider can belong to an enabled one further up.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
      return body;
  return nullptr;
}

void Collider::OnEnable() {
  Engine::Current().physics().AddCollider(*this);
}

void Collider::OnDisable() {
  Engine::Current().physics().RemoveCollider(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
  // Bullet takes half extents, and a mirrored axis must not make them negative: size 1 with scale
  // (2, -4, 1) gives (1, 2, 0.5).
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  return std::make_unique<btBoxShape>(
      btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 with scale (1, -3, 2)
  // gives 1.5.
  return std::make_unique<btSphereShape>(radius *
                                         std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
  float along = direction == 0 ? scale.x : direction == 2 ? scale.z : scale.y;
  float across = direction == 0   ? MaxAbs(scale.y, scale.z)
                 : direction == 2 ? MaxAbs(scale.x, scale.y)
                                  : MaxAbs(scale.x, scale.z);
  float r = radius * across;
  // Bullet's capsule height leaves out the caps. At scale 1, height 2 and radius 0.5 give a
  // cylinder of 1. When the caps alone exceed the height it becomes 0, which leaves a sphere. Any
  // direction other than 0 or 2 counts as y.
  float cylinder = std::max(0.0f, height * std::fabs(along) - 2 * r);
  if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
  auto mesh = std::make_unique<btTriangleMesh>();
  auto vertex = [&](int i) {
    // at() throws on an index outside the vertex list.
    return ToBt(Vector3::Scale(vertices.at(static_cast<size_t>(i)), scale));
  };
  // One or two leftover indices are ignored. Adding to i, not subtracting from the unsigned size,
  // keeps an empty list from wrapping around.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    mesh->addTriangle(vertex(triangles[i]), vertex(triangles[i + 1]), vertex(triangles[i + 2]));
  // Without triangles there is nothing to build a tree over, so an empty shape stands in.
  if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
  return std::make_unique<OwningMeshShape>(std::move(mesh));
}

namespace {
template <class T>
Reflect<T> ColliderFields(Reflect<T>&& r) {
  // The casts turn pointers to inherited members into pointers to members of T, the type being
  // registered. Setting "enabled" goes through SetEnabled, not straight to a field.
  r.Property("enabled", static_cast<bool (T::*)() const>(&T::enabled),
             static_cast<void (T::*)(bool)>(&T::SetEnabled))
      .Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
      .Field("center", static_cast<Vector3 T::*>(&T::center));
  return r;
}

[[maybe_unused]] const auto kBox =
    ColliderFields(Reflect<BoxCollider>("BoxCollider")).Field("size", &BoxCollider::size);
[[maybe_unused]] const auto kSphere = ColliderFields(Reflect<SphereCollider>("SphereCollider"))
                                          .Field("radius", &SphereCollider::radius);
[[maybe_unused]] const auto kCapsule = ColliderFields(Reflect<CapsuleCollider>("CapsuleCollider"))
                                           .Field("radius", &CapsuleCollider::radius)
                                           .Field("height", &CapsuleCollider::height)
                                           .Field("direction", &CapsuleCollider::direction);
[[maybe_unused]] const auto kMesh = ColliderFields(Reflect<MeshCollider>("MeshCollider"))
                                        .Field("vertices", &MeshCollider::vertices)
                                        .Field("triangles", &MeshCollider::triangles);
}  // namespace

}  // namespace tv
