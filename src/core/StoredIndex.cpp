/*
 * Passes a value through when it lies between first and last, both included: with 1 to 10, 10
 * stays 10 and 11 gives 1.
 */
#include "core/StoredIndex.h"

#include <string>

#include "platform/log/Log.h"

namespace tv {

int StoredIndex(int value, int first, int last, const char* what) {
  if (value >= first && value <= last) return value;
  Debug::Log(std::string(what) + " " + std::to_string(value) + " does not exist; using " +
             std::to_string(first));
  return first;
}

}  // namespace tv
