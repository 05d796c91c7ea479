/*
 * Loads and checks a prefab library whose one prefab is the input, overwritten in the scratch
 * folder on each run.
 */
#include "content/PrefabLibrary.h"
#include "fuzz/FuzzInput.h"
#include "platform/data/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tv::fuzz::WriteInput("prefabs/fuzz/Thing.json", tv::fuzz::Text(data, size));
  try {
    tv::PrefabLibrary::Load(tv::fuzz::Scratch())->CheckAll();
  } catch (const tv::DataError&) {
  }
  return 0;
}
