/*
 * Reads the stored steering scheme on each enable and switches the matching widget on.
 */
#include "modes/core/ControlScheme.h"

#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

void ControlScheme::OnEnable() {
  int scheme = KeyValueStore::GetInt("Controls", 0);
  // Values other than 1 and 2 count as arrows, so an unknown one still shows buttons.
  if (arrows) arrows->SetActive(scheme != 1 && scheme != 2);
  if (wheel) wheel->SetActive(scheme == 1);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<ControlScheme>("ControlScheme")
                                           .Field("arrows", &ControlScheme::arrows)
                                           .Field("wheel", &ControlScheme::wheel);
}  // namespace

}  // namespace tv
