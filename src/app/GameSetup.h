#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/SceneCatalog.h"
#include "platform/app/Engine.h"

namespace tv {

// Where the game's read-only data lives: the installed copy next to the program, else the
// source tree's data/ folder (for runs from a build folder).
std::filesystem::path FindDataRoot();
// The player's save folder: $XDG_DATA_HOME/tarvelo, or ~/.local/share/tarvelo.
std::filesystem::path DefaultSaveDir();
// This program's own executable, to run again (from a reminder); "tarvelo" on PATH when unknown.
std::string ProgramPath();
// The machine's own UTC offset now, in minutes.
int LocalUtcOffsetMinutes();

// Starts one run of the game: an engine with every scene registered, in the splash scene (or
// `firstScene` when given, after the splash's persistent services exist).
std::unique_ptr<Engine> LaunchGame(EngineConfig config, const SceneCatalog& catalog,
                                   const std::optional<std::string>& firstScene = {});

}  // namespace tv
