#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tv {

// What the command line narrows a benchmark to.
struct BenchOptions {
  std::optional<int> quality;       // `--quality`: the one graphics level to draw at
  std::optional<std::string> only;  // `--only`: the scenes whose label starts so
  bool detail = false;              // `--detail`: where each scene's memory lies
};

// `tarvelo --bench NAME`: runs the named benchmark and prints its figures to `out`. Returns
// the exit status; 2 for an unknown name, or for an option given to a benchmark that has no
// use for it.
int RunBench(const std::string& name, const BenchOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace tv
