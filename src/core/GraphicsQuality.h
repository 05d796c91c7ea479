#pragma once

#include <string>

namespace tv {

// The graphics quality the player picked in a settings panel, kept in the store under
// "GraphicsQuality" (absent: Auto). Auto is the device-memory rule the level controllers have
// always used.
enum class QualityChoice { Auto = 0, Low = 1, Medium = 2, High = 3 };

struct GraphicsQuality {
  static inline const std::string Key = "GraphicsQuality";

  // Whether `value` is one of the choices by number.
  static bool IsChoice(int value);
  // What the store holds; a value outside the choices reads as Auto.
  static QualityChoice Stored();
  static void Store(QualityChoice choice);
  // The renderer's level (0..5) for `choice`: Low, Medium and High are fixed levels; Auto
  // gives `roomyLevel` on a device with more than 1024 MB of memory and `smallLevel` otherwise.
  static int LevelFor(QualityChoice choice, int memoryMB, int roomyLevel, int smallLevel);
  // Sets the renderer's level from the stored choice (Auto by this device's memory), unless the
  // run fixed a level of its own (`--quality`), which wins.
  static void Apply(int roomyLevel, int smallLevel);
};

}  // namespace tv
