/*
 * Clicks, presses and drags at screen positions and checks which buttons run the calls bound to
 * them. A button holds ButtonCall values decoded from a list, as scene data gives them; the
 * decoder looks the class and operation up by their registered names, and a click then invokes the
 * method on the target's component. The bound methods append to a log, which the tests read to see
 * who was called and in what order. The last tests decode and invoke such calls without any
 * button.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiScene.h"

namespace tv {
namespace {

using test::SceneTestContext;
using test::UiScene;

// What buttons in these tests are bound to.
class ClickLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Hit(const std::string& who) { calls.push_back(who); }
};

// Only the registration done while this is initialized matters, which is why the variable is never
// read. Scene data finds the class by the string given here, not by its C++ name.
[[maybe_unused]] const auto kReflect =
    Reflect<ClickLog>("ButtonTestClickLog").Op("Hit", &ClickLog::Hit);

class ButtonTest : public ::testing::Test {
 protected:
  // A button bound, through scene data's form of a call, to log its name.
  Button& MakeButton(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    // The position is the button's centre, so with a size of 200 by 100 a button at (300, 300)
    // covers x 200 to 400 and y 250 to 350.
    RectTransform& rt = ui.Element(name, {0, 0, 0}, position, {200, 100, 0}, parent);
    rt.gameObject().AddComponent<Image>();
    auto* button = rt.gameObject().AddComponent<Button>();
    // The order is fixed: target object, class name, operation name, then the operation's
    // arguments. Here the one argument is the button's name, so the log shows which button was
    // hit.
    auto call = Codec<ButtonCall>::Decode(Value(Value::List{
        Value(&log.gameObject()), Value("ButtonTestClickLog"), Value("Hit"), Value(name)}));
    EXPECT_TRUE(call.has_value());
    button->onClick.push_back(*call);
    return *button;
  }

  // Declared first because the two members after it are built from it, and members are initialized
  // in order of declaration.
  SceneTestContext ctx;
  UiScene ui{ctx};
  ClickLog& log = *ctx.makeObject("Log")->AddComponent<ClickLog>();
};

TEST_F(ButtonTest, AClickRunsTheBoundCallOnce) {
  MakeButton("Play", {300, 300, 0});
  ui.Click({300, 300, 0});
  EXPECT_EQ(log.calls, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, AClickLandsOnTheTopmostOfTwoOverlappingButtons) {
  MakeButton("Under", {300, 300, 0});
  Button& over = MakeButton("Over", {350, 320, 0});
  // "Over" covers x 250 to 450 and y 270 to 370, so this point lies on both buttons and the later
  // one wins. At x 220 only "Under" is left.
  ui.Click({330, 310, 0});
  ui.Click({220, 280, 0});  // only the lower one is there
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Over", "Under"}));

  // An inactive button no longer catches the pointer, so the same point now reaches the one
  // beneath.
  over.gameObject().SetActive(false);
  ui.Click({330, 310, 0});
  EXPECT_EQ(log.calls.back(), "Under");
}

TEST_F(ButtonTest, AHiddenOrLockedButtonDoesNothing) {
  Button& locked = MakeButton("Locked", {300, 300, 0});
  locked.interactable = false;
  Button& hidden = MakeButton("Hidden", {700, 300, 0});
  hidden.gameObject().SetActive(false);

  ui.Click({300, 300, 0});
  ui.Click({700, 300, 0});
  // Press goes past the pointer and must refuse for the same reasons, returning false and running
  // no call.
  EXPECT_FALSE(locked.Press());
  EXPECT_FALSE(hidden.Press());
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(locked.BlockedReason(), "not interactable");
  EXPECT_EQ(hidden.BlockedReason(), "hidden");

  locked.interactable = true;
  ui.Click({300, 300, 0});
  EXPECT_EQ(log.calls, std::vector<std::string>{"Locked"});
}

TEST_F(ButtonTest, ALockedButtonOverAnotherStillTakesTheClick) {
  MakeButton("Under", {300, 300, 0});
  // Lies exactly on top of the other button. It ignores the click but still takes it, so nothing
  // beneath a locked button is triggered through it.
  MakeButton("Locked", {300, 300, 0}).interactable = false;
  ui.Click({300, 300, 0});
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonCancelsTheClick) {
  Button& play = MakeButton("Play", {300, 300, 0});
  ui.Down({300, 300, 0});
  EXPECT_TRUE(play.pressed());
  EXPECT_EQ(play.tint(), play.pressedColor);
  // Moves well off the button before the release; the press must end without a call and the colour
  // must go back to normal.
  ui.PointerAt({900, 600, 0});
  ui.Up();
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(play.tint(), play.normalColor);
}

TEST_F(ButtonTest, ADragThatStartsOnAButtonInAScrollAreaScrollsInstead) {
  RectTransform& view = ui.Element("View", {0.5f, 0.5f, 0}, {}, {600, 200, 0});
  view.gameObject().AddComponent<Image>();
  RectTransform& content =
      ui.Element("Content", {0, 0.5f, 0}, {}, {1800, 200, 0}, &view.transform());
  // Matches the anchor on the view's left edge, so an anchored x of 0 lines up the left sides of
  // content and view. The content is 1800 wide in a view of 600, which leaves plenty to scroll.
  content.pivot = {0, 0.5f, 0};
  auto* scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll->content = &content;
  MakeButton("Level1", {150, 0, 0}, &content.transform());

  // The button moves left with the content by the same 100 units, so the pointer is still over it
  // at release. Only the scrolling can have cancelled the click here.
  ui.Drag({490, 360, 0}, {390, 360, 0}, 5);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_FLOAT_EQ(content.anchoredPosition.x, -100);
}

TEST(ButtonCallTest, SceneDataNamingAnUnknownClassOrOperationIsRefused) {
  SceneTestContext ctx;
  GameObject* target = ctx.makeObject("Log");
  auto decode = [&](const char* cls, const char* op, Value::List args) {
    Value::List call{Value(target), Value(cls), Value(op)};
    call.insert(call.end(), args.begin(), args.end());
    return Codec<ButtonCall>::Decode(Value(call)).has_value();
  };
  EXPECT_TRUE(decode("ButtonTestClickLog", "Hit", {Value("x")}));
  EXPECT_FALSE(decode("NoSuchClass", "Hit", {Value("x")}));
  EXPECT_FALSE(decode("ButtonTestClickLog", "Miss", {Value("x")}));
  // Hit takes one string, so a call without arguments is refused when it is decoded and not when
  // it is clicked.
  EXPECT_FALSE(decode("ButtonTestClickLog", "Hit", {}));
}

// A class with a registered instance, as the scenes' controllers have.
class RegisteredLog : public Behaviour {
 public:
  // Set by the test itself; until then there is no instance for an untargeted call to reach.
  static inline Ref<RegisteredLog> instance;
  std::vector<std::string> calls;
  void Hit(const std::string& who) { calls.push_back(who); }
};

[[maybe_unused]] const auto kRegisteredReflect =
    Reflect<RegisteredLog>("ButtonTestRegisteredLog")
        .Instance([] { return RegisteredLog::instance.get(); })
        .Op("Hit", &RegisteredLog::Hit);

// Without a target object a call reaches the class's instance when the click comes; a named
// target that has gone since calls nothing.
TEST(ButtonCallTest, ANullTargetCallsTheClassInstance) {
  SceneTestContext ctx;
  auto decode = [](Value target) {
    return *Codec<ButtonCall>::Decode(
        Value(Value::List{target, Value("ButtonTestRegisteredLog"), Value("Hit"), Value("level")}));
  };
  // The cast makes this a null object reference. No instance is registered yet, so decoding must
  // succeed without one and the lookup has to wait for Invoke.
  ButtonCall untargeted = decode(Value(static_cast<GameObject*>(nullptr)));
  GameObject* gone = ctx.makeObject("Gone");
  // The component is there while the call is decoded, so the call is valid at first and fails
  // later only because its target has gone.
  gone->AddComponent<RegisteredLog>();
  ButtonCall targeted = decode(Value(gone));
  DestroyImmediate(gone);
  auto* log = ctx.makeObject("Log")->AddComponent<RegisteredLog>();
  // With an instance now registered, the targeted call would have something to fall back on, and
  // the checks show that it does not.
  RegisteredLog::instance = log;

  EXPECT_TRUE(untargeted.Invoke("Level1"));
  // The logged text is the argument from the decoded data, "level", and not the "Level1" given to
  // Invoke.
  EXPECT_EQ(log->calls, std::vector<std::string>{"level"});
  EXPECT_FALSE(targeted.Invoke("Level2"));
  EXPECT_EQ(log->calls.size(), 1u);
}

}  // namespace
}  // namespace tv
