#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "social/challenge_store.h"

namespace tolv::social {

class ChallengeFriendsMainMenu;

// One row of the challenge lists: a challenge that came in, a completed level, a friend to challenge on the chosen
// level, or a challenge of the history. A row shows the parts that its template has.
class ChallengeRow : public Component {
 public:
  // A friend row's button: nothing chosen yet, ready, or sent on the chosen level.
  enum class State { kInactive, kReady, kSent };

  void Describe(Description& d) override;

  // The friend rows of a list in the order of a search: with none, by name from the last; with one, the rows whose
  // names hold it go to the end, those that start with it last, the best match the very last child.
  static void ArrangeFriends(std::vector<ChallengeRow*> rows, const std::string& search);
  // The rows of a list.
  static std::vector<ChallengeRow*> RowsOf(const Object* list);

  void InitIncoming(ChallengeFriendsMainMenu& hub, const ChallengeFriends& challenge);
  void InitLevel(ChallengeFriendsMainMenu& hub, int level, int seconds);
  // A friend record: id, name, avatar, user id, stars, levels, country, state, city. The tab picks the location line.
  void InitFriend(ChallengeFriendsMainMenu* hub, const std::vector<std::string>& fields, int tab);
  void InitHistory(ChallengeFriendsMainMenu& hub, const std::string& playerId, const std::string& target, int seconds,
                   const std::string& status);

  // What the social service or the friends say about the other player.
  void SetUserImage(int avatar);
  void SetCharacterName(const std::string& name);
  void SetCountryImage(const std::string& country);
  void SetState(State state);
  void ChangeState(bool chosen);
  void ShowCheat();

  // The buttons.
  void AcceptChallenge();
  void DeclineChallenge();
  void WinChallenge();
  void LoseChallenge();
  void SelectLevel();
  void SendChallenge();
  void OpenOtherUserProfilePage();

  Ref<Label> NameText, LevelNameText, TimeText, ResultText, StatusText, StarCountText, LevelCountText;
  Ref<Image> UserImage, CountryImage;
  Ref<Button> AcceptButton, DeclineButton, ChallengeButton, ChooseButton;
  Ref<Object> WinButton, LoseButton, CountryImageParent;

  // What the send button does, if not the hub's send.
  std::function<void(ChallengeRow&)> sendWith;
  ChallengeFriends challenge;  // the one that came in
  std::string PlayerID, UserName, ChapterName;
  int LevelNo = 0, LevelTimer = 0;
  bool IsSent = false;

 private:
  void Lock();

  Ref<ChallengeFriendsMainMenu> hub_;
};

}  // namespace tolv::social
