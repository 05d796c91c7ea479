#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

class Camera;

// The in-game ad service's main component: it needs to know which camera shows the game, to
// tell whether a board is in view.
class InGameAdService : public Behaviour {
 public:
  Ref<Camera> gameViewCamera;
  void SetGameViewCamera(Camera* camera);
};

}  // namespace tv
