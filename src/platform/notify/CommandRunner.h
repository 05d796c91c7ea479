#pragma once

#include <string>
#include <vector>

namespace tv {

// Runs a program with its arguments, as a list: no shell ever reads them, so no text in them
// can change what runs. Tests stand in a fake that records the calls.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Waits for the program to end; its exit status, or -1 when it could not be started.
  virtual int Run(const std::vector<std::string>& argv) = 0;
  // Starts the program and leaves it running on its own.
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};

}  // namespace tv
