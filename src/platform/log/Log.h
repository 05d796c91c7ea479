#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The game's diagnostic log: short plain lines that receivers (the console, the scenario
// runner, stderr) pick up. Nothing parses them.
class Log {
 public:
  using Receiver = std::function<void(const std::string&)>;
  int AddReceiver(Receiver receiver);
  void RemoveReceiver(int id);
  // One line, always: text copied in from outside (a stored string, a server's answer) cannot
  // start a line of its own or steer a terminal, as its control characters are written as
  // \n, \r, \t or \xNN.
  void Write(std::string_view line);
  static std::string OneLine(std::string_view text);

 private:
  std::vector<std::pair<int, Receiver>> receivers_;
  int nextId_ = 1;
};

// What behaviours call: `Debug::Log("ratio :" + Str(ratio))`.
struct Debug {
  static void Log(std::string_view line);
};

// Number text as the game logs it: shortest round-trip form, "0.5625", "120", "0.01".
std::string Str(double value);
std::string Str(float value);
std::string Str(int value);
std::string Str(long value);
std::string Str(long long value);

}  // namespace tv
