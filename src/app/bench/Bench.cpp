#include "app/bench/Bench.h"

#include <map>

#include "app/bench/DerbyBench.h"
#include "app/bench/MemoryBench.h"
#include "app/bench/PhysicsBench.h"
#include "app/bench/RaceBench.h"
#include "app/bench/RenderBench.h"

namespace tv {

namespace {
using BenchFn = int (*)(std::ostream& out);

const std::map<std::string, BenchFn>& Benches() {
  static const std::map<std::string, BenchFn> benches = {
      {"derby", DerbyBench}, {"memory", MemoryBench}, {"physics", PhysicsBench},
      {"race", RaceBench},   {"render", RenderBench},
  };
  return benches;
}
}  // namespace

int RunBench(const std::string& name, std::ostream& out, std::ostream& err) {
  auto it = Benches().find(name);
  if (it == Benches().end()) {
    err << "tarvelo: no benchmark named '" << name << "'; there are:";
    for (auto& [known, fn] : Benches()) err << ' ' << known;
    err << '\n';
    return 2;
  }
  return it->second(out);
}

}  // namespace tv
