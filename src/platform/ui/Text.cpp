/*
 * Makes the properties of Text reachable by name through reflection, as a side effect of
 * initialising a constant that no code here reads.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
// The compiler checks the member pointers but not the strings, so renaming a member leaves its
// published name unchanged, and a new member needs its own entry here.
[[maybe_unused]] const auto kReflect = Reflect<Text>("Text")
                                           .Field("text", &Text::text)
                                           .Field("color", &Text::color)
                                           .Field("fontSize", &Text::fontSize)
                                           .Field("font", &Text::font)
                                           .Field("alignment", &Text::alignment)
                                           .Field("wrap", &Text::wrap)
                                           .Field("outline", &Text::outline)
                                           .Field("outlineColor", &Text::outlineColor)
                                           .Field("outlineWidth", &Text::outlineWidth)
                                           .Field("raycastTarget", &Text::raycastTarget);
}  // namespace

}  // namespace tv
