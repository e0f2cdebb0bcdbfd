#include "data/data_manager.h"
#include "data/utility_data.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

// The time that a toast is up.
constexpr float kToastSeconds = 3;

// Says why something that needs the network did not happen, whichever page asked for it.
class ConnectionNotices : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(SlowInternetPopUpObj, NoInternetPopDownObj, NoAdsAvailablePopUp, SecretReplacedNotice, NewKeyNotice);
  }

  Ref<Object> SlowInternetPopUpObj;
  Ref<Object> NoInternetPopDownObj;
  Ref<Object> NoAdsAvailablePopUp;
  // Shown once the menu is up, after a start that had to give this installation a new identity on the host.
  Ref<Object> SecretReplacedNotice;
  // Shown then when the setting user_key named a key that nobody had given before, which is now this player's.
  Ref<Object> NewKeyNotice;

 private:
  void OnCreate() override {
    data::DataManager& store = data::DataManager::Get();
    store.InternetSlowPopUp.Add(this, [this] { SlowInternetPopUpObj->Show(); });
    store.NoInternetPopUp.Add(this, [this] { NoInternetPopDownObj->Show(); });
    store.NoAdsAvailable.Add(this, [this] { NoAdsAvailablePopUp->Show(); });
    StartRoutine([this]() -> Routine {
      co_await WaitUntil([] { return World::Get().SceneName() == data::UtilityData::newMainMenuSceneName; });
      if (SecretReplacedNotice && platform::Platform::Get().SecretWasReplaced()) {
        SecretReplacedNotice->Show();
        co_await WaitRealSeconds(kToastSeconds);
      }
      const platform::SignIn& signIn = platform::Platform::Get().GetSignIn();
      co_await WaitUntil([&signIn] { return signIn.IsAuthenticated(); });
      if (NewKeyNotice && signIn.User().newKey) NewKeyNotice->Show();
    });
  }
};

TOLV_COMPONENT(ConnectionNotices);

}  // namespace
}  // namespace tolv::economy
