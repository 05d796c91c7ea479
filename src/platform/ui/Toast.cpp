/*
 * Reports each toast as a JSON event, then hands the text to the shared on-screen view, which is
 * created if none exists.
 */
#include "platform/ui/Toast.h"

#include "platform/app/EmitJson.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/ToastView.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Toast>("Toast").StaticOp("Show", &Toast::Show);
}  // namespace

void Toast::Show(const std::string& text) {
  EmitJson(Engine::Current().events(), {{"event", "toast"}, {"text", text}});
  ToastView::Get().Show(text);
}

}  // namespace tv
