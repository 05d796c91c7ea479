/*
 * Sends log text, escaped to a single line, to the registered receivers, and turns numbers into
 * text. Debug::Log passes its line to the current Engine's Log, or drops it when there is none;
 * Write escapes it once and calls the receivers in the order they were added.
 */
#include "platform/log/Log.h"

#include <charconv>
#include <cstdio>

#include "platform/app/Engine.h"

namespace tv {

int Log::AddReceiver(Receiver receiver) {
  receivers_.emplace_back(nextId_, std::move(receiver));
  return nextId_++;
}

void Log::RemoveReceiver(int id) {
  std::erase_if(receivers_, [id](const auto& r) { return r.first == id; });
}

std::string Log::OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // C1 controls (U+0080..U+009F, NEL among them) and the line and paragraph separators
    // (U+2028, U+2029) break lines for some readers too.
    bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
              static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    // Near the end of the text this view is shorter than three bytes and matches neither
    // separator.
    std::string_view three = text.substr(i, 3);
    bool separator = three == "\xE2\x80\xA8" || three == "\xE2\x80\xA9";
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F || c1 || separator) {
      // Each byte of the character is escaped: NEL, bytes C2 85, becomes "\xC2\x85".
      size_t length = c1 ? 2 : separator ? 3 : 1;
      for (size_t k = 0; k < length; ++k) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i + k]));
        out += escaped;
      }
      i += length - 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

void Log::Write(std::string_view line) {
  std::string text = OneLine(line);
  // A copy, so that a receiver may add or remove receivers while the line goes out; the change
  // counts from the next Write.
  auto snapshot = receivers_;
  for (auto& [id, receiver] : snapshot) receiver(text);
}

void Debug::Log(std::string_view line) {
  if (Engine::HasCurrent()) Engine::Current().log().Write(line);
}

namespace {
template <class T>
std::string ToText(T value) {
  char buffer[64];
  // For float and double this gives the shortest text that reads back as the same value, so 0.1f
  // gives "0.1".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string Str(double value) {
  return ToText(value);
}
std::string Str(float value) {
  return ToText(value);
}
std::string Str(int value) {
  return ToText(value);
}
std::string Str(long value) {
  return ToText(value);
}
std::string Str(long long value) {
  return ToText(value);
}

}  // namespace tv
