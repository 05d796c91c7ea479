#include "content/TrackKit.h"

#include <cmath>
#include <string>

#include "content/TrackPen.h"
#include "platform/math/Quaternion.h"

namespace tv {

namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265f;
constexpr float kSpiralClearance = 7;  // m between a spiral's turns: room for a car and its deck
constexpr int kPipeSteps = 4;          // slabs in each curved wall of a half-pipe
constexpr float kPierSpacing = 12;     // m between a bridge's piers
constexpr float kPierDepth = 40;       // m a pier reaches down
constexpr float kCliffDepth = 30;      // m a cliff reaches below the road
constexpr float kCliffThickness = 6;   // m
constexpr float kLakeDepth = 9;        // m from the road down to the water or a hill's top
constexpr float kHillHeight = 24;      // m

// A point `local` metres (right, up, ahead) from where the pen stands, turned with the road.
Vector3 Beside(const TrackPen& pen, Vector3 local) {
  return pen.at + Quaternion::Euler(0, pen.heading, 0) * local;
}

Json Visual(const TrackPen& pen, const std::string& name, Vector3 local, const char* mesh,
            Vector3 size, const std::string& material) {
  Json object = pen.Marker(name, Beside(pen, local));
  object["components"] = Json::array({TrackLook(mesh, TrackVec(size), material, false)});
  return object;
}

void Spiral(TrackPen& pen, const DataEntry& piece) {
  piece.AllowKeys({"spiral", "radius", "rise", "bank"});
  float angle = piece.Number("spiral", -1800, 1800);
  if (std::fabs(angle) < 360) piece.At("spiral").Fail("a spiral makes at least one whole turn");
  float rise = piece.Number("rise", -300, 300);
  float perTurn = std::fabs(rise) * 360 / std::fabs(angle);
  if (perTurn < kSpiralClearance)
    piece.At("rise").Fail("climbs " + std::to_string(perTurn).substr(0, 4) +
                          " m a turn: its turns need 7 m between them");
  pen.Turn(angle, piece.Number("radius", 8, 200), rise, piece.Number("bank", 0, 25, 0));
}

// Walls that rise from the road's edges in a quarter circle to upright.
void HalfPipe(TrackPen& pen, const DataEntry& piece) {
  piece.AllowKeys({"halfpipe", "radius"});
  float length = piece.Number("halfpipe", 5, 500);
  float radius = piece.Number("radius", 1.5f, 15, 4);
  auto edge = [&](float side, float degrees) {
    float a = degrees * kPi / 180;
    return Vector3{side * (pen.width / 2 + radius * std::sin(a)), radius * (1 - std::cos(a)), 0};
  };
  for (float side : {-1.0f, 1.0f}) {
    for (int k = 0; k < kPipeSteps; ++k) {
      float from = 90.0f * static_cast<float>(k) / kPipeSteps;
      float to = 90.0f * static_cast<float>(k + 1) / kPipeSteps;
      Vector3 a = edge(side, from), b = edge(side, to);
      float lean = side * (from + to) / 2;  // the inner edge low: the face looks at the road
      Quaternion face = Quaternion::Euler(0, 0, lean);
      Vector3 middle = (a + b) * 0.5f - face * Vector3::up() * (TrackPen::kThickness / 2) +
                       Vector3{0, 0, length / 2};
      pen.Slab("Pipe", Beside(pen, middle), {0, pen.heading, lean},
               {(b - a).magnitude() + 0.1f, TrackPen::kThickness, length + 0.3f}, "Concrete");
    }
  }
  pen.Move(length, 0, true);
}

void Bridge(TrackPen& pen, const DataEntry& piece) {
  piece.AllowKeys({"bridge", "width"});
  float length = piece.Number("bridge", 5, 500);
  float road = pen.width;
  pen.width = piece.Number("width", 2.5f, 60);
  for (float along = kPierSpacing / 2; along < length; along += kPierSpacing)
    pen.road.push_back(Visual(pen, "Pier" + std::to_string(pen.pieces++),
                              {0, -TrackPen::kThickness - kPierDepth / 2, along}, "Cylinder",
                              {1.2f, kPierDepth, 1.2f}, "Concrete"));
  // Kerb lines on the edges show how little room there is.
  for (float side : {-1.0f, 1.0f})
    pen.road.push_back(Visual(pen, "Edge" + std::to_string(pen.pieces++),
                              {side * (pen.width / 2 - 0.15f), 0.02f, length / 2}, "Box",
                              {0.3f, 0.04f, length}, "Kerb"));
  pen.Move(length, 0, true);
  pen.width = road;
}

void Cliff(TrackPen& pen, const DataEntry& piece) {
  piece.AllowKeys({"cliff", "side", "height"});
  float length = piece.Number("cliff", 5, 500);
  std::string side = piece.OneOf("side", {"left", "right", "both"}, "");
  if (side.empty()) piece.Fail("needs a \"side\": left, right or both");
  float height = piece.Number("height", 1, 100, 12);
  for (float sign : {-1.0f, 1.0f}) {
    if (side != "both" && (sign < 0) != (side == "left")) continue;
    Vector3 middle{sign * (pen.width / 2 + 0.6f + kCliffThickness / 2), (height - kCliffDepth) / 2,
                   length / 2};
    pen.Slab("Cliff", Beside(pen, middle), {0, pen.heading, 0},
             {kCliffThickness, height + kCliffDepth, length + 0.3f}, "Rock");
  }
  pen.Move(length, 0, true);
}

// A lake or a hill below a stretch of road; whoever falls onto it has fallen off.
void Under(TrackPen& pen, const DataEntry& piece, bool water) {
  piece.AllowKeys({water ? "water" : "hills"});
  float length = piece.Number(water ? "water" : "hills", 5, 500);
  float across = pen.width + 40;
  if (water)
    pen.road.push_back(Visual(pen, "Lake" + std::to_string(pen.pieces++),
                              {0, -kLakeDepth, length / 2}, "Plane", {across, 1, length + 10},
                              "Water"));
  else
    pen.road.push_back(Visual(pen, "Hill" + std::to_string(pen.pieces++),
                              {0, -kLakeDepth - kHillHeight / 2, length / 2}, "Sphere",
                              {across, kHillHeight, length + 10}, pen.groundMaterial));
  pen.triggers.push_back(pen.Zone("Fall" + std::to_string(pen.zones++), "collider",
                                  Beside(pen, {0, -kLakeDepth - 1, length / 2}),
                                  {across - 10, 2, length}));
  pen.Move(length, 0, true);
}

}  // namespace

bool TrackKit::Draw(TrackPen& pen, const DataEntry& piece) {
  if (piece.Has("spiral"))
    Spiral(pen, piece);
  else if (piece.Has("halfpipe"))
    HalfPipe(pen, piece);
  else if (piece.Has("bridge"))
    Bridge(pen, piece);
  else if (piece.Has("cliff"))
    Cliff(pen, piece);
  else if (piece.Has("water") || piece.Has("hills"))
    Under(pen, piece, piece.Has("water"));
  else
    return false;
  return true;
}

}  // namespace tv
