#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace tolv::social {

// The player card of the menu: the player's name, face, rank, counts and flag, and the badges that count the friend
// requests waiting. It stands beside the social hub's TolvUserProfileManager, which fills it.
class PlayerCard : public Component {
 public:
  void Describe(Description& d) override;

  void ShowName(const std::string& name);
  void ShowCounts(int stars, const std::string& levels);
  void ShowAvatar(const PictureName& avatar);
  void ShowRank(const std::string& rank);
  void ShowFlag(const PictureName& flag);
  void ShowRequests(size_t count);
  // The challenge button's lock: on while there is neither a finished story level to race on nor a received
  // challenge to answer.
  void ShowChallengeLock();

  Ref<Label> MainMenuUserRankText, MainMenuUserNameText, MainMenuUserStarCountText, MainMenuUserLevelCompletedText;
  Ref<Image> MainMenuUserImage, MainMenuUserCountryImage;
  // Every badge of the requests waiting, and the label of each.
  std::vector<Ref<Object>> CountObject;
  std::vector<Ref<Label>> CountText;
  // Optional: the lock on the card's challenge button, shown while no story level is finished to race on.
  Ref<Object> ChallengeLock;

 protected:
  void OnStart() override;
};

}  // namespace tolv::social
