/*
 * Draws whatever the ad network says is showing, and passes taps back to it. Get finds or creates
 * the single view, Build lays out a hidden card and banner, and Promote supplies their texts. Each
 * Update reads the network's screen and banner state afresh and switches the objects to match, so
 * the buttons never hide anything themselves: they only tell the network, and the view follows on
 * a later Update.
 */
#include "platform/ads/AdScreenView.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/ads/AdNetwork.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

RectTransform* Place(GameObject& o, Vector3 anchorMin, Vector3 anchorMax, Vector3 position,
                     Vector3 size) {
  auto* rect = o.AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

Text* Label(GameObject& parent, const char* name, Vector3 position, int size) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  // The anchors span the parent's width, so the label is 60 narrower than its parent. The height
  // follows the font: size 64 gives 102.4.
  Place(*o, {0, 0.5f, 0}, {1, 0.5f, 0}, position, {-60, static_cast<float>(size) * 1.6f, 0});
  auto* text = o->AddComponent<Text>();
  text->fontSize = size;
  text->color = Color::white();
  return text;
}

// Looked up on each call, so the button callbacks keep no reference to the network.
AdNetwork& Network() {
  return Engine::Current().adNetwork();
}

}  // namespace

AdScreenView& AdScreenView::Get() {
  World& world = Engine::Current().world();
  Behaviour* found =
      world.FindBehaviour([](Behaviour& b) { return dynamic_cast<AdScreenView*>(&b); });
  // The view survives scene loads, so later calls find it here and no second canvas is made.
  if (found) return static_cast<AdScreenView&>(*found);
  GameObject* root = GameObject::Create("AdScreen");
  DontDestroyOnLoad(root);
  // Above the game, below the toasts.
  root->AddComponent<Canvas>()->sortingOrder = 31000;
  auto* view = root->AddComponent<AdScreenView>();
  view->Build();
  return *view;
}

void AdScreenView::Build() {
  card_ = GameObject::Create("Card", &transform());
  Place(*card_, {0, 0, 0}, {1, 1, 0}, {}, {});
  card_->AddComponent<Image>()->color = {0.07f, 0.09f, 0.16f, 1};
  // A tap anywhere on the card opens the advertiser's page.
  card_->AddComponent<Button>()->AddListener([] { Network().ClickAd(); });
  title_ = Label(*card_, "Title", {0, 120, 0}, 64);
  headline_ = Label(*card_, "Headline", {0, 20, 0}, 34);
  countdown_ = Label(*card_, "Countdown", {0, -80, 0}, 28);

  GameObject* close = GameObject::Create("Close", &card_->transform());
  Place(*close, {1, 1, 0}, {1, 1, 0}, {-60, -60, 0}, {72, 72, 0});
  close->AddComponent<Image>()->color = {0.85f, 0.25f, 0.2f, 1};
  close->AddComponent<Button>()->AddListener([] { Network().Close(); });
  Label(*close, "X", {}, 36)->text = "X";
  card_->SetActive(false);

  banner_ = GameObject::Create("Banner", &transform());
  Place(*banner_, {0.5f, 0, 0}, {0.5f, 0, 0}, {0, 28, 0}, {728, 56, 0});
  banner_->AddComponent<Image>()->color = {0.95f, 0.75f, 0.15f, 1};
  banner_->AddComponent<Button>()->AddListener([] { Network().ClickBanner(); });
  bannerLine_ = Label(*banner_, "Line", {}, 24);
  bannerLine_->color = {0.1f, 0.1f, 0.1f, 1};
  banner_->SetActive(false);
}

void AdScreenView::Promote(Texts texts) {
  texts_ = std::move(texts);
  // New texts start again from their first headline.
  shownAd_ = 0;
  title_->text = texts_.title;
  bannerLine_->text = texts_.banner;
}

void AdScreenView::Update() {
  const AdScreen* screen = Network().screen();
  card_->SetActive(screen != nullptr);
  // The banner gives way to a full-screen ad and returns when that closes, if the network still
  // shows it.
  banner_->SetActive(Network().bannerShowing() && !screen);
  if (!screen) return;
  // The opening time identifies the ad. Without this test the headline would change on each frame;
  // -1 makes the first ad count as new.
  if (screen->openedAt != openedAt_) {
    openedAt_ = screen->openedAt;
    const auto& headlines = texts_.headlines;
    // The headlines repeat: with three of them, the fourth card shows the first again. The empty
    // case must be caught first, since a modulo by zero is undefined.
    headline_->text = headlines.empty() ? "" : headlines[shownAd_++ % headlines.size()];
  }
  double now = Time::realtimeSinceStartup();
  if (screen->format != AdFormat::Rewarded) {
    countdown_->text = "Advertisement";
  } else if (screen->rewardGranted || now >= screen->rewardAt) {
    countdown_->text = "Reward granted";
  } else {
    // Rounded up, so 2.3 s left reads 3 and the last second reads 1; zero is never shown, as the
    // branch above takes over.
    countdown_->text =
        "Reward in " + std::to_string(static_cast<int>(std::ceil(screen->rewardAt - now)));
  }
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<AdScreenView>("AdScreenView");
}  // namespace

}  // namespace tv
