/*
 * Turns a race level's JSON into its scene object: road, start grid, finish, opponents' routes,
 * triggers and scenery. A pen walks the track pieces in file order, collecting road, waypoints and
 * triggers as it goes, while a course wrapped around it adds water, shortcuts and props. The order
 * matters: the finish is taken from where the pen stops, props need the whole road and its water
 * zones, and the ground is sized from the pen's final extent. References between the parts are
 * written as paths built from the level's name.
 */
#include "content/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "content/TrackPen.h"
#include "platform/data/DataEntry.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kRowSpacing = 7;       // m between rows of the start grid
constexpr float kRunOut = 30;          // m of road after a point-to-point finish
constexpr float kGroundBelow = 0.12f;  // m from the road's surface down to the ground
constexpr float kZoneWidth = 14;       // m of deadly water beside the road
constexpr float kPropEvery = 22;       // m of road between scenery props, on each side
constexpr float kClosing = 4;          // m a circuit may end from its start
constexpr int kMostOpponents = 5;

// The unit vector to the right of a heading: +x at 0 degrees, -z at 90. A negative factor on it
// therefore means left throughout this file.
Vector3 Right(float heading) {
  float r = heading * 3.14159265f / 180;
  return {std::cos(r), 0, -std::sin(r)};
}

Vector3 At(const Json& object) {
  const Json& p = object["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The scenery prop (a prefab of data/prefabs/props/) that stands beside a course of `scenery`.
const char* Prop(const std::string& scenery, int variant) {
  // The variant is the running prop number, so a desert alternates cactus and rock, starting with
  // a cactus.
  if (scenery == "desert" || scenery == "canyon") return variant % 2 ? "Rock" : "Cactus";
  if (scenery == "snow") return "Pine";
  if (scenery == "night" || scenery == "neon") return "LightPole";
  if (scenery == "city") return "Building";
  return "Tree";
}

// The level while it is being drawn. The zones in the pen's trigger list are shared state: the
// water and off-road steps append to it, and prop placement reads it to keep clear of the water.
struct Course {
  TrackPen pen;
  float ground;  // height of the ground's surface
  Json scenery = Json::array();
  int deadly = 0, cuts = 0, offs = 0;

  // Deadly water beside the next `length` metres of road.
  void Deadly(float length, const std::string& side) {
    // -1 is the left side and 1 the right; "both" skips neither. On a 12 m road the zone's centre
    // lies 6 + 7 + 0.5 = 13.5 m from the centre line, which leaves half a metre between road and
    // water. The strip is straight along the pen's present heading and does not follow a bend.
    for (float s : {-1.0f, 1.0f}) {
      if ((s < 0 && side == "right") || (s > 0 && side == "left")) continue;
      Vector3 centre = pen.at + pen.forward() * (length / 2) +
                       Right(pen.heading) * (s * (pen.width / 2 + kZoneWidth / 2 + 0.5f));
      centre.y = ground + 1;
      Json zone = pen.Zone("Deadly" + std::to_string(deadly++), "collider", centre,
                           {kZoneWidth, 3, length});
      Vector3 water = centre;
      water.y = ground + 0.02f;
      // The counter went up when the zone was named, so "Deadly0" goes with "Water1".
      scenery.push_back(
          {{"name", "Water" + std::to_string(deadly)},
           {"position", TrackVec(water)},
           {"rotation", Json::array({0, pen.heading, 0})},
           {"components", Json::array({TrackLook("Box", Json::array({kZoneWidth, 0.05, length}),
                                                 "Water", false)})}});
      pen.triggers.push_back(std::move(zone));
    }
  }

  // A gravel path along the chord of the bend just drawn: quicker, and the AI keeps off it.
  void Shortcut(Vector3 from, Vector3 to) {
    // The deck takes its heading, width and material from the pen, so these are borrowed for the
    // path and put back; otherwise the road after the bend would go on as a 4 m concrete strip.
    float saved = pen.heading, width = pen.width;
    std::string material = pen.deckMaterial;
    Vector3 run = to - from;
    // The chord's heading, with 0 along +z: a run of 30 m in x and 30 m in z gives 45 degrees.
    pen.heading = std::atan2(run.x, run.z) * 180 / 3.14159265f;
    pen.width = 4;
    pen.deckMaterial = "Concrete";
    pen.Deck(from, to, 2);
    pen.heading = saved;
    pen.width = width;
    pen.deckMaterial = material;
    ++cuts;
  }

  // Outside the bend just drawn, a volume that puts a wayward opponent back on its route.
  void OffRoad(size_t firstPoint, float angle) {
    // A bend that added no waypoints has no middle to place the volume at.
    if (firstPoint >= pen.route.size()) return;
    // The waypoint halfway through the bend: with points 10 to 13 drawn, (10 + 14) / 2 = 12.
    size_t middle = (firstPoint + pen.route.size()) / 2;
    float heading = pen.routeHeadings[middle];
    // For a positive angle the outside is on the left, for a negative one on the right. On a 12 m
    // road the volume's centre lies 6 + 9 = 15 m from the centre line.
    float outward = angle > 0 ? -1.0f : 1.0f;
    Vector3 centre =
        At(pen.route[middle]) + Right(heading) * (outward * (pen.routeWidths[middle] / 2 + 9));
    Json zone = pen.Zone("OffRoad" + std::to_string(offs++), "aicollider", centre, {8, 4, 14});
    zone["rotation"] = Json::array({0, heading, 0});
    pen.triggers.push_back(std::move(zone));
  }

  // Props beside the road, clear of every stretch of it.
  void Props(const std::string& kind) {
    float travelled = 0;
    int made = 0;
    for (size_t i = 1; i < pen.route.size(); ++i) {
      Vector3 a = At(pen.route[i - 1]), b = At(pen.route[i]);
      travelled += std::hypot(b.x - a.x, b.z - a.z);
      // Distance is tested only at waypoints, so the real gap is the first waypoint at or beyond
      // 22 m, not exactly 22.
      if (travelled < kPropEvery) continue;
      travelled = 0;
      for (float side : {-1.0f, 1.0f}) {
        // A fixed scatter instead of a random one, so a level looks the same at each build. On a
        // 12 m road, props 0, 1 and 2 stand 13, 20 and 18 m from the centre line.
        float off = pen.routeWidths[i] / 2 + 7 + static_cast<float>((made * 7) % 9);
        Vector3 p = b + Right(pen.routeHeadings[i]) * (side * off);
        bool clear = true;
        // The whole route is tested because the road may come back past this spot. The prop's own
        // waypoint cannot rule it out: it is at least 7 m beyond the road's edge there, and the
        // test asks for 5.
        for (const Json& point : pen.route) {
          Vector3 q = At(point);
          if (std::hypot(q.x - p.x, q.z - p.z) < pen.routeWidths[i] / 2 + 5) {
            clear = false;
            break;
          }
        }
        // Of the triggers, only those tagged "collider", such as the water zones, keep props away,
        // within 12 m of their centres.
        for (const Json& zone : pen.triggers)
          if (zone["tag"] == "collider" && std::hypot(At(zone).x - p.x, At(zone).z - p.z) < 12)
            clear = false;
        if (!clear) continue;
        p.y = ground;
        std::string prop = Prop(kind, made);
        // Braced lists are evaluated from left to right, so the name takes the old count and the
        // rotation the new one: "Prop0" is turned by 37 degrees.
        scenery.push_back({{"prefab", "props/" + prop},
                           {"name", "Prop" + std::to_string(made++)},
                           {"position", TrackVec(p)},
                           {"rotation", Json::array({0, static_cast<float>(made * 37 % 360), 0})}});
      }
    }
  }
};

struct Opponent {
  float speed, lane;
};

std::vector<Opponent> ReadOpponents(const DataEntry& level, int templates) {
  std::vector<DataEntry> list = level.List("opponents");
  if (list.empty() || list.size() > kMostOpponents)
    level.At("opponents").Fail("must list 1 to 5 opponents");
  std::vector<Opponent> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const DataEntry& o = list[i];
    // Opponent i is made from the scene's template i, so the list cannot be longer than the
    // templates.
    if (static_cast<int>(i) >= templates)
      o.Fail("has no template: the race scene has " + std::to_string(templates));
    o.AllowKeys({"speed", "lane"});
    out.push_back({o.Number("speed", 10, 200), o.Number("lane", -30, 30)});
  }
  return out;
}

// A route along the centre line, moved `lane` metres to the right (kept on the road).
Json LaneRoute(const TrackPen& pen, float lane, size_t from) {
  Json points = Json::array();
  for (size_t i = from; i < pen.route.size(); ++i) {
    // Keeps the route 1.5 m inside the road's edge: on 12 m of road a lane of 6 becomes 4.5. The
    // floor of zero matters on roads under 3 m, where a negative room would hand clamp a reversed
    // range.
    float room = std::max(0.0f, pen.routeWidths[i] / 2 - 1.5f);
    Vector3 p = At(pen.route[i]) + Right(pen.routeHeadings[i]) * std::clamp(lane, -room, room);
    points.push_back({{"name", "W" + std::to_string(points.size())},
                      {"position", TrackVec(p)},
                      {"rotation", Json::array({0, pen.routeHeadings[i], 0})}});
  }
  return points;
}

}  // namespace

Json RaceTrack::Build(const std::filesystem::path& file, const Json& json, int templates) {
  DataEntry level(file, json);
  level.AllowKeys(
      {"number", "timer", "scenery", "start", "heading", "grid", "circuit", "opponents", "track"});
  int number = level.Int("number", 1, 999);
  float timer = level.Number("timer", 1, 3600, 120);
  float heading = level.Number("heading", 0, 180, 0);
  // The range check lets any angle from 0 to 180 through, so the two allowed ones are tested here.
  if (heading != 0 && heading != 180)
    level.At("heading").Fail("must be 0 or 180: the start grid faces the world Z axis");
  std::vector<Opponent> opponents = ReadOpponents(level, templates);
  int places = level.Int("grid", 1, 20);
  int cars = static_cast<int>(opponents.size()) + 1;
  // The player takes a place too: five opponents need a grid of at least six.
  if (places < cars)
    level.At("grid").Fail("the start grid has " + std::to_string(places) + " places for " +
                          std::to_string(cars) + " cars");
  bool circuit = level.Bool("circuit", false);
  std::string kind = level.OneOf(
      "scenery", {"meadow", "desert", "canyon", "snow", "neon", "night", "dusk", "city"}, "meadow");
  std::vector<DataEntry> track = level.List("track");
  if (track.empty()) level.At("track").Fail("needs at least one piece");

  Vector3 start = level.Vec3("start");
  Course course{TrackPen(start, heading), start.y - kGroundBelow};
  TrackPen& pen = course.pen;
  pen.width = 12;
  // The deck under the grid is laid before the first piece is drawn, so that piece's width has to
  // be fetched ahead of time for the two to match.
  if (track[0].IsObject() && track[0].Has("width")) pen.width = track[0].Number("width", 2.5f, 60);
  // Rounded up to whole rows: five or six places both make three rows, 21 m.
  float gridLength = kRowSpacing * static_cast<float>((places + 1) / 2);
  pen.Deck(start - pen.forward() * (gridLength + TrackPen::kStartPad), start, 0.3f);
  // Placed before any piece, so the first checkpoint is at the start.
  pen.Checkpoint();

  // A shortcut is only noted when read and is cut across the next turn; pieces without a turn in
  // between leave it pending.
  bool finished = false, cut = false;
  for (const DataEntry& piece : track) {
    if (!piece.IsObject() || piece.size() == 0) piece.Fail("must be an object");
    if (finished) piece.Fail("nothing may follow the finish");
    if (piece.Has("finish")) {
      piece.AllowKeys({"finish"});
      finished = true;
    } else if (piece.Has("deadly")) {
      piece.AllowKeys({"deadly", "side"});
      std::string side = piece.OneOf("side", {"left", "right", "both"}, "");
      if (side.empty()) piece.Fail("needs a \"side\": left, right or both");
      // Draws no road and is measured from the pen's present position, so this piece must stand
      // before the road it runs beside.
      course.Deadly(piece.Number("deadly", 1, 500), side);
    } else if (piece.Has("shortcut")) {
      piece.AllowKeys({"shortcut"});
      cut = true;
    } else {
      // Both are taken before drawing moves the pen: the shortcut needs the bend's entry point and
      // the off-road volume its first waypoint.
      Vector3 from = pen.at;
      size_t firstPoint = pen.route.size();
      pen.Draw(piece);
      if (piece.Has("turn")) {
        if (cut) course.Shortcut(from, pen.at);
        course.OffRoad(firstPoint, piece.Number("turn", -360, 360));
        cut = false;
      }
    }
  }
  if (!finished) level.At("track").Fail("the course never reaches a \"finish\"");
  if (pen.route.empty())
    throw DataError(file, "the course has no road: its routes have no waypoints");
  if (circuit) {
    // The full 3D distance, so a circuit that ends at the wrong height counts as open as well.
    float off = (pen.at - start).magnitude();
    if (off > kClosing)
      throw DataError(
          file, "the circuit ends " + std::to_string(static_cast<int>(off)) + " m from its start");
    // The line lies just behind the grid: the lap ends as the cars come round to it.
    pen.at = start - Vector3{std::sin(heading * 3.14159265f / 180), 0,
                             std::cos(heading * 3.14159265f / 180)} *
                         (gridLength + 3);
    // The finish below is read from the pen, so the pen itself is moved to the line and turned to
    // face as the grid does.
    pen.heading = heading;
  }
  // Kept now because the run-out moves the pen on, and the finish camera is still to be placed at
  // the line.
  Vector3 finish = pen.at;
  float finishHeading = pen.heading;
  Json line = pen.Gate("Finish", "finish", finish + Vector3{0, 2, 0}, 2);
  line["components"].push_back({{"class", "FinishLine"}, {"fields", {{"position", 0}}}});
  pen.triggers.push_back(std::move(line));
  pen.road.push_back(pen.Banner());
  // A circuit needs no run-out, since its line lies on road that leads back to the start.
  if (!circuit) pen.Move(kRunOut, 0, true);

  // The start grid, two abreast, place 0 at the front on the left.
  Json grid = Json::array();
  Vector3 ahead{std::sin(heading * 3.14159265f / 180), 0, std::cos(heading * 3.14159265f / 180)};
  float side = std::min(3.0f, pen.width / 2 - 1.5f);
  std::vector<float> laneOf;
  for (int place = 0; place < places; ++place) {
    float across = place % 2 ? side : -side;
    laneOf.push_back(across);
    // Integer division pairs the places: 0 and 1 stand 2 m behind the start, 2 and 3 stand 9 m
    // behind. The 0.6 m lifts them off the road's surface.
    Vector3 p = start - ahead * (kRowSpacing * static_cast<float>(place / 2) + 2) +
                Right(heading) * across + Vector3{0, 0.6f, 0};
    grid.push_back({{"name", "Place" + std::to_string(place)},
                    {"position", TrackVec(p)},
                    {"rotation", Json::array({0, heading, 0})}});
  }

  // Must wait until the road and the water zones are all laid, as both are tested for clearance.
  course.Props(kind);
  // Adds 150 m of ground beyond the road's extent on each side. It is measured after the run-out,
  // so that stretch can count too.
  float spanX = pen.maxX - pen.minX + 300, spanZ = pen.maxZ - pen.minZ + 300;
  Vector3 middle{(pen.minX + pen.maxX) / 2, course.ground, (pen.minZ + pen.maxZ) / 2};
  // The box is 1 m thick and centred half a metre down, which puts its top exactly at the ground
  // height.
  course.scenery.push_back(
      {{"name", "Ground"},
       {"position", TrackVec(middle - Vector3{0, 0.5f, 0})},
       {"components",
        Json::array(
            {{{"class", "BoxCollider"}, {"fields", {{"size", Json::array({spanX, 1, spanZ})}}}},
             TrackLook("Box", Json::array({spanX, 1, spanZ}), TrackGround(kind), false)})}});

  std::string name = "Level" + std::to_string(number);
  // The level is the top object of its scene, so paths begin with its name: "Level3/Checkpoints".
  auto ref = [&](const std::string& child) { return Json{{"ref", name + "/" + child}}; };
  auto route = [](const std::string& routeName, Json points) {
    return Json{{"name", routeName},
                {"components", Json::array({{{"class", "WaypointContainer"}}})},
                {"children", std::move(points)}};
  };
  Json routes = Json::array();
  Json waypoints = Json::array(), speeds = Json::array();
  // "Route" follows the lane of grid place 0 and is not listed in the waypoints; only the numbered
  // routes belong to opponents.
  routes.push_back(route("Route", LaneRoute(pen, laneOf[0], 0)));
  // Waypoints and speeds are parallel lists: entry i of both is opponent i, whose route is named
  // one higher, "Route1" for opponent 0.
  for (size_t i = 0; i < opponents.size(); ++i) {
    std::string routeName = "Route" + std::to_string(i + 1);
    routes.push_back(route(routeName, LaneRoute(pen, opponents[i].lane, 0)));
    waypoints.push_back(ref(routeName));
    speeds.push_back(opponents[i].speed);
  }
  // Lists every place on the grid, which may be more than there are cars.
  Json spawnRefs = Json::array();
  for (int place = 0; place < places; ++place)
    spawnRefs.push_back(ref("Grid/Place" + std::to_string(place)));

  Json objects = Json::array();
  objects.push_back({{"name", "Road"}, {"children", pen.road}});
  objects.push_back({{"name", "Scenery"}, {"children", course.scenery}});
  objects.push_back({{"name", "Checkpoints"}, {"children", pen.checkpoints}});
  objects.push_back({{"name", "Coins"}, {"children", pen.pickups}});
  objects.push_back({{"name", "Triggers"}, {"children", pen.triggers}});
  objects.push_back({{"name", "Grid"}, {"children", grid}});
  for (Json& r : routes) objects.push_back(std::move(r));
  objects.push_back(
      {{"name", "CameraPosition"}, {"position", TrackVec(start + Vector3{0, 12, 0} - ahead * 20)}});
  objects.push_back(TrackFinishCamera(finish, finishHeading));
  // These references are plain paths, so renaming a child above, such as "Grid" or "Checkpoints",
  // means changing its path here too.
  return TrackLevel(name, "LevelDataRaceModeScript",
                    {{"finishCameraTargetPosition", ref("FinishCamera")},
                     {"checkpoints", ref("Checkpoints")},
                     {"CameraPosition", ref("CameraPosition")},
                     {"spawnPoint", spawnRefs},
                     {"totalAICars", static_cast<int>(opponents.size())},
                     {"LevelTimer", timer},
                     {"waypoints", waypoints},
                     {"opponentSpeeds", speeds}},
                    objects);
}

}  // namespace tv
