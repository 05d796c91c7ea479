/*
 * Records the car's pose on each physics tick and shows the best saved run as a see-through copy
 * driving alongside. Attach names the scene and level, Start reads the saved track and Build makes
 * the copy; FixedUpdate then appends poses to run_ while Update places the ghost by the same tick
 * count. Finished stops recording and saves the run if it beat the best one. One pose stands for
 * one tick, so the number of poses is the run's length in time.
 */
#include "modes/replay/GhostRun.h"

#include <algorithm>

#include "modes/replay/LevelRun.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace tv {

namespace {
constexpr float kGhostAlpha = 0.35f;

// The looks of `from`'s hierarchy under `to`: its meshes with see-through copies of their
// materials, and nothing else (no bodies, colliders or behaviours).
void CopyLooks(const GameObject& from, GameObject& to) {
  if (auto* look = const_cast<GameObject&>(from).GetComponent<MeshRenderer>()) {
    auto* copy = to.AddComponent<MeshRenderer>();
    copy->mesh = look->mesh;
    copy->size = look->size;
    copy->radius = look->radius;
    copy->angle = look->angle;
    copy->rise = look->rise;
    copy->segments = look->segments;
    copy->model = look->model;
    copy->castShadows = false;
    if (auto drawn = look->drawnMaterial()) {
      // A copy, since changing the shared material would make the car itself see-through.
      auto material = std::make_shared<Material>(*drawn);
      material->SetShader("Transparent/Bumped Specular");
      Color c = material->color();
      c.a = kGhostAlpha;
      material->SetColor(c);
      copy->sharedMaterial = material;
    }
  }
  for (Transform* child : from.transform().children()) {
    // An inactive part is left out with everything below it.
    if (!child->gameObject().activeSelf()) continue;
    GameObject* part = GameObject::Create(child->gameObject().name, &to.transform());
    part->transform().localPosition = child->localPosition;
    part->transform().localRotation = child->localRotation;
    part->transform().localScale = child->localScale;
    CopyLooks(child->gameObject(), *part);
  }
}
}  // namespace

void GhostRun::Attach(GameObject& car, const std::string& scene, int level) {
  auto* run = car.AddComponent<GhostRun>();
  // Start builds the file name from these two, so they must be set before it runs.
  run->scene = scene;
  run->level = level;
}

void GhostRun::Start() {
  Engine& engine = Engine::Current();
  try {
    best_ = GhostTrack::Read(GhostTrack::File(engine.config().saveDir, scene, level));
  } catch (const std::runtime_error& e) {
    Debug::Log(std::string(e.what()) + "; the next finished run replaces it");
  }
  // An empty track would break poses.front() in Build and wrap size() - 1 in Update.
  if (best_ && best_->poses.empty()) best_.reset();
  bestSeconds = best_ ? best_->seconds() : 0;
  // With the ghost switched off best_ is still kept, as Finished compares against it.
  if (best_ && engine.config().settings.showGhost) Build();
}

void GhostRun::Build() {
  GameObject* root = GameObject::Create("Ghost");
  CopyLooks(gameObject(), *root);
  root->transform().SetPosition(best_->poses.front().position);
  root->transform().SetRotation(best_->poses.front().rotation);
  ghost = root;
}

void GhostRun::FixedUpdate() {
  if (finished) return;
  // Stays set after the first true; ticks before the start are not recorded.
  if (!started_ && LevelRun::Started()) started_ = true;
  if (!started_) return;
  run_.poses.push_back({transform().position(), transform().rotation()});
  ++tick;
}

void GhostRun::Update() {
  if (!ghost || !best_) return;
  // Between the ghost's poses of the last two ticks, by how far the clock is into the next.
  const auto& poses = best_->poses;
  const Clock& clock = Engine::Current().clock();
  float t = static_cast<float>(clock.fixedAccumulatorNs) / static_cast<float>(Clock::kFixedDeltaNs);
  size_t last = poses.size() - 1;
  // After 5 recorded ticks a is 4 and b is 5; halfway to the next tick t is 0.5 and the ghost sits
  // midway. Past the end of the best run both stay at last and the ghost stands still.
  size_t a = std::min(static_cast<size_t>(std::max(tick - 1, 0)), last);
  size_t b = std::min(a + 1, last);
  ghost->transform().SetPosition(Vector3::Lerp(poses[a].position, poses[b].position, t));
  ghost->transform().SetRotation(Quaternion::Slerp(poses[a].rotation, poses[b].rotation, t));
  ghostDistance = (ghost->transform().position() - transform().position()).magnitude();
}

void GhostRun::Finished() {
  if (finished) return;
  finished = true;
  // Against a best of 3000 poses, 2999 is saved and 3000 is not: a tie keeps the old track. With
  // no best, any run that has poses is saved.
  if (run_.poses.empty() || (best_ && run_.poses.size() >= best_->poses.size())) return;
  try {
    run_.Write(GhostTrack::File(Engine::Current().config().saveDir, scene, level));
    Debug::Log("new best run: " + scene + " level " + std::to_string(level));
  } catch (const std::runtime_error& e) {
    Debug::Log(e.what());
  }
}

void GhostRun::OnDestroy() {
  // The ghost was created without the car as its parent, so it has to be destroyed separately.
  if (ghost) Destroy(ghost.get());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<GhostRun>("GhostRun")
                                           .Field("level", &GhostRun::level)
                                           .Field("ghost", &GhostRun::ghost)
                                           .Field("tick", &GhostRun::tick)
                                           .Field("finished", &GhostRun::finished)
                                           .Field("bestSeconds", &GhostRun::bestSeconds)
                                           .Field("ghostDistance", &GhostRun::ghostDistance)
                                           .Op("Finished", &GhostRun::Finished);
}  // namespace

}  // namespace tv
