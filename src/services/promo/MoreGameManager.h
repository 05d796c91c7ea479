#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "services/promo/ListMoregame.h"

namespace tv {

class Prefab;

// The menu's strip of promoted apps: when it starts, one icon button for every app of the
// remote catalogue that is not installed, in catalogue order. No catalogue, a bad one (one log
// line) or only installed apps leave the strip empty.
class MoreGameManager : public Behaviour {
 public:
  static inline Ref<MoreGameManager> Instance;  // first to wake; scene-bound

  ListMoregame _listMoregame;
  std::shared_ptr<Prefab> itemMoregame;  // the icon button
  Ref<Transform> parentMoreGame;         // where the icons go
  std::vector<int> listGameNotInstall;   // catalogue indexes of the apps shown

  void Awake() override;
  void Start() override;
  // Reads a catalogue text in place of the current one; a bad text leaves an empty one.
  void Init(std::string dataMoreGame);
  int appCount() const { return static_cast<int>(_listMoregame.apps.size()); }
};

}  // namespace tv
