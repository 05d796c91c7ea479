#include "modes/replay/GhostRun.h"

#include <gtest/gtest.h>

#include "content/CarLook.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// The ghost wears the car's own look: modelled bodies and wheels drawn with their meshes, not
// the primitive a bare renderer falls back to.
TEST(GhostRunTest, TheGhostShowsTheCarsModelledPartsSeeThrough) {
  test::SceneTestContext ctx;
  GhostTrack best;
  best.poses.assign(50, {{0, 1, 0}, Quaternion::identity()});
  best.Write(GhostTrack::File(ctx.engine().config().saveDir, "Game", 3));
  GameObject* car = ctx.makeObject("Player");
  ctx.engine().world().BeginBatch();
  car->AddComponent<CarLook>()->look = "Pickup";
  GhostRun::Attach(*car, "Game", 3);
  ctx.engine().world().EndBatch();
  ctx.frames(1);

  GameObject* ghost = car->GetComponent<GhostRun>()->ghost.get();
  ASSERT_NE(ghost, nullptr);
  for (const char* part : {"Look/Body", "Look/Cabin", "WheelFL/Model/Tyre"}) {
    SCOPED_TRACE(part);
    Transform* own = car->transform().Find(part);
    Transform* copy = ghost->transform().Find(part);
    ASSERT_TRUE(own && copy);
    auto* drawn = copy->gameObject().GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawn && drawn->model);
    EXPECT_EQ(drawn->model, own->gameObject().GetComponent<MeshRenderer>()->model);
    EXPECT_LT(drawn->sharedMaterial->color().a, 1.0f);
  }
}

}  // namespace
}  // namespace tv
