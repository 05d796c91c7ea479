#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace tv {

// Drag to turn a model, as in a showroom: while the pointer that went down on the object is
// held, sideways drags turn the model about its own up axis. An upside-down model (its up axis
// below the horizon) ignores drags.
class Roate3D : public Behaviour {
 public:
  float speedRotate = 0.5f;  // degrees per pixel dragged
  Vector3 mPosDelta, mPrevPos;
  Ref<Transform> m_Transform, cam_Transform;
  bool isPress = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // The pointer went down on the object.
  void OnMouseDown();

 private:
  bool PointerOnObject() const;
};

}  // namespace tv
