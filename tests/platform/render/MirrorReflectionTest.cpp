#include "platform/render/MirrorReflection.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectPlane(const MirrorReflection::Plane& actual, const MirrorReflection::Plane& expected) {
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST(MirrorMath, ReflectionMatrixMirrorsPointsInThePlane) {
  Matrix4x4 r = Matrix4x4::Zero();
  // The plane y = 2.
  MirrorReflection::CalculateReflectionMatrix(r, {0, 1, 0, -2});
  ExpectNear(r.MultiplyPoint3x4({1, 5, 3}), {1, -1, 3});
  ExpectNear(r.MultiplyPoint3x4({1, 2, 3}), {1, 2, 3});
  ExpectNear(r.MultiplyVector({0, 1, 0}), {0, -1, 0});
  // The plane x = y through the origin: x and y swap and change sign.
  float h = std::sqrt(0.5f);
  MirrorReflection::CalculateReflectionMatrix(r, {h, h, 0, 0});
  ExpectNear(r.MultiplyPoint3x4({1, 0, 4}), {0, -1, 4});
  // Twice is no reflection; the bottom row stays (0, 0, 0, 1).
  Matrix4x4 twice = r * r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_NEAR(twice(row, col), row == col ? 1 : 0, 1e-5f) << row << "," << col;
  EXPECT_EQ(r(3, 3), 1);
}

TEST(MirrorMath, CameraSpacePlaneIsPushedOutAlongTheNormal) {
  test::SceneTestContext ctx;
  auto* mirror = ctx.makeObject("Mirror")->AddComponent<MirrorReflection>();
  auto* cam = ctx.makeObject("Camera")->AddComponent<Camera>();
  cam->transform().localPosition = {0, 2, 0};
  // A floor at y = 0: 2.07 below a camera 2 m up, normal up.
  ExpectPlane(mirror->CameraSpacePlane(*cam, {0, 0, 0}, {0, 1, 0}, 1), {0, 1, 0, 1.93f});
  // A wall at z = 3 facing +z: camera space looks down -z, so the normal turns round.
  ExpectPlane(mirror->CameraSpacePlane(*cam, {0, 0, 3}, {0, 0, 1}, 1), {0, 0, -1, -3.07f});
  // The other side.
  ExpectPlane(mirror->CameraSpacePlane(*cam, {0, 0, 0}, {0, 1, 0}, -1), {0, -1, 0, -1.93f});
}

TEST(MirrorMath, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  // 90 degrees, square, near 1, far 3: rows (1 0 0 0), (0 1 0 0), (0 0 -2 -3), (0 0 -1 0).
  Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 3);
  ASSERT_NEAR(p(2, 2), -2, 1e-5f);
  ASSERT_NEAR(p(2, 3), -3, 1e-5f);
  struct Case {
    MirrorReflection::Plane clip;
    std::array<float, 4> row2;
  };
  // Worked by hand: q = P^-1 (sgn x, sgn y, 1, 1), c' = c * 2 / (c . q), row 2 = c' - row 3.
  const Case cases[] = {
      // z = -2, facing away from the camera: q = (0, 0, -1, 1/3), c . q = 1/3.
      {{0, 0, -1, -2}, {0, 0, -5, -12}},
      // x - z = 2: q = (1, 0, -1, 1/3), c . q = 4/3.
      {{1, 0, -1, -2}, {1.5f, 0, -0.5f, -3}},
  };
  for (const Case& c : cases) {
    Matrix4x4 m = p;
    MirrorReflection::CalculateObliqueMatrix(m, c.clip);
    for (int col = 0; col < 4; ++col) {
      EXPECT_NEAR(m(2, col), c.row2[static_cast<size_t>(col)], 1e-4f) << "column " << col;
      for (int row : {0, 1, 3}) EXPECT_EQ(m(row, col), p(row, col));
    }
  }
  // On the plane z = -2 the depth is the near end, -1; the far end on the axis stays at 1.
  Matrix4x4 m = p;
  MirrorReflection::CalculateObliqueMatrix(m, {0, 0, -1, -2});
  EXPECT_NEAR(m.MultiplyPoint({0.5f, -0.5f, -2}).z, -1, 1e-5f);
  EXPECT_NEAR(m.MultiplyPoint({0, 0, -3}).z, 1, 1e-5f);
}

TEST(MirrorMath, Sign) {
  EXPECT_EQ(MirrorReflection::sgn(2.5f), 1);
  EXPECT_EQ(MirrorReflection::sgn(-0.1f), -1);
  EXPECT_EQ(MirrorReflection::sgn(0), 0);
}

// Stands in for the window's renderer: drawing a camera calls the before-draw hook of every
// renderer, as the GL renderer does, and counts the draws.
class CountingBackend : public RenderBackend {
 public:
  explicit CountingBackend(Graphics& graphics) : graphics_(graphics) {}
  void RenderCamera(Camera& camera) override {
    drawn.push_back(&camera);
    Camera* outer = graphics_.currentCamera;
    graphics_.currentCamera = &camera;
    insideInverted = graphics_.invertCulling;
    pixelLights = graphics_.pixelLightCount;
    for (MeshRenderer* r : graphics_.renderers.all()) r->WillRender();
    graphics_.currentCamera = outer;
  }
  void RenderCubemap(Camera&, const std::shared_ptr<RenderTexture>&, int) override {}
  std::vector<Camera*> drawn;
  bool insideInverted = false;
  int pixelLights = -1;

 private:
  Graphics& graphics_;
};

class MirrorTest : public ::testing::Test {
 protected:
  MirrorTest() {
    graphics().backend = &backend;
    viewer = ctx.makeObject("Main Camera")->AddComponent<Camera>();
    viewer->transform().localPosition = {0, 3, -8};
  }
  ~MirrorTest() override {
    graphics().backend = nullptr;
    graphics().currentCamera = nullptr;
  }
  Graphics& graphics() { return ctx.engine().graphics(); }

  MirrorReflection* MakeMirror(const std::string& name, Vector3 at, Quaternion facing) {
    GameObject* o = ctx.makeObject(name);
    o->transform().localPosition = at;
    o->transform().localRotation = facing;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = MeshShape::Plane;
    r->sharedMaterial =
        std::make_shared<Material>(name, *Shader::Find("Reflective/Bumped Specular"));
    return o->AddComponent<MirrorReflection>();
  }
  // The engine's step: `camera` is about to draw `mirror`.
  void Draw(Camera* camera, MirrorReflection* mirror) {
    graphics().currentCamera = camera;
    mirror->gameObject().GetComponent<MeshRenderer>()->WillRender();
    graphics().currentCamera = nullptr;
  }
  Material& MaterialOf(MirrorReflection* mirror) {
    return *mirror->gameObject().GetComponent<MeshRenderer>()->sharedMaterial;
  }

  test::SceneTestContext ctx;
  CountingBackend backend{ctx.engine().graphics()};
  Camera* viewer = nullptr;
};

TEST_F(MirrorTest, RendersTheReflectionAndHandsItToTheMaterial) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 0, 0}, Quaternion());
  Draw(viewer, floor);
  ASSERT_EQ(backend.drawn.size(), 1u);
  Camera* rc = backend.drawn[0];
  EXPECT_NE(rc, viewer);
  EXPECT_TRUE(backend.insideInverted);
  EXPECT_EQ(backend.pixelLights, 0);
  EXPECT_FALSE(graphics().invertCulling);
  EXPECT_EQ(graphics().pixelLightCount, 1);
  EXPECT_FALSE(MirrorReflection::s_InsideRendering);
  EXPECT_EQ(rc->targetTexture, floor->m_ReflectionTexture);
  EXPECT_EQ(rc->cullingMask, ~16);
  ASSERT_TRUE(floor->m_ReflectionTexture);
  EXPECT_EQ(floor->m_ReflectionTexture->width(), 256);
  EXPECT_EQ(MaterialOf(floor).GetTexture("_ReflectionTex"), floor->m_ReflectionTexture);
  ASSERT_NE(MaterialOf(floor).GetMatrix("_ProjMatrix"), nullptr);
  // The reflection camera sees the world through the mirror: a point above the floor lands
  // where the viewer sees its image below it.
  // The plane is pushed out by the clip offset: mirrored in y = 0.07.
  Vector3 above{1, 2, 3}, image{1, -1.86f, 3};
  ExpectNear(rc->worldToCameraMatrix().MultiplyPoint3x4(above),
             viewer->worldToCameraMatrix().MultiplyPoint3x4(image));
  // Drawn again, the same camera and texture.
  Draw(viewer, floor);
  EXPECT_EQ(backend.drawn[1], rc);
  EXPECT_EQ(floor->reflectionCameraCount(), 1);
}

TEST_F(MirrorTest, TheReflectionLeavesOutTheMirrorAndWhatLiesPastItsReach) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 1, 0}, Quaternion());
  floor->m_ReflectDistance = 120;
  Draw(viewer, floor);
  Camera* rc = backend.drawn[0];
  ASSERT_TRUE(rc->reflectionCulling);
  EXPECT_EQ(rc->reflectionCulling->mirror, floor->gameObject().GetComponent<MeshRenderer>());
  ExpectPlane(rc->reflectionCulling->plane, {0, 1, 0, -1.07f});
  EXPECT_FLOAT_EQ(rc->reflectionCulling->reach, 120);
  EXPECT_NEAR(rc->reflectionCulling->texelAngle, 60 * std::numbers::pi_v<float> / 180 / 256, 1e-6f);
  // A metre-wide floor 2 m below the eye and 8 m ahead: a small part below the middle.
  const ReflectionCulling::Rect& seen = rc->reflectionCulling->seen;
  EXPECT_GT(seen[0], 0.4f);
  EXPECT_LT(seen[2], 0.6f);
  EXPECT_LT(seen[0], seen[2]);
  EXPECT_LT(seen[1], seen[3]);
  EXPECT_LT(seen[3], 0.5f);
  // Never farther than the viewer itself draws.
  floor->m_ReflectDistance = 5000;
  Draw(viewer, floor);
  EXPECT_FLOAT_EQ(rc->reflectionCulling->reach, viewer->drawDistance());
  EXPECT_FALSE(viewer->reflectionCulling);
}

TEST_F(MirrorTest, TwoFacingMirrorsShowEachOtherWithoutRecursing) {
  MirrorReflection* a = MakeMirror("A", {0, 0, 5}, Quaternion::Euler(-90, 0, 0));
  MirrorReflection* b = MakeMirror("B", {0, 0, -5}, Quaternion::Euler(90, 0, 0));
  Draw(viewer, a);
  // A's reflection drew the scene once; B, seen in it, was not rendered again.
  EXPECT_EQ(backend.drawn.size(), 1u);
  EXPECT_EQ(a->reflectionCameraCount(), 1);
  EXPECT_EQ(b->reflectionCameraCount(), 0);
  EXPECT_FALSE(MirrorReflection::s_InsideRendering);
  Draw(viewer, b);
  EXPECT_EQ(backend.drawn.size(), 2u);
  EXPECT_EQ(b->reflectionCameraCount(), 1);
}

TEST_F(MirrorTest, OneReflectionCameraPerViewingCamera) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 0, 0}, Quaternion());
  auto* second = ctx.makeObject("Second Camera")->AddComponent<Camera>();
  Draw(viewer, floor);
  Draw(second, floor);
  Draw(viewer, floor);
  EXPECT_EQ(floor->reflectionCameraCount(), 2);
  EXPECT_NE(backend.drawn[0], backend.drawn[1]);
  EXPECT_EQ(backend.drawn[0], backend.drawn[2]);
}

TEST_F(MirrorTest, TextureFollowsItsSizeAndGoesWhenDisabled) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 0, 0}, Quaternion());
  Draw(viewer, floor);
  auto first = floor->m_ReflectionTexture;
  floor->m_TextureSize = 128;
  Draw(viewer, floor);
  EXPECT_NE(floor->m_ReflectionTexture, first);
  EXPECT_EQ(floor->m_ReflectionTexture->width(), 128);
  EXPECT_EQ(floor->m_OldReflectionTextureSize, 128);

  Camera* rc = backend.drawn[0];
  Ref<Camera> rcRef(rc);
  floor->SetEnabled(false);
  ctx.frames(1);
  EXPECT_EQ(floor->m_ReflectionTexture, nullptr);
  EXPECT_EQ(floor->reflectionCameraCount(), 0);
  EXPECT_FALSE(rcRef) << "the reflection camera's object is destroyed";
  // Disabled, nothing is drawn; enabled again, everything is made anew.
  Draw(viewer, floor);
  EXPECT_EQ(backend.drawn.size(), 2u);
  floor->SetEnabled(true);
  Draw(viewer, floor);
  EXPECT_EQ(backend.drawn.size(), 3u);
  EXPECT_TRUE(floor->m_ReflectionTexture);
  EXPECT_EQ(floor->reflectionCameraCount(), 1);
}

TEST_F(MirrorTest, TheFastestQualitiesDrawACoarserReflection) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 0, 0}, Quaternion());
  struct Case {
    int quality, size;
  };
  for (Case c : {Case{4, 256}, Case{0, 128}, Case{1, 128}, Case{2, 256}, Case{5, 256}}) {
    QualitySettings::SetQualityLevel(c.quality);
    Draw(viewer, floor);
    ASSERT_TRUE(floor->m_ReflectionTexture);
    EXPECT_EQ(floor->m_ReflectionTexture->width(), c.size) << "quality " << c.quality;
    EXPECT_EQ(floor->m_ReflectionTexture->height(), c.size) << "quality " << c.quality;
    EXPECT_EQ(floor->m_OldReflectionTextureSize, c.size) << "quality " << c.quality;
  }
  // The texel the reflection's size limit reads follows the texture drawn.
  QualitySettings::SetQualityLevel(0);
  Draw(viewer, floor);
  EXPECT_NEAR(backend.drawn.back()->reflectionCulling->texelAngle,
              60 * std::numbers::pi_v<float> / 180 / 128, 1e-6f);
}

TEST_F(MirrorTest, ProjectionIgnoresTheObjectsScale) {
  MirrorReflection* floor = MakeMirror("Floor", {1, 0, 2}, Quaternion::Euler(0, 30, 0));
  floor->transform().localScale = {4, 1, 0.5f};
  Draw(viewer, floor);
  Matrix4x4 unscaled = Matrix4x4::TRS({1, 0, 2}, Quaternion::Euler(0, 30, 0), Vector3::one());
  Matrix4x4 expected = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) *
                       Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) * viewer->projectionMatrix() *
                       viewer->worldToCameraMatrix() * unscaled;
  const Matrix4x4* actual = MaterialOf(floor).GetMatrix("_ProjMatrix");
  ASSERT_NE(actual, nullptr);
  for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual->m[i], expected.m[i], 1e-4f) << i;
}

TEST_F(MirrorTest, NoCameraOrNoMaterialDrawsNothing) {
  MirrorReflection* floor = MakeMirror("Floor", {0, 0, 0}, Quaternion());
  Draw(nullptr, floor);
  floor->gameObject().GetComponent<MeshRenderer>()->sharedMaterial.reset();
  Draw(viewer, floor);
  EXPECT_TRUE(backend.drawn.empty());
  EXPECT_EQ(floor->reflectionCameraCount(), 0);
}

}  // namespace
}  // namespace tv
