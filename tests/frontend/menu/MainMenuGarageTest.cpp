#include <gtest/gtest.h>

#include "frontend/menu/MainMenuManager.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Painting changes the shown car's own material to the chosen colour; a colour the list does
// not have changes nothing.
TEST(MainMenuGarageTest, PaintsOnlyTheShownCar) {
  test::SceneTestContext ctx;
  auto* menu = ctx.makeObject("Menu")->AddComponent<MainMenuManager>();
  auto first = std::make_shared<Material>("PaintA"), second = std::make_shared<Material>("PaintB");
  first->SetColor(Color{1, 0, 0, 0.4f});
  second->SetColor(Color{1, 0, 0, 0.4f});
  menu->CarsMAterial = {first, second};
  menu->Colors = {Color{1, 0, 0, 0.4f}, Color{0, 0, 1, 0.4f}};
  menu->currentVehicle = 1;

  menu->ChangeColor(1);
  EXPECT_EQ(second->color(), (Color{0, 0, 1, 0.4f}));
  EXPECT_EQ(first->color(), (Color{1, 0, 0, 0.4f}));
  menu->ChangeColor(2);
  menu->ChangeColor(-1);
  EXPECT_EQ(second->color(), (Color{0, 0, 1, 0.4f}));
}

}  // namespace
}  // namespace tv
