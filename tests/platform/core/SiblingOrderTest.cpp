/*
 * Checks how Transform reorders a child among its siblings and what happens at the ends of the
 * list or without a parent. Order joins the children's names into one string, so each expected
 * order reads at a glance.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/SceneTestContext.h"

namespace tv {
namespace {

std::string Order(const Transform& parent) {
  std::string names;
  for (Transform* child : parent.children()) names += child->gameObject().name;
  return names;
}

TEST(SiblingOrderTest, MovesAChildAmongItsSiblingsClampedToTheList) {
  test::SceneTestContext ctx;
  GameObject* parent = ctx.makeObject("Parent");
  for (const char* name : {"A", "B", "C", "D"}) ctx.makeObject(name, &parent->transform());
  // Both are fetched before any move, because the indexes stop matching the names afterwards.
  Transform& a = *parent->transform().GetChild(0);
  Transform& d = *parent->transform().GetChild(3);

  // The index is the final position: taking A out leaves BCD, and putting it back at 2 gives BCAD.
  a.SetSiblingIndex(2);
  EXPECT_EQ(Order(parent->transform()), "BCAD");
  EXPECT_EQ(a.GetSiblingIndex(), 2);
  d.SetSiblingIndex(0);
  EXPECT_EQ(Order(parent->transform()), "DBCA");
  d.SetSiblingIndex(-4);
  EXPECT_EQ(Order(parent->transform()), "DBCA");
  // Clamped to the last place, 3, just as -4 above was clamped to 0.
  d.SetSiblingIndex(99);
  EXPECT_EQ(Order(parent->transform()), "BCAD");
  a.SetAsLastSibling();
  EXPECT_EQ(Order(parent->transform()), "BCDA");
}

TEST(SiblingOrderTest, AnObjectWithoutAParentStaysWhereItIs) {
  test::SceneTestContext ctx;
  GameObject* root = ctx.makeObject("Root");
  root->transform().SetSiblingIndex(3);
  root->transform().SetAsLastSibling();
  EXPECT_EQ(root->transform().parent(), nullptr);
  EXPECT_EQ(root->transform().GetSiblingIndex(), 0);
}

}  // namespace
}  // namespace tv
