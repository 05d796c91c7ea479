#pragma once

#include <ostream>

namespace tv {

// Frames per second at 1280 x 720 of the six-car Showcase (the camera circling), the Sandbox
// and three stunt levels, each at the stunt levels' usual quality and at the fastest.
int RenderBench(std::ostream& out);

}  // namespace tv
