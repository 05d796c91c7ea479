/*
 * Drives a loading screen from a running scene load, making its own widgets when the scene
 * supplies none. Awake runs Build if neither the bar nor the spinner is set; Build leaves pointers
 * to both in the same fields a scene would fill. Each Update then copies the load's progress into
 * the bar and turns the spinner, so hand-placed and built widgets share one path.
 */
#include "platform/ui/LoadingOverlay.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<LoadingOverlay>("LoadingOverlay")
                                           .Field("progress", &LoadingOverlay::progress)
                                           .Field("progressBar", &LoadingOverlay::progressBar)
                                           .Field("spinner", &LoadingOverlay::spinner)
                                           .Field("spinSpeed", &LoadingOverlay::spinSpeed)
                                           .Field("spinnerSprite", &LoadingOverlay::spinnerSprite);

// Both anchors get the same point, so the anchors span nothing and `size` is the element's exact
// size whatever the parent measures.
RectTransform& Element(const char* name, Transform& parent, Vector3 anchor, Vector3 position,
                       Vector3 size) {
  GameObject* o = GameObject::Create(name, &parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return *rt;
}

Image& Fill(RectTransform& rt, Color color) {
  auto* image = rt.gameObject().AddComponent<Image>();
  image->color = color;
  return *image;
}
}  // namespace

void LoadingOverlay::Awake() {
  // One reference set is enough to suppress building; Update skips whichever is empty.
  if (!progressBar && !spinner) Build();
}

void LoadingOverlay::Build() {
  GameObject& self = gameObject();
  auto* rt = self.GetComponent<RectTransform>();
  if (!rt) rt = self.AddComponent<RectTransform>();
  // Anchors at opposite corners with a zero sizeDelta make the panel exactly as large as its
  // parent.
  rt->SetAnchors({0, 0, 0}, {1, 1, 0});
  rt->sizeDelta = {};
  if (!self.GetComponent<Image>()) Fill(*rt, {0.05f, 0.06f, 0.09f, 1});

  Transform& t = transform();
  auto& label = Element("Label", t, {0.5f, 0.5f, 0}, {0, 20, 0}, {600, 60, 0});
  auto* text = label.gameObject().AddComponent<Text>();
  text->text = "Loading...";
  text->fontSize = 36;
  text->font = FontFace::Bold;

  auto& track = Element("Bar", t, {0.5f, 0.5f, 0}, {0, -50, 0}, {520, 18, 0});
  Fill(track, {1, 1, 1, 0.15f});
  auto& bar = Element("Fill", track.transform(), {0.5f, 0.5f, 0}, {}, {520, 18, 0});
  progressBar = &Fill(bar, {0.98f, 0.74f, 0.16f, 1});

  // Anchored to the lower right corner, the spinner's centre stays 80 units in from both edges.
  auto& ring = Element("Spinner", t, {1, 0, 0}, {-80, 80, 0}, {64, 64, 0});
  Image& arc = Fill(ring, {1, 1, 1, 0.9f});
  arc.sprite = spinnerSprite;
  arc.fillMethod = FillMethod::Radial360;
  arc.fillAmount = 0.3f;
  spinner = &ring.transform();
}

void LoadingOverlay::Update() {
  if (load_) progress = load_->progress;
  if (Image* bar = progressBar.get()) bar->fillAmount = std::clamp(progress, 0.0f, 1.0f);
  if (Transform* s = spinner.get()) {
    // The remainder keeps the angle small over a long load: 350 plus a 27 degree step (0.1 s at
    // 270) becomes 17.
    spin_ = std::fmod(spin_ + spinSpeed * Time::unscaledDeltaTime(), 360.0f);
    s->localRotation = Quaternion::Euler({0, 0, -spin_});
  }
}

}  // namespace tv
