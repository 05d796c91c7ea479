/*
 * Shows and changes the stored graphics choice. A press goes through ChooseQuality, which stores
 * the choice, applies it and repaints; opening the panel only repaints. The store is the one
 * source for the lit button, so no copy of the choice is kept here.
 */
#include "ui/QualityButtons.h"

#include "core/GraphicsQuality.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void QualityButtons::OnEnable() {
  Highlight();
}

void QualityButtons::ChooseQuality(int choice) {
  // Checked before the cast below, so a number outside the enum is never stored.
  if (!GraphicsQuality::IsChoice(choice)) return;
  GraphicsQuality::Store(static_cast<QualityChoice>(choice));
  // Apply is handed the two automatic levels but not the choice, so storing comes first.
  GraphicsQuality::Apply(roomyLevel, smallLevel);
  Highlight();
}

void QualityButtons::Highlight() {
  QualityChoice chosen = GraphicsQuality::Stored();
  // One image matches and the rest get the unselected colour: after choice 2, mediumIMG alone is
  // lit. An unassigned image is skipped.
  auto paint = [this, chosen](const Ref<Image>& image, QualityChoice mine) {
    if (image) image->color = mine == chosen ? colorSelect : colorUnSelect;
  };
  paint(lowIMG, QualityChoice::Low);
  paint(mediumIMG, QualityChoice::Medium);
  paint(highIMG, QualityChoice::High);
  paint(autoIMG, QualityChoice::Auto);
}

namespace {
using Q = QualityButtons;
[[maybe_unused]] const auto kReflect = Reflect<Q>("QualityButtons")
                                           .Field("lowIMG", &Q::lowIMG)
                                           .Field("mediumIMG", &Q::mediumIMG)
                                           .Field("highIMG", &Q::highIMG)
                                           .Field("autoIMG", &Q::autoIMG)
                                           .Field("colorSelect", &Q::colorSelect)
                                           .Field("colorUnSelect", &Q::colorUnSelect)
                                           .Field("roomyLevel", &Q::roomyLevel)
                                           .Field("smallLevel", &Q::smallLevel)
                                           .Op("ChooseQuality", &Q::ChooseQuality);
}  // namespace

}  // namespace tv
