#include "content/StuntTrack.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/LevelFolder.h"
#include "content/SceneCatalog.h"
#include "content/TrackPen.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kFallDepth = 12;  // m below the lowest road to the deadly zone
constexpr float kRunOut = 30;     // m of road after the finish line

}  // namespace

Json StuntTrack::Build(const std::filesystem::path& file, const Json& level,
                       const std::string& parent) {
  static const std::set<std::string> kKeys = {"number",  "timer", "scenery", "start",
                                              "heading", "track", "intro"};
  CheckTrackLevel(file, level, kKeys);
  int number = level["number"];
  TrackPen pen(file, TrackVector(file, level, "start"), level.value("heading", 0.0f));
  // A pad behind the start, so the whole car stands on the road.
  pen.Deck(pen.at - pen.forward() * TrackPen::kStartPad, pen.at, 0.3f);
  pen.Checkpoint();
  Vector3 spawn = pen.at + Vector3{0, TrackPen::kRespawnHeight, 0};
  float spawnHeading = pen.heading;

  bool finished = false;
  Vector3 finish;
  float finishHeading = 0;
  const Json& track = level["track"];
  for (size_t i = 0; i < track.size(); ++i) {
    const Json& piece = track[i];
    if (!piece.is_object() || piece.size() == 0) pen.Fail(i, "must be an object");
    if (finished) pen.Fail(i, "nothing may follow the finish");
    if (piece.contains("finish")) {
      finished = true;
      finish = pen.at;
      finishHeading = pen.heading;
      pen.triggers.push_back(pen.Gate("Finish", "finish", pen.at + Vector3{0, 2, 0}, 2));
      pen.road.push_back(pen.Banner());
      pen.Move(kRunOut, 0, true);
    } else if (!pen.Draw(piece, i)) {
      pen.Fail(i, "unknown piece " + piece.dump());
    }
  }
  if (!finished) throw DataError(file, "the track never reaches a \"finish\"");

  // Everything that falls off the road lands here.
  float spanX = pen.maxX - pen.minX + 200, spanZ = pen.maxZ - pen.minZ + 200;
  Vector3 pit{(pen.minX + pen.maxX) / 2, pen.lowest - kFallDepth, (pen.minZ + pen.maxZ) / 2};
  std::string scenery = level.value("scenery", std::string("meadow"));
  pen.road.push_back(
      {{"name", "Ground"},
       {"position", TrackVec(pit - Vector3{0, 6, 0})},
       {"components", Json::array({TrackLook("Plane", Json::array({spanX * 3, 1, spanZ * 3}),
                                             TrackGround(scenery), false)})}});
  pen.triggers.push_back(
      {{"name", "Abyss"},
       {"tag", "collider"},
       {"position", TrackVec(pit)},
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
    flight.push_back({{"name", "F" + std::to_string(flight.size())}, {"position", TrackVec(at)}});
  }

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
                                                    {"RestartingPoint", 0},
                                                    {"movingSpeed", intro.value("speed", 8.0f)},
                                                    {"DistanceFrompoint", 3}}}}})}});
  objects.push_back({{"name", "SpawnPoint"},
                     {"position", TrackVec(spawn)},
                     {"rotation", Json::array({0, spawnHeading, 0})}});
  objects.push_back(TrackFinishCamera(finish, finishHeading));
  objects.push_back({{"name", "FinishPoint"}, {"position", TrackVec(finish)}});
  return TrackLevel(name, "LevelDataScript",
                    {{"finishCameraTargetPosition", ref("FinishCamera")},
                     {"checkpoints", ref("Checkpoints")},
                     {"spawnPoint", ref("SpawnPoint")},
                     {"CameraPosition", ref("CameraPosition")},
                     {"posCameraEndGame", ref("FinishPoint")},
                     {"LevelTimer", level.value("timer", 120.0f)}},
                    objects);
}

Json StuntTrack::LoadAll(const std::filesystem::path& folder, const std::string& name) {
  return LoadLevelFolder(folder, name, &StuntTrack::Build);
}

}  // namespace tv
