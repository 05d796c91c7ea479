#include "effects/EffectCoin.h"

#include "core/SoundManager.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/reflect/TypeInfo.h"

namespace tv {

void EffectCoin::SetUp(Vector3 posEnd) {
  gameObject().SetActive(true);
  Engine::Current().tweener().Move(transform(), posEnd, 0.5f, [this] { Arrive(); });
}

void EffectCoin::SetUp(Vector3 posMid, Vector3 posEnd) {
  gameObject().SetActive(true);
  Tweener& tweener = Engine::Current().tweener();
  tweener.Move(transform(), posMid, 0.6f, [this, posEnd, &tweener] {
    tweener.Move(transform(), posEnd, 0.4f, [this] { Arrive(); });
  });
}

void EffectCoin::Arrive() {
  gameObject().SetActive(false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->CallSourceCoin();
  // In the menu the coin counter's icon pulses. The menu is above the modes, so it is reached
  // by name through its operation table.
  const SceneInfo* scene = Engine::Current().scenes().active();
  if (!scene || scene->name != "MainMenu") return;
  if (const TypeInfo* menu = TypeRegistry::Find("UIManager"))
    if (Behaviour* ui = menu->ResolveInstance()) menu->Call(ui, "ScaleIconCoin", {});
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<EffectCoin>("EffectCoin")
        .Op("SetUp", static_cast<void (EffectCoin::*)(Vector3)>(&EffectCoin::SetUp))
        .Op("SetUp", static_cast<void (EffectCoin::*)(Vector3, Vector3)>(&EffectCoin::SetUp));
}  // namespace

}  // namespace tv
