/*
 * Runs the game against the wall clock: poll events, refresh the device's screen size, step the
 * engine, present, then sleep until the next frame is due. Both ways out of the loop reach the
 * Quit at the end.
 */
#include "platform/window/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/window/Display.h"

namespace tv {

void RunWindowed(Engine& engine, Display& display, double fixedDelta) {
  using Steady = std::chrono::steady_clock;
  auto last = Steady::now();
  auto next = last;
  while (!engine.quitRequested()) {
    int rate = engine.device().targetFrameRate;
    if (rate <= 0) rate = 50;
    if (!display.PumpEvents(engine)) break;
    DeviceState& device = engine.device();
    display.DrawableSize(device.screenWidth, device.screenHeight);
    auto now = Steady::now();
    // A stall (a dragged window, a breakpoint) counts as one long frame, not a burst of them.
    double delta = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    engine.Frame(fixedDelta > 0 ? fixedDelta : delta);
    display.Present(engine);
    // At rate 50 the deadline moves on 20 ms; a late frame restarts the schedule from now, so lost
    // time is not made up by a burst.
    next += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / rate));
    now = Steady::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;
  }
  engine.Quit();
}

}  // namespace tv
