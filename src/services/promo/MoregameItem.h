#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

class Image;
class Sprite;

// One icon of the more-games strip: shows a promoted app's icon (downloaded in the background;
// until then, or when the download fails, the template's placeholder picture) and opens its
// store page when tapped.
class MoregameItem : public Behaviour {
 public:
  Ref<Image> _image;
  std::string pkn;

  // Shows entry `id` of the catalogue of MoreGameManager.Instance.
  void Init(int id);
  // Shows `package` with a given picture.
  void Init(std::string package, std::shared_ptr<Sprite> spr);
  void ClickMe();
};

}  // namespace tv
