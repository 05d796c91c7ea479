#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataEntry.h"
#include "platform/math/Vector3.h"

namespace tv {

// Lays a track as a pen that moves forward, piece by piece, each where the last one ended; the
// stunt and race level builders share it. The pieces it draws (`Draw`):
//   {"straight": 30}                 flat, 30 m long
//   {"ramp": 20, "rise": 4}          20 m forward while climbing 4 m (negative: down)
//   {"gap": 12, "rise": -2}          empty air to jump, landing 2 m lower
//   {"turn": 90, "radius": 25}       a bend, positive to the right
//   {"turn": 90, "radius": 25, "bank": 12}  the same bend with the road leaning 12 degrees
//                                    into it (eased in and out at its ends)
//   {"width": 6}                     the pieces after are 6 m wide
//   {"checkpoint": true}             a respawn point here
//   {"coins": 3, "spacing": 6}       coins ahead along the road, for the latest checkpoint
//   {"cameraUp": true|false}         the raised-camera zone starts or ends here
// and the stunt kit of TrackKit (spirals, half-pipes, narrow bridges, cliffs, water, hills).
// Everything it makes is scene-object JSON, collected in the lists below.
struct TrackPen {
  static constexpr float kThickness = 0.5f;      // m of road deck
  static constexpr float kRespawnHeight = 1.2f;  // m above the road, so the car drops onto it
  static constexpr float kStartPad = 8;          // m of road behind the start

  TrackPen(Vector3 start, float startHeading) : at(start), heading(startHeading) {}

  Vector3 at;
  float heading = 0;  // degrees, 0 along +z, positive to the right
  float width = 8;
  float bank = 0;  // degrees the deck leans to its right (its right edge lower)
  std::string deckMaterial = "Asphalt";
  std::string groundMaterial = "Grass";  // of hills under the road
  int checkpoint = -1;
  int pieces = 0, coins = 0, zones = 0;
  float lowest = 1e9f, minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  nlohmann::json road = nlohmann::json::array(), checkpoints = nlohmann::json::array(),
                 pickups = nlohmann::json::array(), triggers = nlohmann::json::array(),
                 route = nlohmann::json::array();
  // At each route point: the heading and the road's width there.
  std::vector<float> routeHeadings, routeWidths;

  Vector3 forward() const;
  // The shared pieces above, checked: a fault, or a piece it does not know, names the piece.
  void Draw(const DataEntry& piece);

  void Deck(Vector3 from, Vector3 to, float extra);
  // A solid block of road, wall or rock: `size` across, thick and long, its middle at `center`.
  void Slab(const std::string& name, Vector3 center, Vector3 angles, Vector3 size,
            const std::string& material);
  void Move(float length, float rise, bool deck);
  // A bend of `angle` degrees (positive to the right) climbing `rise` metres on the way, the
  // deck leaning `lean` degrees into it.
  void Turn(float angle, float radius, float rise = 0, float lean = 0);
  void Checkpoint();
  void Coins(int count, float spacing);
  nlohmann::json Marker(const std::string& name, Vector3 p) const;
  nlohmann::json Banner() const;  // the chequered arch over the finish line
  nlohmann::json Gate(const std::string& name, const std::string& tag, Vector3 p,
                      float depth) const;
  // A trigger box tagged `tag`, `size` wide, high and long, turned with the road.
  nlohmann::json Zone(const std::string& name, const std::string& tag, Vector3 p,
                      Vector3 size) const;

 private:
  void Extend(Vector3 p);
  void Route(Vector3 from, Vector3 to);
};

// Scene-object JSON helpers of the track builders.
nlohmann::json TrackVec(Vector3 v);
nlohmann::json TrackLook(const char* mesh, nlohmann::json size, const std::string& material,
                         bool shadows = true);
// A model file of data/models/ shown on the object (ModelLook), stretched by `scale`.
nlohmann::json TrackModel(const std::string& model, Vector3 scale = Vector3::one());
// What lies beside or below the road, by the level's scenery.
const char* TrackGround(const std::string& scenery);
// The camera pose at a finish line crossed at `heading`: behind, above and to one side.
nlohmann::json TrackFinishCamera(Vector3 finish, float heading);
// A level's scene object: inactive, with its record of class `record` and its `children`.
nlohmann::json TrackLevel(const std::string& name, const char* record, nlohmann::json fields,
                          nlohmann::json children);

}  // namespace tv
