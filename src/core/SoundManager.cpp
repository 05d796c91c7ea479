/*
 * Registers the first holder of the coin sound to wake, and plays that sound on request unless it
 * is already playing.
 */
#include "core/SoundManager.h"

#include "core/InstanceConventions.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<SoundManager>("SoundManager")
                                           .Instance([] { return SoundManager::instance.get(); })
                                           .Field("sourceCoin", &SoundManager::sourceCoin)
                                           .Op("CallSourceCoin", &SoundManager::CallSourceCoin);
}  // namespace

void SoundManager::Awake() {
  // The name before :: is looked up among namespaces and types only, so this finds tv::instance
  // despite the static member called instance.
  instance::FirstWins(instance, *this);
}

void SoundManager::CallSourceCoin() {
  if (sourceCoin && !sourceCoin->isPlaying()) sourceCoin->Play();
}

}  // namespace tv
