#include "data/data_manager.h"
#include "data/records/counts.h"
#include "engine/render/label.h"
#include "platform/device/device.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "startup/loading_page.h"

namespace tolv::startup {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
using platform::Platform;

constexpr float kDimScreen = 0.5f;

// To the game service, and with its code to the account service. A failure leaves the player signed out.
Routine SignIn() {
  const auto authentication = Platform::Get().GetSignIn().Authenticate();
  const auto user = co_await authentication;
  if (!user.Ok()) co_return;

  const auto request = Platform::Get().GetSignIn().RequestServerCode();
  const auto code = co_await request;
  if (!code.Ok()) co_return Log::Warning("Sign-in failed: {}", code.error);
  RunState::Get().Token = code.value;

  const auto exchange = Platform::Get().GetAccounts().SignInWithCode(code.value);
  const auto account = co_await exchange;
  if (!account.Ok()) co_return Log::Warning("Sign-in failed: {}", account.error);
  Log::Info("Sign-in is successful.");
}

}  // namespace

// The intro scene: it counts the start and signs in behind its animation, which calls LoadMainScene at its end.
class BraskAnimation : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(versionText, firstRunPage);
    TOLV_OPERATIONS(LoadMainScene);
  }

  void LoadMainScene() {
    if (!DataManager::Get().gameData.PrivacyPolicyAccepted) return firstRunPage->Show();
    LoadingPage::OpenMainMenu();
  }

  Ref<Label> versionText;
  Ref<Object> firstRunPage;

 protected:
  void OnStart() override {
    DataManager& store = DataManager::Get();
    store.StartRoutine(SignIn());  // The store's, so that it outlives this scene.
    if (versionText) versionText->SetText(std::to_string(platform::Device::VersionCode()));
    if (Platform::Get().GetDevice().Brightness() <= kDimScreen) RunState::Get().brightnessCheck = true;

    data::GameData& game = store.gameData;
    if (game.newPromotionScenarioCompleted != UtilityData::NewlastPromotionIndex)
      data::AddToCount(game.afterfirstdayScenarioAppOpenClose, 1);
    data::AddToCount(game.PlayerSessionCount, 1);
    store.SaveGameData();
  }
};

TOLV_COMPONENT(BraskAnimation);

}  // namespace tolv::startup
