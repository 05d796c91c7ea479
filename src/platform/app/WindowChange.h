#pragma once

namespace tv {

class Engine;

// What happened to the game's window, as the window system reports it.
enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Hidden, Shown };

// Tells the engine: losing the focus only holds the world still, while minimising or hiding the
// window sends the application to the background (OnApplicationPause), so that only a return
// from there counts as coming back to the game.
void ApplyWindowChange(Engine& engine, WindowChange change);

}  // namespace tv
