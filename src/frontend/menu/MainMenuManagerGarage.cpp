// The garage operations of the menu controller: the showroom car, the thumbnails, the stat
// bars, buying and unlocking by ads, colours.
#include <string>

#include "core/GameManager.h"
#include "frontend/menu/ItemSelectCar.h"
#include "frontend/menu/MainMenuManager.h"
#include "frontend/menu/UIManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "services/ads/AdRequest.h"
#include "ui/AnimationPopup.h"

namespace tv {

namespace {

// Store key of a car's ownership flag: car 7 is kept under "car7", where 1 is written on unlocking
// and a missing entry reads as 0.
std::string CarKey(int car) {
  return "car" + std::to_string(car);
}

// Store key of the number of videos watched towards one car, so progress on one car does not count
// for another.
std::string AdsKey(int car) {
  return GameManager::CountAdsUnlockCar + std::to_string(car);
}

// Car 0 is open without any stored flag, so a new player has a car to drive; the others need a
// nonzero flag.
bool Unlocked(int car) {
  return car == 0 || KeyValueStore::GetInt(CarKey(car), 0) != 0;
}

// Reads a per-car table without trusting its length: a car outside it gets a value-initialised T,
// which is 0 for a number and null for a shared pointer.
template <class T>
T Entry(const std::vector<T>& table, int car) {
  return car >= 0 && car < static_cast<int>(table.size()) ? table[static_cast<size_t>(car)] : T{};
}

}  // namespace

// Videos needed to open each car, by car number. Car 0 starts open and so needs none; car 3 opens
// on its third video.
const std::vector<int> MainMenuManager::maxCountWatchAds{0, 1, 2, 3, 3, 4, 4, 5, 5,
                                                         5, 6, 6, 6, 6, 6, 7, 7, 7};
// The three stat tables hold bar fill targets by car number, as fractions of a full bar. A car
// added to the garage needs an entry in each, or its bars stay empty.
const std::vector<float> MainMenuManager::valueSpeed{0.3f, 0.35f, 0.4f, 0.45f, 0.55f, 0.65f,
                                                     0.8f, 0.8f,  0.7f, 0.7f,  0.6f,  0.6f,
                                                     0.6f, 0.6f,  0.6f, 0.6f,  0.6f,  0.6f};
const std::vector<float> MainMenuManager::valueAcelerate{
    0.5f,   0.525f, 0.55f,  0.575f, 0.6f,   0.65f,  0.75f,  0.75f,  0.675f,
    0.675f, 0.625f, 0.625f, 0.625f, 0.625f, 0.625f, 0.625f, 0.625f, 0.625f};
const std::vector<float> MainMenuManager::valueControl{0.6f,  0.625f, 0.65f, 0.675f, 0.7f,  0.725f,
                                                       0.75f, 0.75f,  0.75f, 0.75f,  0.85f, 0.85f,
                                                       0.85f, 0.85f,  0.85f, 0.85f,  0.85f, 0.85f};

// Every way of changing the car shown (thumbnail, arrows, a reward, the new-car notice) puts it
// on the stand and refreshes the whole garage view for it.
void MainMenuManager::ShowCar(int number) {
  // The old copy goes first and Player is cleared, so a car without a prefab, or a scene without a
  // stand, leaves Player null rather than pointing at the destroyed car.
  if (Player) Destroy(Player.get());
  // Set before RefreshGarage, because each step of the refresh reads the car from here.
  currentVehicle = number;
  Player = nullptr;
  if (number >= 0 && number <= lastCar() && PlayerVehicles[static_cast<size_t>(number)] &&
      SpawnObject)
    Player = Instantiate(*PlayerVehicles[static_cast<size_t>(number)], SpawnObject->position(),
                         SpawnObject->rotation());
  RefreshGarage();
}

// The buttons, colours, video offer, selection frame, stat bars and padlocks of the car shown.
void MainMenuManager::RefreshGarage() {
  CheckVehicle();
  SetupListCar();
  SetUpUnlockCar();
}

// Wraps past the end: with 18 cars, 17 is followed by 0.
void MainMenuManager::NextCar() {
  if (currentVehicle < lastCar())
    ShowCar(currentVehicle + 1);
  else if (currentVehicle == lastCar())
    ShowCar(0);
}

// Wraps the other way: with 18 cars, 0 is followed by 17.
void MainMenuManager::PreviousCar() {
  if (currentVehicle > 0)
    ShowCar(currentVehicle - 1);
  else if (currentVehicle == 0)
    ShowCar(lastCar());
}

// A number outside the garage is ignored and the car shown stays.
void MainMenuManager::ChangeCar(int number) {
  if (number < 0 || number > lastCar()) return;
  ShowCar(number);
}

// Play and the colours belong to an open car, Buy and its price to a locked one. The state is read
// from the store, so an unlock must be written before this runs.
void MainMenuManager::CheckVehicle() {
  bool open = Unlocked(currentVehicle);
  Show(PlayBTN, open);
  Show(BuyBTN, !open);
  Show(ColorSelectionPanel, open);
  if (!open && vehiclePrice)
    vehiclePrice->text = std::to_string(Entry(CarUnlockingPoints, currentVehicle));
}

// The frame follows each thumbnail's own indexCar, while SetUpUnlockCar goes by position in
// listCar, so the two numberings must agree.
void MainMenuManager::SetupListCar() {
  for (const Ref<ItemSelectCar>& item : listCar)
    if (item) Show(item->imageSelected, item->indexCar == currentVehicle);
  CheckBtnWatchAdsUnlockCar();
  // The previous car's bars stop growing: only the car shown fills them.
  for (CoId fill : fills_) StopCoroutine(fill);
  // Keeps the new ids so that the next car shown can stop these three.
  fills_ = {
      StartCoroutine(EffectFillParam(Entry(valueSpeed, currentVehicle), imageFillSpeed)),
      StartCoroutine(EffectFillParam(Entry(valueAcelerate, currentVehicle), imageFillAcelerate)),
      StartCoroutine(EffectFillParam(Entry(valueControl, currentVehicle), imageFillControl))};
}

// The bar grows by one whole bar a second and stops on the first frame at or past its target.
Co MainMenuManager::EffectFillParam(float target, Ref<Image> img) {
  // The image is tested again around each wait, since it may be destroyed while the coroutine is
  // suspended. The bar can end slightly past its target: with frames of 0.1 s, a target of 0.35
  // stops at 0.4.
  if (!img) co_return;
  img->fillAmount = 0;
  while (img && img->fillAmount < target) {
    co_await NextFrame();
    if (img) img->fillAmount += static_cast<float>(Time::deltaTime());
  }
}

void MainMenuManager::SetUpUnlockCar() {
  for (size_t i = 0; i < listCar.size(); ++i)
    if (listCar[i]) Show(listCar[i]->imageLock, !Unlocked(static_cast<int>(i)));
}

// Pays for the car shown from the stored balance. A balance equal to the price is enough: 500
// coins and a price of 500 leave 0.
void MainMenuManager::BuyVehicle() {
  int balance = KeyValueStore::GetInt(GameManager::TotalPoint, 0);
  int price = Entry(CarUnlockingPoints, currentVehicle);
  Show(BuyBTN, false);
  if (balance < price) {
    AnimationPopup::Open(insufficeintCoinsPanel);
    UIManager::Instance()->UpdatePoints();
    return;
  }
  // Flag and balance are stored before the refresh, which reads the flag back to swap Buy for Play
  // and lift the padlock.
  KeyValueStore::SetInt(CarKey(currentVehicle), 1);
  KeyValueStore::SetInt(GameManager::TotalPoint, balance - price);
  UIManager::Instance()->UpdatePoints();
  AnimationPopup::Open(buySuccessCoinsPanel);
  RefreshGarage();
}

// The video offer shows for locked cars, and its two counters are filled in just then.
void MainMenuManager::CheckBtnWatchAdsUnlockCar() {
  bool offer = !Unlocked(currentVehicle);
  Show(btnWatchAdsUnlockCar, offer);
  if (offer) SetupTextWatchAdsUnlockCar();
}

void MainMenuManager::SetupTextWatchAdsUnlockCar() {
  if (txtCurrentCountWatchAds)
    txtCurrentCountWatchAds->text =
        std::to_string(KeyValueStore::GetInt(AdsKey(currentVehicle), 0));
  if (txtMaxCountWatchAds)
    txtMaxCountWatchAds->text = std::to_string(Entry(maxCountWatchAds, currentVehicle));
}

// The callback holds a Ref and tests it, because the menu may be gone by the time the video ends.
void MainMenuManager::WatchAdsUnlockCar() {
  Ref<MainMenuManager> self(this);
  AdRequest::Rewarded("Ads_UnlockCar", [self] {
    if (self) self->WatchAdsUnlockCarSuccess();
  });
}

// Counts one finished video and opens the car once the count reaches its table entry. For car 3, a
// stored 2 becomes 3, which meets the 3 required. Car 0 is open already and is left out.
void MainMenuManager::WatchAdsUnlockCarSuccess() {
  if (currentVehicle == 0) return;
  int count = KeyValueStore::GetInt(AdsKey(currentVehicle), 0) + 1;
  KeyValueStore::SetInt(AdsKey(currentVehicle), count);
  if (txtCurrentCountWatchAds) txtCurrentCountWatchAds->text = std::to_string(count);
  if (count >= Entry(maxCountWatchAds, currentVehicle)) UnlockCarByAds();
}

// Same flag and popup as a purchase, but the coin balance is untouched.
void MainMenuManager::UnlockCarByAds() {
  KeyValueStore::SetInt(CarKey(currentVehicle), 1);
  AnimationPopup::Open(buySuccessCoinsPanel);
  RefreshGarage();
}

// Opens a given car, not the one shown, and puts it on the stand; the flag is stored first so the
// refresh draws the car as open.
void MainMenuManager::UnlockCar(int levelCar) {
  if (levelCar < 0 || levelCar > lastCar()) return;
  KeyValueStore::SetInt(CarKey(levelCar), 1);
  ShowCar(levelCar);
}

// Leaves the level grid for the garage with the car on the stand. It does not unlock the car, so a
// locked one appears with its price and video offer.
void MainMenuManager::NextCarUnlockLV89(int levelCar) {
  // A car the garage does not have would leave the stand empty and be offered for nothing.
  if (levelCar < 0 || levelCar > lastCar()) return;
  Show(LevelSelectionPanel, false);
  Show(MainMenuCar, true);
  ShowCar(levelCar);
}

// Recolours the car's material itself rather than the showroom copy. An unknown colour or a car
// without a material changes nothing.
void MainMenuManager::ChangeColor(int colorIndex) {
  std::shared_ptr<Material> material = Entry(CarsMAterial, currentVehicle);
  if (material && colorIndex >= 0 && colorIndex < static_cast<int>(Colors.size()))
    material->SetColor("_Color", Colors[static_cast<size_t>(colorIndex)]);
}

}  // namespace tv
