#include "content/DerbyArenaData.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "content/TrackPen.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kFloorThickness = 1;
constexpr float kWallThickness = 1;
constexpr float kSpawnHeight = 1.2f;  // m above the floor, so a car drops onto it
constexpr float kPickupHeight = 0.9f;
constexpr float kFallDepth = 8;    // m below the floor to the out-of-arena volume
constexpr float kFallMargin = 60;  // m the volume reaches beyond the floor on each side

class Arena {
 public:
  Arena(const std::filesystem::path& file, const Json& data, std::string path)
      : file_(file), data_(data), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw DataError(file_, what); }

  float Number(const char* key, float min, float max, std::optional<float> fallback = {}) const {
    if (!data_.contains(key)) {
      if (fallback) return *fallback;
      Fail(std::string("needs \"") + key + "\"");
    }
    const Json& v = data_[key];
    if (!v.is_number() || v.get<float>() < min || v.get<float>() > max)
      Fail(std::string("\"") + key + "\" must be a number from " + Text(min) + " to " + Text(max) +
           ", not " + v.dump());
    return v.get<float>();
  }

  // A list of numeric tuples of `width` numbers each, under `what` for messages.
  std::vector<std::vector<float>> Tuples(const Json& list, size_t width,
                                         const std::string& what) const {
    if (!list.is_array()) Fail(what + " must be a list");
    std::vector<std::vector<float>> out;
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& t = list[i];
      bool ok = t.is_array() && t.size() == width &&
                std::all_of(t.begin(), t.end(), [](const Json& v) { return v.is_number(); });
      if (!ok)
        Fail(what + " entry " + std::to_string(i) + " must be " + std::to_string(width) +
             " numbers, not " + t.dump());
      out.push_back(t.get<std::vector<float>>());
    }
    return out;
  }
  std::vector<std::vector<float>> Tuples(const char* key, size_t width, bool required) const {
    if (!data_.contains(key)) {
      if (required) Fail(std::string("needs \"") + key + "\"");
      return {};
    }
    return Tuples(data_[key], width, std::string("\"") + key + "\"");
  }

  Json Ref(const std::string& child) const { return {{"ref", path_ + "/" + child}}; }

  static std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }

 private:
  const std::filesystem::path& file_;
  const Json& data_;
  std::string path_;
};

Json Marker(const std::string& name, float x, float y, float z, float heading = 0) {
  return {{"name", name},
          {"position", TrackVec({x, y, z})},
          {"rotation", Json::array({0, heading, 0})}};
}

// A box the cars meet, drawn as the game's Box in `material` or as the unit model `model`
// stretched to its size.
Json Solid(const std::string& name, Vector3 at, Json rotation, Vector3 size, Json look,
           const std::string& tag = "") {
  Json o = {{"name", name},
            {"position", TrackVec(at)},
            {"rotation", std::move(rotation)},
            {"components",
             Json::array({{{"class", "BoxCollider"}, {"fields", {{"size", TrackVec(size)}}}},
                          std::move(look)})}};
  if (!tag.empty()) o["tag"] = tag;
  return o;
}

Json Trigger(Json marker, const std::string& tag, Json collider) {
  marker["tag"] = tag;
  marker["components"] = Json::array({std::move(collider)});
  return marker;
}

Json SphereTrigger(float radius) {
  return {{"class", "SphereCollider"}, {"fields", {{"radius", radius}, {"isTrigger", true}}}};
}

Json Group(const std::string& name, Json children, Json components = Json::array()) {
  Json o = {{"name", name}, {"children", std::move(children)}};
  if (!components.empty()) o["components"] = std::move(components);
  return o;
}

}  // namespace

Json DerbyArenaData::Build(const std::filesystem::path& file, const Json& data,
                           const std::string& parent) {
  if (!data.is_object()) throw DataError(file, "an arena must be an object");
  static const std::set<std::string> kKeys = {
      "index",       "name",   "timer", "opponents", "aiSpeed",   "passRadius",
      "healthDelay", "floor",  "walls", "ramps",     "obstacles", "hazards",
      "spawns",      "health", "coins", "rockets",   "routes"};
  for (auto& [key, value] : data.items())
    if (!kKeys.contains(key)) throw DataError(file, "unknown key \"" + key + "\"");
  if (!data.value("index", Json()).is_number_integer() || data["index"].get<int>() < 0)
    throw DataError(file, "\"index\" must be a level index of 0 or more");
  int index = data["index"];
  std::string name = "Arena" + std::to_string(index);
  Arena a(file, data, parent + "/" + name);

  int opponents = static_cast<int>(a.Number("opponents", 1, 5));
  float timer = a.Number("timer", 10, 1200);
  float speed = a.Number("aiSpeed", 5, 200);
  float radius = a.Number("passRadius", 1, 30, 5.0f);
  float healthDelay = a.Number("healthDelay", 0, 600);
  float walls = a.Number("walls", 0, 20, 0.0f);

  const Json& floor = data.value("floor", Json());
  if (!floor.is_object()) a.Fail("needs a \"floor\" with a \"size\" and a \"material\"");
  auto floorSize = a.Tuples(Json::array({floor.value("size", Json())}), 2, "\"floor\" size")[0];
  if (floorSize[0] < 10 || floorSize[1] < 10) a.Fail("the floor must be at least 10 m each way");
  float halfW = floorSize[0] / 2, halfD = floorSize[1] / 2;
  std::string floorMaterial = floor.value("material", "ArenaFloor");

  auto spawns = a.Tuples("spawns", 3, true);
  if (static_cast<int>(spawns.size()) < opponents + 1)
    a.Fail("has " + std::to_string(spawns.size()) + " spawn points for " +
           std::to_string(opponents + 1) + " cars (the player and " + std::to_string(opponents) +
           " opponents)");
  auto health = a.Tuples("health", 2, false);
  if (health.empty()) a.Fail("has no health points: \"health\" needs at least one [x, z]");
  const Json& routes = data.value("routes", Json::array());
  if (!routes.is_array()) a.Fail("\"routes\" must be a list of routes");
  for (int i = 0; i < opponents; ++i)
    if (static_cast<size_t>(i) >= routes.size() || !routes[static_cast<size_t>(i)].is_array() ||
        routes[static_cast<size_t>(i)].empty())
      a.Fail("opponent " + std::to_string(i) + " has no route");

  auto inside = [&](float x, float z, const std::string& what) {
    if (std::fabs(x) > halfW || std::fabs(z) > halfD)
      a.Fail(what + " at [" + Arena::Text(x) + ", " + Arena::Text(z) + "] lies off the floor");
  };

  Json objects = Json::array();
  // The floor is the surface the controller re-skins.
  Vector3 floorBox{floorSize[0], kFloorThickness, floorSize[1]};
  objects.push_back(Solid("Surface", {0, -kFloorThickness / 2, 0}, Json::array({0, 0, 0}), floorBox,
                          TrackLook("Box", TrackVec(floorBox), floorMaterial)));
  if (walls > 0) {
    Json sides = Json::array();
    float y = walls / 2;
    // Each wall runs along its own x, so that the model's rail and kerb run along it.
    Vector3 across{floorSize[0] + 2 * kWallThickness, walls, kWallThickness};
    Vector3 along{floorSize[1], walls, kWallThickness};
    auto side = [&](const char* wall, Vector3 at, float heading, Vector3 size) {
      sides.push_back(
          Solid(wall, at, Json::array({0, heading, 0}), size, TrackModel("arena/Wall", size)));
    };
    side("WallNorth", {0, y, halfD + kWallThickness / 2}, 0, across);
    side("WallSouth", {0, y, -halfD - kWallThickness / 2}, 0, across);
    side("WallEast", {halfW + kWallThickness / 2, y, 0}, 90, along);
    side("WallWest", {-halfW - kWallThickness / 2, y, 0}, 90, along);
    objects.push_back(Group("Walls", sides));
  }
  Json ramps = Json::array();
  for (auto& r : a.Tuples("ramps", 6, false)) {
    inside(r[0], r[1], "a ramp");
    if (r[3] < 2 || r[4] < 1 || r[5] <= 0 || r[5] > r[3])
      a.Fail("ramp " + std::to_string(ramps.size()) +
             " needs a length of 2 m or more, a width of 1 m or more and a rise above 0 and no "
             "more than its length");
    float pitch = -std::atan2(r[5], r[3]) * 180 / kPi;
    float slope = std::hypot(r[3], r[5]);
    // A plank tilted from the floor up to `rise`, its top face on the line between them.
    float lift = r[5] / 2 - 0.25f * std::cos(pitch * kPi / 180);
    Vector3 plank{r[4], 0.5f, slope};
    ramps.push_back(Solid("Ramp" + std::to_string(ramps.size()), {r[0], lift, r[1]},
                          Json::array({pitch, r[2], 0}), plank, TrackModel("arena/Ramp", plank)));
  }
  if (!ramps.empty()) objects.push_back(Group("Ramps", ramps));
  Json blocks = Json::array();
  for (auto& o : a.Tuples("obstacles", 6, false)) {
    inside(o[0], o[1], "an obstacle");
    Vector3 size{o[3], o[4], o[5]};
    blocks.push_back(Solid("Obstacle" + std::to_string(blocks.size()), {o[0], o[4] / 2, o[1]},
                           Json::array({0, o[2], 0}), size, TrackModel("arena/Block", size)));
  }
  if (!blocks.empty()) objects.push_back(Group("Obstacles", blocks));
  Json hazards = Json::array();
  for (auto& h : a.Tuples("hazards", 6, false)) {
    inside(h[0], h[1], "a hazard");
    Vector3 size{h[3], h[4], h[5]};
    hazards.push_back(Solid("Destructor" + std::to_string(hazards.size()), {h[0], h[4] / 2, h[1]},
                            Json::array({0, h[2], 0}), size, TrackModel("arena/Destructor", size),
                            "destructor"));
  }
  if (!hazards.empty()) objects.push_back(Group("Hazards", hazards));

  // Below the floor, reaching well past it: whatever leaves the arena falls into it.
  float pitW = floorSize[0] + 2 * kFallMargin, pitD = floorSize[1] + 2 * kFallMargin;
  objects.push_back(
      Trigger(Marker("OutOfArena", 0, -kFallDepth, 0), "collider",
              {{"class", "BoxCollider"},
               {"fields", {{"size", Json::array({pitW, 4, pitD})}, {"isTrigger", true}}}}));
  objects.push_back(
      {{"name", "Ground"},
       {"position", TrackVec({0, -kFallDepth - 6, 0})},
       {"components",
        Json::array({TrackLook("Plane", Json::array({pitW * 3, 1, pitD * 3}), "Grass", false)})}});

  Json spawnPoints = Json::array(), spawnRefs = Json::array();
  for (size_t i = 0; i < spawns.size(); ++i) {
    inside(spawns[i][0], spawns[i][1], "spawn point " + std::to_string(i));
    std::string n = "Spawn" + std::to_string(i);
    spawnPoints.push_back(Marker(n, spawns[i][0], kSpawnHeight, spawns[i][1], spawns[i][2]));
    spawnRefs.push_back(a.Ref("SpawnPoints/" + n));
  }
  objects.push_back(Group("SpawnPoints", spawnPoints));

  Json healthPoints = Json::array(), healthRefs = Json::array();
  for (size_t i = 0; i < health.size(); ++i) {
    inside(health[i][0], health[i][1], "health point " + std::to_string(i));
    std::string n = "Health" + std::to_string(i);
    healthPoints.push_back(Marker(n, health[i][0], kPickupHeight, health[i][1]));
    healthRefs.push_back(a.Ref("HealthPoints/" + n));
  }
  objects.push_back(Group("HealthPoints", healthPoints));

  const Json& coinGroups = data.value("coins", Json::array());
  if (!coinGroups.is_array()) a.Fail("\"coins\" must be a list of coin groups");
  Json coins = Json::array();
  for (size_t g = 0; g < coinGroups.size(); ++g) {
    const Json& group = coinGroups[g];
    std::string what = "coin group " + std::to_string(g);
    if (!group.is_object() || !group.value("coins", Json()).is_number_integer() ||
        group["coins"].get<int>() < 1)
      a.Fail(what + " needs a \"coins\" count of 1 or more");
    auto places = a.Tuples(group.value("places", Json()), 2, what + " \"places\"");
    int count = group["coins"];
    if (count > static_cast<int>(places.size()))
      a.Fail(what + " has " + std::to_string(count) + " coins for " +
             std::to_string(places.size()) + " places");
    std::string holder = "CoinGroup" + std::to_string(g);
    Json placeObjects = Json::array(), coinObjects = Json::array(), coinRefs = Json::array();
    for (size_t p = 0; p < places.size(); ++p) {
      inside(places[p][0], places[p][1], what + " place " + std::to_string(p));
      placeObjects.push_back(
          Marker("Place" + std::to_string(p), places[p][0], kPickupHeight, places[p][1]));
    }
    for (int c = 0; c < count; ++c) {
      std::string n = "Coin" + std::to_string(c);
      Json coin = Marker(n, places[0][0], kPickupHeight, places[0][1]);
      coin["tag"] = "Coin";
      coin["rotation"] = Json::array({90, 0, 0});
      coin["components"] = Json::array(
          {SphereTrigger(0.9f),
           {{"class", "CoinDerby"}, {"fields", {{"parentCoin", a.Ref("Coins/" + holder)}}}},
           TrackLook("Cylinder", Json::array({1.2, 0.15, 1.2}), "Coin")});
      coinObjects.push_back(std::move(coin));
      coinRefs.push_back(a.Ref("Coins/" + holder + "Coins/" + n));
    }
    coins.push_back(
        Group(holder, placeObjects,
              Json::array({{{"class", "CoinDerbyParent"}, {"fields", {{"coin", coinRefs}}}}})));
    coins.push_back(Group(holder + "Coins", coinObjects));
  }
  if (!coins.empty()) objects.push_back(Group("Coins", coins));

  if (data.contains("rockets")) {
    const Json& rockets = data["rockets"];
    if (!rockets.is_object() || !rockets.value("pickups", Json()).is_number_integer() ||
        rockets["pickups"].get<int>() < 1)
      a.Fail("\"rockets\" needs a \"pickups\" count of 1 or more");
    auto places = a.Tuples(rockets.value("places", Json()), 2, "\"rockets\" \"places\"");
    if (places.empty()) a.Fail("\"rockets\" needs at least one place");
    Json placeObjects = Json::array(), pickups = Json::array();
    for (size_t p = 0; p < places.size(); ++p) {
      inside(places[p][0], places[p][1], "rocket place " + std::to_string(p));
      placeObjects.push_back(
          Marker("Place" + std::to_string(p), places[p][0], kPickupHeight, places[p][1]));
    }
    for (int k = 0; k < rockets["pickups"].get<int>(); ++k) {
      Json pickup =
          Marker("RocketPickup" + std::to_string(k), places[0][0], kPickupHeight, places[0][1]);
      pickup["tag"] = "BulletRocket";
      pickup["components"] = Json::array(
          {{{"class", "BoxCollider"},
            {"fields", {{"size", Json::array({1.4, 1.4, 1.4})}, {"isTrigger", true}}}},
           {{"class", "BulletDerby"}, {"fields", {{"parentCoin", a.Ref("RocketPlaces")}}}},
           TrackLook("Box", Json::array({0.9, 0.9, 0.9}), "RocketPickup")});
      pickups.push_back(std::move(pickup));
    }
    objects.push_back(Group("RocketPlaces", placeObjects));
    objects.push_back(Group("RocketPickups", pickups));
  }

  Json routeObjects = Json::array(), routeRefs = Json::array();
  for (size_t i = 0; i < routes.size(); ++i) {
    std::string what = "route " + std::to_string(i);
    auto points = a.Tuples(routes[i], 2, what);
    Json children = Json::array();
    for (size_t p = 0; p < points.size(); ++p) {
      inside(points[p][0], points[p][1], what + " point " + std::to_string(p));
      const auto& next = points[(p + 1) % points.size()];
      float heading = std::atan2(next[0] - points[p][0], next[1] - points[p][1]) * 180 / kPi;
      children.push_back(
          Marker("W" + std::to_string(p), points[p][0], kSpawnHeight, points[p][1], heading));
    }
    std::string n = "Route" + std::to_string(i);
    routeObjects.push_back(Group(n, children, Json::array({{{"class", "WaypointContainer"}}})));
    routeRefs.push_back(a.Ref("Routes/" + n));
  }
  objects.push_back(Group("Routes", routeObjects));

  return {{"name", name},
          {"active", false},
          {"components", Json::array({{{"class", "LevelDataDerbyModeScript"},
                                       {"fields",
                                        {{"spawnPoint", spawnRefs},
                                         {"HealthSpawnPoint", healthRefs},
                                         {"totalAICars", opponents},
                                         {"LevelTimer", timer},
                                         {"waypoints", routeRefs},
                                         {"enviornmentno", index},
                                         {"respawningTime", healthDelay},
                                         {"Aispeed", static_cast<int>(speed)},
                                         {"nextwaypoinypassRadius", static_cast<int>(radius)}}}}})},
          {"children", objects}};
}

Json DerbyArenaData::LoadAll(const std::filesystem::path& folder, const std::string& name) {
  Json all = LoadNumberedLevels(folder, name, "index", 0, "arena",
                                [&](const std::filesystem::path& file, const Json& level) {
                                  return Build(file, level, name);
                                });
  if (all["children"].empty()) throw DataError(folder, "holds no arena files");
  return all;
}

}  // namespace tv
