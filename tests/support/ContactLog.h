/*
 * Records physics reactions for tests to compare. Each trigger or collision hook passes its name
 * to an Add overload, which appends one Entry in the order the reactions arrive. Tests read the
 * text through Lines() or Count(), or the measured values through `entries`.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace tv::test {

// Writes "Self:enter:Other" lines for every reaction its object gets, with the data the
// reaction saw.
class ContactLog : public Behaviour {
 public:
  // Trigger reactions fill in just `line`; the other fields keep their defaults, so a speed of 0
  // or no contacts there measures nothing.
  struct Entry {
    std::string line;
    float speed = 0;
    std::string bodyObject;
    std::string colliderObject;
    size_t contacts = 0;
  };
  std::vector<Entry> entries;

  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.line);
    return out;
  }
  int Count(const std::string& line) const {
    int n = 0;
    // The comparison adds 1 for a whole-line match and 0 otherwise, so part of a line counts for
    // nothing.
    for (auto& e : entries) n += e.line == line;
    return n;
  }

  void OnTriggerEnter(Collider& other) override { Add("trigger-enter", other); }
  void OnTriggerExit(Collider& other) override { Add("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }

 private:
  void Add(const std::string& what, Collider& other) {
    Entry e;
    e.line = gameObject().name + ":" + what + ":" + other.gameObject().name;
    entries.push_back(e);
  }
  // The values are given by position and must follow the order of Entry's fields. The collision's
  // object and its collider's object are stored separately, so a test can tell them apart when
  // they differ.
  void Add(const std::string& what, const Collision& c) {
    entries.push_back({gameObject().name + ":" + what + ":" + c.collider->gameObject().name,
                       c.relativeVelocity.magnitude(), c.gameObject->name,
                       c.collider->gameObject().name, c.contacts.size()});
  }
};

}  // namespace tv::test
