#pragma once

#include <ostream>

namespace tv {

// Frames per second of the six-car Showcase scene drawn at 1280 x 720, the camera circling.
int RenderBench(std::ostream& out);

}  // namespace tv
