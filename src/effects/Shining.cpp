/*
 * Animates a material's shader values from a coroutine. Awake finds the components, and OnEnable
 * starts one sweep for each one found.
 */
#include "effects/Shining.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace tv {

void Shining::Awake() {
  image = gameObject().GetComponent<Image>();
  sprite = gameObject().GetComponent<MeshRenderer>();
}

void Shining::OnEnable() {
  if (image) StartCoroutine(Sweep(image->GetMaterial()));
  if (sprite) StartCoroutine(Sweep(sprite->material()));
}

// Has no exit of its own and keeps the material by reference across waits, so the material must
// outlive it.
Co Shining::Sweep(Material& material) {
  while (true) {
    material.SetFloat("_Width", width);
    float t = 0;
    // With a sweep of 2 s this is 0.5, so 1 s in the band is at 0.5. The last frame overshoots,
    // and the clamp holds it at 1.
    float speed = 1 / shiningTime;
    material.SetFloat("_TimeController", 0);
    while (t <= shiningTime) {
      co_await NextFrame();
      t += Time::deltaTime();
      material.SetFloat("_TimeController", std::clamp(t * speed, 0.0f, 1.0f));
    }
    co_await Wait(kPause);
  }
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Shining>("Shining")
                                           .Field("width", &Shining::width)
                                           .Field("shiningTime", &Shining::shiningTime)
                                           .Field("image", &Shining::image)
                                           .Field("sprite", &Shining::sprite);
}  // namespace

}  // namespace tv
