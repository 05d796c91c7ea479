/*
 * Animates a score text: the number runs towards a new value while colour and font size swell and
 * return. StartEffect works out the change per step, and FixedUpdate applies it on each fixed
 * step, first upwards, then downwards. The look saved by Start is what the text returns to at the
 * end.
 */
#include "effects/EffectUpScore.h"

#include <cmath>
#include <string>

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
Color Add(Color a, Color b, float sign) {
  return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}
// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3".
std::string Whole(float v) {
  return std::to_string(std::lround(v));
}
}  // namespace

void EffectUpScore::Start() {
  // Half of the steps go to swelling and half to returning.
  timeHalfEffect = timeEffect / 2;
  myText = gameObject().GetComponent<Text>();
  if (myText) {
    oldColor = myText->color;
    oldSize = myText->fontSize;
  }
}

void EffectUpScore::StartEffect(float score) {
  StartEffect(score, 0);
}

void EffectUpScore::StartEffect(float score, float currentScore) {
  // The effect may be asked for before Start has run; the steps below need the saved colour and
  // size.
  if (!myText) Start();
  scoreNew = score;
  scoreRun = currentScore;
  stepScore = (score - currentScore) / static_cast<float>(timeEffect);
  // At least 1, so that a very short timeEffect does not divide by zero below.
  float half = static_cast<float>(std::max(timeHalfEffect, 1));
  stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
               (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
  stepSize = static_cast<float>(addSizeFont) / half;
  // The size is tracked as a float because the font size is whole: steps of 0.4 from 20 would
  // round back to 20 each time and never add up.
  size_ = static_cast<float>(oldSize);
  runTime = 0;
  runUp = true;
  mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
  Text* text = myText.get();
  if (!mesEffect || !text) return;
  scoreRun += stepScore;
  text->text = Whole(scoreRun);
  // With timeEffect 10, five steps swell, the sixth turns round, five more shrink, and the twelfth
  // restores the final state.
  if (runTime < timeHalfEffect) {
    ++runTime;
    text->color = Add(text->color, stepColor, runUp ? 1.0f : -1.0f);
    size_ += runUp ? stepSize : -stepSize;
    text->fontSize = static_cast<int>(std::lround(size_));
    return;
  }
  if (runUp) {
    runUp = false;
    runTime = 0;
    return;
  }
  mesEffect = false;
  // Sets the exact target and the saved look, so rounding in the repeated additions leaves no
  // trace.
  text->text = Whole(scoreNew);
  text->color = oldColor;
  text->fontSize = oldSize;
}

namespace {
// StartEffect is overloaded, so each cast picks the version to register.
[[maybe_unused]] const auto kReflect =
    Reflect<EffectUpScore>("EffectUpScore")
        .Field("timeEffect", &EffectUpScore::timeEffect)
        .Field("colorEffect", &EffectUpScore::colorEffect)
        .Field("addSizeFont", &EffectUpScore::addSizeFont)
        .Field("scoreNew", &EffectUpScore::scoreNew)
        .Field("scoreRun", &EffectUpScore::scoreRun)
        .Field("mesEffect", &EffectUpScore::mesEffect)
        .Op("StartEffect", static_cast<void (EffectUpScore::*)(float)>(&EffectUpScore::StartEffect))
        .Op("StartEffect",
            static_cast<void (EffectUpScore::*)(float, float)>(&EffectUpScore::StartEffect));
}  // namespace

}  // namespace tv
