#pragma once

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"

namespace tolv::social {

// The page that pays for the challenges the player won while away: the service counts them, the page shows the count
// and the reward, and a collect pays it once the service has set the count back to nothing.
class ChallengeVictoryClaim : public Component {
 public:
  void Describe(Description& d) override;

  // Asks the service for the count, and shows the page if there is something to pay.
  void CheckCount();
  void Show(int count);
  void Claim();
  void Hide();

  Ref<Object> page;
  Ref<Label> countText, goldText, starText, playerNameText;
  Ref<Image> playerImage;
  Ref<Button> claimButton;

 private:
  int count_ = 0;
  TaskHandle hide_;
};

}  // namespace tolv::social
