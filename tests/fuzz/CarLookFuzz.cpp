/*
 * Parses arbitrary text as a car look catalogue whose name check accepts just "Paint"; a DataError
 * is a normal refusal.
 */
#include "content/CarLookCatalog.h"
#include "fuzz/FuzzInput.h"
#include "platform/data/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tv::DataFile file = tv::DataFile::Parse("carlooks.json", tv::fuzz::Text(data, size));
    tv::CarLookCatalog::Parse(file.root(), [](const std::string& name) { return name == "Paint"; });
  } catch (const tv::DataError&) {
  }
  return 0;
}
