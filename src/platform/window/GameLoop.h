#pragma once

namespace tv {

class Display;
class Engine;

// Plays `engine` in real time: frames at the device's frame rate (50 when the game has set
// none), each read input, step the game, draw. Returns when the player closes the window or
// the game quits; the engine has quit by then. With `fixedDelta` (seconds) every frame counts as
// that long whatever the wall clock says, so that a recorded run replays frame for frame.
void RunWindowed(Engine& engine, Display& display, double fixedDelta = 0);

}  // namespace tv
