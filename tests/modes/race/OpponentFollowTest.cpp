/*
 * Checks a trigger volume that follows an opponent and makes its paint transparent while the
 * player overlaps it. The volume takes about three seconds to find its target, so the tests step
 * past that and then send trigger events by hand. The fixture's paint material is the shared
 * state: the volume changes its shader, and the tests read the shader's name.
 */
#include "modes/race/OpponentFollow.h"

#include <gtest/gtest.h>

#include "modes/race/AiData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

struct SeeThrough : ::testing::Test {
  test::SceneTestContext ctx;
  std::shared_ptr<Material> paint = std::make_shared<Material>("Paint");
  GameObject* opponent = ctx.makeObject("Opponent1");
  GameObject* player = ctx.makeObject("Player");
  Collider* body = nullptr;
  Collider* cabin = nullptr;
  OpponentFollow* follow = nullptr;

  void SetUp() override {
    ASSERT_TRUE(paint->SetShader("Reflective/Bumped Specular"));
    opponent->AddComponent<AIDriver>();
    opponent->AddComponent<AiData>()->carMaterials = {paint};
    opponent->transform().SetPosition({4, 0, 9});
    player->tag = "Player";
    player->AddComponent<Rigidbody>();
    // The player has two colliders, both on children, while the tag and the Rigidbody sit on the
    // parent. The volume therefore has to trace a collider back to its car, and one collider
    // leaving does not mean the car has left.
    body = ctx.makeObject("Body", &player->transform())->AddComponent<BoxCollider>();
    cabin = ctx.makeObject("Cabin", &player->transform())->AddComponent<BoxCollider>();
    GameObject* volume = ctx.makeObject("SeeThrough");
    volume->AddComponent<BoxCollider>()->isTrigger = true;
    follow = volume->AddComponent<OpponentFollow>();
  }
  std::string shader() const { return paint->shader().name; }
};

TEST_F(SeeThrough, TheOpponentTurnsClearWhileThePlayerOverlapsAndBackAfter) {
  ctx.step(2.9);
  EXPECT_FALSE(follow->target);
  ctx.step(0.2);
  ASSERT_TRUE(follow->target);
  EXPECT_EQ(follow->opponentMaterial.size(), 1u);
  EXPECT_EQ(follow->transform().position(), opponent->transform().position());

  follow->OnTriggerEnter(*body);
  EXPECT_EQ(shader(), "Transparent/Bumped Specular");
  // The body leaves while the cabin is still inside: still clear.
  follow->OnTriggerEnter(*cabin);
  follow->OnTriggerExit(*body);
  EXPECT_EQ(shader(), "Transparent/Bumped Specular");
  follow->OnTriggerExit(*cabin);
  EXPECT_EQ(shader(), "Reflective/Bumped Specular");
}

TEST_F(SeeThrough, OnlyThePlayerAndOnlyWithATarget) {
  GameObject* other = ctx.makeObject("Rock");
  follow->OnTriggerEnter(*body);  // no target yet
  EXPECT_EQ(shader(), "Reflective/Bumped Specular");
  ctx.step(3.1);
  // The target is found by now, so only the collider not belonging to the player can be the reason
  // the paint stays as it was.
  follow->OnTriggerEnter(*other->AddComponent<BoxCollider>());
  EXPECT_EQ(shader(), "Reflective/Bumped Specular");
}

// The materials are shared by every car using them and outlive the scene.
TEST_F(SeeThrough, LeavingMidOverlapPutsThePaintBack) {
  ctx.step(3.1);
  follow->OnTriggerEnter(*body);
  // No exit event is sent here, so the volume has to restore the shader itself when it is switched
  // off.
  follow->gameObject().SetActive(false);
  EXPECT_EQ(shader(), "Reflective/Bumped Specular");
}

}  // namespace
}  // namespace tv
