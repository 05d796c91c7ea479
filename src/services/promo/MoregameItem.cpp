/*
 * Fills one icon from either a catalogue index or values handed in by the caller. Both ways store
 * pkn, the one value ClickMe needs, so the tap does not depend on the picture.
 */
#include "services/promo/MoregameItem.h"

#include "core/Constant.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/ImageDownloader.h"
#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "services/promo/MoreGameManager.h"

namespace tv {

void MoregameItem::Init(int id) {
  MoreGameManager* manager = MoreGameManager::Instance.get();
  // An id outside the catalogue leaves the item's current package and picture as they were.
  if (!manager || id < 0 || id >= manager->appCount()) return;
  const OneMoregame& app = manager->_listMoregame.apps[static_cast<size_t>(id)];
  // Set before the download starts, so a tap works while the picture is on its way or after it
  // fails.
  pkn = app.pkn;
  Ref<MoregameItem> self(this);
  ImageDownload::Fetch(app.icon, [self](std::shared_ptr<Sprite> picture, const std::string& why) {
    // The download can finish after this item is gone, so the Ref is tested before any member is
    // touched.
    if (!self) return;
    if (!picture) {
      Debug::Log("more game icon not shown: " + why);
      return;
    }
    if (self->_image) self->_image->sprite = std::move(picture);
    Debug::Log("Lay dc data anh");
  });
}

void MoregameItem::Init(std::string package, std::shared_ptr<Sprite> spr) {
  pkn = std::move(package);
  // A null picture keeps the one on display, though the package has already changed.
  if (_image && spr) _image->sprite = std::move(spr);
}

void MoregameItem::ClickMe() {
  std::string link = Constant::StoreLink(pkn);
  Device::OpenURL(link);
  Debug::Log(link);
  Constant::LogCirroEvent("More_Game_Icon", Constant::Pairs{{"packageName", pkn}});
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<MoregameItem>("MoregameItem")
        .Field("_image", &MoregameItem::_image)
        .Field("pkn", &MoregameItem::pkn)
        .Op("Init", static_cast<void (MoregameItem::*)(int)>(&MoregameItem::Init))
        .Op("Init", static_cast<void (MoregameItem::*)(std::string, std::shared_ptr<Sprite>)>(
                        &MoregameItem::Init))
        .Op("ClickMe", &MoregameItem::ClickMe);
}  // namespace

}  // namespace tv
