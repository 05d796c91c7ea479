/*
 * Checks how materials are shared between renderers, copied for one of them, and switched from
 * shader to shader. Renderers get their material by name through the codec, so two that name the
 * same one hold the same object. An edit through sharedMaterial reaches both, while material()
 * gives a renderer its own copy, and drawnMaterial() shows which of the two is in effect.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

class MaterialTest : public ::testing::Test {
 protected:
  // A renderer whose material is set the way scene data sets it: by name, through the codec.
  MeshRenderer* Renderer(const char* name, const char* material) {
    auto* r = ctx.makeObject(name)->AddComponent<MeshRenderer>();
    auto decoded = Codec<std::shared_ptr<Material>>::Decode(Value(std::string(material)));
    // Not an ASSERT, which cannot be used in a function that returns a value; hence the check
    // before dereferencing below.
    EXPECT_TRUE(decoded.has_value()) << material;
    if (decoded) r->sharedMaterial = *decoded;
    return r;
  }
  test::SceneTestContext ctx;
};

TEST_F(MaterialTest, ASharedMaterialChangedByOneUserChangesForAll) {
  MeshRenderer* a = Renderer("CarA", "CarBody_Red");
  MeshRenderer* b = Renderer("CarB", "CarBody_Red");
  // Compares pointers: the same object, not two equal ones.
  ASSERT_EQ(a->sharedMaterial, b->sharedMaterial);
  a->sharedMaterial->SetColor({0, 1, 0, 1});
  EXPECT_EQ(b->drawnMaterial()->color(), (Color{0, 1, 0, 1}));
  ASSERT_TRUE(a->sharedMaterial->SetShader("Transparent/Bumped Specular"));
  EXPECT_TRUE(b->drawnMaterial()->shader().transparent);
  // The name survives the new colour and shader, so the material still encodes to what scene data
  // would hold.
  EXPECT_EQ(*Codec<std::shared_ptr<Material>>::Encode(a->sharedMaterial).string(), "CarBody_Red");
}

TEST_F(MaterialTest, ARenderersOwnCopyLeavesTheSharedOneAlone) {
  MeshRenderer* a = Renderer("CarA", "CarBody_Blue");
  MeshRenderer* b = Renderer("CarB", "CarBody_Blue");
  // Read before a makes its copy, so that a leak into the shared material would show below.
  Color shared = b->sharedMaterial->color();
  a->material().SetColor({1, 1, 0, 1});
  a->material().SetTextureOffset("_MainTex", 0.25f, 0);
  EXPECT_EQ(a->drawnMaterial()->color(), (Color{1, 1, 0, 1}));
  EXPECT_EQ(b->drawnMaterial()->color(), shared);
  EXPECT_EQ(a->sharedMaterial->GetTextureTransform("_MainTex").offsetX, 0);
  EXPECT_EQ(&a->material(), a->drawnMaterial().get()) << "one copy, made once";
}

TEST_F(MaterialTest, ShadersAreChosenByNameAndUnknownNamesChangeNothing) {
  Material m("Paint", *Shader::Find("Reflective/Bumped Specular"));
  EXPECT_TRUE(m.HasProperty("_ReflectionTex"));
  // The extra r makes the name unknown: the call returns false and the old shader stays.
  EXPECT_FALSE(m.SetShader("Reflective/Bumped Specularr"));
  EXPECT_EQ(m.shader().name, "Reflective/Bumped Specular");
  ASSERT_TRUE(m.SetShader("Transparent/Bumped Specular"));
  EXPECT_TRUE(m.shader().transparent);
  EXPECT_FALSE(m.shader().reflective);
  // The available properties follow the shader, so the reflection texture goes with the reflective
  // one.
  EXPECT_FALSE(m.HasProperty("_ReflectionTex"));
}

TEST_F(MaterialTest, SceneDataNamingAnUnknownMaterialIsRefused) {
  EXPECT_FALSE(Codec<std::shared_ptr<Material>>::Decode(Value(std::string("NoSuchPaint"))));
}

TEST_F(MaterialTest, EverySkyTurnsWithRotation) {
  const auto& library = ctx.engine().graphics().materials();
  int skies = 0;
  for (const auto& name : library.names()) {
    auto m = library.Find(name);
    if (m->shader().family != ShaderFamily::Sky) continue;
    ++skies;
    EXPECT_TRUE(m->HasProperty("_Rotation")) << name;
    EXPECT_TRUE(m->HasProperty("_HorizonColor")) << name;
  }
  // Keeps the loop from passing on no skies at all; adding or removing a sky in the library means
  // changing this count.
  EXPECT_EQ(skies, 7);
}

}  // namespace
}  // namespace tv
