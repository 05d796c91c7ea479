/*
 * Registers the group's opacity and pointer blocking for reflection; the canvas traversal reads
 * both and applies them to the subtree.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CanvasGroup>("CanvasGroup")
                                           .Field("alpha", &CanvasGroup::alpha)
                                           .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}  // namespace

}  // namespace tv
