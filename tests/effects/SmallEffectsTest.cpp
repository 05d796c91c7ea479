/*
 * Checks small visual effects that run by themselves: scrolling textures, spinning objects, a
 * model turned by dragging, and a shine that sweeps over a button. The tests add the component to
 * a fresh object, advance frames or seconds, and compare the transform or material value with the
 * one worked out from speed and time. Tolerances allow for a step ending on a whole frame.
 */
#include <gtest/gtest.h>

#include "effects/FireLoading.h"
#include "effects/Roate3D.h"
#include "effects/RoateObject.h"
#include "effects/Rotate.h"
#include "effects/Shining.h"
#include "effects/UIrotate.h"
#include "effects/textureMoving.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

class SmallEffects : public ::testing::Test {
 protected:
  test::SceneTestContext ctx;
};

TEST_F(SmallEffects, FireLoadingWrapsOnlyOnAnExactOne) {
  struct Case {
    float speed;
    std::vector<float> offsets;  // after each frame
  };
  // The offset grows by speed each frame and goes back to 0 only when it equals 1. Four steps of
  // 0.25 are exact in binary and hit 1, so the fourth value is 0. Steps of 0.3 go from 0.9 to 1.2,
  // miss 1 and keep growing.
  const Case cases[] = {
      {0.25f, {0.25f, 0.5f, 0.75f, 0, 0.25f}},
      {0.3f, {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f}},
  };
  for (const Case& c : cases) {
    GameObject* bar = ctx.makeObject("Bar");
    bar->AddComponent<Image>();
    auto* fire = bar->AddComponent<FireLoading>();
    fire->speed = c.speed;
    for (float expected : c.offsets) {
      ctx.frames(1);
      EXPECT_NEAR(fire->offset, expected, 1e-5f) << "speed " << c.speed;
    }
    ASSERT_TRUE(fire->materialFire);
    // The effect must scroll the same material that the Image draws with, or nothing would be seen
    // to move.
    EXPECT_EQ(fire->materialFire, bar->GetComponent<Image>()->material);
    EXPECT_FLOAT_EQ(fire->materialFire->GetTextureTransform("_MainTex").offsetX, fire->offset);
  }
}

TEST_F(SmallEffects, TextureMovingFollowsTimeAndTogglesBackToItsPlace) {
  GameObject* belt = ctx.makeObject("Belt");
  belt->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>("Belt");
  auto* moving = belt->AddComponent<textureMoving>();
  moving->horizontalScrollSpeed = 0.5f;
  moving->verticalScrollSpeed = -1;
  ctx.step(1);
  // Fetches the renderer's own material anew at each call, since that is where the script writes
  // the offset.
  auto offset = [&] {
    return belt->GetComponent<MeshRenderer>()->material().GetTextureTransform("_MainTex");
  };
  EXPECT_NEAR(offset().offsetX, 0.5f, 0.02f);
  EXPECT_NEAR(offset().offsetY, -1, 0.04f);
  // The trigger is a toggle: the first call stops the scrolling and the next one resumes it.
  moving->DoActivateTrigger();
  ctx.step(1);
  EXPECT_NEAR(offset().offsetX, 0.5f, 0.02f) << "stopped";
  moving->DoActivateTrigger();
  ctx.step(0.1);
  // The offset is computed from the time and not added up: at 2.1 s it is 2.1 x 0.5 = 1.05, where
  // a sum that paused would give 0.55.
  EXPECT_NEAR(offset().offsetX, 1.05f, 0.02f) << "jumps to the value for the time";
  EXPECT_EQ(
      belt->GetComponent<MeshRenderer>()->sharedMaterial->GetTextureTransform("_MainTex").offsetX,
      0)
      << "the shared material is left alone";
}

TEST_F(SmallEffects, SpinnersTurnAtTheirRates) {
  auto* ui = ctx.makeObject("Spinner")->AddComponent<UIrotate>();
  auto* wheel = ctx.makeObject("Wheel")->AddComponent<RoateObject>();
  GameObject* coin = ctx.makeObject("Coin");
  // A tilted start pose makes turning about the world's up axis differ from turning about the
  // coin's own.
  coin->transform().localRotation = Quaternion::Euler(90, 30, 0);
  coin->AddComponent<Rotate>();
  ctx.step(0.5);
  // Half a second at 120 degrees a second gives 60. The wheel turns the other way at 10 a second,
  // and its -5 degrees read as 355.
  EXPECT_NEAR(ui->transform().localRotation.eulerAngles().z, 60, 0.5f);
  EXPECT_NEAR(wheel->transform().localRotation.eulerAngles().z, 355, 0.5f);
  // About the world's up axis, from the pose it had at start.
  Quaternion expected = Quaternion::AngleAxis(50, Vector3::up()) * Quaternion::Euler(90, 30, 0);
  // Two directions that are not parallel fix a rotation completely. Comparing them avoids
  // comparing quaternions, where q and -q mean the same turn.
  for (Vector3 axis : {Vector3::up(), Vector3::forward()})
    EXPECT_NEAR(Vector3::Distance(coin->transform().rotation() * axis, expected * axis), 0, 0.03f);
  ui->rotate = false;
  float before = ui->transform().localRotation.eulerAngles().z;
  ctx.step(0.5);
  EXPECT_NEAR(ui->transform().localRotation.eulerAngles().z, before, 1e-3f);
}

TEST_F(SmallEffects, Roate3DTurnsAnUprightModelAndIgnoresAnUpsideDownOne) {
  GameObject* cam = ctx.makeObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  struct Case {
    float roll;  // the model's tilt, degrees
    float turned;
  };
  // A drag of 40 px to the right at 0.5 degrees a pixel: -20 degrees about the model's up.
  const Case cases[] = {{0, -20}, {180, 0}};
  for (const Case& c : cases) {
    GameObject* model = ctx.makeObject("Model");
    model->transform().localRotation = Quaternion::Euler(0, 0, c.roll);
    auto* viewer = model->AddComponent<Roate3D>();
    Quaternion start = model->transform().rotation();
    auto& input = ctx.engine().input();
    // The pointer rests at the start of the drag for a frame before the press, so the later move
    // counts as exactly 40 px.
    input.MovePointer(100, 100);
    ctx.frames(1);
    viewer->OnMouseDown();
    input.SetPointerHeld(true);
    input.MovePointer(140, 100);
    ctx.frames(1);
    Vector3 forward = model->transform().rotation() * Vector3::forward();
    // Multiplying on the right turns about the model's own up axis. For the model rolled by 180
    // degrees the turn is 0, so wanted is simply its starting direction.
    Vector3 wanted = start * Quaternion::Euler(0, c.turned, 0) * Vector3::forward();
    EXPECT_NEAR(Vector3::Distance(forward, wanted), 0, 1e-3f) << "roll " << c.roll;
    // The viewer is not told of the release; it has to notice on the next frame that the pointer
    // is up.
    input.SetPointerHeld(false);
    ctx.frames(1);
    EXPECT_FALSE(viewer->isPress);
    // A model left alive could react to the drag of the next case.
    Destroy(model);
    ctx.frames(1);
  }
}

TEST_F(SmallEffects, ShiningSweepsThenPausesAndStartsOver) {
  GameObject* button = ctx.makeObject("Play");
  button->AddComponent<Image>();
  button->AddComponent<Shining>();
  // Held by reference, so the checks below read what the effect has written by then.
  Material& m = button->GetComponent<Image>()->GetMaterial();
  ctx.step(0.5);
  EXPECT_NEAR(m.GetFloat("_TimeController"), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 0.2f);
  // 1.1 s in all, so the sweep is over and the value stays at 1. It still does at 1.9 s, and by
  // 2.4 s a new sweep has begun.
  ctx.step(0.6);
  EXPECT_FLOAT_EQ(m.GetFloat("_TimeController"), 1) << "clamped, then the pause";
  ctx.step(0.8);
  EXPECT_FLOAT_EQ(m.GetFloat("_TimeController"), 1) << "still pausing";
  ctx.step(0.5);
  EXPECT_LT(m.GetFloat("_TimeController"), 0.5f) << "the next sweep";
  // Nothing to shine on: no material appears anywhere.
  GameObject* empty = ctx.makeObject("Empty");
  empty->AddComponent<Shining>();
  ctx.step(0.1);
  EXPECT_EQ(empty->GetComponent<Shining>()->image.get(), nullptr);
  EXPECT_EQ(empty->GetComponent<Shining>()->sprite.get(), nullptr);
}

}  // namespace
}  // namespace tv
