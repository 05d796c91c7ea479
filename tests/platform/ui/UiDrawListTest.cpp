#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

std::shared_ptr<Sprite> Picture(const char* name) {
  return std::make_shared<Sprite>(name, 2, 2, std::vector<uint8_t>(16, 255));
}

// Each batch is one draw: neighbours drawing from one picture share one, and a change of
// picture or of clip rectangle starts the next, in drawing order.
TEST(UiDrawListTest, NeighboursSharingAPictureAndClipShareABatch) {
  SceneTestContext ctx;
  UiScene ui(ctx);
  auto a = Picture("A"), b = Picture("B");
  struct Item {
    std::shared_ptr<Sprite> sprite;
    bool clipped;
  };
  const std::vector<Item> items = {{a, false},       {a, false}, {nullptr, false},
                                   {nullptr, false}, {a, false}, {b, false},
                                   {b, true},        {b, true},  {a, true}};
  // The clipped ones come last, inside a scrolling view made when the first of them comes.
  RectTransform* view = nullptr;
  float x = 10;
  for (const Item& item : items) {
    if (item.clipped && !view) {
      view = &ui.Element("View", {0.5f, 0.5f, 0}, {}, {400, 300, 0});
      view->gameObject().AddComponent<ScrollRect>();
    }
    RectTransform& rt = ui.Element("Item", {0, 0, 0}, {x, 10, 0}, {20, 20, 0},
                                   item.clipped ? &view->transform() : nullptr);
    rt.gameObject().AddComponent<Image>()->sprite = item.sprite;
    x += 30;
  }

  UiDrawList list;
  list.Build(ctx.engine().world(), 1280, 720);
  struct Expected {
    Sprite* sprite;
    bool clipped;
    size_t images;
  };
  const std::vector<Expected> expected = {{a.get(), false, 2}, {nullptr, false, 2},
                                          {a.get(), false, 1}, {b.get(), false, 1},
                                          {b.get(), true, 2},  {a.get(), true, 1}};
  ASSERT_EQ(list.batches().size(), expected.size());
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const UiBatch& batch = list.batches()[i];
    EXPECT_EQ(batch.texture.sprite.get(), expected[i].sprite);
    EXPECT_EQ(batch.scissor.has_value(), expected[i].clipped);
    EXPECT_EQ(batch.first, first) << "batches follow one another";
    EXPECT_EQ(batch.count, expected[i].images * 6) << "two triangles an image";
    first += batch.count;
  }
  EXPECT_EQ(first, list.vertices().size());
}

}  // namespace
}  // namespace tv
