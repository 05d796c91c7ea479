/*
 * Checks when a live reflection cube map is drawn, which faces are asked for, and that the result
 * reaches the materials below the car. A recording backend takes the place of real drawing and
 * logs the face mask and frame number of each request. The tests build a car, run frames and
 * compare the log with the expected faces. They also cover switching the component off and on, and
 * the quality levels that stop the updates after the first drawing.
 */
#include "effects/RealtimeCubemap.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/time/Time.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Records the faces each cube-map drawing asks for.
class FaceLog : public RenderBackend {
 public:
  // Ordinary camera drawing is ignored, so the log holds nothing but cube-map requests.
  void RenderCamera(Camera&) override {}
  void RenderCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target,
                     int faceMask) override {
    masks.push_back(faceMask);
    frames.push_back(Time::frameCount());
    cameras.push_back(&camera);
    targets.push_back(target.get());
  }
  // Entry i of the lists belongs to the same request. In a mask bit k stands for face k, so 63
  // means all six faces.
  std::vector<int> masks;
  std::vector<long> frames;
  std::vector<Camera*> cameras;
  std::vector<RenderTexture*> targets;
};

class RealtimeCubemapTest : public ::testing::Test {
 protected:
  // The backend is a raw pointer to log. It is cleared in the destructor body, before the members
  // go, because log is destroyed ahead of ctx and the engine would be left with a dangling
  // pointer.
  RealtimeCubemapTest() { ctx.engine().graphics().backend = &log; }
  ~RealtimeCubemapTest() override { ctx.engine().graphics().backend = nullptr; }

  // The car is inactive while the component is added, so oneFacePerFrame is in place before the
  // component wakes; SetActive(true) then starts it. The renderer sits on a child with a
  // reflective shader, which gives the cube map a material to go to.
  RealtimeCubemap* MakeCar(bool oneFace) {
    GameObject* car = ctx.makeObject("Car");
    car->transform().localPosition = {2, 1, 3};
    GameObject* body = ctx.makeObject("Body", &car->transform());
    body->AddComponent<MeshRenderer>()->sharedMaterial =
        std::make_shared<Material>("Paint", *Shader::Find("Reflective/Bumped Specular"));
    car->SetActive(false);
    auto* cube = car->AddComponent<RealtimeCubemap>();
    cube->oneFacePerFrame = oneFace;
    car->SetActive(true);
    return cube;
  }

  test::SceneTestContext ctx;
  FaceLog log;
};

TEST_F(RealtimeCubemapTest, OneFacePerFrameDrawsFaceKOnFramesKModSix) {
  RealtimeCubemap* cube = MakeCar(true);
  // After the full drawing at the start comes one face a frame, so 13 frames hold two full rounds
  // of six.
  ctx.frames(13);
  ASSERT_GE(log.masks.size(), 13u);
  EXPECT_EQ(log.masks[0], 63) << "the first drawing, at start, fills all six faces";
  // On frame 8, for example, 8 % 6 = 2 and the mask is 1 << 2 = 4.
  for (size_t i = 1; i < log.masks.size(); ++i)
    EXPECT_EQ(log.masks[i], 1 << (log.frames[i] % 6)) << "frame " << log.frames[i];
  // Every face came round at least twice.
  for (int face = 0; face < 6; ++face)
    EXPECT_GE(std::count(log.masks.begin() + 1, log.masks.end(), 1 << face), 2) << face;
  ASSERT_TRUE(cube->cam);
  EXPECT_EQ(cube->cam->farClipPlane, 100);
  EXPECT_FALSE(cube->cam->enabled()) << "draws only when told";
  EXPECT_EQ(cube->cam->gameObject().name, "CubemapCamera");
  ASSERT_TRUE(cube->rtex);
  EXPECT_TRUE(cube->rtex->isCubemap());
  EXPECT_EQ(cube->rtex->width(), 128);
  // The child's material must hold the very texture that the component draws into.
  auto* body = cube->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(body->sharedMaterial->GetTexture("_Cube"), cube->rtex);
}

TEST_F(RealtimeCubemapTest, AllFacesEveryFrameAndGoneWhenDisabled) {
  RealtimeCubemap* cube = MakeCar(false);
  ctx.frames(3);
  for (int mask : log.masks) EXPECT_EQ(mask, 63);
  // A Ref of its own turns empty when the camera is destroyed, whatever the component does with
  // its cam field.
  Ref<Camera> camera = cube->cam;
  cube->SetEnabled(false);
  ctx.frames(1);
  EXPECT_FALSE(camera) << "the cube camera's object is destroyed";
  EXPECT_EQ(cube->rtex, nullptr);
  // Counted after the frame that follows disabling, so the two frames below must add nothing.
  size_t drawn = log.masks.size();
  ctx.frames(2);
  EXPECT_EQ(log.masks.size(), drawn);
  cube->SetEnabled(true);
  ctx.frames(1);
  EXPECT_GT(log.masks.size(), drawn);
  EXPECT_TRUE(cube->cam);
}

// The fastest levels keep the cube taken at the start (no face drawn after it), yet still hand
// it to a paint swapped in; every other level draws face k on frame k mod 6.
TEST_F(RealtimeCubemapTest, LiveUpdatesFollowTheQualityLevel) {
  struct Case {
    int level;
    bool live;
  };
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(c.level);
    QualitySettings::SetQualityLevel(c.level);
    // The log is shared by all cases. Clearing it makes entry 0 the start drawing of this case's
    // car, and both lists are cleared so that their indexes still match.
    log.masks.clear();
    log.frames.clear();
    RealtimeCubemap* cube = MakeCar(true);
    ctx.frames(7);
    ASSERT_FALSE(log.masks.empty());
    EXPECT_EQ(log.masks[0], 63) << "taken whole at the start";
    if (c.live) {
      // One drawing at the start and one for each of the seven frames.
      ASSERT_EQ(log.masks.size(), 8u);
      for (size_t i = 1; i < log.masks.size(); ++i)
        EXPECT_EQ(log.masks[i], 1 << (log.frames[i] % 6));
    } else {
      EXPECT_EQ(log.masks.size(), 1u);
      auto* body = cube->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
      // The new material has no cube map yet. One frame later it must hold the existing one,
      // without a new drawing.
      body->sharedMaterial =
          std::make_shared<Material>("NewPaint", *Shader::Find("Reflective/Bumped Specular"));
      ctx.frames(1);
      EXPECT_EQ(body->sharedMaterial->GetTexture("_Cube"), cube->rtex);
      EXPECT_EQ(log.masks.size(), 1u);
    }
    // A car left alive would go on drawing into the log of the next case.
    Destroy(&cube->gameObject());
    ctx.frames(1);
  }
  // The component starts at a level without updates, and the level is then raised while it runs.
  // The very next frame must add one drawing, with no need to switch the component off and on.
  QualitySettings::SetQualityLevel(0);
  RealtimeCubemap* cube = MakeCar(true);
  ctx.frames(2);
  size_t drawn = log.masks.size();
  QualitySettings::SetQualityLevel(4);
  ctx.frames(1);
  EXPECT_EQ(log.masks.size(), drawn + 1) << "a level raised in play brings the updates back";
  EXPECT_TRUE(cube->cam);
}

}  // namespace
}  // namespace tv
