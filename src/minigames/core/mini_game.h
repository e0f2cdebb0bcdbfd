#pragma once

#include "engine/engine.h"

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// What the meta game tells a game through its bridge, once a panel of the bridge is done with: flags of a set.
struct Answer {
  static constexpr unsigned kReset = 1;     // a failure panel's button: the game begins its try again
  static constexpr unsigned kContinue = 2;  // the win panel's award is collected
  static constexpr unsigned kNext = 4;      // the collect's end, for a game that goes on to its next level at once
  static constexpr unsigned kPlay = 8;      // play may go on
  static constexpr unsigned kPause = 16;    // play waits
  static constexpr unsigned kHints = 32;    // an ad was watched in the hints panel: its hints are the game's to give
};
constexpr bool Has(unsigned answers, unsigned one) { return (answers & one) != 0; }
// "reset, continue, hints" for the messages of a refused scene.
std::string AnswerNames(unsigned answers);

// Every mini game derives from this, as every mechanic of a level derives from Puzzle. It holds the link to the bridge
// of its scene (the one above it, found at load), and the bridge tells it what the meta game says by calling its
// answers, so nothing is wired by hand in a scene file. The table of states (`core/states.cpp`) says which answers
// each game's scene needs: a game that gives fewer is refused when its scene loads, rather than staying locked after
// its first panel. Calls to the bridge may be made from the game's start: the bridge keeps those that come before
// the meta game's side is there, and delivers them once it is.
//
//   class Lanterns : public MiniGame {
//    public:
//     unsigned Answers() const override { return Answer::kReset | Answer::kContinue; }
//     void OnReset() override { LightAll(); }
//     void OnContinue() override { NextLevel(); }
//   };
class MiniGame : public Component {
 public:
  void Describe(Description& d) override;

  // The answers this game gives, and their handlers; a game overrides the ones it names.
  virtual unsigned Answers() const = 0;
  virtual void OnReset() {}
  virtual void OnContinue() {}
  virtual void OnNext() {}
  virtual void OnPlay() {}
  virtual void OnPause() {}
  virtual void OnHintsWatched() {}

  // The scene's bridge, found at load.
  EarnedCoinsPuzzleManager& Bridge() const;
  bool HasBridge() const;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  Ref<EarnedCoinsPuzzleManager> bridge_;
};

}  // namespace tolv::minigames
