#include "content/StuntTrack.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "content/SceneJson.h"
#include "platform/data/DataEntry.h"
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
constexpr size_t kAdBoardPoint = 8;     // the route point the ad board stands by (about 48 m in)
constexpr float kAdBoardAside = 12;     // m from the road's middle to the ad board

// What lies far below the road, by the level's scenery.
const char* Ground(const std::string& scenery) {
  if (scenery == "desert" || scenery == "canyon") return "Sand";
  if (scenery == "snow") return "Snow";
  if (scenery == "neon") return "Concrete";
  if (scenery == "lagoon") return "Water";
  if (scenery == "glacier") return "Ice";
  return "Grass";
}

// Still water and polished ice mirror the road and the sky above them.
bool MirrorGround(const std::string& scenery) {
  return scenery == "lagoon" || scenery == "glacier";
}

float Rad(float degrees) {
  return degrees * kPi / 180;
}

struct Pen {
  Vector3 at;
  float heading = 0;  // degrees, 0 along +z, positive to the right
  float width = 8;
  int checkpoint = -1;
  int pieces = 0, coins = 0, zones = 0;
  float lowest = 1e9f, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  Json road = Json::array(), checkpoints = Json::array(), pickups = Json::array(),
       triggers = Json::array(), route = Json::array();

  Vector3 forward() const { return {std::sin(Rad(heading)), 0, std::cos(Rad(heading))}; }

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
      coin["components"] = Json::array(
          {{{"class", "SphereCollider"}, {"fields", {{"radius", 0.9}, {"isTrigger", true}}}},
           {{"class", "NumberCoin"}, {"fields", {{"number", checkpoint}}}}});
      // Only the picture spins: the trigger stays still for the physics.
      coin["children"] =
          Json::array({{{"name", "Face"},
                        {"rotation", Json::array({90, 0, 0})},  // face on to the driver
                        {"components",
                         Json::array({{{"class", "Rotate"}},
                                      Look("Cylinder", Json::array({1.2, 0.15, 1.2}), "Coin")})}}});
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

Vector3 ReadVector(const std::filesystem::path& file, const Json& level, const char* key) {
  const Json& v = level.value(key, Json());
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw DataError(file, std::string("\"") + key + "\" must be [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The in-world ad board: beside the opening stretch, clear of the road, its foot below the deck.
Json AdBoard(const std::filesystem::path& file, const Json& route) {
  size_t at = std::min<size_t>(kAdBoardPoint, route.size() - 1);
  Vector3 p = ReadVector(file, route[at], "position");
  Vector3 back = ReadVector(file, route[at == 0 ? 0 : at - 1], "position");
  Vector3 ahead = p - back;
  Vector3 right =
      ahead.magnitude() > 0.01f ? Vector3{ahead.z, 0, -ahead.x}.normalized() : Vector3{1, 0, 0};
  return {{"prefab", "world/AdBoard"},
          {"name", "AdBoard"},
          {"position", Vec(p + right * kAdBoardAside - Vector3{0, 3, 0})}};
}

}  // namespace

Json StuntTrack::Build(const std::filesystem::path& file, const Json& json,
                       const std::string& parent) {
  DataEntry level(file, json);
  level.AllowKeys({"number", "timer", "scenery", "start", "heading", "track", "intro"});
  int number = level.Int("number", 1, 999);
  float timer = level.Number("timer", 1, 3600, 120);
  std::string scenery = level.OneOf(
      "scenery",
      {"meadow", "desert", "canyon", "snow", "neon", "night", "dusk", "lagoon", "glacier"},
      "meadow");
  std::vector<DataEntry> track = level.List("track");
  if (track.empty()) level.At("track").Fail("needs at least one piece");
  Pen pen{level.Vec3("start")};
  pen.heading = level.Number("heading", -360, 360, 0);
  // A pad behind the start, so the whole car stands on the road.
  pen.Deck(pen.at - pen.forward() * kStartPad, pen.at, 0.3f);
  pen.Checkpoint();
  Vector3 spawn = pen.at + Vector3{0, kRespawnHeight, 0};
  float spawnHeading = pen.heading;

  bool finished = false;
  Vector3 finish;
  float finishHeading = 0;
  for (const DataEntry& piece : track) {
    if (!piece.IsObject() || piece.size() == 0) piece.Fail("must be an object");
    if (finished) piece.Fail("nothing may follow the finish");
    if (piece.Has("straight")) {
      piece.AllowKeys({"straight"});
      pen.Move(piece.Number("straight", 1, 2000), 0, true);
    } else if (piece.Has("ramp")) {
      piece.AllowKeys({"ramp", "rise"});
      pen.Move(piece.Number("ramp", 1, 500), piece.Number("rise", -100, 100), true);
    } else if (piece.Has("gap")) {
      piece.AllowKeys({"gap", "rise"});
      pen.Move(piece.Number("gap", 1, 100), piece.Number("rise", -50, 10, 0), false);
    } else if (piece.Has("turn")) {
      piece.AllowKeys({"turn", "radius"});
      pen.Turn(piece.Number("turn", -360, 360), piece.Number("radius", 5, 500));
    } else if (piece.Has("width")) {
      piece.AllowKeys({"width"});
      pen.width = piece.Number("width", 2.5f, 60);
    } else if (piece.Has("checkpoint")) {
      piece.AllowKeys({"checkpoint"});
      if (!piece.Bool("checkpoint")) piece.At("checkpoint").Fail("a checkpoint is true or absent");
      pen.Checkpoint();
    } else if (piece.Has("coins")) {
      piece.AllowKeys({"coins", "spacing"});
      pen.Coins(piece.Int("coins", 1, 20), piece.Number("spacing", 1, 50, 6));
    } else if (piece.Has("cameraUp")) {
      piece.AllowKeys({"cameraUp"});
      bool start = piece.Bool("cameraUp");
      pen.triggers.push_back(
          pen.Gate((start ? "CameraUp" : "CameraDown") + std::to_string(pen.zones++),
                   start ? "StartFixCameraUp" : "EndFixCameraUp", pen.at + Vector3{0, 2, 0}, 1));
    } else if (piece.Has("finish")) {
      piece.AllowKeys({"finish"});
      if (!piece.Bool("finish")) piece.At("finish").Fail("a finish is true or absent");
      finished = true;
      finish = pen.at;
      finishHeading = pen.heading;
      pen.triggers.push_back(pen.Gate("Finish", "finish", pen.at + Vector3{0, 2, 0}, 2));
      pen.road.push_back(pen.Banner());
      pen.Move(kRunOut, 0, true);
    } else {
      piece.Fail("unknown piece");
    }
  }
  if (!finished) level.At("track").Fail("never reaches a \"finish\"");

  // Everything that falls off the road lands here.
  float spanX = pen.maxX - pen.minX + 200, spanZ = pen.maxZ - pen.minZ + 200;
  Vector3 pit{(pen.minX + pen.maxX) / 2, pen.lowest - kFallDepth, (pen.minZ + pen.maxZ) / 2};
  Json ground =
      Json::array({Look("Plane", Json::array({spanX * 3, 1, spanZ * 3}), Ground(scenery), false)});
  if (MirrorGround(scenery)) ground.push_back({{"class", "MirrorReflection"}});
  pen.road.push_back({{"name", "Ground"},
                      {"position", Vec(pit - Vector3{0, 6, 0})},
                      {"components", std::move(ground)}});
  pen.triggers.push_back(
      {{"name", "Abyss"},
       {"tag", "collider"},
       {"position", Vec(pit)},
       {"components",
        Json::array(
            {{{"class", "BoxCollider"},
              {"fields", {{"size", Json::array({spanX, 4, spanZ})}, {"isTrigger", true}}}}})}});

  // The intro flies high over the opening `length` metres of road (all of it without one) and
  // ends over its last point, where the player's camera takes over.
  const Json noIntro = Json::object();
  DataEntry intro = level.Find("intro").value_or(DataEntry(file, noIntro, "intro"));
  intro.AllowKeys({"height", "speed", "every", "length"});
  float height = intro.Number("height", 0, 500, 14);
  float speed = intro.Number("speed", 0.5f, 200, 8);
  auto every = static_cast<size_t>(intro.Int("every", 1, 1000, 6));
  float span = intro.Number("length", 0, 100000, 0);
  Json flight = Json::array();
  float flown = 0;
  Vector3 previous = ReadVector(file, pen.route[0], "position");
  for (size_t i = 0; i < pen.route.size(); ++i) {
    Vector3 p = ReadVector(file, pen.route[i], "position");
    flown += (p - previous).magnitude();
    previous = p;
    if (span > 0 && flown > span) break;
    if (i % every != 0) continue;
    Vector3 at = p + Vector3{0, height, 0};
    flight.push_back({{"name", "F" + std::to_string(flight.size())}, {"position", Vec(at)}});
  }
  if (flight.size() < 2)
    throw DataError(file,
                    "the intro flight needs two points: a longer \"length\" or a smaller "
                    "\"every\"");
  Quaternion facing = Quaternion::Euler(0, finishHeading, 0);
  Vector3 finishView = finish + facing * Vector3{-9, 6, 10};

  std::string name = "Level" + std::to_string(number);
  Json objects = Json::array();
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
                                                    {"RestartingPoint", flight.size() - 1},
                                                    {"movingSpeed", speed},
                                                    {"DistanceFrompoint", 3}}}}})}});
  objects.push_back({{"name", "SpawnPoint"},
                     {"position", Vec(spawn)},
                     {"rotation", Json::array({0, spawnHeading, 0})}});
  objects.push_back({{"name", "FinishCamera"},
                     {"position", Vec(finishView)},
                     {"rotation", Json::array({20, finishHeading + 140, 0})}});
  objects.push_back({{"name", "FinishPoint"}, {"position", Vec(finish)}});
  objects.push_back(AdBoard(file, pen.route));
  return {{"name", name},
          {"active", false},
          {"components", Json::array({{{"class", "LevelDataScript"},
                                       {"fields",
                                        {{"finishCameraTargetPosition", ref("FinishCamera")},
                                         {"checkpoints", ref("Checkpoints")},
                                         {"spawnPoint", ref("SpawnPoint")},
                                         {"CameraPosition", ref("CameraPosition")},
                                         {"posCameraEndGame", ref("FinishPoint")},
                                         {"LevelTimer", timer}}}}})},
          {"children", objects}};
}

Json StuntTrack::LoadAll(const std::filesystem::path& folder, const std::string& name) {
  Json all = LoadNumberedLevels(folder, name, "number", 1, "level",
                                [&](const std::filesystem::path& file, const Json& level) {
                                  return Build(file, level, name);
                                });
  return all;
}

}  // namespace tv
