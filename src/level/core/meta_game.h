#pragma once

#include "data/chapters.h"
#include "engine/engine.h"
#include "level/core/challenge.h"

namespace tolv::level {

// What the higher tiers lend to every level. The app fills it in; a level also runs with none of it.
class MetaGame : public Service {
 public:
  static MetaGame& Get() { return World::Get().GetService<MetaGame>(); }

  // A template that holds a BaseGameManager with its pages. It is made in each level, below the economy controller.
  std::string inLevelManager;
  // The address of a level's walkthrough video, by its number in its chapter.
  std::function<std::string(int number, data::EnumLevelCategory chapter)> walkthroughLink;
  // A friend challenge is being played: it leaves the stored progress alone, and shows no ads.
  bool IsInChallenge = false;
  bool IsRetry = false;
  ChallengeFriends CurrentChallenge;
};

// The data store's current chapter, and its current level's number inside that.
data::EnumLevelCategory CurrentChapter();
int CurrentLevelNumber();

}  // namespace tolv::level
