/*
 * Checks a toast's life: showing it sends an event at once, its text is drawn after the next
 * frame, and it goes away after about two seconds of stepped time. The draw list is rebuilt at
 * each stage to see what reaches the screen.
 */
#include "platform/ui/Toast.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/ToastView.h"
#include "platform/ui/UiDrawList.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

TEST(ToastTest, ShowsItsTextForAboutTwoSecondsAndSaysSo) {
  SceneTestContext ctx;
  std::vector<nlohmann::json> events;
  ctx.engine().events().Subscribe([&](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    if (e["event"] == "toast") events.push_back(e);
  });
  UiDrawList drawn;
  drawn.Build(ctx.engine().world(), 1280, 720);
  EXPECT_TRUE(drawn.vertices().empty());

  Toast::Show("No internet connection!");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (nlohmann::json{{"event", "toast"}, {"text", "No internet connection!"}}));
  ctx.frames(1);
  EXPECT_EQ(ToastView::Get().text(), "No internet connection!");
  drawn.Build(ctx.engine().world(), 1280, 720);
  ASSERT_FALSE(drawn.vertices().empty());
  // Near the bottom of the screen (pixel rows grow downwards).
  for (const UiVertex& v : drawn.vertices()) EXPECT_GT(v.y, 720 * 0.7f);

  ctx.step(1.0);
  Toast::Show("Welcome back to the track");
  // 2.5 seconds after the first toast but 1.5 after the second, so a new toast gets its full time.
  ctx.step(1.5);
  EXPECT_EQ(ToastView::Get().text(), "Welcome back to the track");
  // Now 2.1 seconds after the second toast.
  ctx.step(0.6);
  EXPECT_EQ(ToastView::Get().text(), "");
  drawn.Build(ctx.engine().world(), 1280, 720);
  EXPECT_TRUE(drawn.vertices().empty());
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace tv
