/*
 * Checks the online arena's warning box, which shrinks after CallStart and scrolls its texture all
 * the while. The shrink is read from the object's scale, the scroll from currentOffset and from
 * the material drawn. That material is the box's own, so the scroll must not reach the shared one.
 */
#include "modes/online/BoxWarning.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// The renderer and its material come before the BoxWarning, which already has its own copy of that
// material when a test first looks.
struct Arena {
  test::SceneTestContext ctx;
  GameObject* object = ctx.makeObject("BoxWarning");
  MeshRenderer* renderer = nullptr;
  BoxWarning* box = nullptr;

  Arena() {
    object->transform().localScale = {10, 2, 10};
    renderer = object->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<Material>("Warning");
    box = object->AddComponent<BoxWarning>();
  }
};

// The shrink lasts 170 s from CallStart, not from the object's creation: the first 3 s leave the
// scale alone. At 85 s x and z are halved from 10 to 5 while the height stays 2; the box is still
// shown at 169.9 s and gone by 170.1 s.
TEST(BoxWarningTest, ShrinksAcrossTheGroundOverTheWarningTimeThenHides) {
  Arena arena;
  arena.ctx.step(3);
  EXPECT_EQ(arena.box->scaleStart, Vector3(10, 2, 10));
  arena.box->CallStart();
  arena.ctx.step(85);
  Vector3 half = arena.object->transform().localScale;
  EXPECT_NEAR(half.x, 5, 0.01f);
  EXPECT_NEAR(half.y, 2, 1e-5f);
  EXPECT_NEAR(half.z, 5, 0.01f);
  arena.ctx.step(84.9);
  EXPECT_TRUE(arena.object->activeSelf());
  arena.ctx.step(0.2);
  EXPECT_EQ(arena.object->transform().localScale, Vector3(0, 2, 0));
  EXPECT_FALSE(arena.object->activeSelf());
}

TEST(BoxWarningTest, ScrollsItsOwnTextureOnceASecond) {
  Arena arena;
  std::shared_ptr<Material> shared = arena.renderer->sharedMaterial;
  ASSERT_TRUE(arena.box->m_material);
  EXPECT_NE(arena.box->m_material, shared);
  EXPECT_EQ(arena.renderer->drawnMaterial(), arena.box->m_material);
  int wraps = 0;
  float previous = arena.box->currentOffset;
  for (int frame = 0; frame < 160; ++frame) {
    arena.ctx.frames(1);
    float offset = arena.box->currentOffset;
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, 1);
    if (offset < previous) {
      ++wraps;
      // A wrap restarts at exactly 0 and carries no remainder over.
      ASSERT_EQ(offset, 0);
    } else {
      ASSERT_NEAR(offset - previous, 0.02f, 1e-5f);
    }
    previous = offset;
    TextureTransform drawn = arena.box->m_material->GetTextureTransform("_MainTex");
    // The scroll runs along y; x keeps its offset.
    ASSERT_FLOAT_EQ(drawn.offsetX, 1.6f);
    ASSERT_FLOAT_EQ(drawn.offsetY, offset);
  }
  // 3.2 s: three full turns.
  EXPECT_EQ(wraps, 3);
  EXPECT_FLOAT_EQ(shared->GetTextureTransform("_MainTex").offsetY, 0);
}

}  // namespace
}  // namespace tv
