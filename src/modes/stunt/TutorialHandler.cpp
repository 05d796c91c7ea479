/*
 * Runs the tutorial as a sequence of steps sharing one position, `index`, across all the step
 * lists. Start either switches the object off, when the stored flag is already 1, or launches
 * Begin, which waits, stops the time scale and shows the current step. From then on Update polls
 * that step's keys and calls next, which moves to the following step or, past the last text,
 * restores the time scale and deactivates the object. `showing_` keeps Update idle until Begin has
 * finished its wait.
 */
#include "modes/stunt/TutorialHandler.h"

#include <optional>
#include <sstream>
#include <string_view>

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
// The position in the name table is used as the key's value, so the table must follow the enum
// from zero. Matching is exact; an unknown name gives nullopt, which Update skips.
std::optional<Key> KeyNamed(std::string_view name) {
  const auto& names = EnumNames<Key>::names;
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<Key>(k);
  return std::nullopt;
}
}  // namespace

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
  showing_ = true;
  ShowStep();
}

void TutorialHandler::Update() {
  if (!showing_) return;
  // A negative index becomes a huge size_t here, so the one bounds test below rejects it too.
  auto i = static_cast<size_t>(index);
  if (i >= stepKeys.size()) return;
  std::istringstream names(stepKeys[i]);
  for (std::string name; names >> name;)
    if (auto key = KeyNamed(name); key && Input::GetKeyDown(*key)) {
      next();
      // Returning at once limits a frame to one step, even when two of the step's keys go down
      // together.
      return;
    }
  // A pad plugged in or out while the step shows.
  ShowText();
}

void TutorialHandler::next() {
  HideAll();
  ++index;
  // The number of texts decides the number of steps: with three texts, index 2 is the last one
  // shown and the next call ends the tutorial.
  if (index < static_cast<int>(textToShow.size())) {
    ShowStep();
    return;
  }
  KeyValueStore::SetInt(GameManager::TutShow, 1);
  Time::SetTimeScale(1);
  showing_ = false;
  gameObject().SetActive(false);
}

void TutorialHandler::ShowStep() {
  auto i = static_cast<size_t>(index);
  ShowText();
  if (i < objectsToShow.size() && objectsToShow[i]) objectsToShow[i]->SetActive(true);
}

void TutorialHandler::ShowText() {
  auto i = static_cast<size_t>(index);
  if (textField && i < textToShow.size()) textField->text = textToShow[i];
  if (!hintField) return;
  std::string hint = i < keyHints.size() ? keyHints[i] : "";
  if (Input::padConnected() && i < padHints.size() && !padHints[i].empty())
    hint += (hint.empty() ? "" : "   ") + padHints[i];
  // ShowText also runs from Update, so the hint is assigned only when it differs.
  if (hintField->text != hint) hintField->text = hint;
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
                                           .Field("hintField", &TutorialHandler::hintField)
                                           .Field("stepKeys", &TutorialHandler::stepKeys)
                                           .Field("keyHints", &TutorialHandler::keyHints)
                                           .Field("padHints", &TutorialHandler::padHints)
                                           .Op("next", &TutorialHandler::next);
}  // namespace

}  // namespace tv
