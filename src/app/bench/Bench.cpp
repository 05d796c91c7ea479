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
  int (*run)(std::ostream& out, const BenchOptions& options);
  // Whether the bench draws at one graphics level that `--quality` may fix: the headless ones
  // draw nothing, and the render bench compares levels of its own.
  bool takesQuality;
  bool takesOnly;    // whether it visits scenes that `--only` may narrow
  bool takesDetail;  // whether it can tell where its figures come from (`--detail`)
};

template <int (*Bench)(std::ostream&)>
int Plain(std::ostream& out, const BenchOptions&) {
  return Bench(out);
}

int LevelOpen(std::ostream& out, const BenchOptions& options) {
  return LevelOpenBench(out, options.quality);
}

int Render(std::ostream& out, const BenchOptions& options) {
  return RenderBench(out, options.only);
}

int Memory(std::ostream& out, const BenchOptions& options) {
  return MemoryBench(out, options.detail);
}

const std::map<std::string, BenchEntry>& Benches() {
  static const std::map<std::string, BenchEntry> benches = {
      {"derby", {Plain<DerbyBench>, false, false, false}},
      {"levelopen", {LevelOpen, true, false, false}},
      {"memory", {Memory, false, false, true}},
      {"physics", {Plain<PhysicsBench>, false, false, false}},
      {"race", {Plain<RaceBench>, false, false, false}},
      {"render", {Render, false, true, false}},
      {"startup", {Plain<StartupBench>, false, false, false}},
  };
  return benches;
}

// 2 after naming the benches that take the option, when `name`'s does not.
int Refuse(const std::string& name, const char* option, const char* what, bool BenchEntry::*takes,
           std::ostream& err) {
  err << "tarvelo: --bench " << name << " has no " << what << "; " << option << " goes with:";
  for (auto& [known, entry] : Benches())
    if (entry.*takes) err << ' ' << known;
  err << '\n';
  return 2;
}
}  // namespace

int RunBench(const std::string& name, const BenchOptions& options, std::ostream& out,
             std::ostream& err) {
  auto it = Benches().find(name);
  if (it == Benches().end()) {
    err << "tarvelo: no benchmark named '" << name << "'; there are:";
    for (auto& [known, entry] : Benches()) err << ' ' << known;
    err << '\n';
    return 2;
  }
  if (options.quality && !it->second.takesQuality)
    return Refuse(name, "--quality", "graphics level to fix", &BenchEntry::takesQuality, err);
  if (options.only && !it->second.takesOnly)
    return Refuse(name, "--only", "scenes to choose from", &BenchEntry::takesOnly, err);
  if (options.detail && !it->second.takesDetail)
    return Refuse(name, "--detail", "breakdown to give", &BenchEntry::takesDetail, err);
  return it->second.run(out, options);
}

}  // namespace tv
