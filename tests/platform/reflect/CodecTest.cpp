/*
 * Decodes loosely typed values into colours, sprites and lists of mesh shapes, and encodes some of
 * them back. Decoding returns an optional, so malformed input shows as an empty result, which the
 * tests compare with the expected one.
 */
#include "platform/reflect/Codec.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/render/Mesh.h"
#include "platform/resources/Resources.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(CodecTest, ColoursTakeThreeOrFourNumbersAndDefaultToOpaque) {
  struct Case {
    Value in;
    std::optional<Color> out;
  };
  const Case cases[] = {
      {Value(Value::List{1.0, 0.5, 0.0}), Color{1, 0.5f, 0, 1}},
      {Value(Value::List{1.0, 1.0, 1.0, 0.3}), Color{1, 1, 1, 0.3f}},
      {Value(Value::List{int64_t{0}, int64_t{1}, int64_t{0}}), Color{0, 1, 0, 1}},
      {Value(Value::List{1.0, 1.0}), std::nullopt},
      {Value(Value::List{1.0, 1.0, 1.0, 1.0, 1.0}), std::nullopt},
      {Value(Value::List{1.0, "x", 1.0}), std::nullopt},
      {Value("white"), std::nullopt},
  };
  for (const Case& c : cases) {
    auto decoded = Codec<Color>::Decode(c.in);
    // Asserted, because the comparison below dereferences the decoded value whenever one is
    // expected.
    ASSERT_EQ(decoded.has_value(), c.out.has_value());
    if (c.out) {
      EXPECT_EQ(*decoded, *c.out);
    }
  }
  // These fractions are exact in binary, so the round trip can be compared without a tolerance.
  auto round = Codec<Color>::Decode(Codec<Color>::Encode(Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(*round, (Color{0.25f, 0.5f, 0.75f, 1}));
}

TEST(CodecTest, SpritesAreNamedByResourcePath) {
  test::SceneTestContext ctx;
  EXPECT_EQ(Codec<std::shared_ptr<Sprite>>::Kind(), FieldKind::Asset);
  auto flag = Codec<std::shared_ptr<Sprite>>::Decode(Value("Flags/us_64"));
  // Two checks in one: the decode succeeded, and the sprite pointer it holds is not null.
  ASSERT_TRUE(flag && *flag);
  EXPECT_EQ(std::get<std::string>(Codec<std::shared_ptr<Sprite>>::Encode(*flag).v), "Flags/us_64");
  EXPECT_FALSE(Codec<std::shared_ptr<Sprite>>::Decode(Value("Flags/nowhere")));
  // An empty value succeeds with a null sprite, unlike the unknown path above, which fails to
  // decode.
  auto none = Codec<std::shared_ptr<Sprite>>::Decode(Value());
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, nullptr);
}

TEST(CodecTest, ListsOfAnEnumerationTakeItsMemberNames) {
  using Shapes = std::vector<MeshShape>;
  auto names = Codec<Shapes>::Names();
  ASSERT_EQ(names.size(), EnumNames<MeshShape>::names.size());
  EXPECT_EQ(names[2], "Sphere");
  // A list may mix member names with numeric values; 0 is Box.
  auto decoded = Codec<Shapes>::Decode(Value(Value::List{"Wedge", int64_t{0}}));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, (Shapes{MeshShape::Wedge, MeshShape::Box}));
  // One unknown name refuses the whole list.
  EXPECT_FALSE(Codec<Shapes>::Decode(Value(Value::List{"Cube"})));
}

}  // namespace
}  // namespace tv
