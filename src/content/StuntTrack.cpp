#include "content/StuntTrack.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "content/TrackPen.h"
#include "platform/data/DataEntry.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kFallDepth = 12;     // m below the lowest road to the deadly zone
constexpr float kRunOut = 30;        // m of road after the finish line
constexpr size_t kAdBoardPoint = 8;  // the route point the ad board stands by (about 48 m in)
constexpr float kAdBoardAside = 12;  // m from the road's middle to the ad board
// m the ground reaches past the track on every side: beyond the farthest a camera draws, so
// the fogged ground meets the sky at the horizon and its edge is never in view.
constexpr float kGroundReach = 1500;

// Still water and polished ice mirror the road and the sky above them.
bool MirrorGround(const std::string& scenery) {
  return scenery == "lagoon" || scenery == "glacier";
}

// A point the pen laid (its route, its flight), trusted: the pen wrote it.
Vector3 Position(const Json& point) {
  const Json& p = point["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// The in-world ad board: beside the opening stretch, clear of the road, its foot below the deck.
Json AdBoard(const Json& route) {
  size_t at = std::min<size_t>(kAdBoardPoint, route.size() - 1);
  Vector3 p = Position(route[at]);
  Vector3 ahead = p - Position(route[at == 0 ? 0 : at - 1]);
  Vector3 right =
      ahead.magnitude() > 0.01f ? Vector3{ahead.z, 0, -ahead.x}.normalized() : Vector3{1, 0, 0};
  return {{"prefab", "world/AdBoard"},
          {"name", "AdBoard"},
          {"position", TrackVec(p + right * kAdBoardAside - Vector3{0, 3, 0})}};
}

// What lies far below a stunt road, by the level's scenery: the race grounds, but a harbour's
// bay under the night city's road and a dusk city's concrete.
const char* StuntGround(const std::string& scenery) {
  if (scenery == "night") return "Water";
  if (scenery == "dusk") return "Concrete";
  return TrackGround(scenery);
}

// The level's props on the ground along the road, on both sides, never under it:
//   "props": {"kinds": ["Tree", "Rock"], "every": 12}
// one every `every` metres of road a side, each a prefab in data/prefabs/props/.
Json Scatter(const DataEntry& props, const Json& route, float ground, int number) {
  props.AllowKeys({"kinds", "every"});
  float every = props.Number("every", 4, 500, 12);
  std::filesystem::path folder = props.file().parent_path() / "../../prefabs/props";
  std::vector<std::string> kinds;
  std::vector<DataEntry> listed = props.List("kinds");
  if (listed.empty()) props.At("kinds").Fail("needs at least one prop");
  for (const DataEntry& kind : listed) {
    std::string name = kind.AsString();
    if (!std::filesystem::exists(folder / (name + ".json")))
      kind.Fail("unknown prop '" + name + "'");
    kinds.push_back(name);
  }
  std::vector<Vector3> road;
  for (const Json& p : route) {
    Vector3 at = Position(p);
    road.push_back({at.x, 0, at.z});
  }
  // The same scenery on every run of a level.
  std::mt19937 random(static_cast<uint32_t>(7919 * number));
  std::uniform_real_distribution<float> unit(0, 1);
  Json placed = Json::array();
  float walked = 0;
  for (size_t i = 1; i < road.size(); ++i) {
    walked += Vector3::Distance(road[i], road[i - 1]);
    if (walked < every) continue;
    walked = 0;
    Vector3 ahead = (road[i] - road[i - 1]).normalized();
    Vector3 side{ahead.z, 0, -ahead.x};
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 at = road[i] + side * (sign * (14 + 50 * unit(random))) + ahead * (8 * unit(random));
      // Clear of every stretch of road, where a bend brings it back.
      bool clear = std::all_of(road.begin(), road.end(),
                               [&](Vector3 r) { return Vector3::Distance(r, at) > 11; });
      const std::string& kind =
          kinds[static_cast<size_t>(unit(random) * kinds.size()) % kinds.size()];
      if (!clear) continue;
      placed.push_back({{"prefab", "props/" + kind},
                        {"name", kind + std::to_string(placed.size())},
                        {"position", TrackVec({at.x, ground, at.z})},
                        {"rotation", Json::array({0, 360 * unit(random), 0})}});
    }
  }
  return placed;
}

// Where the finish stands and which way it faces.
struct Finish {
  Vector3 at;
  float heading;
};

// Draws the level's pieces with `pen`, to the finish and the run-out past it.
Finish DrawTrack(const DataEntry& level, TrackPen& pen) {
  std::vector<DataEntry> track = level.List("track");
  if (track.empty()) level.At("track").Fail("needs at least one piece");
  std::optional<Finish> finish;
  for (const DataEntry& piece : track) {
    if (!piece.IsObject() || piece.size() == 0) piece.Fail("must be an object");
    if (finish) piece.Fail("nothing may follow the finish");
    if (piece.Has("finish")) {
      piece.AllowKeys({"finish"});
      if (!piece.Bool("finish")) piece.At("finish").Fail("a finish is true or absent");
      finish = Finish{pen.at, pen.heading};
      pen.triggers.push_back(pen.Gate("Finish", "finish", pen.at + Vector3{0, 2, 0}, 2));
      pen.road.push_back(pen.Banner());
      pen.Move(kRunOut, 0, true);
    } else {
      pen.Draw(piece);
    }
  }
  if (!finish) level.At("track").Fail("never reaches a \"finish\"");
  return *finish;
}

// The ground below all the road, and the volume just above it that catches whatever falls off
// the road. Returns the volume's centre.
Vector3 AddGround(TrackPen& pen, const std::string& scenery) {
  float spanX = pen.maxX - pen.minX + 200, spanZ = pen.maxZ - pen.minZ + 200;
  float groundX = pen.maxX - pen.minX + 2 * kGroundReach;
  float groundZ = pen.maxZ - pen.minZ + 2 * kGroundReach;
  Vector3 pit{(pen.minX + pen.maxX) / 2, pen.lowest - kFallDepth, (pen.minZ + pen.maxZ) / 2};
  Json ground = Json::array(
      {TrackLook("Plane", Json::array({groundX, 1, groundZ}), StuntGround(scenery), false)});
  if (MirrorGround(scenery)) ground.push_back({{"class", "MirrorReflection"}});
  pen.road.push_back({{"name", "Ground"},
                      {"position", TrackVec(pit - Vector3{0, 6, 0})},
                      {"components", std::move(ground)}});
  pen.triggers.push_back(
      {{"name", "Abyss"},
       {"tag", "collider"},
       {"position", TrackVec(pit)},
       {"components",
        Json::array(
            {{{"class", "BoxCollider"},
              {"fields", {{"size", Json::array({spanX, 4, spanZ})}, {"isTrigger", true}}}}})}});
  return pit;
}

// The intro flies high over the opening `length` metres of road (all of it without one) and
// ends over its last point, where the player's camera takes over.
struct IntroFlight {
  Json points = Json::array();
  float speed;
};

IntroFlight FlyOver(const DataEntry& level, const Json& route) {
  const Json noIntro = Json::object();
  DataEntry intro = level.Find("intro").value_or(DataEntry(level.file(), noIntro, "intro"));
  intro.AllowKeys({"height", "speed", "every", "length"});
  float height = intro.Number("height", 0, 500, 14);
  IntroFlight flight{Json::array(), intro.Number("speed", 0.5f, 200, 8)};
  auto every = static_cast<size_t>(intro.Int("every", 1, 1000, 6));
  float span = intro.Number("length", 0, 100000, 0);
  float flown = 0;
  Vector3 previous = Position(route[0]);
  for (size_t i = 0; i < route.size(); ++i) {
    Vector3 p = Position(route[i]);
    flown += (p - previous).magnitude();
    previous = p;
    if (span > 0 && flown > span) break;
    if (i % every != 0) continue;
    Vector3 at = p + Vector3{0, height, 0};
    flight.points.push_back(
        {{"name", "F" + std::to_string(flight.points.size())}, {"position", TrackVec(at)}});
  }
  if (flight.points.size() < 2)
    level.Fail("the intro flight needs two points: a longer \"length\" or a smaller \"every\"");
  return flight;
}

}  // namespace

Json StuntTrack::Build(const std::filesystem::path& file, const Json& json) {
  DataEntry level(file, json);
  level.AllowKeys({"number", "timer", "scenery", "start", "heading", "track", "intro", "props"});
  int number = level.Int("number", 1, 999);
  float timer = level.Number("timer", 1, 3600, 120);
  std::string scenery = level.OneOf(
      "scenery",
      {"meadow", "desert", "canyon", "snow", "neon", "night", "dusk", "lagoon", "glacier"},
      "meadow");
  TrackPen pen(level.Vec3("start"), level.Number("heading", -360, 360, 0));
  pen.groundMaterial = StuntGround(scenery);
  // A pad behind the start, so the whole car stands on the road.
  pen.Deck(pen.at - pen.forward() * TrackPen::kStartPad, pen.at, 0.3f);
  pen.Checkpoint();
  Vector3 spawn = pen.at + Vector3{0, TrackPen::kRespawnHeight, 0};
  float spawnHeading = pen.heading;
  Finish finish = DrawTrack(level, pen);
  Vector3 pit = AddGround(pen, scenery);
  IntroFlight flight = FlyOver(level, pen.route);

  std::string name = "Level" + std::to_string(number);
  Json objects = Json::array();
  if (std::optional<DataEntry> props = level.Find("props"))
    objects.push_back(
        {{"name", "Scenery"}, {"children", Scatter(*props, pen.route, pit.y - 6, number)}});
  objects.push_back({{"name", "Road"}, {"children", pen.road}});
  objects.push_back({{"name", "Checkpoints"}, {"children", pen.checkpoints}});
  objects.push_back({{"name", "Coins"}, {"children", pen.pickups}});
  objects.push_back({{"name", "Triggers"}, {"children", pen.triggers}});
  objects.push_back({{"name", "Route"},
                     {"components", Json::array({{{"class", "WaypointContainer"}}})},
                     {"children", pen.route}});
  objects.push_back({{"name", "IntroPath"},
                     {"components", Json::array({{{"class", "WaypointContainer"}}})},
                     {"children", flight.points}});
  auto ref = [&](const std::string& child) { return Json{{"ref", name + "/" + child}}; };
  objects.push_back({{"name", "CameraPosition"},
                     {"position", flight.points[0]["position"]},
                     {"components", Json::array({{{"class", "pathFollow"},
                                                  {"fields",
                                                   {{"PathGroup", ref("IntroPath")},
                                                    {"RestartingPoint", flight.points.size() - 1},
                                                    {"movingSpeed", flight.speed},
                                                    {"DistanceFrompoint", 3}}}}})}});
  objects.push_back({{"name", "SpawnPoint"},
                     {"position", TrackVec(spawn)},
                     {"rotation", Json::array({0, spawnHeading, 0})}});
  objects.push_back(TrackFinishCamera(finish.at, finish.heading));
  objects.push_back({{"name", "FinishPoint"}, {"position", TrackVec(finish.at)}});
  objects.push_back(AdBoard(pen.route));
  return TrackLevel(name, "LevelDataScript",
                    {{"finishCameraTargetPosition", ref("FinishCamera")},
                     {"checkpoints", ref("Checkpoints")},
                     {"spawnPoint", ref("SpawnPoint")},
                     {"CameraPosition", ref("CameraPosition")},
                     {"posCameraEndGame", ref("FinishPoint")},
                     {"LevelTimer", timer}},
                    objects);
}

}  // namespace tv
