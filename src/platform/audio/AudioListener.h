#pragma once

namespace tv {

// The master volume every source is scaled by, 0..1: `Engine::masterVolume`.
struct AudioListener {
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};

}  // namespace tv
