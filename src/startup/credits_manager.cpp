#include "data/data_manager.h"
#include "engine/anim/animator.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "startup/mail_link.h"

namespace tolv::startup {

// The credits scene. It stays loaded over the menu once its page is closed, and opens that again when the store says
// so.
class CreditsManager : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(CreditsPage, mailButton);
    TOLV_OPERATIONS(HideCreditsPage, SendFeedback);
  }

  void OpenCreditPage() { CreditsPage->Show(); }
  void HideCreditsPage() { CreditsPage->Get<Animator>()->SetTrigger("hide"); }
  void SendFeedback() { platform::Platform::Get().GetDevice().OpenAddress(FeedbackMailLink()); }

  Ref<Object> CreditsPage;
  Ref<Object> mailButton;

 protected:
  void OnStart() override {
    data::DataManager::Get().ActivateCreditPage.Add(this, [this] { OpenCreditPage(); });
    mailButton->SetActive(!FeedbackMailLink().empty());
    OpenCreditPage();
  }
};

TOLV_COMPONENT(CreditsManager);

}  // namespace tolv::startup
