#pragma once

#include <cstdint>
#include <unordered_map>

namespace tv {

class GameObject;

// Contacts with other cars as a derby car's behaviour counts them. The physics reports contacts
// per pair of colliders and may drop a pushing contact for a step or move it from one of a
// car's colliders to another; a contact with the same car that comes back within `kRejoin`
// seconds is the contact going on, not a new hit.
class CarContacts {
 public:
  static constexpr double kRejoin = 1;  // s of game time

  // A contact with `other` (the other body's object) begins at `now`; false when it only
  // comes back, or another collider of the same car already touches.
  bool Begin(const GameObject* other, double now);
  // Still touching at `now`.
  void Touch(const GameObject* other, double now);

 private:
  std::unordered_map<uint64_t, double> last_;  // by the other object's id: when it last touched
};

}  // namespace tv
