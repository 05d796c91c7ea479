/*
 * Feeds small controller descriptions to an Animator and checks which state it is in and what pose
 * it writes to its panel. A controller is parsed from JSON into parameters, states with keyframe
 * tracks, and transitions; setting a parameter changes nothing by itself until a frame evaluates
 * the transitions. The later tests turn to the parser, which reports bad data through an exception
 * that names the place, and to loading controllers by name.
 */
#include "platform/ui/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Transform.h"
#include "platform/data/DataFile.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::SceneTestContext;

// Each key is a time in seconds followed by its values, so [0.4, 0, -100, 0] puts the panel at y
// -100 after 0.4 s. A transition from "*" applies in whatever state the animator is. Pulse is
// reached by no transition and can only be entered through Play.
const char* kSlide = R"({
  "parameters": {"SlideDown": false},
  "default": "Up",
  "states": {
    "Up": {"position": [[0, 0, 200, 0]]},
    "SlidingDown": {"position": [[0, 0, 200, 0], [0.4, 0, -100, 0]], "alpha": [[0, 0], [0.4, 1]]},
    "Down": {"position": [[0, 0, -100, 0]]},
    "Pulse": {"scale": [[0, 1, 1, 1], [0.5, 2, 2, 1], [1, 1, 1, 1]], "loop": true}
  },
  "transitions": [
    {"from": "Up", "to": "SlidingDown", "when": {"SlideDown": true}},
    {"from": "SlidingDown", "to": "Down", "atEnd": true},
    {"from": "*", "to": "Up", "when": {"SlideDown": false}}
  ]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    GameObject* panel = ctx.makeObject("LightsPanel");
    rect = panel->AddComponent<RectTransform>();
    animator = panel->AddComponent<Animator>();
    // Has to be set before the two calls below, which take the animator into the controller's
    // default state.
    animator->controller =
        AnimatorController::Parse("Slide", DataFile::Parse("Slide.json", kSlide).root());
    // Fields come from the scene before the object wakes; here it woke already.
    animator->Awake();
    animator->OnEnable();
  }

  SceneTestContext ctx;
  RectTransform* rect = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ABoolParameterMovesThePanelThroughItsStates) {
  EXPECT_EQ(animator->stateName(), "Up");
  EXPECT_FALSE(animator->GetBool("SlideDown"));
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200);

  animator->SetBool("SlideDown", true);
  EXPECT_TRUE(animator->GetBool("SlideDown"));
  // One frame takes the transition without using up any time in the new state, which is why the
  // 0.2 s that follow land exactly on the middle of the slide.
  ctx.frames(1);
  EXPECT_EQ(animator->stateName(), "SlidingDown");
  ctx.step(0.2);
  // The slide covers 300 units in 0.4 s, so after 0.2 s the panel stands at 200 - 150 = 50, and
  // alpha has risen from 0 to 0.5.
  EXPECT_NEAR(rect->anchoredPosition.y, 200 - 300 * (0.2f / 0.4f), 1e-3);
  // The fixture adds no CanvasGroup itself, so one has to be there by the time the alpha track
  // plays or this would dereference null.
  EXPECT_NEAR(rect->gameObject().GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-3);
  // Brings the state to 0.5 s, past its last key at 0.4 s, so the transition marked atEnd leads on
  // to Down.
  ctx.step(0.3);
  EXPECT_EQ(animator->stateName(), "Down");
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -100);

  animator->SetBool("SlideDown", false);
  ctx.frames(1);
  EXPECT_EQ(animator->stateName(), "Up");
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200);
}

TEST_F(AnimatorTest, UnknownParametersReadFalseAndChangeNothing) {
  // Setting a name the controller does not declare must not create the parameter, so it still
  // reads false.
  animator->SetBool("Nope", true);
  EXPECT_FALSE(animator->GetBool("Nope"));
  ctx.frames(2);
  EXPECT_EQ(animator->stateName(), "Up");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndALoopingStateStartsOver) {
  animator->SetBool("SlideDown", true);  // keeps the any-state transition back to Up off
  // Pulse lasts 1 s, so 0.5 starts it at its middle key, where the scale is 2. The pose is checked
  // without running a frame, so Play has to apply it directly.
  animator->Play("Pulse", 0, 0.5f);
  EXPECT_FLOAT_EQ(rect->transform().localScale.x, 2);
  // One full loop later the state is at its middle again, so the scale is back at 2. A state that
  // did not loop would rest at its last key, with scale 1.
  ctx.step(1.0);
  EXPECT_EQ(animator->stateName(), "Pulse");
  EXPECT_NEAR(rect->transform().localScale.x, 2, 1e-3);
  // A name that matches no state leaves the current one playing.
  animator->Play("Missing");
  EXPECT_EQ(animator->stateName(), "Pulse");
}

TEST_F(AnimatorTest, AtTimeScaleZeroOnlyAnUnscaledAnimatorMoves) {
  animator->SetBool("SlideDown", true);
  Time::SetTimeScale(0);
  // Transitions are still taken at time scale zero, but no time builds up in the state, so it
  // never gets to its end.
  ctx.step(1.0);
  EXPECT_EQ(animator->stateName(), "SlidingDown");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0);
  animator->unscaledTime = true;
  // One second of unscaled time is more than the 0.4 s slide, so the animator runs to the end and
  // moves on.
  ctx.step(1.0);
  EXPECT_EQ(animator->stateName(), "Down");
}

// Code that gives an already shown object its controller gets the default state, not a crash.
TEST(AnimatorLateControllerTest, StartsFromTheDefaultState) {
  SceneTestContext ctx;
  GameObject* panel = ctx.makeObject("Panel");
  panel->AddComponent<RectTransform>();
  auto* animator = panel->AddComponent<Animator>();
  // Lets the animator go through a frame with no controller before it is given one.
  ctx.frames(1);
  animator->controller =
      AnimatorController::Parse("Slide", DataFile::Parse("Slide.json", kSlide).root());
  ctx.frames(1);
  EXPECT_EQ(animator->stateName(), "Up");
}

TEST(AnimatorControllerTest, BadDataIsRefusedNamingTheFault) {
  // Returns the message of the refusal, or an empty string when the text was accepted. An empty
  // string fails each check below, so bad data that slips through is noticed.
  auto fault = [](const char* text) {
    try {
      AnimatorController::Parse("Bad", DataFile::Parse("Bad.json", text).root());
    } catch (const DataError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(fault(R"({"states": {}})"),
            "Bad.json: states: \"states\" must name at least one state");
  EXPECT_NE(fault(R"({"states": {"A": {"position": [[0, 1]]}}})").find("states.A.position[0]"),
            std::string::npos);
  EXPECT_EQ(fault(R"({"states": {"A": {"alpha": [[0, "x"]]}}})"),
            "Bad.json: states.A.alpha[0][1]: wants a number, not \"x\"");
  // 1e309 is beyond the range of a double, whose largest value is about 1.8e308. Only the start of
  // the message is compared, which must name the file and the place.
  EXPECT_EQ(fault(R"({"states": {"A": {"alpha": [[0, 1e309]]}}})")
                .find("Bad.json: states.A.alpha[0][1]: "),
            0u);
  EXPECT_NE(fault(R"({"states": 5})").find("Bad.json: states:"), std::string::npos);
  EXPECT_NE(fault(R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B",
            "atEnd": true}]})")
                .find("names a state that does not exist"),
            std::string::npos);
  // "X" is used in a condition, but there is no "parameters" block that declares it.
  EXPECT_NE(fault(R"({"states": {"A": {}}, "transitions": [{"to": "A", "when": {"X": true}}]})")
                .find("declared bool parameters"),
            std::string::npos);
  EXPECT_EQ(fault(R"({"states": {"A": {}}, "extra": 1})"), "Bad.json: extra: unknown key");
}

TEST(AnimatorControllerTest, TheShippedControllersLoad) {
  SceneTestContext ctx;
  for (const char* name : {"SlidePanel", "Popup"})
    EXPECT_NE(AnimatorController::Load(name), nullptr) << name;
  // A name that leads out of the controllers' own place gives null, not an exception.
  EXPECT_EQ(AnimatorController::Load("../scenes"), nullptr);
}

}  // namespace
}  // namespace tv
