#include "data/data_manager.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "services/game_services.h"

namespace tolv::services {
namespace {

using data::DataManager;
using CloudCopy = GameServicesSaveManager::CloudCopy;

// Shows the cloud's progress beside the device's, and carries out the choice that the hub has had confirmed. When this
// start had to make the installation a new one, the host takes the player for a stranger with empty slots: `keyPanel`
// says so, and takes the player's key to sign in as the player it names.
class RestoreProgressPage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(retriveText, retriveFaiedText, restoreProgressPanel, cloudColumn, deviceColumn, keyPanel, keyField,
                keyResult, keyResultText);
    TOLV_OPERATIONS(UseKey);
  }

  void UseKey() {
    if (!keyField || keyField->Text().empty() || restoring_.IsRunning()) return;
    restoring_ = StartRoutine(RestoreWithKey(keyField->Text()));
  }

  Ref<Object> retriveText;
  Ref<Object> retriveFaiedText;
  Ref<Object> restoreProgressPanel;
  // Each has the counters `gold`, `keys` and `levels`.
  Ref<Object> cloudColumn;
  Ref<Object> deviceColumn;
  Ref<Object> keyPanel;
  Ref<InputField> keyField;
  Ref<Object> keyResult;  // a notice of what the key led to
  Ref<Label> keyResultText;

 private:
  void OnEnable() override {
    DataManager& store = DataManager::Get();
    store.showConfirmationLoadingCloud.Set(this, [this] { Choose(true); });
    store.showConfirmationLoadingDevice.Set(this, [this] { Choose(false); });
    if (keyPanel && platform::Platform::Get().SecretWasReplaced() && !keyGiven_) return ShowOnly(keyPanel);
    restoring_ = StartRoutine(RestoreProgress());
  }

  // The key leads to the user that first gave it. A key that nobody gave before, perhaps mistyped, has no slots to
  // bring back and becomes this player's: the notice says so, and the key can be given again.
  Routine RestoreWithKey(std::string key) {
    copy_.reset();
    ShowOnly(retriveText);
    const platform::Result<platform::Player> player = co_await platform::Platform::Get().GetSignIn().SignInWithKey(key);
    keyField->SetText("");
    keyGiven_ = player.Ok() && !player.value.newKey;
    if (keyResultText) {
      keyResultText->SetKey(!player.Ok() ? "Settings_NoCloud" : keyGiven_ ? "Restore_KeyKnown" : "Restore_KeyNew");
    }
    if (keyResult) keyResult->Show();
    if (!keyGiven_) co_return ShowOnly(keyPanel);
    co_await ShowCopies();
  }

  Routine RestoreProgress() {
    copy_.reset();
    ShowOnly(retriveText);
    co_await ShowCopies();
  }

  Routine ShowCopies() {
    GameServicesSaveManager& cloud = GameServicesSaveManager::Get();
    if (co_await cloud.StartSignIn()) copy_ = co_await cloud.Fetch();
    ShowOnly(copy_ ? restoreProgressPanel : retriveFaiedText);
    if (!copy_) co_return;
    Fill(*cloudColumn, copy_->game, copy_->levels);
    Fill(*deviceColumn, DataManager::Get().gameData, DataManager::Get().levelData);
  }

  void ShowOnly(const Object* shown) {
    for (Object* part : {retriveText.Get(), retriveFaiedText.Get(), restoreProgressPanel.Get(), keyPanel.Get()}) {
      if (part) part->SetActive(part == shown);
    }
  }

  static void Fill(Object& column, const data::GameData& game, const data::LevelData& levels) {
    const auto show = [&](std::string_view path, int count) {
      column.At(path).Get<Label>()->SetText(std::to_string(count));
    };
    show("gold.amount", game.GoldCoinCount);
    show("keys.amount", game.KeyCount);
    show("levels.amount", DataManager::Get().levels.GetTotalLevelsCompleted(levels));
  }

  void Choose(bool cloud) {
    if (!IsLive() || !copy_) return;
    Self().Hide();
    cloud ? GameServicesSaveManager::Get().LoadGame(*copy_) : GameServicesSaveManager::Get().SaveGame();
  }

  std::shared_ptr<const CloudCopy> copy_;
  TaskHandle restoring_;
  bool keyGiven_ = false;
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
