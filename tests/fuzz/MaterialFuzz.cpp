/*
 * Loads arbitrary text as the material list, by way of a scratch file because the loader takes a
 * path; the source resources are opened once per process.
 */
#include "fuzz/FuzzInput.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tv::Resources resources(std::filesystem::path(TARVELO_SOURCE_DATA_DIR) /
                                       "resources");
  auto file = tv::fuzz::WriteInput("materials.json", tv::fuzz::Text(data, size));
  try {
    tv::MaterialLibrary::Load(file, resources);
  } catch (const tv::DataError&) {
  }
  return 0;
}
