/*
 * Gives arbitrary text to the local date-time parser; no exception is accepted.
 */
#include "fuzz/FuzzInput.h"
#include "platform/time/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::ParseLocalDateTime(tv::fuzz::Text(data, size));
  return 0;
}
