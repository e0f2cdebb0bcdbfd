#include "data/data_manager.h"

namespace tolv::economy {
namespace {

// Says why something that needs the network did not happen, whichever page asked for it.
class ConnectionNotices : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(SlowInternetPopUpObj, NoInternetPopDownObj, NoAdsAvailablePopUp);
  }

  Ref<Object> SlowInternetPopUpObj;
  Ref<Object> NoInternetPopDownObj;
  Ref<Object> NoAdsAvailablePopUp;

 private:
  void OnCreate() override {
    data::DataManager& store = data::DataManager::Get();
    store.InternetSlowPopUp.Add(this, [this] { SlowInternetPopUpObj->Show(); });
    store.NoInternetPopUp.Add(this, [this] { NoInternetPopDownObj->Show(); });
    store.NoAdsAvailable.Add(this, [this] { NoAdsAvailablePopUp->Show(); });
  }
};

TOLV_COMPONENT(ConnectionNotices);

}  // namespace
}  // namespace tolv::economy
