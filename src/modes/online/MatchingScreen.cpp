/*
 * Mirrors the scoreboard into the matching screen's slots by polling: slot i copies the name and
 * flag of child i on each frame, so a new card or a changed order shows up without any
 * notification.
 */
#include "modes/online/MatchingScreen.h"

#include <string>

#include "modes/online/ProfileCar.h"
#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"

namespace tv {

void MatchingScreen::Update() {
  int joined = scoreboard ? scoreboard->childCount() : 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    ProfileCar* slot = slots[i].get();
    if (!slot) continue;
    ProfileCar* card =
        static_cast<int>(i) < joined
            ? scoreboard->GetChild(static_cast<int>(i))->gameObject().GetComponent<ProfileCar>()
            : nullptr;
    // Set on each pass, so a slot is hidden again if its child is gone or has no ProfileCar.
    slot->gameObject().SetActive(card != nullptr);
    if (!card) continue;
    if (slot->textName && card->textName) slot->textName->text = card->textName->text;
    if (slot->imageFlag && card->imageFlag) slot->imageFlag->sprite = card->imageFlag->sprite;
  }
  // The number joined is capped at the slots: eight children and six slots read "6 / 6".
  if (textCount)
    textCount->text = std::to_string(std::min<size_t>(static_cast<size_t>(joined), slots.size())) +
                      " / " + std::to_string(slots.size());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MatchingScreen>("MatchingScreen")
                                           .Field("scoreboard", &MatchingScreen::scoreboard)
                                           .Field("slots", &MatchingScreen::slots)
                                           .Field("textCount", &MatchingScreen::textCount);
}  // namespace

}  // namespace tv
