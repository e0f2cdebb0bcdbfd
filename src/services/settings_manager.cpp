#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "platform/device/device.h"
#include "platform/online/app_store.h"
#include "platform/platform.h"

namespace tolv::services {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::DataManager;
using platform::Platform;

// The settings that the menu's page and a level's page share. It keeps nothing itself: every control shows the game
// record and changes it at once.
class SettingsManager : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(MusicSlider, SFXSlider, HintPopUpButton, GlitterButton, rateUs, pribvacyPolicyBtn);
    TOLV_OPERATIONS(ChangeMusicVolume, ChangeSFXVolume, ChangeHintPopUp, ChangeGlitterPopUp, RateUs, LoadPrivacayPanel);
  }

  void ChangeMusicVolume(float volume) { DataManager::Get().SetMusicAudioVolume(volume); }
  void ChangeSFXVolume(float volume) { DataManager::Get().SetSFXAudioVolume(volume); }

  void ChangeHintPopUp(bool asks) {
    asks ? UtilityClass::HintdeductionPopUpON() : UtilityClass::HintdeductionPopUpOFF();
    DataManager& store = DataManager::Get();
    store.gameData.noNeedHintConfirmation = asks ? 0 : 1;
    store.SetNeedHintConfirmation(asks);
    store.OnToggleNeedHint.Raise(asks);
  }

  void ChangeGlitterPopUp(bool on) {
    DataManager& store = DataManager::Get();
    store.gameData.glitterConfirmation = on;
    store.OnSetGlitter.Raise(on);
    store.ChangeGlitter(on);
    store.SaveAndRefresh();
  }

  void RateUs() {
    UtilityClass::AnalyticsRateUs();
    Platform::Get().GetAppStore().OpenPage();
  }
  void LoadPrivacayPanel() { Platform::Get().GetDevice().OpenAddress(data::UtilityData::privacyPolicy()); }

  Ref<Slider> MusicSlider;
  Ref<Slider> SFXSlider;
  Ref<Toggle> HintPopUpButton;
  Ref<Toggle> GlitterButton;
  // Each is shown only if it has an address.
  Ref<Object> rateUs;
  Ref<Object> pribvacyPolicyBtn;

 private:
  void OnEnable() override {
    const data::GameData& game = DataManager::Get().gameData;
    MusicSlider->SetValueSilently(game.MusicVolume);
    SFXSlider->SetValueSilently(game.SFXVolume);
    HintPopUpButton->SetOnSilently(game.NeedHintConfirmation);
    GlitterButton->SetOnSilently(game.glitterConfirmation);
    rateUs->SetActive(!Settings::Get("store_page").empty());
    pribvacyPolicyBtn->SetActive(!data::UtilityData::privacyPolicy().empty());
  }

  // A level's copy of the volumes follows the store's on this event.
  void OnDisable() override {
    if (DataManager* store = DataManager::Instance()) store->InvokeUIUpdate();
  }
};

TOLV_COMPONENT(SettingsManager);

}  // namespace
}  // namespace tolv::services
