#pragma once

#include <string>

#include "engine/core/value.h"
#include "platform/web/address.h"

namespace tolv::playtest {

// Another installation on the host that the game talks to, for pages that need more players than the one playing.
// It speaks to the host as any installation does, with a secret of its own, and waits for each answer.
class OtherPlayer {
 public:
  // Makes the player on the social service, in a country, state and city.
  OtherPlayer(char letter, const std::string& name, int avatar, int stars, int levels, const std::string& country,
              const std::string& state, const std::string& city);

  // The reply's text, or empty after a failure.
  std::string Post(const char* link, const platform::Form& form) const;
  // Asks `player` for friendship, as the game does.
  void AskFriendship(const std::string& player) const;
  void BefriendWith(const std::string& player) const;
  // Takes `player` off this player's friends and tells them by a push, as the game does.
  void Unfriend(const std::string& player) const;
  // Challenges `player` to beat `seconds` on a level, as the game does. Gives the challenge's id.
  std::string Challenge(const std::string& player, const std::string& name, int level, int seconds) const;
  // Plays and loses every challenge that `player` sent, as the game does at the level's end: the status, then the
  // count that earns `player` a reward.
  void LoseChallengesFrom(const std::string& player) const;
  // Writes to `player` in their chat, as the game does.
  void Say(const std::string& player, const std::string& text) const;
  // A document write: the reply's text, or empty after a failure.
  std::string Write(const std::string& path, const std::string& mode, const std::string& document,
                    engine::Value fields) const;
  // Gives a friend an amount of "Gold Coin", "Silver Coin" or "Key", or asks the friend for it, as the game does.
  void Give(const std::string& player, int value, const std::string& type) const {
    Share(player, "Sharing", value, type);
  }
  void AskFor(const std::string& player, int value, const std::string& type) const {
    Share(player, "Requests", value, type);
  }

  std::string name;
  std::string id;

 private:
  std::string Send(const std::string& address, const std::string& body, const std::string& type) const;
  void Share(const std::string& player, const std::string& leaf, int value, const std::string& type) const;

  std::string secret_;
};

}  // namespace tolv::playtest
