/*
 * Shrinks the warning box to nothing across the ground when CallStart is called, and scrolls its
 * texture from Update on each frame. Awake has to run before CallStart, because the tween keeps
 * the height that Awake stored in scaleStart.
 */
#include "modes/online/BoxWarning.h"

#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace tv {

void BoxWarning::Awake() {
  m_transform = &transform();
  scaleStart = transform().localScale;
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
    // Called before drawnMaterial() so that m_material is the box's own copy and the scroll leaves
    // other users of the material alone.
    renderer->material();
    m_material = renderer->drawnMaterial();
  }
}

void BoxWarning::CallStart() {
  // The tween ends many frames later, so its callback checks that the box still exists.
  Ref<BoxWarning> self(this);
  Engine::Current().tweener().Scale(transform(), {0, scaleStart.y, 0}, GameManager::TimeWarning,
                                    [self] {
                                      if (self) self->gameObject().SetActive(false);
                                    });
}

void BoxWarning::Update() {
  currentOffset += Time::deltaTime();
  // Restarts at 0 and drops the remainder: 1.01 becomes 0, not 0.01.
  if (currentOffset >= 1) currentOffset = 0;
  if (m_material) m_material->SetTextureOffset("_MainTex", 1.6f, currentOffset);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<BoxWarning>("BoxWarning")
                                           .Field("m_material", &BoxWarning::m_material)
                                           .Field("m_transform", &BoxWarning::m_transform)
                                           .Field("scaleStart", &BoxWarning::scaleStart)
                                           .Field("currentOffset", &BoxWarning::currentOffset)
                                           .Op("CallStart", &BoxWarning::CallStart);
}  // namespace

}  // namespace tv
