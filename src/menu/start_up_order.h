#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace tolv::social {
class FriendSharingPage;
class TolvUserProfileManager;
}  // namespace tolv::social

namespace tolv::menu {

// What the challenges and the chat add to the menu's start. A component of the menu's scene that derives from this is
// found by type; without one, the start-up order ends after the requests for coins and keys.
class StartUpPages : public Component {
 public:
  // The collection whose documents are challenges that wait for the player, such as
  // "TolvPlayerChallenges/ID/Challenges".
  virtual std::string PendingChallengesPath(const std::string& player) const = 0;
  virtual void OpenChallenges() = 0;
  // Opens the page of a kind of push that it knows, such as "ChallengeFriends" or "Chat"; false for any other.
  virtual bool OpenForPush(std::string_view kind) = 0;
};

// The pages that the menu opens by itself at its first opening in a run, one at a time, each when the one before has
// closed: gifts received, friend requests, requests for coins and keys, challenges. Before that, the page of a push
// that came while the game was away.
class MainMenuOpenPageOrder : public Component {
 public:
  void Describe(Description& d) override;

  Ref<social::FriendSharingPage> giftsPage;
  Ref<social::TolvUserProfileManager> UserProfileManager;
  Ref<Button> FriendRequestCloseButton;

 protected:
  void OnStart() override;

 private:
  // Opens the page of the push kind that waits, and forgets the kind.
  void OpenPendingPush();
  // Waits for the first count of the collection, then opens the page if anything is in it, or goes on.
  void Step(int step);
  void Decide(int step, size_t count);
  void Next(int step);

  bool IsShareDone = false, IsFriendRequestDone = false, IsRequestDone = false, IsChallengesDone = false;
  engine::Lifetime waiting_;               // the listener of the page that is open
  std::array<size_t, 5> waiting_count_{};  // of each step's collection, as it stands now
};

}  // namespace tolv::menu
