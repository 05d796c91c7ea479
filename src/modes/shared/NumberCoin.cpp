/*
 * Registers the coin's checkpoint number for access by name through reflection.
 */
#include "modes/shared/NumberCoin.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<NumberCoin>("NumberCoin").Field("number", &NumberCoin::number);
}  // namespace

}  // namespace tv
