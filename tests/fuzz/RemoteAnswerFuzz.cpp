/*
 * Parses arbitrary text as a remote config answer. The defaults hold integer, floating-point and
 * string values, so an answer can clash with each type; no exception is accepted.
 */
#include "fuzz/FuzzInput.h"
#include "platform/services/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::RemoteConfigService::Values defaults = {{"fullads_enable", 1LL},
                                                           {"ads_interval", 30LL},
                                                           {"taichi_threshold", 0.01},
                                                           {"data_more_game_icon", std::string()}};
  tv::RemoteConfigService::ParseAnswer(std::string(tv::fuzz::Text(data, size)), defaults);
  return 0;
}
