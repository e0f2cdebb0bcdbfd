#include "data/data_manager.h"
#include "data/utility_data.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

// Says why something that needs the network did not happen, whichever page asked for it.
class ConnectionNotices : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(SlowInternetPopUpObj, NoInternetPopDownObj, NoAdsAvailablePopUp, SecretReplacedNotice);
  }

  Ref<Object> SlowInternetPopUpObj;
  Ref<Object> NoInternetPopDownObj;
  Ref<Object> NoAdsAvailablePopUp;
  // Shown once the menu is up, after a start that had to give this installation a new identity on the host.
  Ref<Object> SecretReplacedNotice;

 private:
  void OnCreate() override {
    data::DataManager& store = data::DataManager::Get();
    store.InternetSlowPopUp.Add(this, [this] { SlowInternetPopUpObj->Show(); });
    store.NoInternetPopUp.Add(this, [this] { NoInternetPopDownObj->Show(); });
    store.NoAdsAvailable.Add(this, [this] { NoAdsAvailablePopUp->Show(); });
    if (SecretReplacedNotice && platform::Platform::Get().SecretWasReplaced()) {
      StartRoutine([this]() -> Routine {
        co_await WaitUntil([] { return World::Get().SceneName() == data::UtilityData::newMainMenuSceneName; });
        SecretReplacedNotice->Show();
      });
    }
  }
};

TOLV_COMPONENT(ConnectionNotices);

}  // namespace
}  // namespace tolv::economy
