/*
 * Slides a UI image's main texture along by a fixed step each frame.
 */
#include "effects/FireLoading.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"

namespace tv {

void FireLoading::Start() {
  if (auto* image = gameObject().GetComponent<Image>()) {
    // The result is dropped here. What is kept is the image's own shared pointer, so this object
    // co-owns the material.
    image->GetMaterial();
    materialFire = image->material;
  }
}

void FireLoading::Update() {
  // The step isn't scaled by frame time, so a higher frame rate scrolls faster.
  offset += speed;
  // Only an exact 1 wraps; any other step keeps growing, which the repeating texture hides.
  if (offset == 1) offset = 0;
  if (materialFire) materialFire->SetTextureOffset("_MainTex", offset, 0);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<FireLoading>("FireLoading")
                                           .Field("materialFire", &FireLoading::materialFire)
                                           .Field("speed", &FireLoading::speed)
                                           .Field("offset", &FireLoading::offset);
}  // namespace

}  // namespace tv
