#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

namespace tv {

// The five stars of a rating popup, first star first.
struct RatingStars {
  // Every star lit and half transparent: nothing chosen yet.
  static void Offer(const std::vector<Ref<Image>>& stars, const std::shared_ptr<Sprite>& on);
  // Stores the rating and lights stars 1 to `index`; five stars also open the store page.
  static void Rate(int index, const std::vector<Ref<Image>>& stars,
                   const std::shared_ptr<Sprite>& on, const std::shared_ptr<Sprite>& off);
};

}  // namespace tv
