/*
 * Connects the platform's ad and consent services to objects in the scene. The platform asks the
 * presenter to show a screen; the player's action comes back through CloseAd or Answer, which
 * hides the screen and then tells the service. While the ad screen is active, each update advances
 * the ad's clock and redraws its count.
 */
#include <cmath>

#include "engine/engine.h"
#include "engine/render/label.h"
#include "platform/ads/ads.h"
#include "platform/ads/consent.h"
#include "platform/core/presenter.h"
#include "platform/platform.h"

namespace tolv::economy {
namespace {

using platform::Platform;

// Gives the platform its two screens: the house ad with its count, and the consent form.
class AdScreens : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(ad, count, form);
    TOLV_OPERATIONS(CloseAd, Answer);
  }

  void CloseAd() {
    ad->Hide();
    Platform::Get().GetAds().Close();
  }

  void Answer(bool accepted) {
    form->Hide();
    Platform::Get().GetConsent().Answer(accepted);
  }

  Ref<Object> ad;
  Ref<Label> count;
  Ref<Object> form;

 private:
  struct Presenter : platform::Presenter {
    explicit Presenter(AdScreens& owner) : screens(owner) {}
    Owner ShowAd() override { return Shown(screens.ad); }
    Owner ShowConsentForm() override { return Shown(screens.form); }
    // The screen is used without a null test, so both references must be set in the scene.
    static Owner Shown(Object* screen) {
      screen->Show();
      return screen;
    }
    AdScreens& screens;
  };

  void OnCreate() override { Platform::Get().SetPresenter(&presenter_); }

  void OnUpdate() override {
    if (!ad->IsActive()) return;
    platform::Ads& ads = Platform::Get().GetAds();
    // Real time is needed because AdUnit::Show sets the time scale to 0, which would stop a scaled
    // countdown.
    ads.Advance(Time::RealDelta());
    // Rounding up shows 1 until the time has fully run out: 0.2 seconds left still reads 1.
    count->arguments = {std::to_string(static_cast<int>(std::ceil(ads.SecondsLeft())))};
    count->SetKey(ads.SecondsLeft() > 0 ? "Ad_Count" : "Ad_Earned");
  }

  Presenter presenter_{*this};
};

TOLV_COMPONENT(AdScreens);

}  // namespace
}  // namespace tolv::economy
