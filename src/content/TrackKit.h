#pragma once

#include "platform/data/DataEntry.h"

namespace tv {

struct TrackPen;

// The stunt pieces a pen draws beyond the plain road, each where the last piece ended:
//   {"spiral": 720, "radius": 20, "rise": 16}   a helix of two right-hand turns climbing 16 m
//                                    (negative angle: to the left; negative rise: down), at
//                                    least one whole turn and 7 m between its turns; "bank"
//                                    leans it in like a banked bend
//   {"halfpipe": 40, "radius": 4}    40 m of road between walls that curve up to upright
//   {"bridge": 40, "width": 4}       a 4 m wide bridge on piers, then the road as wide as before
//   {"cliff": 40, "side": "left", "height": 12}  road along a rock wall rising 12 m beside it
//                                    (left, right or both: a cutting)
//   {"water": 60} / {"hills": 60}    60 m of road over a lake or a hill; falling in costs a life
// Each is solid where the car drives and meets the road before and after it edge to edge.
struct TrackKit {
  // Draws `piece` when it is one of the above (a fault names the piece); false otherwise.
  static bool Draw(TrackPen& pen, const DataEntry& piece);
};

}  // namespace tv
