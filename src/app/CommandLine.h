#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

// What the player or a tool asked for on the command line.
struct CommandLine {
  bool headless = false;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> config;
  std::optional<std::string> scene;
  std::optional<int> level;
  std::optional<std::string> callBack;
  std::optional<std::string> bench;
  std::optional<std::string> only;  // the render bench's scenes whose label starts so
  // One scene of the memory benchmark, which runs each scene in a fresh process through it.
  std::optional<std::string> memoryProbe;
  bool detail = false;   // the memory benchmark lists where each scene's memory lies
  bool console = false;  // every scene carries the developers' log window
  // A reminder the desktop's timer asks to show: its title and message; its tap starts the
  // game with `callBack`.
  bool remind = false;
  std::optional<std::string> title, message;
  std::optional<std::string> record;  // write each level run to this file
  std::optional<std::string> replay;  // play this recorded run back
  std::optional<int> quality;         // the graphics level for this run only, 0..5
  bool help = false;
  bool version = false;

  // Throws std::invalid_argument with a message for the player.
  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace tv
