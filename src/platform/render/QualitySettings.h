#pragma once

#include <string>

namespace tv {

// What one quality level buys.
struct QualityLevel {
  std::string name;
  int shadowResolution = 0;  // shadow map edge in texels; 0: no shadows
  float shadowDistance = 0;  // metres from the camera that shadows cover
  float drawDistance = 0;    // metres; nothing farther is drawn, whatever a camera's far plane
  bool softShadows = false;  // four filtered taps instead of one
  // Samples per pixel of the 3D view: 0 (off), 2 or 4.
  int antiAliasing = 0;
  // The 3D view is drawn at this fraction of the window's width and height and stretched onto
  // it (the UI keeps the full size): a quarter of the pixels at one half.
  float renderScale = 1;
  // A mirror's reflection texture is drawn at this fraction of the size the mirror asks for.
  float reflectionScale = 1;
  // Live reflection cube maps follow the scene a face a frame; off, each keeps the picture
  // taken when it started.
  bool liveCubemaps = true;
};

// The device's quality level, 0 (fastest) to 5 (best). The level controllers pick 2, 4 or 5
// from the device's memory; the renderer follows the level at once.
struct QualitySettings {
  static constexpr int kLevels = 6;
  static int GetQualityLevel();
  // Clamped to 0..5.
  static void SetQualityLevel(int level);
  static const QualityLevel& Describe(int level);
  static const QualityLevel& current() { return Describe(GetQualityLevel()); }
};

// What a level buys on a software rasteriser (no graphics card), which pays on the processor
// for what a graphics card does almost for free: no anti-aliasing (more than half the frame
// rate), one filtered shadow tap in every lit pixel rather than four (a tenth of the frame) and
// a map of at most kSoftwareShadowMap texels a side (another tenth, clearing, drawing and
// reading it), which still keeps the best level's shadows the sharpest and the farthest.
QualityLevel OnSoftwareRasteriser(const QualityLevel& level);
inline constexpr int kSoftwareShadowMap = 1536;

}  // namespace tv
