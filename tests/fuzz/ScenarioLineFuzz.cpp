/*
 * Splits arbitrary text into scenario words and tries each as an operator, a value and a number.
 */
#include "app/scenario/ScriptLine.h"
#include "app/scenario/ValueText.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    for (const tv::Word& word : tv::SplitLine(std::string(tv::fuzz::Text(data, size)))) {
      // Caught per word, so a refused word skips its own remaining parsers but not the words after
      // it.
      try {
        if (tv::IsOp(word)) tv::ParseOp(word);
        tv::ParseValue(word);
        tv::ParseLong(word, "a number");
        tv::ParseDouble(word, "a number");
      } catch (const tv::ScriptError&) {
      }
    }
  } catch (const tv::ScriptError&) {
  }
  return 0;
}
