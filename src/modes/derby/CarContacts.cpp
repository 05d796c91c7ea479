/*
 * Tells a new hit from a continuing contact by when each object last touched.
 */
#include "modes/derby/CarContacts.h"

#include "platform/core/GameObject.h"

namespace tv {

bool CarContacts::Begin(const GameObject* other, double now) {
  if (!other) return true;
  auto [it, fresh] = last_.try_emplace(other->GetInstanceID(), now);
  bool begins = fresh || now - it->second > kRejoin;
  // Refreshed on a rejoin too: contacts at 0, 0.8 and 1.6 s count as one hit.
  it->second = now;
  return begins;
}

void CarContacts::Touch(const GameObject* other, double now) {
  if (other) last_[other->GetInstanceID()] = now;
}

}  // namespace tv
