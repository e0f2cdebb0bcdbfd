/*
 * Puts the player's own name, counts, avatar, rank, flag and friend requests on the main menu, as
 * its callers hand them over. Each part is optional and is skipped when the scene does not set it.
 * Only the challenge lock is worked out here, when the card starts or when it is asked for.
 */
#include "social/player_card.h"

#include "social/challenge_hub.h"

namespace tolv::social {

TOLV_COMPONENT(PlayerCard);

void PlayerCard::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(MainMenuUserRankText, MainMenuUserNameText, MainMenuUserStarCountText, MainMenuUserLevelCompletedText,
              MainMenuUserImage, MainMenuUserCountryImage, CountObject, CountText, ChallengeLock);
}

// The menu starts again after every level, so a level just finished opens the lock.
void PlayerCard::OnStart() { ShowChallengeLock(); }

void PlayerCard::ShowChallengeLock() {
  if (!ChallengeLock) return;
  const ChallengeFriendsMainMenu* hub = FindByType<ChallengeFriendsMainMenu>();
  // A waiting challenge opens the lock even for a player who has no level to challenge on yet;
  // without a hub none counts as waiting.
  const bool waiting = hub && hub->WaitingChallenges() > 0;
  ChallengeLock->SetActive(!waiting && !ChallengeFriendsMainMenu::HasALevelToChallengeOn());
}

void PlayerCard::ShowName(const std::string& name) {
  if (MainMenuUserNameText) MainMenuUserNameText->SetText(name);
}

void PlayerCard::ShowCounts(int stars, const std::string& levels) {
  if (MainMenuUserStarCountText) MainMenuUserStarCountText->SetText(std::to_string(stars));
  if (MainMenuUserLevelCompletedText) MainMenuUserLevelCompletedText->SetText(levels);
}

void PlayerCard::ShowAvatar(const PictureName& avatar) {
  if (MainMenuUserImage) MainMenuUserImage->SetPicture(avatar);
}

void PlayerCard::ShowRank(const std::string& rank) {
  if (MainMenuUserRankText) MainMenuUserRankText->SetText(rank);
}

void PlayerCard::ShowFlag(const PictureName& flag) {
  if (!MainMenuUserCountryImage) return;
  MainMenuUserCountryImage->SetPicture(flag);
  MainMenuUserCountryImage->Self().Show();
}

void PlayerCard::ShowRequests(size_t count) {
  // Badges and their texts are paired by index, and a badge beyond the end of the texts is still
  // shown or hidden. At zero the badges are hidden.
  for (size_t index = 0; index < CountObject.size(); ++index) {
    if (CountObject[index]) CountObject[index]->SetActive(count > 0);
    if (index < CountText.size() && CountText[index]) CountText[index]->SetText(std::to_string(count));
  }
}

}  // namespace tolv::social
