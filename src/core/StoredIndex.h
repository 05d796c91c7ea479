#pragma once

namespace tv {

// A stored index (a level, a car) that the game's lists do not have gives `first`, with a log
// line naming `what` and the value: a damaged or outdated store never stops a scene.
int StoredIndex(int value, int first, int last, const char* what);

}  // namespace tv
