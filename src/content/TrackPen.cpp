/*
 * Turns track pieces into scene-object JSON by moving a pen whose position, heading and width
 * carry over from one piece to the next. `Draw` offers a piece to TrackKit first, then passes its
 * checked numbers to `Move`, `Turn` or the other pen methods. `Move` and `Turn` lay deck and route
 * points and leave the pen at the new end, so pieces must be drawn in track order. `Deck` also
 * widens the bounds from which the stunt builder later sizes and places the ground.
 */
#include "content/TrackPen.h"

#include <algorithm>
#include <cmath>

#include "content/SceneCatalog.h"
#include "content/TrackKit.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kTurnStep = 10;     // degrees of bend per deck piece
constexpr float kRouteSpacing = 6;  // m between the autopilot's points
constexpr float kBankEase = 2;      // deck pieces over which a bend's lean comes and goes

float Rad(float degrees) {
  return degrees * kPi / 180;
}

}  // namespace

Json TrackVec(Vector3 v) {
  return Json::array({v.x, v.y, v.z});
}

Json TrackLook(const char* mesh, Json size, const std::string& material, bool shadows) {
  return {{"class", "MeshRenderer"},
          {"fields",
           {{"mesh", mesh},
            {"size", std::move(size)},
            {"sharedMaterial", material},
            {"castShadows", shadows}}}};
}

Json TrackModel(const std::string& model, Vector3 scale) {
  Json fields = {{"model", "models/" + model + ".glb"}};
  if (scale != Vector3::one()) fields["scale"] = TrackVec(scale);
  return {{"class", "ModelLook"}, {"fields", std::move(fields)}};
}

// Scenery not listed here, such as meadow, falls back to Grass. StuntGround settles night and dusk
// itself before calling this.
const char* TrackGround(const std::string& scenery) {
  if (scenery == "desert" || scenery == "canyon") return "Sand";
  if (scenery == "snow") return "Snow";
  if (scenery == "neon") return "Concrete";
  if (scenery == "lagoon") return "Water";
  if (scenery == "glacier") return "Ice";
  return "Grass";
}

// The offset turns with the heading: at heading 0 the camera stands 9 m left of the finish, 6 m up
// and 10 m past it, and yaw 140 with pitch 20 looks back and down at the line.
Json TrackFinishCamera(Vector3 finish, float heading) {
  return {{"name", "FinishCamera"},
          {"position", TrackVec(finish + Quaternion::Euler(0, heading, 0) * Vector3{-9, 6, 10})},
          {"rotation", Json::array({20, heading + 140, 0})}};
}

Json TrackLevel(const std::string& name, const char* record, Json fields, Json children) {
  return {{"name", name},
          {"active", false},
          {"components", Json::array({{{"class", record}, {"fields", std::move(fields)}}})},
          {"children", std::move(children)}};
}

Vector3 TrackPen::forward() const {
  return {std::sin(Rad(heading)), 0, std::cos(Rad(heading))};
}

// The bounds start inverted at plus and minus 1e9, so the first point sets them all. They follow
// the road's middle line, not its edges.
void TrackPen::Extend(Vector3 p) {
  lowest = std::min(lowest, p.y);
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minZ = std::min(minZ, p.z);
  maxZ = std::max(maxZ, p.z);
}

void TrackPen::Slab(const std::string& name, Vector3 center, Vector3 angles, Vector3 size,
                    const std::string& material) {
  Json box = TrackVec(size);
  road.push_back(
      {{"name", name + std::to_string(pieces++)},
       {"position", TrackVec(center)},
       {"rotation", TrackVec(angles)},
       {"components", Json::array({{{"class", "BoxCollider"}, {"fields", {{"size", box}}}},
                                   TrackLook("Box", box, material)})}});
}

// `extra` is shared by both ends, because the slab stays centred between the points. A ramp of 20
// m rising 4 m pitches about -11.3 degrees and is 20.4 m long plus `extra`; beyond half a degree
// of slope it takes the Ramp material.
void TrackPen::Deck(Vector3 from, Vector3 to, float extra) {
  Vector3 run = to - from;
  float flat = std::hypot(run.x, run.z);
  float pitch = -std::atan2(run.y, flat) * 180 / kPi;
  // The deck turns about the road's middle line, so its top stays on the line the pen drew.
  Quaternion rotation = Quaternion::Euler(pitch, heading, -bank);
  Vector3 center = (from + to) * 0.5f - rotation * Vector3::up() * (kThickness / 2);
  Slab("Deck", center, {pitch, heading, -bank}, {width, kThickness, run.magnitude() + extra},
       std::fabs(pitch) > 0.5f ? "Ramp" : deckMaterial);
  Extend(from);
  Extend(to);
}

// Starts at i = 1, since `from` is where the last piece ended. The spacing is an upper limit on
// the flat: 20 m gives 4 steps of 5 m, and a zero length still gives one point.
void TrackPen::Route(Vector3 from, Vector3 to) {
  float length = std::hypot(to.x - from.x, to.z - from.z);
  int steps = std::max(1, static_cast<int>(std::ceil(length / kRouteSpacing)));
  for (int i = 1; i <= steps; ++i) {
    Vector3 p = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
    route.push_back({{"name", "R" + std::to_string(route.size())},
                     {"position", TrackVec(p + Vector3{0, 0.5f, 0})}});
    // Pushed together with the route point, so one index fits all three lists.
    routeHeadings.push_back(heading);
    routeWidths.push_back(width);
  }
}

// `length` is measured on the flat. Without a deck, as over a gap, the route still crosses, but
// the bounds are not widened.
void TrackPen::Move(float length, float rise, bool deck) {
  Vector3 to = at + forward() * length + Vector3{0, rise, 0};
  if (deck) Deck(at, to, 0.3f);
  Route(at, to);
  at = to;
}

// Approximates the arc by equal chords of at most 10 degrees: 90 degrees at radius 25 makes 9
// pieces of about 4.36 m, each climbing a ninth of `rise`.
void TrackPen::Turn(float angle, float radius, float rise, float lean) {
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kTurnStep)));
  float step = angle / static_cast<float>(steps);
  float chord = 2 * radius * std::sin(Rad(std::fabs(step)) / 2);
  float climb = rise / static_cast<float>(steps);
  float inward = angle < 0 ? -lean : lean;
  for (int i = 0; i < steps; ++i) {
    // Leaning in and out over the first and last pieces: the edges step only a little where
    // the bend meets the flat road.
    float done = static_cast<float>(i) + 0.5f;
    // With a lean of 12 over 9 pieces this gives 3, 9, 12 and so on, then 9 and 3. A bend of fewer
    // than five pieces never reaches its full lean.
    bank =
        inward * std::min({1.0f, done / kBankEase, (static_cast<float>(steps) - done) / kBankEase});
    // A chord points halfway between the arc's headings at its two ends, so half the step goes
    // before the piece and half after; the pen leaves the bend along its tangent.
    heading += step / 2;
    Vector3 to = at + forward() * chord + Vector3{0, climb, 0};
    // Longer than the chord, so that the outer edges of neighbouring pieces meet.
    Deck(at, to, width * std::tan(Rad(std::fabs(step)) / 2) + 0.3f);
    Route(at, to);
    at = to;
    heading += step / 2;
  }
  // Later decks read `bank` too, and must lie flat.
  bank = 0;
}

Json TrackPen::Marker(const std::string& name, Vector3 p) const {
  return {{"name", name}, {"position", TrackVec(p)}, {"rotation", Json::array({0, heading, 0})}};
}

// The count starts at -1, so the first checkpoint is number 0, and coins laid after it carry that
// number.
void TrackPen::Checkpoint() {
  ++checkpoint;
  checkpoints.push_back(
      Marker("Checkpoint" + std::to_string(checkpoint), at + Vector3{0, kRespawnHeight, 0}));
}

// The pen stays put: 3 coins at spacing 6 stand 6, 12 and 18 m ahead in a straight, level row,
// over whatever piece comes next.
void TrackPen::Coins(int count, float spacing) {
  for (int i = 1; i <= count; ++i) {
    Json coin = Marker("Coin" + std::to_string(coins++),
                       at + forward() * (spacing * static_cast<float>(i)) + Vector3{0, 1, 0});
    coin["tag"] = "Coin";
    coin["rotation"] = Json::array({90, heading, 0});  // face on to the driver
    coin["components"] = Json::array(
        {{{"class", "SphereCollider"}, {"fields", {{"radius", 0.9}, {"isTrigger", true}}}},
         {{"class", "NumberCoin"}, {"fields", {{"number", checkpoint}}}},
         TrackLook("Cylinder", Json::array({1.2, 0.15, 1.2}), "Coin")});
    pickups.push_back(std::move(coin));
  }
}

// Reads the pen's present place and width, so call it before the run-out moves the pen on. The
// parts' positions are relative to the arch.
Json TrackPen::Banner() const {
  Json arch = Marker("FinishArch", at);
  Json parts = Json::array();
  for (float side : {-1.0f, 1.0f})
    parts.push_back(Json{{"name", side < 0 ? "PostLeft" : "PostRight"},
                         {"position", TrackVec(Vector3{side * (width / 2 + 0.4f), 0, 0})},
                         {"components", Json::array({TrackModel("track/FinishPost")})}});
  parts.push_back(
      {{"name", "Banner"},
       {"position", TrackVec(Vector3{0, 5.2f, 0})},
       {"components", Json::array({TrackModel("track/FinishBanner", {width + 1.3f, 1, 1})})}});
  arch["children"] = parts;
  return arch;
}

Json TrackPen::Zone(const std::string& name, const std::string& tag, Vector3 p,
                    Vector3 size) const {
  Json zone = Marker(name, p);
  zone["tag"] = tag;
  zone["components"] = Json::array(
      {{{"class", "BoxCollider"}, {"fields", {{"size", TrackVec(size)}, {"isTrigger", true}}}}});
  return zone;
}

// Reaches 1 m past each road edge. Callers pass a point 2 m above the road, so the 6 m box spans
// from 1 m below it to 5 m above.
Json TrackPen::Gate(const std::string& name, const std::string& tag, Vector3 p, float depth) const {
  return Zone(name, tag, p, {width + 2, 6, depth});
}

void TrackPen::Draw(const DataEntry& piece) {
  // First: the kit's pieces carry keys of their own besides the plain ones ("width").
  if (TrackKit::Draw(*this, piece)) return;
  if (piece.Has("straight")) {
    piece.AllowKeys({"straight"});
    Move(piece.Number("straight", 1, 2000), 0, true);
  } else if (piece.Has("ramp")) {
    piece.AllowKeys({"ramp", "rise"});
    Move(piece.Number("ramp", 1, 500), piece.Number("rise", -100, 100), true);
  } else if (piece.Has("gap")) {
    piece.AllowKeys({"gap", "rise"});
    Move(piece.Number("gap", 1, 100), piece.Number("rise", -50, 10, 0), false);
  } else if (piece.Has("turn")) {
    piece.AllowKeys({"turn", "radius", "bank"});
    Turn(piece.Number("turn", -360, 360), piece.Number("radius", 5, 500), 0,
         piece.Number("bank", 0, 35, 0));
  } else if (piece.Has("width")) {
    piece.AllowKeys({"width"});
    width = piece.Number("width", 2.5f, 60);
  } else if (piece.Has("checkpoint")) {
    piece.AllowKeys({"checkpoint"});
    if (!piece.Bool("checkpoint")) piece.At("checkpoint").Fail("a checkpoint is true or absent");
    Checkpoint();
  } else if (piece.Has("coins")) {
    piece.AllowKeys({"coins", "spacing"});
    Coins(piece.Int("coins", 1, 20), piece.Number("spacing", 1, 50, 6));
  } else if (piece.Has("cameraUp")) {
    piece.AllowKeys({"cameraUp"});
    bool start = piece.Bool("cameraUp");
    triggers.push_back(Gate((start ? "CameraUp" : "CameraDown") + std::to_string(zones++),
                            start ? "StartFixCameraUp" : "EndFixCameraUp", at + Vector3{0, 2, 0},
                            1));
  } else {
    // Needs a piece with at least one member; DrawTrack rejects empty ones before calling `Draw`.
    piece.Fail("unknown piece \"" + piece.Members().front().first + "\"");
  }
}

}  // namespace tv
