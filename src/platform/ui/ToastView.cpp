/*
 * Keeps one reusable toast panel and sizes it to each message. Get finds or creates the view, Show
 * measures the text with TextLayout, resizes the panel and restarts the countdown, and Update
 * fades the panel and hides it at zero. The countdown left_ is the state they share; a new message
 * simply overwrites text and time.
 */
#include "platform/ui/ToastView.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toast.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<ToastView>("ToastView").Getter("text", &ToastView::text);

constexpr double kFadeSeconds = 0.3;
constexpr int kFontSize = 26;
constexpr float kMaxWidth = 900;
}  // namespace

ToastView& ToastView::Get() {
  World& world = Engine::Current().world();
  Behaviour* found = world.FindBehaviour([](Behaviour& b) { return dynamic_cast<ToastView*>(&b); });
  if (found) return static_cast<ToastView&>(*found);
  GameObject* root = GameObject::Create("Toast");
  DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = 32000;
  auto* view = root->AddComponent<ToastView>();
  // Show and Update use the pointers Build sets, so it must run before the view is handed out.
  view->Build();
  return *view;
}

void ToastView::Build() {
  GameObject* panel = GameObject::Create("Panel", &transform());
  panel_ = panel->AddComponent<RectTransform>();
  panel_->SetAnchors({0.5f, 0, 0}, {0.5f, 0, 0});
  // With the pivot on the bottom edge, a taller message grows upwards from 72 units above the
  // screen's lower edge.
  panel_->pivot = {0.5f, 0, 0};
  panel_->anchoredPosition = {0, 72, 0};
  auto* backdrop = panel->AddComponent<Image>();
  backdrop->color = {0.12f, 0.12f, 0.12f, 0.88f};
  backdrop->raycastTarget = false;
  group_ = panel->AddComponent<CanvasGroup>();
  group_->blocksRaycasts = false;

  GameObject* label = GameObject::Create("Text", &panel->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->SetAnchors({0, 0, 0}, {1, 1, 0});
  // The label is 40 narrower and 20 lower than the panel, the same margins Show adds.
  labelRect->sizeDelta = {-40, -20, 0};
  label_ = label->AddComponent<Text>();
  label_->fontSize = kFontSize;
  label_->color = Color::white();
  panel->SetActive(false);
}

// Returns a reference, so the hidden case needs a string that outlives the call.
const std::string& ToastView::text() const {
  static const std::string kNone;
  return label_ && label_->gameObject().activeInHierarchy() ? label_->text : kNone;
}

void ToastView::Show(const std::string& message) {
  label_->text = message;
  // Wide enough for the message, up to a limit past which it wraps.
  float width = TextLayout(*label_, {0, 0, 1e6f, 100}, 1).width();
  TextLayout wrapped(*label_, {0, 0, std::min(width, kMaxWidth), 1000}, 1);
  // A one-line message 500 wide gets a panel of 540 by 52.5 (26 * 1.25 + 20); a second line makes
  // it 85 high.
  panel_->sizeDelta = {std::min(width, kMaxWidth) + 40,
                       static_cast<float>(kFontSize) * 1.25f *
                               static_cast<float>(std::max<size_t>(1, wrapped.lines().size())) +
                           20,
                       0};
  panel_->gameObject().SetActive(true);
  // Undoes a fade that the previous message may have begun.
  group_->alpha = 1;
  left_ = Toast::kSeconds;
}

void ToastView::Update() {
  if (left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime();
  // Full strength until 0.3 s remain, then linear: 0.15 s left gives 0.5.
  group_->alpha = static_cast<float>(std::clamp(left_ / kFadeSeconds, 0.0, 1.0));
  if (left_ <= 0) panel_->gameObject().SetActive(false);
}

}  // namespace tv
