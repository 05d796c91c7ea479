/*
 * Declares the level button and the two enums that steer it: ModeLevel picks the stored progress
 * and the scene to load, StateLevel picks what a click does.
 */
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/EnumNames.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

enum class ModeLevel { StuntMode, RaceMode, DerbyMode };
enum class StateLevel { Lock, Unlock, WatchAds };

template <>
struct EnumNames<ModeLevel> {
  static constexpr bool defined = true;
  // Names stand in enumerator order, so a new mode needs its name at the same position and a
  // larger array size.
  static constexpr std::array<std::string_view, 3> names{"StuntMode", "RaceMode", "DerbyMode"};
};

template <>
struct EnumNames<StateLevel> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Lock", "Unlock", "WatchAds"};
};

// One level button of a grid: open (plays), the next to unlock (offers the rewarded unlock),
// or padlocked.
class LevelMold : public Behaviour {
 public:
  ModeLevel modeLevel = ModeLevel::StuntMode;
  Ref<Text> txtLevel;
  Ref<GameObject> imgLock, imgWatchAds, imgSelected;
  Ref<Image> m_Image;
  // Starts as Lock, for which ClickLevel does nothing, until SetUp works out the real state.
  StateLevel stateLevel = StateLevel::Lock;
  int level = 1;  // 1-based

  void CallStart(int levelNumber);
  void SetUp();
  void ClickLevel();
  void ShowAdsUnlock();

 private:
  void Success();
};

}  // namespace tv
