#include "app/bench/Bench.h"

#include <map>

#include "app/bench/DerbyBench.h"
#include "app/bench/LevelOpenBench.h"
#include "app/bench/MemoryBench.h"
#include "app/bench/PhysicsBench.h"
#include "app/bench/RaceBench.h"
#include "app/bench/RenderBench.h"
#include "app/bench/StartupBench.h"

namespace tv {

namespace {
struct BenchEntry {
  int (*run)(std::ostream& out, std::optional<int> quality);
  // Whether the bench draws at one graphics level that `--quality` may fix: the headless ones
  // draw nothing, and the render bench compares levels of its own.
  bool takesQuality;
};

template <int (*Bench)(std::ostream&)>
int Plain(std::ostream& out, std::optional<int>) {
  return Bench(out);
}

const std::map<std::string, BenchEntry>& Benches() {
  static const std::map<std::string, BenchEntry> benches = {
      {"derby", {Plain<DerbyBench>, false}},     {"levelopen", {LevelOpenBench, true}},
      {"memory", {Plain<MemoryBench>, false}},
      {"physics", {Plain<PhysicsBench>, false}}, {"race", {Plain<RaceBench>, false}},
      {"render", {Plain<RenderBench>, false}},   {"startup", {Plain<StartupBench>, false}},
  };
  return benches;
}
}  // namespace

int RunBench(const std::string& name, std::optional<int> quality, std::ostream& out,
             std::ostream& err) {
  auto it = Benches().find(name);
  if (it == Benches().end()) {
    err << "tarvelo: no benchmark named '" << name << "'; there are:";
    for (auto& [known, entry] : Benches()) err << ' ' << known;
    err << '\n';
    return 2;
  }
  if (quality && !it->second.takesQuality) {
    err << "tarvelo: --bench " << name << " has no graphics level to fix; --quality goes with:";
    for (auto& [known, entry] : Benches())
      if (entry.takesQuality) err << ' ' << known;
    err << '\n';
    return 2;
  }
  return it->second.run(out, quality);
}

}  // namespace tv
