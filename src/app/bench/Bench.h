#pragma once

#include <ostream>
#include <string>

namespace tv {

// `tarvelo --bench NAME`: runs the named benchmark and prints its figures to `out`. Returns
// the exit status; 2 for an unknown name.
int RunBench(const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace tv
