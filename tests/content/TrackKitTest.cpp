#include "content/TrackKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/TrackPen.h"
#include "platform/math/Quaternion.h"

namespace tv {
namespace {

using Json = nlohmann::json;

Vector3 Vec(const Json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// A block the pen laid: where it stands, how it is turned and how big it is.
struct Block {
  std::string name;
  Vector3 center, size, angles;
  Quaternion rotation;
  Vector3 up() const { return rotation * Vector3::up(); }
  // `p` in the block's own axes, from its middle.
  Vector3 Local(Vector3 p) const {
    Vector3 d = p - center;
    return {Vector3::Dot(d, rotation * Vector3::right()), Vector3::Dot(d, up()),
            Vector3::Dot(d, rotation * Vector3::forward())};
  }
};

std::vector<Block> Blocks(const TrackPen& pen, const std::string& prefix) {
  std::vector<Block> blocks;
  for (const Json& o : pen.road) {
    std::string name = o["name"];
    if (name.rfind(prefix, 0) != 0 || !o.contains("components")) continue;
    blocks.push_back({name, Vec(o["position"]), Vec(o["components"][0]["fields"]["size"]),
                      Vec(o["rotation"]), Quaternion::Euler(Vec(o["rotation"]))});
  }
  return blocks;
}

// Draws the pieces, given as a JSON list, one after another from the origin heading +z.
TrackPen Drawn(const char* pieces) {
  static const std::filesystem::path file = "kit.json";
  static std::vector<Json> kept;  // the entries refer into their JSON
  kept.push_back(Json::parse(pieces));
  TrackPen pen({0, 0, 0}, 0);
  pen.width = 8;
  DataEntry list(file, kept.back(), "track");
  for (const DataEntry& piece : list.Items()) pen.Draw(piece);
  return pen;
}

Vector3 RightOf(float heading) {
  float h = heading * 3.14159265f / 180;
  return {std::cos(h), 0, -std::sin(h)};
}

TEST(TrackKit, ABankedBendLeansIntoTheTurnAndEasesInAndOut) {
  struct Case {
    const char* pieces;
    float inward;  // +1: the bend goes right, -1: left, 0: no lean
  };
  const Case cases[] = {
      {R"([{"turn": 90, "radius": 30, "bank": 14}])", 1},
      {R"([{"turn": -120, "radius": 25, "bank": 14}])", -1},
      {R"([{"turn": 90, "radius": 30}])", 0},
  };
  for (const Case& c : cases) {
    TrackPen pen = Drawn(c.pieces);
    std::vector<Block> decks = Blocks(pen, "Deck");
    ASSERT_GE(decks.size(), 9u) << c.pieces;
    float before = 0;
    for (size_t i = 0; i < decks.size(); ++i) {
      float heading = decks[i].angles.y;
      float lean = std::asin(Vector3::Dot(decks[i].up(), RightOf(heading))) * 180 / 3.14159265f;
      // Towards the bend's inside, by the full angle away from its ends.
      EXPECT_GE(lean * c.inward, -0.01f) << c.pieces << " deck " << i;
      if (i >= 2 && i + 2 < decks.size()) {
        EXPECT_NEAR(lean, 14 * c.inward, 0.1f) << c.pieces;
      }
      // The lean comes and goes in steps: the edges of neighbouring pieces nearly meet.
      EXPECT_LE(std::fabs(lean - before), 7.01f) << c.pieces << " deck " << i;
      before = lean;
    }
    EXPECT_LE(std::fabs(before), 3.6f) << c.pieces << ": the bend ends leaning";
    EXPECT_EQ(pen.bank, 0) << "the road after the bend is flat";
  }
}

TEST(TrackKit, ASpiralEndsAtTheHeightAndHeadingItsDataSays) {
  struct Case {
    const char* pieces;
    float height, heading;
    Vector3 across;  // where it comes out, from where it went in, across the ground
  };
  const Case cases[] = {
      {R"([{"spiral": 720, "radius": 20, "rise": 17}])", 17, 720, {0, 0, 0}},
      {R"([{"spiral": -360, "radius": 15, "rise": -8, "bank": 6}])", -8, -360, {0, 0, 0}},
      {R"([{"spiral": 540, "radius": 20, "rise": 12}])", 12, 540, {40, 0, 0}},
      {R"([{"straight": 10}, {"spiral": 360, "radius": 12, "rise": 7},
           {"straight": 5}])",
       7,
       360,
       {0, 0, 15}},
  };
  for (const Case& c : cases) {
    TrackPen pen = Drawn(c.pieces);
    EXPECT_NEAR(pen.at.y, c.height, 0.01f) << c.pieces;
    EXPECT_NEAR(pen.heading, c.heading, 0.01f) << c.pieces;
    EXPECT_NEAR(pen.at.x, c.across.x, 0.05f) << c.pieces;
    EXPECT_NEAR(pen.at.z, c.across.z, 0.05f) << c.pieces;
  }
}

// Every point of the line the pen drew, gaps aside, lies on the top of a deck: no holes, no
// steps where one piece meets the next.
TEST(TrackKit, TheRoadRunsOnWithoutHolesOrSteps) {
  const char* courses[] = {
      R"([{"straight": 20}, {"turn": 60, "radius": 30, "bank": 12}, {"ramp": 15, "rise": 3},
          {"spiral": -720, "radius": 18, "rise": -16, "bank": 6}, {"halfpipe": 30},
          {"bridge": 25, "width": 4}, {"cliff": 30, "side": "both"}, {"water": 30},
          {"hills": 20}, {"turn": -45, "radius": 20}, {"straight": 10}])",
  };
  for (const char* course : courses) {
    TrackPen pen = Drawn(course);
    std::vector<Block> decks = Blocks(pen, "Deck");
    for (const Json& point : pen.route) {
      Vector3 p = Vec(point["position"]) - Vector3{0, 0.5f, 0};
      bool onTop = false;
      for (const Block& deck : decks) {
        Vector3 l = deck.Local(p);
        onTop = onTop || (std::fabs(l.x) <= deck.size.x / 2 && std::fabs(l.z) <= deck.size.z / 2 &&
                          std::fabs(l.y - deck.size.y / 2) < 0.02f);
      }
      EXPECT_TRUE(onTop) << point["name"] << " at " << p.x << ", " << p.y << ", " << p.z;
    }
  }
}

TEST(TrackKit, AHalfPipesWallsCurveUpFromTheRoadsEdgesToUpright) {
  TrackPen pen = Drawn(R"([{"turn": 30, "radius": 20}, {"halfpipe": 30, "radius": 4}])");
  std::vector<Block> walls = Blocks(pen, "Pipe");
  ASSERT_EQ(walls.size(), 8u);
  Vector3 entry = Vec(pen.route[4]["position"]);  // on the pipe's middle line
  float highest = 0;
  for (const Block& wall : walls) {
    // Each face looks back across the road, and up.
    Vector3 across = RightOf(wall.angles.y);
    float side = Vector3::Dot(wall.center - entry, across) > 0 ? 1.0f : -1.0f;
    EXPECT_GT(Vector3::Dot(wall.up(), across * -side), 0.15f) << wall.name;
    EXPECT_GE(wall.up().y, -0.01f) << wall.name;
    EXPECT_NEAR(wall.size.z, 30.3f, 0.01f);
    highest = std::max(highest, wall.center.y);
  }
  // The top slabs stand near upright, about the radius above the road.
  EXPECT_GT(highest, 2.5f);
  EXPECT_LT(highest, 4);
}

TEST(TrackKit, ANarrowBridgeGivesTheRoadItsWidthBackAfterIt) {
  TrackPen pen = Drawn(R"([{"bridge": 30, "width": 4.5}, {"straight": 10}])");
  std::vector<Block> decks = Blocks(pen, "Deck");
  ASSERT_EQ(decks.size(), 2u);
  EXPECT_FLOAT_EQ(decks[0].size.x, 4.5f);
  EXPECT_FLOAT_EQ(decks[1].size.x, 8);
  EXPECT_FALSE(Blocks(pen, "Pier").empty());
}

TEST(TrackKit, CliffsStandBesideTheRoadOnTheSidesAsked) {
  struct Case {
    const char* pieces;
    int left, right;
  };
  const Case cases[] = {
      {R"([{"cliff": 30, "side": "left"}])", 1, 0},
      {R"([{"cliff": 30, "side": "right", "height": 20}])", 0, 1},
      {R"([{"cliff": 30, "side": "both"}])", 1, 1},
  };
  for (const Case& c : cases) {
    TrackPen pen = Drawn(c.pieces);
    int left = 0, right = 0;
    for (const Block& cliff : Blocks(pen, "Cliff")) {
      // Clear of the road, and above it: a wall to drive along, not onto.
      EXPECT_GT(std::fabs(cliff.center.x) - cliff.size.x / 2, 4) << c.pieces;
      EXPECT_GT(cliff.center.y + cliff.size.y / 2, 11) << c.pieces;
      (cliff.center.x < 0 ? left : right)++;
    }
    EXPECT_EQ(left, c.left) << c.pieces;
    EXPECT_EQ(right, c.right) << c.pieces;
  }
}

TEST(TrackKit, FallingIntoALakeOrOntoAHillCostsALife) {
  for (const char* pieces : {R"([{"water": 40}])", R"([{"hills": 40}])"}) {
    TrackPen pen = Drawn(pieces);
    ASSERT_EQ(pen.triggers.size(), 1u) << pieces;
    const Json& zone = pen.triggers[0];
    EXPECT_EQ(zone["tag"], "collider");
    EXPECT_LT(Vec(zone["position"]).y, -5) << "below the road, not across it";
  }
}

}  // namespace
}  // namespace tv
