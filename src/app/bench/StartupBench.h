#pragma once

#include <ostream>

namespace tv {

// `tarvelo --bench startup`: CPU and wall time from the process's start to the splash's first
// frame (headless), then each scene's first and second load, and what reading every data file
// up front would cost. Exit status 1 when the first frame costs more than its budget.
int StartupBench(std::ostream& out);

}  // namespace tv
