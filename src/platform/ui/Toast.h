#pragma once

#include <string>

namespace tv {

// A short message at the bottom of the screen for about two seconds, over everything else,
// like a phone's system toast. A new toast replaces the one showing.
class Toast {
 public:
  static constexpr double kSeconds = 2;  // real time
  // Emits {"event":"toast","text":...} and shows the message.
  static void Show(const std::string& text);
};

}  // namespace tv
