#pragma once

#include "platform/notify/CommandRunner.h"

namespace tv {

// Runs programs found on PATH through posix_spawnp, their output silenced.
class ProcessRunner : public CommandRunner {
 public:
  int Run(const std::vector<std::string>& argv) override;
  bool Start(const std::vector<std::string>& argv) override;
};

}  // namespace tv
