#pragma once

namespace tv {

// This game's page in the platform's app store, opened after a five-star rating.
struct StorePage {
  static constexpr const char* kApplicationId = "io.tarvelo.game";
  static void Open();
};

}  // namespace tv
