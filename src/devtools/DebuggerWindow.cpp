/*
 * Collects log lines into one string and draws it in a developer window. Awake hooks the object
 * into the engine's log and graphics, and OnDestroy unhooks it. HandleLog appends and trims the
 * text, while OnGui measures it and draws it if ShowWindow is set. Log and lines_ are changed
 * together, because the trimming relies on the count.
 */
#include "devtools/DebuggerWindow.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/DevGui.h"
#include "platform/render/Graphics.h"

namespace tv {

void DebuggerWindow::Awake() {
  Engine& engine = Engine::Current();
  // Both callbacks capture this, so their handles are kept for OnDestroy to remove them.
  receiver_ = engine.log().AddReceiver([this](const std::string& line) { HandleLog(line, "", 0); });
  window_ = engine.graphics().AddDevWindow({[this](DevGui& gui) { OnGui(gui); }});
  int w = engine.device().screenWidth, h = engine.device().screenHeight;
  // Across the lower half of the screen, 5 px from either side, so that all of it is on screen.
  Position = {5, static_cast<float>(h / 2), static_cast<float>(w - 10), static_cast<float>(h / 2)};
  // On an 800 by 600 screen Position is 790 by 300, so the button is 79 by 30 and the scroll area
  // takes the 270 below it.
  CloseButton = {0, 0, Position.width / 10, Position.height / 10};
  ScrollView = {0, Position.height / 10, Position.width, 0.9f * Position.height};
  RectView = {0, 0, ScrollView.width, ScrollView.height};
  ScrollPos = {0, 0};
}

void DebuggerWindow::Update() {
  // The key only opens the window; hiding it goes through OnClickClose.
  if (Input::GetKeyDown(OpenKey)) ShowWindow = true;
}

// Without this the log and the graphics would go on calling into a destroyed object.
void DebuggerWindow::OnDestroy() {
  Engine& engine = Engine::Current();
  engine.log().RemoveReceiver(receiver_);
  engine.graphics().RemoveDevWindow(window_);
}

void DebuggerWindow::HandleLog(const std::string& logString, const std::string&, int) {
  Log += logString;
  Log += '\n';
  // lines_ equals the number of line breaks in Log, so breaks inside a message count too: "a\nb"
  // adds 2.
  lines_ += 1 + static_cast<int>(std::count(logString.begin(), logString.end(), '\n'));
  while (lines_ > kMaxLines) {
    // Cuts the oldest line together with its break. A single message longer than kMaxLines loses
    // its own first lines the same way.
    Log.erase(0, Log.find('\n') + 1);
    --lines_;
  }
  if (AutoShow) ShowWindow = true;
}

void DebuggerWindow::OnClickClose() {
  ShowWindow = false;
  Log.clear();
  // Must be reset along with Log, or HandleLog would start trimming too early.
  lines_ = 0;
}

void DebuggerWindow::OnGui(DevGui& gui) {
  // Measured even while the window is hidden, so the scrolled area already fits the text when it
  // opens.
  Vector2 text = gui.MeasureText(Log, TextStyle);
  RectView.width = std::max(RectView.width, text.x);
  if (text.y >= RectView.height) RectView.height = text.y;
  if (ShowWindow) gui.Window(kWindowId, "", Position, [&] { DrawWindow(gui); });
}

void DebuggerWindow::DrawWindow(DevGui& gui) {
  // Handled before the text is drawn, so a click already shows an empty log in this pass.
  if (gui.Button("X", CloseButton)) OnClickClose();
  gui.ScrollView(ScrollView, RectView, ScrollPos, [&] { gui.Label(Log, TextStyle); });
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<DebuggerWindow>("DebuggerWindow")
                                           .Field("OpenKey", &DebuggerWindow::OpenKey)
                                           .Field("AutoShow", &DebuggerWindow::AutoShow)
                                           .Field("ShowWindow", &DebuggerWindow::ShowWindow)
                                           .Field("TextStyle", &DebuggerWindow::TextStyle)
                                           .Field("Log", &DebuggerWindow::Log)
                                           .Field("Position", &DebuggerWindow::Position)
                                           .Field("CloseButton", &DebuggerWindow::CloseButton)
                                           .Field("ScrollView", &DebuggerWindow::ScrollView)
                                           .Field("RectView", &DebuggerWindow::RectView)
                                           .Field("ScrollPos", &DebuggerWindow::ScrollPos)
                                           .Getter("lines", &DebuggerWindow::lines)
                                           .Op("HandleLog", &DebuggerWindow::HandleLog)
                                           .Op("OnClickClose", &DebuggerWindow::OnClickClose);
}  // namespace

}  // namespace tv
