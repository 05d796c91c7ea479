/*
 * Counts whole seconds down in a coroutine and shows each value, with the button hidden until the
 * end. `running_` holds the coroutine's id, or 0 once it has finished, which lets CallStart
 * restart the count.
 */
#include "modes/core/TimeFinished.h"

#include <string>

#include "platform/reflect/Reflect.h"

namespace tv {

void TimeFinished::CallStart() {
  // Without this, a second CallStart would leave two coroutines lowering the same `currentTime`.
  if (running_) StopCoroutine(running_);
  currentTime = maxTime;
  Show();
  if (btnCancel) btnCancel->SetActive(false);
  running_ = StartCoroutine(CountDown());
}

Co TimeFinished::CountDown() {
  // A `maxTime` of 0 or less skips the loop, and the button shows without a wait.
  while (currentTime > 0) {
    co_await WaitRealtime(1);
    --currentTime;
    Show();
  }
  if (btnCancel) btnCancel->SetActive(true);
  running_ = 0;
}

void TimeFinished::Show() {
  if (txtCountDown) txtCountDown->text = std::to_string(currentTime);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<TimeFinished>("TimeFinished")
                                           .Field("btnCancel", &TimeFinished::btnCancel)
                                           .Field("txtCountDown", &TimeFinished::txtCountDown)
                                           .Field("maxTime", &TimeFinished::maxTime)
                                           .Field("currentTime", &TimeFinished::currentTime)
                                           .Op("CallStart", &TimeFinished::CallStart);
}  // namespace

}  // namespace tv
