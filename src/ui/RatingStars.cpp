/*
 * Paints a rating popup's stars and records the rating; empty star entries are skipped.
 */
#include "ui/RatingStars.h"

#include "core/GameManager.h"
#include "core/StorePage.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

void RatingStars::Offer(const std::vector<Ref<Image>>& stars, const std::shared_ptr<Sprite>& on) {
  for (const Ref<Image>& star : stars)
    if (star) {
      star->sprite = on;
      star->color = {1, 1, 1, 0.5f};
    }
}

void RatingStars::Rate(int index, const std::vector<Ref<Image>>& stars,
                       const std::shared_ptr<Sprite>& on, const std::shared_ptr<Sprite>& off) {
  KeyValueStore::SetInt(GameManager::KeyStar, index);
  for (size_t i = 0; i < stars.size(); ++i)
    if (Image* star = stars[i].get()) {
      // Index 3 lights entries 0, 1 and 2 and turns 3 and 4 off. White also ends the half
      // transparency set by Offer.
      star->sprite = static_cast<int>(i) < index ? on : off;
      star->color = Color::white();
    }
  // Below five the rating is only stored.
  if (index > 4) {
    KeyValueStore::SetInt(GameManager::KeyEpRateStar, 1);
    StorePage::Open();
  }
}

}  // namespace tv
