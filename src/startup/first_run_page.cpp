/*
 * Enabling the page shows each policy button only when its address is set. Accepting then stores
 * the consent and takes one of two ways: a game that has a start language goes to the main menu,
 * while any other is given English and sees the language panel.
 */
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "startup/loading_page.h"

namespace tolv::startup {

using data::UtilityData;

// Asks a new player to accept the privacy notice, and then leads to the choice of language.
class FirstRunPage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(privacyPanel, languagePanel, PolicyBtn, TermsAndConditionBtn);
    TOLV_OPERATIONS(AcceptFunc, OpenUrl, TermsAndConditions);
  }

  void AcceptFunc() {
    data::DataManager& store = data::DataManager::Get();
    store.gameData.PrivacyPolicyAccepted = true;
    privacyPanel->Hide();
    // A startLanguage of 0 means that none was set. It becomes 1 below, so a later acceptance goes
    // straight to the menu.
    if (store.gameData.startLanguage != 0) {
      LoadingPage::OpenMainMenu();
    } else {
      store.gameData.startLanguage = 1;
      store.gameData.currentLanguage = data::kEnglishCode;
      store.gameData.currentLang = data::LanguageOfCode(data::kEnglishCode).name;
      store.LoadLocalizationFromResources(data::kEnglishCode);
      languagePanel->Show();
    }
    // Saved after both branches, so that one write holds the consent and any language set above.
    store.SaveGameData();
  }

  void OpenUrl() { platform::Platform::Get().GetDevice().OpenAddress(UtilityData::privacyPolicy()); }
  void TermsAndConditions() { platform::Platform::Get().GetDevice().OpenAddress(UtilityData::termsAndConditions()); }

  Ref<Object> privacyPanel;
  Ref<Object> languagePanel;
  Ref<Object> PolicyBtn;
  Ref<Object> TermsAndConditionBtn;

 protected:
  void OnEnable() override {
    PolicyBtn->SetActive(!UtilityData::privacyPolicy().empty());
    TermsAndConditionBtn->SetActive(!UtilityData::termsAndConditions().empty());
  }
};

TOLV_COMPONENT(FirstRunPage);

}  // namespace tolv::startup
