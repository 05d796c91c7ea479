/*
 * Maps each window report onto one of two separate engine switches, focus and pause. A window
 * restored without the focus therefore ends the pause but still stands still.
 */
#include "platform/app/WindowChange.h"

#include "platform/app/Engine.h"

namespace tv {

void ApplyWindowChange(Engine& engine, WindowChange change) {
  switch (change) {
    case WindowChange::FocusLost:
      engine.SetFocused(false);
      break;
    case WindowChange::FocusGained:
      engine.SetFocused(true);
      break;
    case WindowChange::Minimised:
    case WindowChange::Hidden:
      engine.SetApplicationPaused(true);
      break;
    case WindowChange::Restored:
    case WindowChange::Shown:
      engine.SetApplicationPaused(false);
      break;
  }
}

}  // namespace tv
