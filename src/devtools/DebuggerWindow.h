#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/math/Rect.h"

namespace tv {

// The developers' log window: collects every line of the game's log and shows it in a
// draggable, scrollable window over the game. New lines open it (AutoShow), OpenKey opens it, and
// its "X" hides it and empties it. Headless runs draw nothing, but the state (open, the text)
// is the same and readable through the reflection table.
class DebuggerWindow : public Behaviour {
 public:
  // Only the newest lines are kept, so a long session cannot grow the text without bound.
  static constexpr int kMaxLines = 5000;
  static constexpr int kWindowId = 100;

  Key OpenKey = Key::Menu;
  bool AutoShow = true;
  bool ShowWindow = false;
  float TextStyle = 1;  // size of the log text, relative to the interface font
  std::string Log;      // the lines received, each ending in a line break
  Rect Position;        // the window on the screen; follows drags
  Rect CloseButton;     // in window coordinates
  Rect ScrollView;      // the visible scroll area, in window coordinates
  Rect RectView;        // the scrolled content; grows with the text, never shrinks
  Vector2 ScrollPos;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Receives every log line; the stack trace and the severity are not shown.
  void HandleLog(const std::string& logString, const std::string& stackTrace, int type);
  // The "X": hides the window and empties it.
  void OnClickClose();
  int lines() const { return lines_; }  // how many lines Log holds

 private:
  void OnGui(class DevGui& gui);
  void DrawWindow(DevGui& gui);

  int lines_ = 0;
  int receiver_ = 0;
  int window_ = 0;
};

}  // namespace tv
