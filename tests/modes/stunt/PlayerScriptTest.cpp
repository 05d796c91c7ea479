#include "modes/stunt/PlayerScript.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "modes/stunt/IngameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/vehicle/CarCamera.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A car that fell tumbling comes back upright, still, facing along the road, with the camera
// already behind it; and it stays on its wheels afterwards.
TEST(PlayerScriptTest, RespawnPutsATumblingCarBackUprightAtRestWithTheCameraBehind) {
  test::SceneTestContext ctx;
  ctx.installGame();
  KeyValueStore::SetInt("CurrentLevel", 5);
  KeyValueStore::SetInt("tutoshow", 1);
  ctx.loadNow("Game");
  ctx.frames(2);
  GameManager::Instance()->currentMode = Mode::Stunts;
  IngameManager& manager = *IngameManager::Instance();
  manager.SkipBtn();
  ctx.step(1);
  GameObject& car = *manager.Player;
  auto& script = *car.GetComponent<PlayerScript>();
  auto& body = *car.GetComponent<Rigidbody>();
  CarCamera& camera = *manager.carCamerascript;
  ASSERT_GE(script.path.size(), 2u);
  script.PosReset = script.path[1];
  Transform& checkpoint = *script.PosReset;

  // Off the track: upside down and rolling, far from the checkpoint, camera left elsewhere.
  car.transform().SetPosition(checkpoint.position() + Vector3{30, -20, 5});
  car.transform().SetRotation(Quaternion::Euler(70, 130, 150));
  ctx.step(0.04);
  body.SetVelocity({5, -12, 3});
  body.SetAngularVelocity({4, -3, 6});
  camera.transform().SetPosition(checkpoint.position() + Vector3{0, 0, 40});

  script.Respawn();
  EXPECT_EQ(body.velocity(), Vector3::zero());
  EXPECT_EQ(body.angularVelocity(), Vector3::zero());
  Transform& t = car.transform();
  EXPECT_GT(Vector3::Dot(t.up(), Vector3::up()), 0.999f);
  Vector3 road = checkpoint.forward();
  road.y = 0;
  EXPECT_GT(Vector3::Dot(t.forward(), road.normalized()), 0.999f);
  EXPECT_LT(Vector3::Distance(t.position(), checkpoint.position()), 0.01f);
  // The camera is behind the car and looks at it at once.
  Vector3 toCar = t.position() - camera.transform().position();
  EXPECT_GT(Vector3::Dot(toCar.normalized(), t.forward()), 0.5f);
  EXPECT_LT(toCar.magnitude(), camera.distance + camera.offsetBack + camera.height + 0.5f);
  EXPECT_GT(Vector3::Dot(camera.transform().forward(), toCar.normalized()), 0.9f);

  // Left alone, it settles on its wheels where it was put, the camera still behind.
  ctx.step(2);
  EXPECT_GT(Vector3::Dot(t.up(), Vector3::up()), 0.99f);
  EXPECT_LT(Vector3::Distance(t.position(), checkpoint.position()), 2.0f);
  toCar = t.position() - camera.transform().position();
  EXPECT_GT(Vector3::Dot(toCar.normalized(), t.forward()), 0.5f);
}

}  // namespace
}  // namespace tv
