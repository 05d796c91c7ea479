#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv::Analytics {

// One field of an analytics record as the tracker sends it: its name and its text, absent when
// the record holds nothing there. The text "NONE" also marks a parameter left out.
struct RecordField {
  std::string name;
  std::optional<std::string> text;
};
using RecordFields = std::vector<RecordField>;

}  // namespace tv::Analytics
