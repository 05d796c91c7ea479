#pragma once

#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

class Image;

// A group of four fixed more-games panels, hidden until the scene shows one: the first opens
// one app of ours, the other three another.
class PopMoreGame : public Behaviour {
 public:
  static inline Ref<PopMoreGame> instance;  // first to wake; scene-bound
  static constexpr const char* kFirstApp = "io.tarvelo.parking";
  static constexpr const char* kOtherApp = "io.tarvelo.drift";

  Ref<GameObject> moreGame1, moreGame2, moreGame3, moreGame4;
  Ref<Image> btn_mg1, btn_mg2, btn_mg3, btn_mg4;

  void Awake() override;
  void Start() override;
  void OnClickMoregame(std::string url);
  // Each hides all four panels.
  void NextSceneMainMenu() { HideAll(); }
  void NextSceneStart() { HideAll(); }
  void NextSceneSelectMode() { HideAll(); }

 private:
  void HideAll();
};

}  // namespace tv
