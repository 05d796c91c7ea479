/*
 * Turns an arena's JSON description into the JSON of a scene object with all its children. Build
 * reads the general settings and the floor size, then the Add functions append their groups to one
 * shared `objects` list, which becomes the arena's children. Some of them hand back references to
 * what they made, and Build puts these in the fields of the arena's component. References are
 * paths written as text, so the names given to groups and markers must agree with the paths passed
 * to ArenaShape::Ref.
 */
#include "content/DerbyArenaData.h"

#include <cmath>
#include <tuple>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"
#include "content/TrackPen.h"
#include "platform/data/DataEntry.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kFloorThickness = 1;
constexpr float kWallThickness = 1;
constexpr float kSpawnHeight = 1.2f;  // m above the floor, so a car drops onto it
// Shared by health points, coins, rocket pickups and the places for the latter two.
constexpr float kPickupHeight = 0.9f;
constexpr float kFallDepth = 8;    // m below the floor to the out-of-arena volume
constexpr float kFallMargin = 60;  // m the volume reaches beyond the floor on each side

// For messages: to_string writes six decimals, so 2.5 comes as "2.500000" and is cut to "2.5",
// while 10 becomes "10." and then "10". The point stops the cut, so zeros of the whole part
// survive.
std::string Text(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// A list of `width` numbers ([x, z], [x, z, heading] ...), with its entry for messages.
struct Tuple {
  DataEntry at;
  std::vector<float> v;
  float operator[](size_t i) const { return v[i]; }
};

// The length is checked here once, so callers may index up to `width` - 1 without looking again.
// The entry is kept beside the numbers so that later checks can still blame the right place in the
// file.
Tuple ReadTuple(const DataEntry& entry, size_t width) {
  if (!entry.IsList() || entry.size() != width)
    entry.Fail("wants a list of " + std::to_string(width) + " numbers");
  Tuple t{entry, {}};
  for (const DataEntry& n : entry.Items()) t.v.push_back(n.AsFloat());
  return t;
}

std::vector<Tuple> ReadTuples(const DataEntry& list, size_t width) {
  std::vector<Tuple> out;
  for (const DataEntry& item : list.Items()) out.push_back(ReadTuple(item, width));
  return out;
}

// The tuples under `key`; none when it is absent.
std::vector<Tuple> ReadTuples(const DataEntry& arena, const char* key, size_t width) {
  auto list = arena.Find(key);
  return list ? ReadTuples(*list, width) : std::vector<Tuple>{};
}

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
  // An untagged solid has no "tag" key at all, instead of an empty one.
  if (!tag.empty()) o["tag"] = tag;
  return o;
}

// Replaces the marker's components with the one collider; the marker is taken by value, so the
// caller's copy is untouched.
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

// What the arena's parts share while they are built: its floor, and its path in the scene.
struct ArenaShape {
  // Half the floor's width along x and half its depth along z; the floor is centred on the origin,
  // so these are also the coordinates of its edges.
  float halfW, halfD;
  std::string path;

  Json Ref(const std::string& child) const { return {{"ref", path + "/" + child}}; }
  // Looks at the first two numbers only, so it serves tuples of every width used here. It tests
  // the centre point and not the extent of what stands there: on an 80 by 60 floor x = 40 passes
  // and x = 40.5 fails.
  void Inside(const Tuple& t) const {
    if (std::fabs(t[0]) > halfW || std::fabs(t[1]) > halfD)
      t.at.Fail("[" + Text(t[0]) + ", " + Text(t[1]) + "] lies off the floor");
  }
};

// Floor, walls, ramps, obstacles and hazards, and the out-of-arena volume below.
void AddSolids(const DataEntry& arena, const ArenaShape& shape, Json& objects) {
  DataEntry floor = arena.At("floor");
  floor.AllowKeys({"size", "material"});
  Tuple size = ReadTuple(floor.At("size"), 2);
  if (size[0] < 10 || size[1] < 10) size.at.Fail("the floor must be at least 10 m each way");
  float halfW = shape.halfW, halfD = shape.halfD;
  // The floor is the surface the controller re-skins.
  Vector3 floorBox{size[0], kFloorThickness, size[1]};
  // Centred half its thickness below zero, so the top face lies at y = 0, the height everything
  // else is measured from.
  objects.push_back(
      Solid("Surface", {0, -kFloorThickness / 2, 0}, Json::array({0, 0, 0}), floorBox,
            TrackLook("Box", TrackVec(floorBox), floor.String("material", "ArenaFloor"))));
  if (float walls = arena.Number("walls", 0, 20, 0.0f); walls > 0) {
    Json sides = Json::array();
    // Half the height, so that the walls stand on the floor's surface.
    float y = walls / 2;
    // Each wall runs along its own x, so that the model's rail and kerb run along it.
    Vector3 across{size[0] + 2 * kWallThickness, walls, kWallThickness};
    // The north and south walls are longer by one thickness at each end and close the corners: a
    // floor of 80 by 60 gets two walls 82 long and two 60 long.
    Vector3 along{size[1], walls, kWallThickness};
    auto side = [&](const char* wall, Vector3 at, float heading, Vector3 box) {
      sides.push_back(
          Solid(wall, at, Json::array({0, heading, 0}), box, TrackModel("arena/Wall", box)));
    };
    // Moved out by half a thickness, so the inner face is flush with the edge of the floor and no
    // floor area is lost.
    side("WallNorth", {0, y, halfD + kWallThickness / 2}, 0, across);
    side("WallSouth", {0, y, -halfD - kWallThickness / 2}, 0, across);
    // The 90 degree heading turns the box's long x side to run along z.
    side("WallEast", {halfW + kWallThickness / 2, y, 0}, 90, along);
    side("WallWest", {-halfW - kWallThickness / 2, y, 0}, 90, along);
    objects.push_back(Group("Walls", sides));
  }
  Json ramps = Json::array();
  // Each ramp is [x, z, heading, length, width, rise].
  for (const Tuple& r : ReadTuples(arena, "ramps", 6)) {
    shape.Inside(r);
    // A rise no greater than the length keeps the slope at 45 degrees or less.
    if (r[3] < 2 || r[4] < 1 || r[5] <= 0 || r[5] > r[3])
      r.at.Fail(
          "a ramp needs a length of 2 m or more, a width of 1 m or more and a rise above 0 and "
          "no more than its length");
    float pitch = -std::atan2(r[5], r[3]) * 180 / kPi;
    // The plank is as long as the slope, not as its footprint: length 4 and rise 3 give 5. The
    // pitch is then about 36.9 degrees, and the centre sits at 1.5 - 0.25 * 0.8 = 1.3, which puts
    // the middle of the top face at 1.5, half the rise.
    float slope = std::hypot(r[3], r[5]);
    // A plank tilted from the floor up to `rise`, its top face on the line between them.
    float lift = r[5] / 2 - 0.25f * std::cos(pitch * kPi / 180);
    Vector3 plank{r[4], 0.5f, slope};
    ramps.push_back(Solid("Ramp" + std::to_string(ramps.size()), {r[0], lift, r[1]},
                          Json::array({pitch, r[2], 0}), plank, TrackModel("arena/Ramp", plank)));
  }
  if (!ramps.empty()) objects.push_back(Group("Ramps", ramps));
  // Obstacles are concrete blocks; hazards wreck what touches them.
  for (auto [key, group, prefix, model, tag] :
       {std::tuple("obstacles", "Obstacles", "Obstacle", "arena/Block", ""),
        std::tuple("hazards", "Hazards", "Destructor", "arena/Destructor", "destructor")}) {
    // One list for each kind, so the numbering in the names starts from 0 for both.
    Json blocks = Json::array();
    // Each block is [x, z, heading, width, height, depth], placed at half its height to stand on
    // the floor.
    for (const Tuple& o : ReadTuples(arena, key, 6)) {
      shape.Inside(o);
      Vector3 box{o[3], o[4], o[5]};
      blocks.push_back(Solid(prefix + std::to_string(blocks.size()), {o[0], o[4] / 2, o[1]},
                             Json::array({0, o[2], 0}), box, TrackModel(model, box), tag));
    }
    // An empty kind adds no group, so nothing may count on "Obstacles" or "Hazards" being there.
    if (!blocks.empty()) objects.push_back(Group(group, blocks));
  }
  // Below the floor, reaching well past it: whatever leaves the arena falls into it.
  float pitW = size[0] + 2 * kFallMargin, pitD = size[1] + 2 * kFallMargin;
  // For a floor 80 wide the volume is 80 + 2 * 60 = 200 wide. It is 4 m thick around y = -8, so it
  // spans -10 to -6.
  objects.push_back(
      Trigger(Marker("OutOfArena", 0, -kFallDepth, 0), "collider",
              {{"class", "BoxCollider"},
               {"fields", {{"size", Json::array({pitW, 4, pitD})}, {"isTrigger", true}}}}));
  // Scenery at y = -14, 4 m under the bottom of the volume, so a falling car meets the trigger
  // before it gets down to the ground.
  objects.push_back(
      {{"name", "Ground"},
       {"position", TrackVec({0, -kFallDepth - 6, 0})},
       {"components",
        Json::array({TrackLook("Plane", Json::array({pitW * 3, 1, pitD * 3}), "Grass", false)})}});
}

// Markers at `points` (each [x, z, heading] or [x, z]) in a group; returns references to them.
Json AddMarkers(const ArenaShape& shape, const std::vector<Tuple>& points, const char* group,
                const char* prefix, float height, Json& objects) {
  Json markers = Json::array(), refs = Json::array();
  for (const Tuple& p : points) {
    shape.Inside(p);
    // The same name goes into the marker and its reference, for example
    // "Arena3/SpawnPoints/Spawn0"; change one and the other must follow.
    std::string n = prefix + std::to_string(markers.size());
    // Two-number points have no heading and get 0.
    markers.push_back(Marker(n, p[0], height, p[1], p.v.size() > 2 ? p[2] : 0));
    refs.push_back(shape.Ref(std::string(group) + "/" + n));
  }
  objects.push_back(Group(group, markers));
  return refs;
}

// Place markers for a pickup group: `places` of it, and the entry's count of 1 or more.
std::vector<Tuple> ReadPlaces(const ArenaShape& shape, const DataEntry& group, const char* count,
                              int& made) {
  // `count` is the name of the key that holds the number, "coins" or "pickups"; the number itself
  // comes back through `made`.
  group.AllowKeys({count, "places"});
  made = group.Int(count, 1, 1000);
  std::vector<Tuple> places = ReadTuples(group.At("places"), 2);
  // AddPickups puts its objects at places[0], so an empty list has to be stopped here.
  if (places.empty()) group.At("places").Fail("needs at least one place");
  for (const Tuple& p : places) shape.Inside(p);
  return places;
}

Json PlaceMarkers(const std::vector<Tuple>& places) {
  Json out = Json::array();
  for (size_t p = 0; p < places.size(); ++p)
    out.push_back(Marker("Place" + std::to_string(p), places[p][0], kPickupHeight, places[p][1]));
  return out;
}

// Coin groups (each a set of places and the coins that move between them) and rocket pickups.
void AddPickups(const DataEntry& arena, const ArenaShape& shape, Json& objects) {
  Json coins = Json::array();
  std::vector<DataEntry> groups =
      arena.Find("coins") ? arena.List("coins") : std::vector<DataEntry>{};
  for (size_t g = 0; g < groups.size(); ++g) {
    const DataEntry& group = groups[g];
    int count = 0;
    std::vector<Tuple> places = ReadPlaces(shape, group, "coins", count);
    // As many coins as places is allowed, more is not. Rocket pickups below have no such limit.
    if (count > static_cast<int>(places.size()))
      group.Fail("has " + std::to_string(count) + " coins for " + std::to_string(places.size()) +
                 " places");
    std::string holder = "CoinGroup" + std::to_string(g);
    Json coinObjects = Json::array(), coinRefs = Json::array();
    for (int c = 0; c < count; ++c) {
      std::string n = "Coin" + std::to_string(c);
      // Every coin of the group starts at the first place; the other places reach the scene only
      // as markers under the holder.
      Json coin = Marker(n, places[0][0], kPickupHeight, places[0][1]);
      coin["tag"] = "Coin";
      coin["rotation"] = Json::array({90, 0, 0});
      coin["components"] = Json::array(
          {SphereTrigger(0.9f),
           {{"class", "CoinDerby"}, {"fields", {{"parentCoin", shape.Ref("Coins/" + holder)}}}},
           TrackLook("Cylinder", Json::array({1.2, 0.15, 1.2}), "Coin")});
      coinObjects.push_back(std::move(coin));
      // The coins sit in a sibling group, such as "CoinGroup0Coins" beside "CoinGroup0", which
      // leaves the holder with place markers as its only children. The coins refer to the holder
      // and the holder's component lists the coins, so both paths must match these names.
      coinRefs.push_back(shape.Ref("Coins/" + holder + "Coins/" + n));
    }
    coins.push_back(
        Group(holder, PlaceMarkers(places),
              Json::array({{{"class", "CoinDerbyParent"}, {"fields", {{"coin", coinRefs}}}}})));
    coins.push_back(Group(holder + "Coins", coinObjects));
  }
  if (!coins.empty()) objects.push_back(Group("Coins", coins));

  auto rockets = arena.Find("rockets");
  // Leaves the function, so anything added after this point is skipped in an arena without
  // rockets.
  if (!rockets) return;
  int count = 0;
  std::vector<Tuple> places = ReadPlaces(shape, *rockets, "pickups", count);
  Json pickups = Json::array();
  // The pickups refer to "RocketPlaces" before that group is added below; this works because a
  // reference is only text at this stage.
  for (int k = 0; k < count; ++k) {
    std::string n = "RocketPickup" + std::to_string(k);
    Json pickup = Marker(n, places[0][0], kPickupHeight, places[0][1]);
    pickup["tag"] = "BulletRocket";
    // The crate is a child, so that the pickup hides it with its other visible parts.
    pickup["components"] = Json::array(
        {{{"class", "BoxCollider"},
          {"fields", {{"size", Json::array({1.4, 1.4, 1.4})}, {"isTrigger", true}}}},
         {{"class", "BulletDerby"},
          {"fields",
           {{"parentCoin", shape.Ref("RocketPlaces")},
            {"listChild", Json::array({shape.Ref("RocketPickups/" + n + "/Crate")})}}}}});
    pickup["children"] = Json::array(
        {{{"name", "Crate"}, {"components", Json::array({TrackModel("arena/RocketCrate")})}}});
    pickups.push_back(std::move(pickup));
  }
  objects.push_back(Group("RocketPlaces", PlaceMarkers(places)));
  objects.push_back(Group("RocketPickups", pickups));
}

// The opponents' routes, each waypoint facing the next; returns references to the routes.
Json AddRoutes(const DataEntry& arena, const ArenaShape& shape, int opponents, Json& objects) {
  std::vector<DataEntry> routes =
      arena.Find("routes") ? arena.List("routes") : std::vector<DataEntry>{};
  // Opponent i needs a route at index i with at least one point. Routes beyond the number of
  // opponents are accepted and built as well.
  for (int i = 0; i < opponents; ++i)
    if (static_cast<size_t>(i) >= routes.size() || routes[static_cast<size_t>(i)].size() == 0)
      arena.Fail("opponent " + std::to_string(i) + " has no route");
  Json routeObjects = Json::array(), refs = Json::array();
  for (const DataEntry& route : routes) {
    std::vector<Tuple> points = ReadTuples(route, 2);
    Json children = Json::array();
    for (size_t p = 0; p < points.size(); ++p) {
      shape.Inside(points[p]);
      // The index wraps round, so the last waypoint faces the first and the route is a loop.
      const Tuple& next = points[(p + 1) % points.size()];
      // x comes first in atan2, so 0 degrees points along +z and 90 along +x: going from [0, 0] to
      // [10, 0] gives 90. A route of a single point faces itself and gets 0.
      float heading = std::atan2(next[0] - points[p][0], next[1] - points[p][1]) * 180 / kPi;
      children.push_back(
          Marker("W" + std::to_string(p), points[p][0], kSpawnHeight, points[p][1], heading));
    }
    std::string n = "Route" + std::to_string(routeObjects.size());
    routeObjects.push_back(Group(n, children, Json::array({{{"class", "WaypointContainer"}}})));
    refs.push_back(shape.Ref("Routes/" + n));
  }
  objects.push_back(Group("Routes", routeObjects));
  return refs;
}

}  // namespace

// Throws through the entry at fault when a value is missing or does not fit, so a returned object
// has passed all the checks made here.
Json DerbyArenaData::Build(const std::filesystem::path& file, const Json& data) {
  DataEntry arena(file, data);
  arena.AllowKeys({"index", "name", "timer", "opponents", "aiSpeed", "passRadius", "healthDelay",
                   "floor", "walls", "ramps", "obstacles", "hazards", "spawns", "health", "coins",
                   "rockets", "routes"});
  int index = arena.Int("index", 0, 999);
  // This name begins every reference path, so the arena must keep it in the scene for the
  // references to match.
  std::string name = "Arena" + std::to_string(index);
  int opponents = arena.Int("opponents", 1, 5);
  float timer = arena.Number("timer", 10, 1200);
  // The speed and the pass radius may be fractions in the file but are cut to whole numbers in the
  // component: 42.7 becomes 42. The lower limit of 1 keeps the radius from being cut to 0.
  float speed = arena.Number("aiSpeed", 5, 200);
  float radius = arena.Number("passRadius", 1, 30, 5.0f);
  float healthDelay = arena.Number("healthDelay", 0, 600);
  // Needed before anything is placed, because the bounds checks use it; the minimum of 10 m is
  // enforced later, in AddSolids.
  Tuple size = ReadTuple(arena.At("floor").At("size"), 2);
  ArenaShape shape{size[0] / 2, size[1] / 2, name};

  std::vector<Tuple> spawns = ReadTuples(arena.At("spawns"), 3);
  // One point for the player and one for each opponent, so 5 opponents need 6. Spare points are
  // allowed and passed on.
  if (static_cast<int>(spawns.size()) < opponents + 1)
    arena.At("spawns").Fail("has " + std::to_string(spawns.size()) + " spawn points for " +
                            std::to_string(opponents + 1) + " cars (the player and " +
                            std::to_string(opponents) + " opponents)");
  auto healthList = arena.Find("health");
  if (!healthList || healthList->size() == 0)
    arena.Fail("has no health points: \"health\" needs at least one [x, z]");
  std::vector<Tuple> health = ReadTuples(*healthList, 2);

  Json objects = Json::array();
  AddSolids(arena, shape, objects);
  // The references collected here and from the routes go into the component below, so the markers
  // must be built before it.
  Json spawnRefs = AddMarkers(shape, spawns, "SpawnPoints", "Spawn", kSpawnHeight, objects);
  Json healthRefs = AddMarkers(shape, health, "HealthPoints", "Health", kPickupHeight, objects);
  AddPickups(arena, shape, objects);
  Json routeRefs = AddRoutes(arena, shape, opponents, objects);

  // The arena is created inactive, so it has to be activated before it takes part in the scene.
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

}  // namespace tv
