#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace tv {

// Counts a number up on its text over a few physics steps, while the text swells to a colour
// and a larger size and shrinks back.
class EffectUpScore : public Behaviour {
 public:
  int timeEffect = 10;                                // physics steps of counting
  Color colorEffect{1, 235.0f / 255, 4.0f / 255, 1};  // yellow
  int addSizeFont = 5;

  int runTime = 0;
  int timeHalfEffect = 5;
  Ref<Text> myText;
  bool mesEffect = false;  // running
  Color oldColor;
  int oldSize = 0;
  float stepScore = 0;
  Color stepColor{0, 0, 0, 0};
  float stepSize = 0;
  bool runUp = false;
  float scoreNew = 0;
  float scoreRun = 0;

  void Start() override;
  void FixedUpdate() override;
  // From 0, or from `currentScore`, up to `score`.
  void StartEffect(float score);
  void StartEffect(float score, float currentScore);

 private:
  // The text's font size grows by fractions of a point, kept here between steps.
  float size_ = 0;
};

}  // namespace tv
