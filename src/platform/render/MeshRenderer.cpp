/*
 * Decides which mesh and which material a renderer shows, and keeps the renderer registered with
 * Graphics while it is enabled. A model read from a file wins over the primitive, whose mesh comes
 * from the shared cache by spec; likewise the renderer's own material copy wins over the shared
 * one. Hooks run in the order they were added.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MeshRenderer>("MeshRenderer")
                                           .Field("mesh", &MeshRenderer::mesh)
                                           .Field("size", &MeshRenderer::size)
                                           .Field("radius", &MeshRenderer::radius)
                                           .Field("angle", &MeshRenderer::angle)
                                           .Field("rise", &MeshRenderer::rise)
                                           .Field("segments", &MeshRenderer::segments)
                                           .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
                                           .Field("castShadows", &MeshRenderer::castShadows)
                                           .Field("receiveShadows", &MeshRenderer::receiveShadows);
}  // namespace

Material& MeshRenderer::material() {
  // Copied once: assigning another sharedMaterial later does not change what is drawn, since own_
  // wins from then on.
  if (!own_) {
    own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                          : std::make_shared<Material>("Default");
    own_->name += " (Instance)";
  }
  return *own_;
}

std::shared_ptr<Material> MeshRenderer::drawnMaterial() const {
  return own_ ? own_ : sharedMaterial;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
  auto m = drawnMaterial();
  // With no material the list is empty rather than holding a null, so callers can dereference its
  // entries unchecked.
  if (!m) return {};
  return {m};
}

std::shared_ptr<const Mesh> MeshRenderer::sharedMesh() {
  if (model) return model;
  MeshSpec wanted = spec();
  // The fields are public and may change between draws, so the spec is compared on each call; an
  // unchanged one skips the cache lookup.
  if (!built_ || !(builtSpec_ == wanted)) {
    built_ = Engine::Current().graphics().meshes().Get(wanted);
    builtSpec_ = wanted;
  }
  return built_;
}

void MeshRenderer::AddWillRender(std::function<void()> hook) {
  willRender_.push_back(std::move(hook));
}

void MeshRenderer::WillRender() {
  for (auto& hook : willRender_) hook();
}

void MeshRenderer::OnEnable() {
  Engine::Current().graphics().renderers.Add(this);
}

void MeshRenderer::OnDisable() {
  Engine::Current().graphics().renderers.Remove(this);
}

}  // namespace tv
