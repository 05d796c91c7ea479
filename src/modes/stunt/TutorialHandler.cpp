#include "modes/stunt/TutorialHandler.h"

#include "core/GameManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"

namespace tv {

void TutorialHandler::Start() {
  if (KeyValueStore::GetInt(GameManager::TutShow, 0) == 1) {
    Time::SetTimeScale(1);
    gameObject().SetActive(false);
    return;
  }
  StartCoroutine(Begin());
}

Co TutorialHandler::Begin() {
  co_await Wait(1.5);
  // Seen from this moment on, even if the player leaves halfway.
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  Time::SetTimeScale(0);
  HideAll();
  ShowStep();
}

void TutorialHandler::next() {
  HideAll();
  ++index;
  if (index < static_cast<int>(textToShow.size())) {
    ShowStep();
    return;
  }
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  Time::SetTimeScale(1);
  gameObject().SetActive(false);
}

void TutorialHandler::ShowStep() {
  auto i = static_cast<size_t>(index);
  if (textField && i < textToShow.size()) textField->text = textToShow[i];
  if (i < objectsToShow.size() && objectsToShow[i]) objectsToShow[i]->SetActive(true);
}

void TutorialHandler::HideAll() {
  for (auto& o : objectsToShow)
    if (o) o->SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<TutorialHandler>("TutorialHandler")
                                           .Field("textToShow", &TutorialHandler::textToShow)
                                           .Field("objectsToShow", &TutorialHandler::objectsToShow)
                                           .Field("index", &TutorialHandler::index)
                                           .Field("textField", &TutorialHandler::textField)
                                           .Op("next", &TutorialHandler::next);
}  // namespace

}  // namespace tv
