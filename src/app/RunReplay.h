#pragma once

#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "modes/replay/RunRecorder.h"

namespace tv {

// Records the level runs of `engine` when the command line (--record FILE) or the player's
// settings ("record_runs": into replays/ of the data folder) ask for it; none otherwise.
std::unique_ptr<RunRecorder> RecorderFor(Engine& engine, const CommandLine& cl);

// --replay FILE: plays the recorded run back, headless or in a window, and ends with one
// "replay_end" event line on `out`. 0 when it went as recorded, 1 when it went another way, 2
// when the recording is refused (the reason, naming the file, on `err`).
int RunReplay(const CommandLine& cl, std::ostream& out, std::ostream& err);

}  // namespace tv
