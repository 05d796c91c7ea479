#include "platform/log/Log.h"

#include <charconv>

#include "platform/app/Engine.h"

namespace tv {

int Log::AddReceiver(Receiver receiver) {
  receivers_.emplace_back(nextId_, std::move(receiver));
  return nextId_++;
}

void Log::RemoveReceiver(int id) {
  std::erase_if(receivers_, [id](const auto& r) { return r.first == id; });
}

void Log::Write(std::string_view line) {
  std::string text(line);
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
