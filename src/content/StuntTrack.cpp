#include "content/StuntTrack.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kThickness = 0.5f;      // m of road deck
constexpr float kTurnStep = 10;         // degrees of bend per deck piece
constexpr float kRespawnHeight = 1.2f;  // m above the road, so the car drops onto it
constexpr float kRouteSpacing = 6;      // m between the autopilot's points
constexpr float kFallDepth = 12;        // m below the lowest road to the deadly zone
constexpr float kRunOut = 30;           // m of road after the finish line
constexpr float kStartPad = 8;          // m of road behind the start
// m the ground reaches past the track on every side: beyond the farthest a camera draws, so
// the fogged ground meets the sky at the horizon and its edge is never in view.
constexpr float kGroundReach = 1500;

Json Vec(Vector3 v) {
  return Json::array({v.x, v.y, v.z});
}

Json Look(const char* mesh, Json size, const std::string& material, bool shadows = true) {
  return {{"class", "MeshRenderer"},
          {"fields",
           {{"mesh", mesh},
            {"size", std::move(size)},
            {"sharedMaterial", material},
            {"castShadows", shadows}}}};
}

// What lies far below the road, by the level's scenery.
const char* Ground(const std::string& scenery) {
  if (scenery == "desert" || scenery == "canyon") return "Sand";
  if (scenery == "snow") return "Snow";
  if (scenery == "neon" || scenery == "dusk") return "Concrete";
  if (scenery == "night") return "Water";  // a harbour: the road runs over the bay
  return "Grass";
}

float Rad(float degrees) {
  return degrees * kPi / 180;
}

struct Pen {
  const std::filesystem::path& file;
  Vector3 at;
  float heading = 0;  // degrees, 0 along +z, positive to the right
  float width = 8;
  int checkpoint = -1;
  int pieces = 0, coins = 0, zones = 0;
  float lowest = 1e9f, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  Json road = Json::array(), checkpoints = Json::array(), pickups = Json::array(),
       triggers = Json::array(), route = Json::array();

  Vector3 forward() const { return {std::sin(Rad(heading)), 0, std::cos(Rad(heading))}; }

  void Fail(size_t index, const std::string& what) const {
    throw DataError(file, "track piece " + std::to_string(index) + ": " + what);
  }

  void Extend(Vector3 p) {
    lowest = std::min(lowest, p.y);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }

  std::string deckMaterial = "Asphalt";

  void Deck(Vector3 from, Vector3 to, float extra) {
    Vector3 run = to - from;
    float flat = std::hypot(run.x, run.z);
    float pitch = -std::atan2(run.y, flat) * 180 / kPi;
    Quaternion rotation = Quaternion::Euler(pitch, heading, 0);
    Vector3 center = (from + to) * 0.5f - rotation * Vector3::up() * (kThickness / 2);
    Json size = Json::array({width, kThickness, run.magnitude() + extra});
    road.push_back(
        {{"name", "Deck" + std::to_string(pieces++)},
         {"position", Vec(center)},
         {"rotation", Json::array({pitch, heading, 0})},
         {"components",
          Json::array({{{"class", "BoxCollider"}, {"fields", {{"size", size}}}},
                       Look("Box", size, std::fabs(pitch) > 0.5f ? "Ramp" : deckMaterial)})}});
    Extend(from);
    Extend(to);
  }

  void Route(Vector3 from, Vector3 to) {
    float length = std::hypot(to.x - from.x, to.z - from.z);
    int steps = std::max(1, static_cast<int>(std::ceil(length / kRouteSpacing)));
    for (int i = 1; i <= steps; ++i) {
      Vector3 p = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
      route.push_back({{"name", "R" + std::to_string(route.size())},
                       {"position", Vec(p + Vector3{0, 0.5f, 0})}});
    }
  }

  void Move(float length, float rise, bool deck) {
    Vector3 to = at + forward() * length + Vector3{0, rise, 0};
    if (deck) Deck(at, to, 0.3f);
    Route(at, to);
    at = to;
  }

  void Turn(float angle, float radius) {
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kTurnStep)));
    float step = angle / static_cast<float>(steps);
    float chord = 2 * radius * std::sin(Rad(std::fabs(step)) / 2);
    for (int i = 0; i < steps; ++i) {
      heading += step / 2;
      Vector3 to = at + forward() * chord;
      // Longer than the chord, so that the outer edges of neighbouring pieces meet.
      Deck(at, to, width * std::tan(Rad(std::fabs(step)) / 2) + 0.3f);
      Route(at, to);
      at = to;
      heading += step / 2;
    }
  }

  Json Marker(const std::string& name, Vector3 p) const {
    return {{"name", name}, {"position", Vec(p)}, {"rotation", Json::array({0, heading, 0})}};
  }

  void Checkpoint() {
    ++checkpoint;
    checkpoints.push_back(
        Marker("Checkpoint" + std::to_string(checkpoint), at + Vector3{0, kRespawnHeight, 0}));
  }

  void Coins(int count, float spacing) {
    for (int i = 1; i <= count; ++i) {
      Json coin = Marker("Coin" + std::to_string(coins++),
                         at + forward() * (spacing * static_cast<float>(i)) + Vector3{0, 1, 0});
      coin["tag"] = "Coin";
      coin["rotation"] = Json::array({90, heading, 0});  // face on to the driver
      coin["components"] = Json::array(
          {{{"class", "SphereCollider"}, {"fields", {{"radius", 0.9}, {"isTrigger", true}}}},
           {{"class", "NumberCoin"}, {"fields", {{"number", checkpoint}}}},
           Look("Cylinder", Json::array({1.2, 0.15, 1.2}), "Coin")});
      pickups.push_back(std::move(coin));
    }
  }

  // The chequered arch over the finish line.
  Json Banner() const {
    Json arch = Marker("FinishArch", at);
    Json parts = Json::array();
    for (float side : {-1.0f, 1.0f})
      parts.push_back(
          Json{{"name", side < 0 ? "PostLeft" : "PostRight"},
               {"position", Vec(Vector3{side * (width / 2 + 0.4f), 2.5f, 0})},
               {"components", Json::array({Look("Box", Json::array({0.5, 5, 0.5}), "Metal")})}});
    parts.push_back({{"name", "Banner"},
                     {"position", Vec(Vector3{0, 5.2f, 0})},
                     {"components", Json::array({Look("Box", Json::array({width + 1.3f, 0.9, 0.3}),
                                                      "Checker")})}});
    arch["children"] = parts;
    return arch;
  }

  Json Gate(const std::string& name, const std::string& tag, Vector3 p, float depth) const {
    Json gate = Marker(name, p);
    gate["tag"] = tag;
    gate["components"] = Json::array(
        {{{"class", "BoxCollider"},
          {"fields", {{"size", Json::array({width + 2, 6, depth})}, {"isTrigger", true}}}}});
    return gate;
  }
};

float Number(const Pen& pen, const Json& piece, size_t index, const char* key, float min,
             float max) {
  if (!piece.contains(key)) pen.Fail(index, std::string("needs \"") + key + "\"");
  const Json& v = piece[key];
  if (!v.is_number() || v.get<float>() < min || v.get<float>() > max)
    pen.Fail(index, std::string("\"") + key + "\" must be a number from " + std::to_string(min) +
                        " to " + std::to_string(max) + ", not " + v.dump());
  return v.get<float>();
}

Vector3 ReadVector(const std::filesystem::path& file, const Json& level, const char* key) {
  const Json& v = level.value(key, Json());
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw DataError(file, std::string("\"") + key + "\" must be [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The level's props on the ground along the road, on both sides, never under it:
//   "props": {"kinds": ["Tree", "Rock"], "every": 12}
// one every `every` metres of road a side, each a prefab in data/prefabs/props/.
Json Scatter(const std::filesystem::path& file, const Json& props, const Json& route, float ground,
             int number) {
  if (!props.is_object() || !props.value("kinds", Json()).is_array() || props["kinds"].empty())
    throw DataError(file, "\"props\" wants {\"kinds\": [names], \"every\": metres}");
  std::filesystem::path folder = file.parent_path() / "../../prefabs/props";
  std::vector<std::string> kinds;
  for (const Json& kind : props["kinds"]) {
    if (!kind.is_string()) throw DataError(file, "\"props\": every kind must be a name");
    if (!std::filesystem::exists(folder / (kind.get<std::string>() + ".json")))
      throw DataError(file, "\"props\": unknown prop '" + kind.get<std::string>() + "'");
    kinds.push_back(kind);
  }
  float every = props.value("every", 12.0f);
  if (every < 4 || every > 500) throw DataError(file, "\"props\": \"every\" must be 4..500");
  std::vector<Vector3> road;
  for (const Json& p : route)
    road.push_back({p["position"][0].get<float>(), 0, p["position"][2].get<float>()});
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
                        {"position", Vec({at.x, ground, at.z})},
                        {"rotation", Json::array({0, 360 * unit(random), 0})}});
    }
  }
  return placed;
}

}  // namespace

Json StuntTrack::Build(const std::filesystem::path& file, const Json& level,
                       const std::string& parent) {
  if (!level.is_object()) throw DataError(file, "a level must be an object");
  static const std::set<std::string> kKeys = {"number",  "timer", "scenery", "start",
                                              "heading", "track", "intro",   "props"};
  for (auto& [key, value] : level.items())
    if (!kKeys.contains(key)) throw DataError(file, "unknown key \"" + key + "\"");
  if (!level.value("number", Json()).is_number_integer() || level["number"].get<int>() < 1)
    throw DataError(file, "\"number\" must be a level number of 1 or more");
  if (!level.value("track", Json()).is_array() || level["track"].empty())
    throw DataError(file, "needs a \"track\" list");
  int number = level["number"];
  Pen pen{file, ReadVector(file, level, "start")};
  pen.heading = level.value("heading", 0.0f);
  // A pad behind the start, so the whole car stands on the road.
  pen.Deck(pen.at - pen.forward() * kStartPad, pen.at, 0.3f);
  pen.Checkpoint();
  Vector3 spawn = pen.at + Vector3{0, kRespawnHeight, 0};
  float spawnHeading = pen.heading;

  bool finished = false;
  Vector3 finish;
  float finishHeading = 0;
  const Json& track = level["track"];
  for (size_t i = 0; i < track.size(); ++i) {
    const Json& piece = track[i];
    if (!piece.is_object() || piece.size() == 0) pen.Fail(i, "must be an object");
    if (finished) pen.Fail(i, "nothing may follow the finish");
    if (piece.contains("straight")) {
      pen.Move(Number(pen, piece, i, "straight", 1, 2000), 0, true);
    } else if (piece.contains("ramp")) {
      pen.Move(Number(pen, piece, i, "ramp", 1, 500), Number(pen, piece, i, "rise", -100, 100),
               true);
    } else if (piece.contains("gap")) {
      pen.Move(Number(pen, piece, i, "gap", 1, 100),
               piece.contains("rise") ? Number(pen, piece, i, "rise", -50, 10) : 0, false);
    } else if (piece.contains("turn")) {
      pen.Turn(Number(pen, piece, i, "turn", -360, 360), Number(pen, piece, i, "radius", 5, 500));
    } else if (piece.contains("width")) {
      pen.width = Number(pen, piece, i, "width", 2.5f, 60);
    } else if (piece.contains("checkpoint")) {
      pen.Checkpoint();
    } else if (piece.contains("coins")) {
      pen.Coins(static_cast<int>(Number(pen, piece, i, "coins", 1, 20)),
                piece.contains("spacing") ? Number(pen, piece, i, "spacing", 1, 50) : 6);
    } else if (piece.contains("cameraUp")) {
      if (!piece["cameraUp"].is_boolean()) pen.Fail(i, "\"cameraUp\" must be true or false");
      bool start = piece["cameraUp"];
      pen.triggers.push_back(
          pen.Gate((start ? "CameraUp" : "CameraDown") + std::to_string(pen.zones++),
                   start ? "StartFixCameraUp" : "EndFixCameraUp", pen.at + Vector3{0, 2, 0}, 1));
    } else if (piece.contains("finish")) {
      finished = true;
      finish = pen.at;
      finishHeading = pen.heading;
      pen.triggers.push_back(pen.Gate("Finish", "finish", pen.at + Vector3{0, 2, 0}, 2));
      pen.road.push_back(pen.Banner());
      pen.Move(kRunOut, 0, true);
    } else {
      pen.Fail(i, "unknown piece " + piece.dump());
    }
  }
  if (!finished) throw DataError(file, "the track never reaches a \"finish\"");

  // Everything that falls off the road lands here.
  float spanX = pen.maxX - pen.minX + 200, spanZ = pen.maxZ - pen.minZ + 200;
  float groundX = pen.maxX - pen.minX + 2 * kGroundReach;
  float groundZ = pen.maxZ - pen.minZ + 2 * kGroundReach;
  Vector3 pit{(pen.minX + pen.maxX) / 2, pen.lowest - kFallDepth, (pen.minZ + pen.maxZ) / 2};
  std::string scenery = level.value("scenery", std::string("meadow"));
  pen.road.push_back({{"name", "Ground"},
                      {"position", Vec(pit - Vector3{0, 6, 0})},
                      {"components", Json::array({Look("Plane", Json::array({groundX, 1, groundZ}),
                                                       Ground(scenery), false)})}});
  pen.triggers.push_back(
      {{"name", "Abyss"},
       {"tag", "collider"},
       {"position", Vec(pit)},
       {"components",
        Json::array(
            {{{"class", "BoxCollider"},
              {"fields", {{"size", Json::array({spanX, 4, spanZ})}, {"isTrigger", true}}}}})}});

  // The intro flies high over the road from the start to the finish, and back to the start.
  const Json intro = level.value("intro", Json::object());
  float height = intro.value("height", 14.0f);
  int every = std::max(1, intro.value("every", 6));
  Json flight = Json::array();
  for (size_t i = 0; i < pen.route.size(); i += static_cast<size_t>(every)) {
    Json p = pen.route[i];
    Vector3 at{p["position"][0].get<float>(), p["position"][1].get<float>() + height,
               p["position"][2].get<float>()};
    flight.push_back({{"name", "F" + std::to_string(flight.size())}, {"position", Vec(at)}});
  }
  Quaternion facing = Quaternion::Euler(0, finishHeading, 0);
  Vector3 finishView = finish + facing * Vector3{-9, 6, 10};

  std::string name = "Level" + std::to_string(number);
  Json objects = Json::array();
  if (level.contains("props"))
    objects.push_back({{"name", "Scenery"},
                       {"children", Scatter(file, level["props"], pen.route, pit.y - 6, number)}});
  objects.push_back({{"name", "Road"}, {"children", pen.road}});
  objects.push_back({{"name", "Checkpoints"}, {"children", pen.checkpoints}});
  objects.push_back({{"name", "Coins"}, {"children", pen.pickups}});
  objects.push_back({{"name", "Triggers"}, {"children", pen.triggers}});
  objects.push_back({{"name", "Route"},
                     {"components", Json::array({{{"class", "WaypointContainer"}}})},
                     {"children", pen.route}});
  objects.push_back({{"name", "IntroPath"},
                     {"components", Json::array({{{"class", "WaypointContainer"}}})},
                     {"children", flight}});
  auto ref = [&](const std::string& child) {
    return Json{{"ref", parent + "/" + name + "/" + child}};
  };
  objects.push_back({{"name", "CameraPosition"},
                     {"position", flight[0]["position"]},
                     {"components", Json::array({{{"class", "pathFollow"},
                                                  {"fields",
                                                   {{"PathGroup", ref("IntroPath")},
                                                    {"RestartingPoint", 0},
                                                    {"movingSpeed", intro.value("speed", 8.0f)},
                                                    {"DistanceFrompoint", 3}}}}})}});
  objects.push_back({{"name", "SpawnPoint"},
                     {"position", Vec(spawn)},
                     {"rotation", Json::array({0, spawnHeading, 0})}});
  objects.push_back({{"name", "FinishCamera"},
                     {"position", Vec(finishView)},
                     {"rotation", Json::array({20, finishHeading + 140, 0})}});
  objects.push_back({{"name", "FinishPoint"}, {"position", Vec(finish)}});
  return {{"name", name},
          {"active", false},
          {"components", Json::array({{{"class", "LevelDataScript"},
                                       {"fields",
                                        {{"finishCameraTargetPosition", ref("FinishCamera")},
                                         {"checkpoints", ref("Checkpoints")},
                                         {"spawnPoint", ref("SpawnPoint")},
                                         {"CameraPosition", ref("CameraPosition")},
                                         {"posCameraEndGame", ref("FinishPoint")},
                                         {"LevelTimer", level.value("timer", 120.0f)}}}}})},
          {"children", objects}};
}

Json StuntTrack::LoadAll(const std::filesystem::path& folder, const std::string& name) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::map<int, Json> levels;
  for (auto& file : files) {
    Json level = ReadDataFile(file);
    Json built = Build(file, level, name);
    int number = level["number"];
    if (!levels.emplace(number, std::move(built)).second)
      throw DataError(file, "level " + std::to_string(number) + " is defined twice");
  }
  Json children = Json::array();
  int expected = 1;
  for (auto& [number, level] : levels) {
    if (number != expected)
      throw DataError(folder, "level " + std::to_string(expected) + " is missing");
    children.push_back(std::move(level));
    ++expected;
  }
  return {{"name", name}, {"children", children}};
}

}  // namespace tv
