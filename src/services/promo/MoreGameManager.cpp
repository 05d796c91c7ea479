/*
 * Builds the strip of icons once, at Start, from the catalogue text in the remote settings. Init
 * parses the text, Start picks the apps that have a valid id and are not installed, and each pick
 * gets its own copy of the icon prefab. Picks are kept as indexes into the catalogue, so they fit
 * only the list they were made from.
 */
#include "services/promo/MoreGameManager.h"

#include "core/Constant.h"
#include "core/InstanceConventions.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Prefab.h"
#include "services/promo/MoregameItem.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

void MoreGameManager::Awake() {
  instance::FirstWins(Instance, *this);
}

void MoreGameManager::Init(std::string dataMoreGame) {
  std::string why;
  auto parsed = ListMoregame::Parse(dataMoreGame, why);
  if (!parsed) Debug::Log("more game list refused: " + why);
  _listMoregame = parsed ? std::move(*parsed) : ListMoregame{};
}

void MoreGameManager::Start() {
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  if (!remote || remote->data_more_game_icon.empty()) return;
  Init(remote->data_more_game_icon);
  listGameNotInstall.clear();
  // With three valid apps of which the second is installed, the picks are 0 and 2 and the icons
  // are named Icon0 and Icon2.
  for (size_t i = 0; i < _listMoregame.apps.size(); ++i) {
    const std::string& pkn = _listMoregame.apps[i].pkn;
    // Its store link is made from the id: anything but an application id is left out.
    if (!Device::IsApplicationId(pkn))
      Debug::Log("more game " + Str(static_cast<int>(i)) + " left out: not an application id");
    else if (!Constant::CheckInstallPackage(pkn))
      listGameNotInstall.push_back(static_cast<int>(i));
  }
  // The picks are complete by now, so listGameNotInstall is filled even when there is no prefab or
  // parent to show them with.
  if (listGameNotInstall.empty() || !itemMoregame || !parentMoreGame) return;
  for (int index : listGameNotInstall) {
    GameObject* icon = Instantiate(*itemMoregame, parentMoreGame->position(),
                                   parentMoreGame->rotation(), parentMoreGame.get());
    icon->name = "Icon" + Str(index);
    // The item gets the catalogue index, not its place in the strip, because left-out apps make
    // the two differ.
    if (auto* item = icon->GetComponent<MoregameItem>()) item->Init(index);
    Debug::Log("load more game icon done :" + _listMoregame.apps[static_cast<size_t>(index)].title);
  }
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<MoreGameManager>("MoreGameManager")
        .Instance([] { return MoreGameManager::Instance.get(); })
        .Field("itemMoregame", &MoreGameManager::itemMoregame)
        .Field("parentMoreGame", &MoreGameManager::parentMoreGame)
        .Field("listGameNotInstall", &MoreGameManager::listGameNotInstall)
        .Getter("appCount", &MoreGameManager::appCount)
        .Op("Init", &MoreGameManager::Init);
}  // namespace

}  // namespace tv
