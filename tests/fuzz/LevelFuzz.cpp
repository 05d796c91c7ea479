/*
 * Builds a stunt track from arbitrary text under a level's file name; a DataError is a normal
 * refusal.
 */
#include "content/StuntTrack.h"
#include "fuzz/FuzzInput.h"
#include "platform/data/DataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tv::DataFile file = tv::DataFile::Parse("07.json", tv::fuzz::Text(data, size));
    tv::StuntTrack::Build(file.file(), file.json());
  } catch (const tv::DataError&) {
  }
  return 0;
}
