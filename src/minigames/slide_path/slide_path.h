#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/mini_game.h"
#include "minigames/slide_path/path_board.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// The slide-tile path game: slide tiles into the free cell and turn the turnable ones until the track runs from the
// start to the goal; then the ball rolls along it, picking up the stars on it, which are the award (at least 1). Two
// hundred levels in order; a hint lights the solution's track and is paid once a level.
class SlidePath : public MiniGame {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnNext() override;
  void OnHintsWatched() override;
  static constexpr int kHintsPerAd = 2;  // what a watched ad in the hints panel gives

  void SpawnLevel();
  void resetLevel();
  void nextLevel();
  void ShowHint();
  void addHint(int count);
  void addCoin(int count) { addHint(count); }
  // The level's walkthrough video, bought first with gold unless it was bought before.
  void checkWalk();
  // The game's own sound switch, kept on the device: its sounds and its music.
  void ToggleSoundButton();
  bool SoundEnabled() const { return soundEnabled_; }

  // A tile was dragged from its cell over another, or tapped.
  void DragOver(int id, Vec2 pointer);
  void EndDrag(int id);
  void Tapped(int id);

  int levelindex = 0;
  bool CanPlay() const { return canPlay_ && !isWin_ && !moving_; }
  bool IsWin() const { return isWin_; }
  int Stars() const { return stars_; }
  int getHint() const;
  const PathBoard& Board() const { return board_; }
  Vec2 CellPlace(PathBoard::Cell cell) const;
  int HintCellsLit() const { return hintLit_; }

  std::vector<SlideLevel> allLevels;
  Ref<Label> levelText, movecountText, hintCountText;
  Ref<Object> board;
  Blueprint cell, tile, star, ball, hintMark, turnMark;  // The last on tiles that turn when tapped.
  std::vector<std::string> kindPictures;                 // For S, G, I, L and X.
  float boardSize = 800;
  float ballSpeed = 3;                       // Cells a second.
  std::vector<std::string> walkThroughLink;  // By level index.
  int coinPerWalk = 5;
  Ref<Label> walkPriceText;
  Ref<Label> walkNote;  // Optional: under the price, whether the level's walkthrough is free now.
  Ref<AudioSource> music;
  Ref<Image> soundButton;
  PictureName soundButtonEnabled, soundButtonDisabled;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void setLevel(int index);
  void ShowWalkNote();
  void DestroyLevelObjects();
  std::optional<PathBoard::Cell> CellOf(int id) const;
  std::optional<PathBoard::Cell> CellUnder(Vec2 place) const;
  bool SlideTile(int id, PathBoard::Cell from, PathBoard::Cell to);
  void Place(int id, bool glide);
  void CheckPathCompleted();
  Routine Roll(std::vector<PathBoard::Cell> path);
  Routine Reveal();
  void PlaySound(std::string_view sound) const;
  void LoadSoundButtonImage();

  PathBoard board_;
  std::vector<Ref<Object>> tiles_;  // By tile id.
  std::vector<Ref<Object>> levelObjects_;
  Ref<Object> ball_;
  float cellSize_ = 100;
  int stars_ = 0;
  int hintLit_ = 0;
  bool hintPaid_ = false;
  bool canPlay_ = false, isWin_ = false, moving_ = false;
  int movesMade_ = 0;  // Shown against the level's budget, which nothing enforces.
  void ShowMoves();
  bool soundEnabled_ = true;
};

// A tile of the board: dragged over the free cell beside it, it slides there; tapped, a turnable one turns.
class PathTile : public Component, public PressHandler, public DragHandler, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnPointerDown(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnTap(const PointerEvent& event) override;

  Ref<SlidePath> game;
  int id = 0;

 private:
  bool swiped_ = false;  // A tile that slid with the pointer is still under it at the release: no turn then.
};

}  // namespace tolv::minigames
