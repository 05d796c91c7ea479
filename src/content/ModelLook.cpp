/*
 * Puts the meshes of a model file under a scene object as child objects with renderers. Waking
 * checks the settings and hands over to a static method, which other code can also call for an
 * object without this component.
 */
#include "content/ModelLook.h"

#include "platform/app/Engine.h"
#include "platform/data/DataError.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<ModelLook>("ModelLook")
                                           .Field("model", &ModelLook::model)
                                           .Field("scale", &ModelLook::scale)
                                           .Field("castShadows", &ModelLook::castShadows);
}  // namespace

void ModelLook::Awake() {
  Transform& root = transform();
  // Comes before the checks, so an object that already has its "Model" child is neither dressed
  // twice nor checked.
  if (root.Find("Model")) return;
  auto file = Engine::Current().config().dataRoot / model;
  if (model.empty()) throw DataError(file, name() + " shows a model but names no file");
  // A zero would flatten the mesh and a negative factor would mirror it.
  if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0)
    throw DataError(file, name() + " stretches its model by a scale that is not above zero");
  try {
    Dress(root, file, scale, castShadows);
  } catch (const ModelError& error) {
    // The loader knows only the file, so the object's name is added here.
    throw ModelError(std::string(error.what()) + " (shown by " + name() + ")");
  }
}

Transform& ModelLook::Dress(Transform& root, const std::filesystem::path& file, Vector3 scale,
                            bool castShadows) {
  std::shared_ptr<const ModelFile> loaded = ModelFile::Load(file);
  const MaterialLibrary& materials = Engine::Current().graphics().materials();
  GameObject* holder = GameObject::Create("Model", &root);
  for (const ModelFile::Part& part : loaded->parts()) {
    auto material = materials.Find(part.material);
    // Tested before the piece is created, so no renderer is made without a material.
    if (!material)
      throw DataError(
          file, "part '" + part.name + "': no material '" + part.material + "' in materials.json");
    GameObject* piece = GameObject::Create(part.name, &holder->transform());
    auto* r = piece->AddComponent<MeshRenderer>();
    // The stretch goes into the mesh, leaving the transforms of the piece and its parents
    // unscaled.
    r->model = loaded->Scaled(part, scale);
    r->sharedMaterial = std::move(material);
    r->castShadows = castShadows;
  }
  return holder->transform();
}

}  // namespace tv
