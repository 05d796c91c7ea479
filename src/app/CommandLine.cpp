/*
 * Turns the program's arguments into a CommandLine, or throws std::invalid_argument with a message
 * to show. Parse works in two stages: a loop reads the options from left to right and fills in the
 * fields, then a row of checks refuses combinations that make no sense. As the checks wait for the
 * whole list, the order of the options does not matter. No file is opened here: paths are stored
 * as given.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "platform/render/QualitySettings.h"

namespace tv {

namespace {
// `text` when it is a whole number from `lo` to `hi`, written with nothing around it.
std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  // std::from_chars takes no leading blank or plus sign and reports empty or overflowing text
  // through `ec`. The test on `ptr` refuses leftovers, as in "12x", where it stops after the 2.
  int n = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || ptr != text.data() + text.size() || n < lo || n > hi) return {};
  return n;
}
}  // namespace

// --memory-probe is left out of the text, as the memory benchmark passes it to the processes it
// starts.
const char* CommandLine::Usage() {
  return "Usage: tarvelo [options]\n"
         "  (no options)            play in a window\n"
         "  --script F              run scenario script F (- for standard input) in a window\n"
         "  --headless --script F   the same with no window\n"
         "  --data-dir DIR          keep save data in DIR\n"
         "  --config FILE           read settings from FILE\n"
         "  --scene NAME            start in scene NAME\n"
         "  --level N               with --scene, the level to open\n"
         "  --call-back TEXT        start as if opened from a notification carrying TEXT\n"
         "  --bench NAME            run a benchmark and print its figures (derby, levelopen,\n"
         "                          memory, physics, race, render, startup)\n"
         "  --only LABEL            with --bench render, only the scenes whose label starts\n"
         "                          with LABEL (\"stunt 9\", \"race\")\n"
         "  --detail                with --bench memory, the mappings holding most of each\n"
         "                          scene's memory\n"
         "  --quality N             draw at graphics level N for this run (0 fastest .. 5 best),\n"
         "                          whatever the settings say; nothing is stored\n"
         "  --console               show the log window in every scene (Menu key or F12)\n"
         "  --remind --title T --message M --call-back TEXT\n"
         "                          show a reminder on the desktop; its tap starts the game\n"
         "  --record FILE           record the level runs (FILE, then FILE-2...)\n"
         "  --replay FILE           play a recorded run back (with --headless: no window)\n"
         "  --help, --version\n";
}

// `args` must come without the program's name, which would be refused as an unknown option. An
// option given twice keeps its last value. --help and --version do not end the parse, so a mistake
// elsewhere in the list still throws.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it, so that the loop does not read the value as
    // an option. `a` is bound to the option's own string, not to `i`, so the message names the
    // right one.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--script") {
      cl.script = value();
    } else if (a == "--data-dir") {
      cl.dataDir = value();
    } else if (a == "--config") {
      cl.config = value();
    } else if (a == "--scene") {
      cl.scene = value();
    } else if (a == "--level") {
      std::string v = value();
      // The level is an optional, so the test below asks whether there is a number at all: level 0
      // passes, while "-1" and "2b" throw.
      cl.level = WholeNumber(v, 0, std::numeric_limits<int>::max());
      if (!cl.level) throw std::invalid_argument("--level wants a level number, got '" + v + "'");
    } else if (a == "--quality") {
      std::string v = value();
      // The limit and the message both come from kLevels, so they stay in step if levels are
      // added.
      cl.quality = WholeNumber(v, 0, QualitySettings::kLevels - 1);
      if (!cl.quality)
        throw std::invalid_argument("--quality wants a level from 0 (fastest) to " +
                                    std::to_string(QualitySettings::kLevels - 1) +
                                    " (best), got '" + v + "'");
    } else if (a == "--call-back") {
      cl.callBack = value();
    } else if (a == "--bench") {
      cl.bench = value();
    } else if (a == "--only") {
      cl.only = value();
    } else if (a == "--memory-probe") {
      cl.memoryProbe = value();
    } else if (a == "--detail") {
      cl.detail = true;
    } else if (a == "--console") {
      cl.console = true;
    } else if (a == "--remind") {
      cl.remind = true;
    } else if (a == "--title") {
      cl.title = value();
    } else if (a == "--message") {
      cl.message = value();
    } else if (a == "--record") {
      cl.record = value();
    } else if (a == "--replay") {
      cl.replay = value();
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else {
      throw std::invalid_argument("unknown option '" + a + "'");
    }
  }
  // With no window there has to be something to run: a script, a benchmark, a recording or a
  // memory probe.
  if (cl.headless && !cl.script && !cl.bench && !cl.replay && !cl.memoryProbe)
    throw std::invalid_argument("--headless needs --script FILE or --replay FILE");
  // A recording carries its own scene and level, so a second source for them is refused.
  // --headless, --config and --quality may still go with it.
  if (cl.replay && (cl.script || cl.record || cl.scene))
    throw std::invalid_argument("--replay plays a recording alone");
  if (cl.only && !cl.bench) throw std::invalid_argument("--only goes with --bench");
  if (cl.detail && !cl.bench && !cl.memoryProbe)
    throw std::invalid_argument("--detail goes with --bench");
  if (cl.level && !cl.scene) throw std::invalid_argument("--level goes with --scene");
  // The first test catches --title or --message without --remind, and --remind with neither. The
  // second asks for all three texts: "--remind --title T" passes the first and fails here.
  // --call-back alone is fine, since it also starts the game as if from a notification.
  if (cl.remind != (cl.title || cl.message) ||
      (cl.remind && (!cl.title || !cl.message || !cl.callBack)))
    throw std::invalid_argument("--remind goes with --title, --message and --call-back");
  return cl;
}

}  // namespace tv
