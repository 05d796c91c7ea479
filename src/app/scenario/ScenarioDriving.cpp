// The runner's driving and contact commands: keys, the autopilot, and contacts injected as the
// physics would report them.
#include <array>
#include <string_view>
#include <utility>

#include "app/scenario/ObjectFinder.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ValueText.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/AutopilotPlan.h"

namespace tv {

namespace {

// The colliders on the object and below it that are (or are not) triggers, in scene order.
void CollectColliders(GameObject& object, bool trigger, std::vector<Collider*>& out) {
  for (auto& b : object.behaviours())
    if (auto* c = dynamic_cast<Collider*>(b.get());
        c && !c->IsDestroyed() && c->isTrigger == trigger)
      out.push_back(c);
  for (Transform* child : object.transform().children())
    CollectColliders(child->gameObject(), trigger, out);
}

// The collider the engine would use, preferring one that takes part in contacts.
Collider& NeedCollider(GameObject& object, bool trigger) {
  std::vector<Collider*> found;
  CollectColliders(object, trigger, found);
  // Triggers may meet triggers; a solid one is the usual other side.
  if (found.empty() && !trigger) CollectColliders(object, true, found);
  if (found.empty())
    throw ScriptError("'" + object.name + "' has no " + (trigger ? "trigger" : "collider"));
  for (Collider* c : found)
    if (c->isActiveAndEnabled()) return *c;
  return *found.front();
}

// Why the engine would report no contact between the two, or empty when it would.
std::string NoContactReason(const Collider& a, const Collider& b) {
  for (const Collider* c : {&a, &b})
    if (!c->gameObject().activeInHierarchy()) return "object inactive";
  for (const Collider* c : {&a, &b})
    if (!c->isActiveAndEnabled()) return "collider disabled";
  return {};
}

bool EnterOrExit(const Word& w, const char* usage) {
  if (w == "enter") return true;
  if (w == "exit") return false;
  throw ScriptError(std::string("usage: ") + usage);
}

}  // namespace

void ScenarioRunner::KeyCommand(const Words& w) {
  static const char* kUsage = "key down|up gas|brake|left|right|camera|reset|rocket|menu";
  Arity(w, 3, 3, kUsage);
  static constexpr std::array<std::pair<std::string_view, Key>, 8> kKeys = {{
      {"gas", Key::Gas},
      {"brake", Key::Brake},
      {"left", Key::Left},
      {"right", Key::Right},
      {"camera", Key::Camera},
      {"reset", Key::Reset},
      {"rocket", Key::Rocket},
      {"menu", Key::Menu},
  }};
  auto it = std::find_if(kKeys.begin(), kKeys.end(),
                         [&](const auto& k) { return !w[2].quoted && k.first == w[2].text; });
  if (it == kKeys.end() || !(w[1] == "down" || w[1] == "up"))
    throw ScriptError(std::string("usage: ") + kUsage);
  if (w[1] == "down") {
    // As on a keyboard: the on-screen controls step aside for it.
    engine().input().NoteSource(InputSource::Keyboard);
    engine().input().Press(it->second);
  } else {
    engine().input().Release(it->second);
  }
}

void ScenarioRunner::Trigger(const Words& w) {
  static const char* kUsage = "trigger enter|exit OBJECT OTHER";
  Arity(w, 4, 4, kUsage);
  bool enter = EnterOrExit(w[1], kUsage);
  engine();
  Collider& trigger = NeedCollider(ObjectFinder::ObjectIncludingHidden(w[2].text), true);
  Collider& other = NeedCollider(ObjectFinder::ObjectIncludingHidden(w[3].text), false);
  if (!Contact(w, trigger, other)) return;
  PhysicsWorld::SendTrigger(trigger, other, enter);
  engine().Settle();
}

void ScenarioRunner::Collide(const Words& w) {
  static const char* kUsage = "collide enter|stay|exit OBJECT OTHER SPEED";
  Arity(w, 5, 5, kUsage);
  PhysicsWorld::Phase phase = PhysicsWorld::Phase::Enter;
  if (w[1] == "stay")
    phase = PhysicsWorld::Phase::Stay;
  else if (!EnterOrExit(w[1], kUsage))
    phase = PhysicsWorld::Phase::Exit;
  double speed = ParseDouble(w[4], "SPEED");
  engine();
  Collider& a = NeedCollider(ObjectFinder::ObjectIncludingHidden(w[2].text), false);
  Collider& b = NeedCollider(ObjectFinder::ObjectIncludingHidden(w[3].text), false);
  if (!Contact(w, a, b)) return;
  // OTHER comes straight at OBJECT; the contact is where OTHER is, its normal toward OBJECT
  // as the physics world gives it.
  Vector3 at = b.transform().position();
  Vector3 toward = a.transform().position() - at;
  Vector3 direction = toward.magnitude() > 1e-4f ? toward.normalized() : Vector3::forward();
  std::vector<ContactPoint> contacts;
  if (phase != PhysicsWorld::Phase::Exit) contacts.push_back({at, direction});
  PhysicsWorld::SendCollision(a, b, phase, direction * static_cast<float>(speed), contacts);
  engine().Settle();
}

bool ScenarioRunner::Contact(const Words& w, const Collider& a, const Collider& b) {
  std::string why = NoContactReason(a, b);
  nlohmann::json event = {
      {"event", "contact"}, {"object", w[2].text}, {"other", w[3].text}, {"ok", why.empty()}};
  if (!why.empty()) event["why"] = why;
  events_.Add(event);
  return why.empty();
}

void ScenarioRunner::Autopilot(const Words& w) {
  Arity(w, 2, 2, "autopilot on|off");
  if (!(w[1] == "on" || w[1] == "off")) throw ScriptError("usage: autopilot on|off");
  Behaviour* found = engine().world().FindBehaviour(
      [](Behaviour& b) { return dynamic_cast<AutopilotPlan*>(&b) && b.isActiveAndEnabled(); });
  auto* plan = static_cast<AutopilotPlan*>(found);
  if (!plan || !plan->car) throw ScriptError("this scene gives the autopilot no car to drive");
  plan->Engage(w[1] == "on");
  engine().Settle();
}

}  // namespace tv
