/*
 * Parses arbitrary text as settings; no exception counts as a normal refusal.
 */
#include "fuzz/FuzzInput.h"
#include "platform/settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::Settings::Parse("settings.json", tv::fuzz::Text(data, size));
  return 0;
}
