#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

class AdSurfaceTexture;

// Prepares one in-world ad board, and hides the whole board when no ad can come.
class ControlAdSurface : public Behaviour {
 public:
  Ref<AdSurfaceTexture> adSurface;

  void Awake() override;
  void Start() override;
  // Bound to the board's events.
  void CallBackEmptyAd();
  void CallBackLoadedAd();
  void PlayDefault();

 private:
  void HideBoard();
};

}  // namespace tv
