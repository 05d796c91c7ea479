#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace tv {

// `tarvelo --bench NAME`: runs the named benchmark and prints its figures to `out`. Returns
// the exit status; 2 for an unknown name, or for a `quality` (`--quality`) given to a
// benchmark that has none to fix.
int RunBench(const std::string& name, std::optional<int> quality, std::ostream& out,
             std::ostream& err);

}  // namespace tv
