#include "data/data_manager.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "services/game_services.h"

namespace tolv::services {
namespace {

using data::DataManager;
using CloudCopy = GameServicesSaveManager::CloudCopy;

// Shows the cloud's progress beside the device's, and carries out the choice that the hub has had confirmed.
class RestoreProgressPage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(retriveText, retriveFaiedText, restoreProgressPanel, cloudColumn, deviceColumn);
  }

  Ref<Object> retriveText;
  Ref<Object> retriveFaiedText;
  Ref<Object> restoreProgressPanel;
  // Each has the counters `gold`, `keys` and `levels`.
  Ref<Object> cloudColumn;
  Ref<Object> deviceColumn;

 private:
  void OnEnable() override {
    DataManager& store = DataManager::Get();
    store.showConfirmationLoadingCloud.Set(this, [this] { Choose(true); });
    store.showConfirmationLoadingDevice.Set(this, [this] { Choose(false); });
    StartRoutine(RestoreProgress());
  }

  Routine RestoreProgress() {
    copy_.reset();
    ShowOnly(retriveText);
    GameServicesSaveManager& cloud = GameServicesSaveManager::Get();
    if (co_await cloud.StartSignIn()) copy_ = co_await cloud.Fetch();
    ShowOnly(copy_ ? restoreProgressPanel : retriveFaiedText);
    if (!copy_) co_return;
    Fill(*cloudColumn, copy_->game, copy_->levels);
    Fill(*deviceColumn, DataManager::Get().gameData, DataManager::Get().levelData);
  }

  void ShowOnly(const Object* shown) {
    for (Object* part : {retriveText.Get(), retriveFaiedText.Get(), restoreProgressPanel.Get()})
      part->SetActive(part == shown);
  }

  static void Fill(Object& column, const data::GameData& game, const data::LevelData& levels) {
    const auto show = [&](std::string_view path, int count) {
      column.At(path).Get<Label>()->SetText(std::to_string(count));
    };
    show("gold.amount", game.GoldCoinCount);
    show("keys.amount", game.KeyCount);
    show("levels.amount", DataManager::Get().GetTotalLevelsCompleted(levels));
  }

  void Choose(bool cloud) {
    if (!IsLive() || !copy_) return;
    Self().Hide();
    cloud ? GameServicesSaveManager::Get().LoadGame(*copy_) : GameServicesSaveManager::Get().SaveGame();
  }

  std::shared_ptr<const CloudCopy> copy_;
};

// Signs in, and is greyed once that is done.
class SignInButton : public Component {
  void OnCreate() override {
    Self().Get<Button>()->onClick.Add(this, [this] {
      GameServicesSaveManager::Get().StartSignIn().Then(this, [this](bool signedIn) {
        if (!signedIn) DataManager::Get().NoInternetPopUp.Raise();
        OnEnable();
      });
    });
  }

  void OnEnable() override {
    const bool signedIn = platform::Platform::Get().GetSignIn().IsAuthenticated();
    Self().Get<Button>()->SetClickable(!signedIn);
    Self().FindBelow<Label>()->SetKey(signedIn ? "Settings_SignedIn" : "Hub_sign_in");
  }
};

TOLV_COMPONENT(RestoreProgressPage);
TOLV_COMPONENT(SignInButton);

}  // namespace
}  // namespace tolv::services
