/*
 * Builds small scenes of floors, crates and triggers, steps them for a stretch of game time and
 * checks where the bodies end up and which contacts were reported. ContactLog components record
 * enter, stay and exit lines in order, so a test can count them or compare the whole list. Layer
 * rules and rays go through the static Physics calls, forces and constraints through Rigidbody.
 * The last test compares two runs exactly, so the simulation has to be repeatable and not merely
 * close.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContactLog.h"
#include "support/MathPrinters.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

using test::ContactLog;

class PhysicsWorldTest : public ::testing::Test {
 protected:
  test::SceneTestContext ctx;

  GameObject* Floor(int layer = 0) {
    GameObject* floor = ctx.makeObject("Floor");
    floor->layer = layer;
    // The box is 1 m thick and centred half a metre down, so its top is at y = 0 and a 1 m crate
    // rests with its origin at 0.5.
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    return floor;
  }
  // A 1 m box body at `position`, its collider on a child object so that reactions name both.
  GameObject* Crate(std::string name, Vector3 position, int layer = 0) {
    GameObject* crate = ctx.makeObject(name);
    crate->layer = layer;
    crate->transform().localPosition = position;
    crate->AddComponent<Rigidbody>()->mass = 10;
    GameObject* shell = ctx.makeObject(name + "Shell", &crate->transform());
    shell->AddComponent<BoxCollider>();
    return crate;
  }
  // A trigger without a body of its own: it reports what passes but does not block it. It is 1 m
  // deep, so at z = 5 it spans 4.5 to 5.5.
  GameObject* Gate(Vector3 position) {
    GameObject* gate = ctx.makeObject("Gate");
    gate->transform().localPosition = position;
    auto* box = gate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 1};
    return gate;
  }
};

TEST_F(PhysicsWorldTest, FallingBodyLandsAndReportsBeginStayEnd) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* crate = Crate("Crate", {0, 3, 0});
  auto* crateLog = crate->AddComponent<ContactLog>();

  ctx.step(2);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  ASSERT_FALSE(crateLog->entries.empty());
  const auto& first = crateLog->entries.front();
  EXPECT_EQ(first.line, "Crate:enter:Floor");
  // Dropped from 2.5 m above its resting height: about sqrt(2 g h) = 7 m/s at the touch.
  EXPECT_NEAR(first.speed, 7.0f, 0.8f);
  EXPECT_EQ(first.bodyObject, "Floor");
  EXPECT_GE(first.contacts, 1u);
  EXPECT_EQ(crateLog->Count("Crate:enter:Floor"), 1);
  // The fall takes about 0.7 s of the 2 s, which leaves over a second of resting contact to
  // report.
  EXPECT_GT(crateLog->Count("Crate:stay:Floor"), 10);
  // The floor hears of the crate's shell, and the body object that holds it.
  ASSERT_FALSE(floorLog->entries.empty());
  EXPECT_EQ(floorLog->entries.front().line, "Floor:enter:CrateShell");
  EXPECT_EQ(floorLog->entries.front().bodyObject, "Crate");

  // At 8 m/s upward the crate is about 1.4 m higher after 0.2 s, clear of the floor, so the
  // contact must end.
  crate->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
  ctx.step(0.2);
  EXPECT_EQ(crateLog->Count("Crate:exit:Floor"), 1);
}

TEST_F(PhysicsWorldTest, BodyThroughTriggerEntersOnceAndLeavesOnce) {
  GameObject* gate = Gate({0, 1, 5});
  auto* gateLog = gate->AddComponent<ContactLog>();
  GameObject* crate = Crate("Crate", {0, 1, 0});
  auto* body = crate->GetComponent<Rigidbody>();
  // There is no floor in this scene; with gravity the crate would drop below the gate before
  // reaching it.
  body->useGravity = false;
  auto* crateLog = crate->AddComponent<ContactLog>();
  body->SetVelocity({0, 0, 5});

  // 5 m/s for 2.5 s covers about 12.5 m, which takes the whole crate through the gate and well out
  // behind it.
  ctx.step(2.5);
  EXPECT_GT(crate->transform().position().z, 10);
  EXPECT_EQ(gateLog->Lines(), (std::vector<std::string>{"Gate:trigger-enter:CrateShell",
                                                        "Gate:trigger-exit:CrateShell"}));
  EXPECT_EQ(crateLog->Lines(),
            (std::vector<std::string>{"Crate:trigger-enter:Gate", "Crate:trigger-exit:Gate"}));
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhoCollides) {
  struct Case {
    bool ignore;
    bool restsOnFloor;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    // Each case gets its own context, so neither bodies nor layer rules carry over from the case
    // before.
    test::SceneTestContext local;
    GameObject* floor = local.makeObject("Floor");
    floor->layer = 10;
    floor->transform().localPosition = {0, -0.5f, 0};
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* crate = local.makeObject("Crate");
    crate->layer = 8;
    crate->transform().localPosition = {0, 1, 0};
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // Ignoring is switched on first in both cases, so the case with false shows that the second
    // call can switch it off again.
    Physics::IgnoreLayerCollision(8, 10, true);
    Physics::IgnoreLayerCollision(8, 10, c.ignore);
    // The layers are asked for in the opposite order, because a pair has one setting whichever
    // layer is named first.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(10, 8), c.ignore);
    local.step(1);
    // A crate held by the floor stays near 0.5, while one in free fall for 1 s drops about 4.9 m,
    // so 0.3 separates the two clearly.
    EXPECT_EQ(crate->transform().position().y > 0.3f, c.restsOnFloor) << "ignore " << c.ignore;
  }
}

TEST_F(PhysicsWorldTest, SwitchingLayersOffMidGameDropsTheBody) {
  Floor(10);
  GameObject* crate = Crate("Crate", {0, 1, 0}, 8);
  ctx.step(1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  // The crate is already resting, so the existing contact has to be given up too, not just new
  // ones prevented.
  Physics::IgnoreLayerCollision(8, 10, true);
  ctx.step(1);
  EXPECT_LT(crate->transform().position().y, -1);
}

TEST_F(PhysicsWorldTest, KinematicBodyHoldsStillAndStartsFromRestWhenReleased) {
  Floor();
  GameObject* crate = Crate("Crate", {0, 5, 0});
  auto* body = crate->GetComponent<Rigidbody>();
  ctx.step(0.5);
  // After 0.5 s the crate is still in the air, near y = 3.8 and falling at about 4.9 m/s, so
  // holding still really means stopping it.
  float heldAt = crate->transform().position().y;
  EXPECT_LT(heldAt, 5);
  body->SetKinematic(true);
  ctx.step(1);
  EXPECT_FLOAT_EQ(crate->transform().position().y, heldAt);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  body->SetKinematic(false);
  ctx.frames(1);
  EXPECT_LT(body->velocity().y, 0);
  // One frame of gravity adds only a little speed; had the earlier 4.9 m/s been kept through the
  // kinematic phase, this would fail.
  EXPECT_GT(body->velocity().y, -0.5f);
  ctx.step(2);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, FrozenAxisHoldsUntilTheConstraintIsCleared) {
  Floor();
  GameObject* crate = Crate("Crate", {0, 0.5f, 0});
  auto* body = crate->GetComponent<Rigidbody>();
  body->SetConstraints(RigidbodyConstraints::FreezePositionZ);
  body->AddForce({0, 0, 20}, ForceMode::VelocityChange);
  // A second push along a free axis shows that the constraint stops z alone and does not hold the
  // whole body.
  body->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  ctx.step(0.5);
  EXPECT_FLOAT_EQ(crate->transform().position().z, 0);
  EXPECT_GT(crate->transform().position().x, 0.3f);
  body->SetConstraints(RigidbodyConstraints::None);
  body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
  ctx.step(0.5);
  EXPECT_GT(crate->transform().position().z, 0.5f);
}

TEST_F(PhysicsWorldTest, VelocityChangeAtAPointIgnoresMassAndSpins) {
  GameObject* light = Crate("Light", {0, 10, 0});
  GameObject* heavy = Crate("Heavy", {5, 10, 0});
  heavy->GetComponent<Rigidbody>()->mass = 1000;
  ctx.frames(1);
  for (GameObject* o : {light, heavy}) {
    auto* body = o->GetComponent<Rigidbody>();
    body->useGravity = false;
    // The first frame ran with gravity on, so the speed it gave is cleared and what is measured
    // later comes from the push alone.
    body->SetVelocity(Vector3::zero());
    // The point lies 0.5 m from the centre along z. The z part of the push passes through the
    // centre and does not turn the body; the y part of 2 has a 0.5 m lever and spins it about x.
    body->AddForceAtPosition({0, 2, 3}, o->transform().position() + Vector3{0, 0, 0.5f},
                             ForceMode::VelocityChange);
  }
  ctx.frames(1);
  Vector3 a = light->GetComponent<Rigidbody>()->velocity();
  Vector3 b = heavy->GetComponent<Rigidbody>()->velocity();
  // The masses are 10 and 1000, so a push treated as a force or impulse would leave these a
  // hundredfold apart.
  EXPECT_NEAR(a.y, b.y, 0.05f);
  EXPECT_NEAR(a.z, 3, 0.05f);
  EXPECT_GT(light->GetComponent<Rigidbody>()->angularVelocity().magnitude(), 0.5f);
}

TEST_F(PhysicsWorldTest, DisabledColliderStopsBlockingAndDestroyedBodyLeaves) {
  GameObject* floor = Floor();
  GameObject* crate = Crate("Crate", {0, 1, 0});
  ctx.step(0.5);
  EXPECT_GT(crate->transform().position().y, 0.3f);
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  ctx.step(1);
  EXPECT_LT(crate->transform().position().y, -1);
  Destroy(crate);
  ctx.frames(2);
  EXPECT_EQ(ctx.engine().physics().bodyCount(), 0u);
}

TEST_F(PhysicsWorldTest, RaycastFindsTheClosestSolidColliderOnAllowedLayersOrTheFixedWorld) {
  Floor();
  Gate({0, 1, 0});
  GameObject* crate = Crate("Crate", {0, 3, 0}, 5);
  // Made kinematic, the crate stays at y = 3 and the distances below hold.
  crate->GetComponent<Rigidbody>()->SetKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "CrateShell");
  // The crate's top is at 3.5, and 10 - 3.5 = 6.5.
  EXPECT_NEAR(hit.distance, 6.5f, 0.05f);
  // The mask leaves out layer 5, so the ray passes the crate. It also crosses the gate, which
  // reaches up to y = 3, and goes on to the floor because triggers are not solid to a ray.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, ~(1u << 5)));
  EXPECT_EQ(hit.collider->gameObject().name, "Floor");
  // The fixed world only: through the crate, whatever its layer.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, ~0u, true));
  EXPECT_EQ(hit.collider->gameObject().name, "Floor");
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 20, hit));
}

TEST_F(PhysicsWorldTest, EachShapeRestsOnATriangleMeshFloor) {
  GameObject* ground = ctx.makeObject("Ground");
  auto* mesh = ground->AddComponent<MeshCollider>();
  mesh->vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  // Two triangles share the diagonal from corner 0 to corner 2. Their order makes both normals
  // point up, towards the falling bodies; keep it when changing the corners.
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  struct Case {
    const char* name;
    float x;
    float restHeight;  // of the body's origin
  };
  // The order must match the colliders added by index below. Each height is half that of the
  // default shape: the pill is 2 m tall, the others 1 m.
  const Case cases[] = {{"Ball", -6, 0.5f}, {"Pill", 0, 1.0f}, {"Brick", 6, 0.5f}};
  std::vector<GameObject*> bodies;
  for (const Case& c : cases) {
    GameObject* o = ctx.makeObject(c.name);
    o->transform().localPosition = {c.x, 3, 0};
    o->AddComponent<Rigidbody>();
    bodies.push_back(o);
  }
  bodies[0]->AddComponent<SphereCollider>();
  bodies[1]->AddComponent<CapsuleCollider>();
  bodies[2]->AddComponent<BoxCollider>();
  // Without this the pill could tip over and come to rest lying on its side, lower than 1.0.
  bodies[1]->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  ctx.step(3);
  for (size_t i = 0; i < bodies.size(); ++i)
    EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restHeight, 0.06f) << cases[i].name;
}

// A pile of crates tumbling onto the floor, and where each one ends up.
std::vector<Vector3> Tumble(test::SceneTestContext& ctx, int first, int count = 12) {
  std::vector<GameObject*> crates;
  // The value of first goes into the names alone, so two piles in one context get different names
  // while the layout stays the same.
  GameObject* floor = ctx.makeObject("Floor" + std::to_string(first));
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
  for (int i = 0; i < count; ++i) {
    GameObject* crate = ctx.makeObject("Crate" + std::to_string(first + i));
    // Small sideways shifts and growing tilts make the pile topple, so crates hit one another and
    // tiny differences in solving would spread.
    crate->transform().localPosition = {0.3f * static_cast<float>(i % 3),
                                        1.0f + 1.1f * static_cast<float>(i),
                                        0.2f * static_cast<float>(i % 2)};
    crate->transform().localRotation = Quaternion::Euler(7.0f * i, 11.0f * i, 0);
    crate->AddComponent<Rigidbody>()->mass = 10;
    crate->AddComponent<BoxCollider>();
    crates.push_back(crate);
  }
  ctx.step(3);
  std::vector<Vector3> rest;
  for (GameObject* c : crates) rest.push_back(c->transform().position());
  // Floor and crates are destroyed at once, after their positions are copied, so the world is
  // already empty when the caller builds its next pile.
  DestroyImmediate(floor);
  for (GameObject* c : crates) DestroyImmediate(c);
  return rest;
}

// What a world did before it emptied (a scene before this one) changes nothing, bit for bit.
TEST(PhysicsWorldHistoryTest, AWorldThatEmptiedPlaysLikeAFreshOne) {
  std::vector<Vector3> a, b;
  {
    test::SceneTestContext fresh;
    a = Tumble(fresh, 100);
  }
  {
    test::SceneTestContext used;
    // 37 crates against 12 give the world more bodies and contacts than the compared pile needs,
    // so anything left over from them would have a chance to show.
    Tumble(used, 0, 37);  // a first scene, gone before the second
    b = Tumble(used, 100);
  }
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Compared for equality without a tolerance, since a leftover in the world's state or order
    // might change just the last bits.
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
    EXPECT_EQ(a[i].z, b[i].z) << i;
  }
}

}  // namespace
}  // namespace tv
