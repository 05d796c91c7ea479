/*
 * Builds the visible parts of a car from its named look when the object wakes. Awake fetches the
 * look from the catalogue, settles which paint stands for "body", then creates the body parts and
 * dresses the four wheels. Both steps first check for what they would create, so waking a copy of
 * a dressed car adds nothing twice.
 */
#include "content/CarLook.h"

#include "content/CarLookCatalog.h"
#include "content/ModelLook.h"
#include "content/SceneCatalog.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CarLook>("CarLook")
                                           .Field("look", &CarLook::look)
                                           .Field("bodyMaterial", &CarLook::bodyMaterial);

bool MaterialExists(const std::string& name) {
  return Engine::Current().graphics().materials().Find(name) != nullptr;
}

std::shared_ptr<Material> Named(const std::string& name) {
  return Engine::Current().graphics().materials().Find(name);
}

// The caller may still set `model` on the returned renderer; Awake does so for each part, and it
// is null for parts drawn as a primitive.
MeshRenderer* Show(GameObject& object, const MeshSpec& spec, std::shared_ptr<Material> material) {
  auto* r = object.AddComponent<MeshRenderer>();
  r->mesh = spec.shape;
  r->size = spec.size;
  r->segments = spec.segments;
  r->sharedMaterial = std::move(material);
  return r;
}

// The position and the Euler degrees are relative to `parent`, not to the world.
GameObject& Child(Transform& parent, const std::string& name, Vector3 position, Vector3 euler) {
  GameObject* o = GameObject::Create(name, &parent);
  o->transform().localPosition = position;
  o->transform().localRotation = Quaternion::Euler(euler);
  return *o;
}
}  // namespace

void CarLook::Awake() {
  auto file = Engine::Current().config().dataRoot / "carlooks.json";
  const CarLookData* data = CarLookCatalog::Load(file, MaterialExists).Find(look);
  if (!data) throw DataError(file, "no look '" + look + "' (asked for by " + name() + ")");
  Transform& root = transform();
  auto body = bodyMaterial ? bodyMaterial : Named(data->body);
  // The parts live under one "Look" child, apart from the car's colliders (which may share
  // their names); a copy of a dressed car already has it.
  if (!root.Find("Look")) {
    Transform& dress = Child(root, "Look", {}, {}).transform();
    for (const auto& part : data->parts) {
      GameObject& o = Child(dress, part.name, part.position, part.rotation);
      Show(o, part.mesh, part.material == "body" ? body : Named(part.material))->model = part.model;
    }
  }
  // The model is stretched with the width along x, the wheel's axle, and the diameter along y and
  // z: a wheel 0.26 wide and 0.68 across gives {0.26, 0.68, 0.68}.
  Vector3 wheelSize{data->wheelWidth, data->wheelDiameter, data->wheelDiameter};
  for (const char* wheelName : CarLookCatalog::kWheels) {
    Transform* wheel = root.Find(wheelName);
    // at() finds an entry for each name because the catalogue refuses a look that lacks one of the
    // four wheel positions. A wheel the car already has keeps its own position.
    if (!wheel) wheel = &Child(root, wheelName, data->wheels.at(wheelName), {}).transform();
    if (!wheel->Find("Model")) ModelLook::Dress(*wheel, data->wheelModel, wheelSize, true);
  }
}

}  // namespace tv
