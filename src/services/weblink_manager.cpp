/*
 * Connects a panel's buttons to addresses from the settings, and one more to a mail link built
 * from localized texts. OnCreate hides the opener and binds the buttons one by one; a binding sets
 * its button's visibility and may show the opener again. A click fetches the address anew, opens
 * it through the platform's device and then calls the button's analytics event.
 */
#include "data/analytics/analytics.h"
#include "data/text/localization_manager.h"
#include "data/utility_data.h"
#include "engine/core/settings.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "startup/mail_link.h"

namespace tolv::services {
namespace {

using data::LocalizationManager;
using namespace data::analytics;

struct Link {
  const char* name;  // Of its button, and of the setting that holds its address.
  const Plain& clicked;
};

constexpr Link kLinks[] = {
    {"link_chat", AnalyticsForWhatsAppNumber},     {"link_instagram", AnalyticsForInstagram},
    {"link_facebook", AnalyticsForFaceBook},       {"link_twitter", AnalyticsForTwitter},
    {"link_channel", AnalyticsForWhatsAppChannel},
};

std::string SupportMail() {
  // The keys count from 1: category value 0 reads Tolv_C_Mail_Body_Tolv1.
  const std::string bodyKey =
      fmt::format("Tolv_C_Mail_Body_Tolv{}", static_cast<int>(data::UtilityData::CurrentCategory) + 1);
  return startup::MailLink("Regarding " + LocalizationManager::Localize("Tolv_C_Mail_Subject"),
                           LocalizationManager::Localize(bodyKey));
}

// The community panel's buttons. One without an address is hidden, and so is the panel's opener if none has one.
class WeblinkManager : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(panel, opener);
  }

  Ref<Object> panel;
  Ref<Object> opener;

 private:
  void OnCreate() override {
    opener->Hide();
    // Capturing link by reference holds beyond the loop, since it refers to an element of the
    // static kLinks.
    for (const Link& link : kLinks) Bind(link.name, link.clicked, [&link] { return Settings::Get(link.name); });
    Bind("link_mail", AnalyticsForMail, SupportMail);
  }

  void Bind(const char* name, const Plain& clicked, const std::function<std::string()>& address) {
    Object& button = panel->At(name);
    button.SetActive(!address().empty());
    if (!address().empty()) opener->Show();
    // The function is kept, not its result, so the mail follows the category current at the click.
    button.Get<Button>()->onClick.Add(this, [address, &clicked] {
      platform::Platform::Get().GetDevice().OpenAddress(address());
      clicked();
    });
  }
};

TOLV_COMPONENT(WeblinkManager);

}  // namespace
}  // namespace tolv::services
