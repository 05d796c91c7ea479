/*
 * Sets a texture offset computed afresh from the game clock at each physics step, so no rounding
 * error builds up from step to step.
 */
#include "effects/textureMoving.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace tv {

void textureMoving::FixedUpdate() {
  if (!scroll) return;
  // Looked up at each step; an object without a renderer is simply skipped.
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!renderer) return;
  auto t = static_cast<float>(Time::time());
  // At 0.25 widths per second, 10 s of game time give an offset of 2.5.
  renderer->material().SetTextureOffset("_MainTex", t * horizontalScrollSpeed,
                                        t * verticalScrollSpeed);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<textureMoving>("textureMoving")
        .Field("horizontalScrollSpeed", &textureMoving::horizontalScrollSpeed)
        .Field("verticalScrollSpeed", &textureMoving::verticalScrollSpeed)
        .Field("scroll", &textureMoving::scroll)
        .Op("DoActivateTrigger", &textureMoving::DoActivateTrigger);
}  // namespace

}  // namespace tv
