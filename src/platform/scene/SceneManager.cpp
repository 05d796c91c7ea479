/*
 * Swaps the active scene for another registered one and forwards the static calls of behaviours to
 * the current engine's loader. A load only notes the scene in pending_ and, for the async form,
 * its operation in waiting_; the frame points do the work. EndOfFrame destroys the old objects and
 * sets tornDown_, then StartOfFrame steps the preparations and builds. CompleteNow runs whichever
 * of the two phases is still due, so it also works with no frame around it. A pending build does
 * not wait for preparing_ to empty.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/app/EmitJson.h"
#include "platform/reflect/Reflect.h"

#include "platform/app/Engine.h"
#include "platform/app/EventHub.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace tv {

void SceneLoader::Register(std::string name, int buildIndex, std::function<void()> build,
                           std::function<bool()> prepare) {
  scenes_.push_back({std::move(name), buildIndex, std::move(build), std::move(prepare)});
}

// The first match wins, so a second scene registered under a name already taken cannot be reached
// by that name.
const SceneInfo* SceneLoader::Find(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneInfo* SceneLoader::Find(int buildIndex) const {
  for (const auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

bool SceneLoader::Load(std::string_view name) {
  const SceneInfo* scene = Find(name);
  if (!scene) Debug::Log("Scene '" + std::string(name) + "' couldn't be loaded");
  Request(scene, nullptr);
  return scene != nullptr;
}

bool SceneLoader::Load(int buildIndex) {
  const SceneInfo* scene = Find(buildIndex);
  if (!scene) Debug::Log("Scene with build index " + Str(buildIndex) + " couldn't be loaded");
  Request(scene, nullptr);
  return scene != nullptr;
}

// The operation is never null. For an unknown scene Request drops it, so isDone stays false and
// its callbacks do not run.
std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneInfo* scene = Find(name);
  if (!scene) Debug::Log("Scene '" + std::string(name) + "' couldn't be loaded");
  Request(scene, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  const SceneInfo* scene = Find(buildIndex);
  if (!scene) Debug::Log("Scene with build index " + Str(buildIndex) + " couldn't be loaded");
  Request(scene, op);
  return op;
}

bool SceneLoader::Prepare(std::string_view name) {
  const SceneInfo* scene = Find(name);
  if (!scene) {
    Debug::Log("Scene '" + std::string(name) + "' couldn't be prepared");
    return false;
  }
  // A scene without a prepare step is ready as it is. The search keeps a scene from being listed
  // twice, which would run two of its steps in one frame.
  if (scene->prepare && std::find(preparing_.begin(), preparing_.end(), scene) == preparing_.end())
    preparing_.push_back(scene);
  return true;
}

void SceneLoader::Request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> op) {
  if (!scene) return;
  // A later request in the same frame wins, as the last call to load is the one the player saw.
  pending_ = scene;
  // Operations of overruled requests stay in the list and finish with the scene that is built:
  // after LoadAsync of A and then B in one frame, both are done once B stands.
  if (op) waiting_.push_back(std::move(op));
}

void SceneLoader::TearDown() {
  // tornDown_ makes the call from CompleteNow do nothing when EndOfFrame has already cleared the
  // old scene.
  if (!pending_ || tornDown_) return;
  // Objects that the old scene's destroy hooks create belong to that scene too, so they go with
  // it (the hooks of those may create more; a few rounds settle any sane scene).
  int scene = active_ ? active_->buildIndex : 0;
  for (int round = 0; round < 4 && world_.CountInScene(scene) > 0; ++round)
    world_.DestroyScene(scene);
  tornDown_ = true;
}

void SceneLoader::Build() {
  const SceneInfo* scene = pending_;
  // Cleared before build() runs, so that a load asked for during the build or by a completed
  // callback stays pending instead of being wiped.
  pending_ = nullptr;
  tornDown_ = false;
  active_ = scene;
  // Set ahead of build(), so code that runs in it already sees the new scene's index.
  world_.activeScene = scene->buildIndex;
  world_.BeginBatch();
  scene->build();
  world_.EndBatch();
  ++builds_;
  EmitJson(events_, {{"event", "scene"}, {"name", scene->name}, {"index", scene->buildIndex}});
  // Moved to a local list because a callback may call LoadAsync, which would grow waiting_ in the
  // middle of the loop.
  auto ops = std::move(waiting_);
  waiting_.clear();
  for (auto& op : ops) {
    op->isDone = true;
    op->progress = 1;
    for (auto& fn : op->completed) fn();
  }
}

void SceneLoader::EndOfFrame() {
  TearDown();
}

void SceneLoader::StartOfFrame() {
  // The predicate runs once per entry, so each preparation advances one step and leaves the list
  // when it returns true.
  std::erase_if(preparing_, [](const SceneInfo* scene) { return scene->prepare(); });
  CompleteNow();
}

void SceneLoader::CompleteNow() {
  if (!pending_) return;
  TearDown();
  Build();
}

bool SceneManager::LoadScene(std::string_view name) {
  return Engine::Current().scenes().Load(name);
}
bool SceneManager::LoadScene(int buildIndex) {
  return Engine::Current().scenes().Load(buildIndex);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().scenes().LoadAsync(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().scenes().LoadAsync(buildIndex);
}
bool SceneManager::PrepareScene(std::string_view name) {
  return Engine::Current().scenes().Prepare(name);
}
std::string SceneManager::GetActiveSceneName() {
  const SceneInfo* s = Engine::Current().scenes().active();
  return s ? s->name : std::string();
}
// Gives -1 until a first scene has been built.
int SceneManager::GetActiveSceneIndex() {
  const SceneInfo* s = Engine::Current().scenes().active();
  return s ? s->buildIndex : -1;
}

namespace {
// Buttons load scenes by name or build index.
bool LoadByName(std::string name) {
  return SceneManager::LoadScene(name);
}
bool LoadByIndex(int buildIndex) {
  return SceneManager::LoadScene(buildIndex);
}
// Initialising this constant does the registering; its value is not read. The two wrappers give
// each overload a function of its own, as the bare address of LoadScene would be ambiguous.
[[maybe_unused]] const auto kReflect = Reflect<SceneManager>("SceneManager")
                                           .StaticOp("LoadScene", &LoadByName)
                                           .StaticOp("LoadScene", &LoadByIndex);
}  // namespace

}  // namespace tv
