#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

class Collider;
class MeshRenderer;

// A rocket pickup: it lies at one of the places under `parentCoin` and, once taken, comes back
// `kAwayTime` s later at a place drawn anew (possibly the same one).
class BulletDerby : public Behaviour {
 public:
  static constexpr float kAwayTime = 15;  // s

  Ref<Transform> parentCoin;
  std::vector<Ref<Transform>> listPos;
  std::vector<Ref<GameObject>> listChild;  // the visible parts besides its own renderer
  Ref<Collider> box;
  Ref<MeshRenderer> meshRenderer;

  void Start() override;
  void Hint();

 private:
  void MoveToAPlace();
  void SetShown(bool shown);
};

}  // namespace tv
