/*
 * Parses arbitrary text as an animator controller and samples the position curves of states A and
 * B; DataError is the one refusal accepted.
 */
#include "fuzz/FuzzInput.h"
#include "platform/data/DataFile.h"
#include "platform/ui/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    tv::DataFile file = tv::DataFile::Parse("Fuzz.json", tv::fuzz::Text(data, size));
    auto controller = tv::AnimatorController::Parse("Fuzz", file.root());
    for (const char* state : {"A", "B"})
      if (const auto* s = controller->FindState(state))
        if (s->position) s->position->Evaluate(0.5f);
  } catch (const tv::DataError&) {
  }
  return 0;
}
