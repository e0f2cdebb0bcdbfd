/*
 * Runs one level at a time: SpawnLevel parses the level text into board_ and makes the objects,
 * each PathTile sends its drags and taps back by tile id, and every move changes board_ first and
 * then animates the object to match. When the animation ends, CheckPathCompleted asks the board
 * whether the track is whole and, if so, starts Roll, which counts the stars and passes the award
 * to the bridge. CanPlay holds input back during a move and after the win. The level reached, the
 * hint stock, bought walkthroughs and the sound switch are kept in the device's preferences.
 */
#include "minigames/slide_path/slide_path.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"
#include "minigames/core/walkthroughs.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

constexpr int kGame = 11;
constexpr float kSlideSeconds = 0.1f;  // A cell at 15 a second, as near as a frame allows.
constexpr float kTurnSeconds = 0.1f;
constexpr float kAwardSeconds = 2;
constexpr float kHintStep = 0.1f;

platform::Preferences& Store() { return platform::Platform::Get().GetPreferences(); }
constexpr std::string_view kSoundKey = "SoundSettings";

}  // namespace

TOLV_COMPONENT(SlidePath);
TOLV_COMPONENT(PathTile);

void SlidePath::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(allLevels, levelText, movecountText, hintCountText, board, cell, tile, star, ball, hintMark, turnMark,
              kindPictures, boardSize, ballSpeed, walkThroughLink, coinPerWalk, walkPriceText, walkNote, music,
              soundButton, soundButtonEnabled, soundButtonDisabled);
  TOLV_OPERATIONS(SpawnLevel, resetLevel, nextLevel, ShowHint, addHint, addCoin, checkWalk, ToggleSoundButton);
}

void PathTile::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(game, id);
}

// SpawnLevel indexes allLevels and kindPictures without checking their sizes, so an empty list or
// a wrong picture count is reported here, along with the parse errors of every level, numbered
// from 1.
void SlidePath::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (allLevels.empty()) problems.Add(Self().where, "the slide-tile path game has no levels");
  if (kindPictures.size() != 5)
    problems.Add(Self().where, "the slide-tile path game has a picture for each of 5 kinds");
  for (size_t index = 0; index < allLevels.size(); ++index) {
    std::vector<std::string> errors;
    PathBoard::Parse(allLevels[index], errors);
    for (const std::string& error : errors) problems.Add(Self().where, fmt::format("level {}: {}", index + 1, error));
  }
}

// A stored level that no longer exists starts the game over at the first.
void SlidePath::OnStart() {
  platform::Preferences& store = Store();
  levelindex = store.GetInt("P11_Level");
  // With 200 levels the valid indices are 0 to 199, so a stored 200 begins again at 0.
  if (levelindex < 0 || levelindex >= std::ssize(allLevels)) levelindex = 0;
  // The 2 first hints are given while P11_Start reads 0. The flag set next keeps a later start
  // from refilling a stock that was spent.
  if (store.GetInt("P11_Start") == 0) store.SetInt("P11_hint", 2);
  store.SetInt("P11_Start", 1);
  // Written before it is read, so a device without the key begins with sound on.
  if (!store.Has(kSoundKey)) store.SetInt(kSoundKey, 1);
  soundEnabled_ = store.GetInt(kSoundKey) == 1;
  if (!soundEnabled_ && music) music->Stop();
  LoadSoundButtonImage();
  FillWalkthroughLinks(walkThroughLink, kGame, static_cast<int>(allLevels.size()));
  if (walkPriceText) walkPriceText->SetText(fmt::format("X{}", coinPerWalk));
  SpawnLevel();
  // The bridge takes calls a frame after the scene starts.
  After(0.1f, [this] { Bridge().ShowBannerAds(MiniGameBannerPos::Top); });
}

int SlidePath::getHint() const { return Store().GetInt("P11_hint"); }

// Only records the index, with the bridge and on the device. The caller changes levelindex and
// spawns the level itself.
void SlidePath::setLevel(int index) {
  Bridge().SaveCurrentEarnedCoinsPuzzleState(index);
  Store().SetInt("P11_Level", index);
}

// Stores the sum and then reads it back for the label: a stock of 1 with 2 added shows "(3)".
void SlidePath::addHint(int count) {
  Store().SetInt("P11_hint", getHint() + count);
  if (hintCountText) hintCountText->SetText(fmt::format("({})", getHint()));
}

void SlidePath::PlaySound(std::string_view sound) const {
  if (soundEnabled_) Audio::Get().Play(sound);
}

void SlidePath::ToggleSoundButton() {
  soundEnabled_ = !soundEnabled_;
  Store().SetInt(kSoundKey, soundEnabled_ ? 1 : 0);
  if (music && soundEnabled_) music->Play();
  if (music && !soundEnabled_) music->Stop();
  LoadSoundButtonImage();
}

void SlidePath::LoadSoundButtonImage() {
  if (soundButton) soundButton->SetPicture(soundEnabled_ ? soundButtonEnabled : soundButtonDisabled);
}

// The purchase is kept per level index, so the fourth level uses P11_walk3. Once that key is not
// 0, the link opens without taking gold.
void SlidePath::checkWalk() {
  Log::Info("clicked");
  const std::string key = fmt::format("P11_walk{}", levelindex);
  if (Store().GetInt(key) == 0) {
    // A refused payment leaves before the level is marked as bought and before the link opens.
    if (!Bridge().reduceCoinCountOfMini(coinPerWalk, kGame)) return Log::Info("open Store");
    Store().SetInt(key, Store().GetInt(key) + 1);
    ShowWalkNote();
  }
  if (levelindex < std::ssize(walkThroughLink)) Bridge().LoadLink(walkThroughLink[levelindex]);
}

// Routines stop first: a suspended Roll or Reveal would otherwise resume on objects and a board
// that are being replaced.
void SlidePath::DestroyLevelObjects() {
  StopRoutines();
  // An entry can be empty, since Reveal destroys old hint marks without taking them off the list.
  for (Ref<Object>& made : levelObjects_) {
    if (made) made->Destroy();
  }
  levelObjects_.clear();
  tiles_.clear();
}

// The centre of a cell in world units, with y falling as rows go down. On a 4 by 4 board with
// cells of 200 the corner is (-400, 400) from the board's middle, so column 3, row 1 lies at (300,
// 100).
Vec2 SlidePath::CellPlace(PathBoard::Cell at) const {
  const Vec2 corner{-cellSize_ * static_cast<float>(board_.Cols()) / 2,
                    cellSize_ * static_cast<float>(board_.Rows()) / 2};
  return board->WorldPosition() + corner +
         Vec2{(static_cast<float>(at.col) + 0.5f) * cellSize_, -(static_cast<float>(at.row) + 0.5f) * cellSize_};
}

// Under the price: whether this level's walkthrough is bought already, and so free to watch again, or costs its gold
// once.
void SlidePath::ShowWalkNote() {
  // The key has to match the one checkWalk writes.
  const bool bought = Store().GetInt(fmt::format("P11_walk{}", levelindex)) != 0;
  if (walkNote) walkNote->SetKey(bought ? "Mini_WalkBought" : "Mini_WalkOnce");
}

// Also the restart of a level. The board and cellSize_ must be set before any object is made,
// because CellPlace reads both.
void SlidePath::SpawnLevel() {
  DestroyLevelObjects();
  ShowWalkNote();
  std::vector<std::string> errors;
  board_ = PathBoard::Parse(allLevels[levelindex], errors);
  for (const std::string& error : errors) Log::Error("level {} of the slide-tile path: {}", levelindex + 1, error);
  // The longer side fills boardSize: 5 columns by 4 rows in 800 gives cells of 160. The 1 keeps an
  // empty board from dividing by zero.
  cellSize_ = boardSize / static_cast<float>(std::max({board_.Cols(), board_.Rows(), 1}));
  stars_ = 0;
  hintLit_ = 0;
  hintPaid_ = false;
  isWin_ = moving_ = false;
  // Scale 1 stands for a cell of 100 units, so a cell of 160 gives 1.6.
  const float scale = cellSize_ / 100;
  for (int row = 0; row < board_.Rows(); ++row) {
    for (int col = 0; col < board_.Cols(); ++col) {
      Object& back = cell.Make(*board);
      back.name = fmt::format("cell_{}_{}", col, row);
      back.SetWorldPosition(CellPlace({col, row}));
      back.scale = {scale, scale};
      levelObjects_.push_back(&back);
    }
  }
  for (int row = 0; row < board_.Rows(); ++row) {
    for (int col = 0; col < board_.Cols(); ++col) {
      const auto& at = board_.At({col, row});
      if (!at) continue;
      Object& made = tile.Make(*board);
      made.name = fmt::format("tile{}", at->id + 1);
      made.SetWorldPosition(CellPlace({col, row}));
      // Each turn is a quarter in the same direction as the animation in Tapped; 3 turns give
      // -270.
      made.angle = -90.0f * static_cast<float>(at->turns);
      // The letters stand in the order of kindPictures, so 'I' takes picture 2. A letter not found
      // gives npos, which the min brings down to 4, the picture of X.
      const size_t kind = std::string_view("SGILX").find(at->kind);
      if (Image* image = made.Get<Image>()) image->SetPicture(kindPictures[std::min<size_t>(kind, 4)]);
      if (at->star) star.Make(made).name = "star";
      if (at->rotatable && !turnMark.IsEmpty()) turnMark.Make(made).name = "turns";
      PathTile& handler = made.Add<PathTile>();
      handler.game = this;
      // The tile keeps its id and not its cell, which changes with each slide; CellOf finds the
      // cell when it is needed.
      handler.id = at->id;
      // Ids need not come in board order, so the list grows to the highest seen: id 6 met first
      // makes it 7 long, with the rest empty until their tiles are made.
      if (std::ssize(tiles_) <= at->id) tiles_.resize(at->id + 1);
      tiles_[at->id] = &made;
      levelObjects_.push_back(&made);
      // Each tile grows into place a moment after the last.
      made.scale = Vec2{0.1f, 0.1f} * scale;
      // The delay is drawn separately for each tile. The Ref is captured instead of a pointer
      // because the level may be respawned before the delay is over.
      After(Random::Get().Range(0.2f, 0.6f), [this, grow = Ref<Object>(&made), scale] {
        if (grow) tween::Scale(this, grow.Get(), scale, 0.3f).SetEase(Ease::kOutBack);
      });
    }
  }
  for (int row = 0; row < board_.Rows(); ++row) {
    for (int col = 0; col < board_.Cols(); ++col) {
      if (board_.At({col, row}) && board_.At({col, row})->kind == 'S') {
        Object& made = ball.Make(*board);
        made.name = "ball";
        made.SetWorldPosition(CellPlace({col, row}));
        made.scale = {scale, scale};
        ball_ = &made;
        levelObjects_.push_back(&made);
      }
    }
  }
  if (levelText) levelText->arguments = {std::to_string(levelindex + 1)};
  movesMade_ = 0;
  ShowMoves();
  if (hintCountText) hintCountText->SetText(fmt::format("({})", getHint()));
  canPlay_ = true;
}

void SlidePath::resetLevel() { SpawnLevel(); }

// The moves made so far, and the level's budget: what its solution takes, with room to spare.
void SlidePath::ShowMoves() {
  if (movecountText) movecountText->SetText(fmt::format("{}/{}", movesMade_, allLevels[levelindex].moves));
}

// After index 199 of 200 the count reaches 200, which is reported to the bridge, and the remainder
// then leads back to level 0. The list must not be empty here.
void SlidePath::nextLevel() {
  ++levelindex;
  if (levelindex >= std::ssize(allLevels)) Bridge().MiniGameLevelCompleted(levelindex, kGame);
  levelindex %= static_cast<int>(allLevels.size());
  setLevel(levelindex);
  SpawnLevel();
}

// Searches the whole board, as board_ alone records where a tile stands. Gives nothing for an id
// that is not on it.
std::optional<PathBoard::Cell> SlidePath::CellOf(int id) const {
  for (int row = 0; row < board_.Rows(); ++row) {
    for (int col = 0; col < board_.Cols(); ++col) {
      if (board_.At({col, row}) && board_.At({col, row})->id == id) return PathBoard::Cell{col, row};
    }
  }
  return std::nullopt;
}

// The inverse of CellPlace, measured from the top left corner, half a cell out from the centre of
// the first cell. With cells of 200 and that corner at (-400, 400), the place (130, -50) is column
// 2, row 2.
std::optional<PathBoard::Cell> SlidePath::CellUnder(Vec2 place) const {
  const Vec2 from = CellPlace({0, 0}) - Vec2{cellSize_ / 2, -cellSize_ / 2};
  // Floor, not a plain cast: a place just left of the board gives -0.05, which a cast would turn
  // into column 0 and floor makes -1, outside.
  const int col = static_cast<int>(std::floor((place.x - from.x) / cellSize_));
  const int row = static_cast<int>(std::floor((from.y - place.y) / cellSize_));
  if (!board_.Inside({col, row})) return std::nullopt;
  return PathBoard::Cell{col, row};
}

// Runs for every drag event, so one long drag can take a tile through several cells. Events during
// a slide are dropped, and the board decides in Slide whether the target can be reached.
void SlidePath::DragOver(int id, Vec2 pointer) {
  if (!CanPlay()) return;
  const std::optional<PathBoard::Cell> from = CellOf(id), to = CellUnder(pointer);
  if (!from || !to || *from == *to || board_.At(*to)) return;
  SlideTile(id, *from, *to);
}

// True only if the tile moved. `from` must hold a tile; both callers take it from CellOf.
bool SlidePath::SlideTile(int id, PathBoard::Cell from, PathBoard::Cell to) {
  if (board_.At(from)->fixed) {
    PlaySound("locked");
    // Other checks follow a finished move, so this one lets a track that is already whole be
    // noticed when a fixed tile is dragged.
    CheckPathCompleted();
    return false;
  }
  if (!board_.Slide(from, to)) return false;
  ++movesMade_;
  ShowMoves();
  // Blocks input until the tile has landed. The path is checked only then, so the ball does not
  // set off while the tile is still gliding.
  moving_ = true;
  PlaySound("slide");
  tween::MoveInWorld(this, tiles_[id].Get(), CellPlace(to), kSlideSeconds);
  After(kSlideSeconds, [this] {
    moving_ = false;
    CheckPathCompleted();
  });
  return true;
}

// Nothing is left to do at the release: DragOver has already made the slides.
void SlidePath::EndDrag(int) {}

void SlidePath::Tapped(int id) {
  const std::optional<PathBoard::Cell> at = CellOf(id);
  if (!CanPlay() || !at) return;
  // A tile with the turning mark turns. Any other slides into the free cell beside it, as a drag would take it, when
  // there is just one; otherwise it says with a shake that it stays.
  if (!board_.Turn(*at)) {
    std::optional<PathBoard::Cell> free;
    int frees = 0;
    for (const PathBoard::Cell step : {PathBoard::Cell{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const PathBoard::Cell next{at->col + step.col, at->row + step.row};
      // `free` keeps the last cell found and is used only when the count is 1. With free cells
      // both to the right and below, the count is 2 and the tile shakes.
      if (board_.CanSlide(*at, next)) free = next, ++frees;
    }
    if (frees == 1 && SlideTile(id, *at, *free)) return;
    PlaySound("locked");
    return (void)tween::Punch(this, tiles_[id].Get(), 0.08f, 0.25f);
  }
  ++movesMade_;
  ShowMoves();
  moving_ = true;
  PlaySound("switch");
  tween::RotateBy(this, tiles_[id].Get(), -90, kTurnSeconds);
  // `turns` is read after the board has turned the tile. Setting the exact angle at the end keeps
  // small errors of the relative rotation from adding up over many taps.
  After(kTurnSeconds, [this, id, turns = board_.At(*at)->turns] {
    if (tiles_[id]) tiles_[id]->angle = -90.0f * static_cast<float>(turns);
    moving_ = false;
    CheckPathCompleted();
  });
}

void SlidePath::CheckPathCompleted() {
  if (isWin_ || !board_.IsComplete()) return;
  // Set before Roll starts, so that input ends at once and a second check cannot start another
  // roll.
  isWin_ = true;
  PlaySound("unlock");
  StartRoutine(Roll(board_.Walk()));
}

// The ball rolls from cell to cell of the track and takes the stars it passes; then the loose tiles fly off and the
// fixed ones off the track sink away.
Routine SlidePath::Roll(std::vector<PathBoard::Cell> path) {
  // Slow enough for the eye to follow it and see the stars go; a long track is rolled faster, within a few seconds.
  constexpr float kLongestRollSeconds = 6;
  // At 3 cells a second, 10 cells take 9 steps of a third of a second, 3 seconds in all. For 31
  // cells the limit takes over: 30 steps of 0.2 seconds. Counting at least 2 cells keeps the
  // divisor from being 0.
  const float seconds = std::min(1 / std::max(ballSpeed, 0.5f),
                                 kLongestRollSeconds / static_cast<float>(std::max<size_t>(path.size(), 2) - 1));
  // Starts at 1 because the ball already stands on the first cell.
  for (size_t step = 1; step < path.size() && ball_; ++step) {
    co_await tween::MoveInWorld(this, ball_.Get(), CellPlace(path[step]), seconds);
    const auto& at = board_.At(path[step]);
    if (at && at->star && tiles_[at->id]) {
      for (Object* child : tiles_[at->id]->Children()) {
        // Stars are known only by the name SpawnLevel gives them, so the two must stay the same.
        if (child->name == "star" && child->IsActive()) {
          ++stars_;
          PlaySound("star");
          tween::Scale(this, child, 1.6f, 0.25f);
          tween::Fade(this, child, 0, 0.25f);
        }
      }
    }
  }
  PlaySound("level_complete");
  for (int row = 0; row < board_.Rows(); ++row) {
    for (int col = 0; col < board_.Cols(); ++col) {
      const auto& at = board_.At({col, row});
      if (!at || !tiles_[at->id]) continue;
      const bool onPath = std::ranges::find(path, PathBoard::Cell{col, row}) != path.end();
      if (onPath) continue;
      Object* loose = tiles_[at->id].Get();
      // A stone that never slid sinks away where it stands, so that the track stands alone on the board.
      if (at->fixed) {
        tween::Fade(this, loose, 0, 0.6f).Then([tile = Ref<Object>(loose)] {
          if (tile) tile->Hide();
        });
        continue;
      }
      // Tiles right of the board's middle fly off to the right, the others to the left, and each
      // side spins its own way.
      const float side = loose->WorldPosition().x > board->WorldPosition().x ? 1.0f : -1.0f;
      tween::MoveInWorld(this, loose, loose->WorldPosition() + Vec2{side * Random::Get().Range(200.0f, 500.0f), -1200},
                         1.2f)
          .SetEase(Ease::kInQuad);
      tween::RotateBy(this, loose, side * -360, 1.2f);
    }
  }
  // These 2 seconds outlast the 1.2 of the flight and the 0.6 of the fade, neither of which is
  // awaited.
  co_await WaitSeconds(kAwardSeconds);
  // The bridge's record names the level won, for the result page (a level read from the preferences is not in it yet).
  Bridge().SaveCurrentEarnedCoinsPuzzleState(levelindex);
  Bridge().ShowCoinCollectEffect(SlideAward(stars_), 2.0f);
}

// A hint lights the solution's track a cell at a time; once paid, it shows again free for the rest of the level.
void SlidePath::ShowHint() {
  // Does not ask about moving_, so a hint can be called for while a tile slides.
  if (!canPlay_ || isWin_) return;
  if (!hintPaid_) {
    const int stock = getHint();
    // With no stock the store panel opens and hintPaid_ stays false, so nothing is charged.
    if (stock < 1) return Bridge().OpenStorePanel(kGame);
    Store().SetInt("P11_hint", stock - 1);
    hintPaid_ = true;
    PlaySound("hint");
    if (hintCountText) hintCountText->SetText(fmt::format("({})", getHint()));
  }
  StartRoutine(Reveal());
}

Routine SlidePath::Reveal() {
  for (Ref<Object>& made : levelObjects_) {
    if (made && made->name == "hint") made->Destroy();
  }
  hintLit_ = 0;
  // The track comes from the level's own data and not from board_, so it is the same wherever the
  // tiles stand now.
  const std::vector<PathBoard::Cell> path = ParseHintPath(allLevels[levelindex].hint);
  for (size_t step = 1; step < path.size(); ++step) {
    co_await WaitSeconds(kHintStep);
    Object& mark = hintMark.Make(*board);
    mark.name = "hint";
    mark.SetWorldPosition(CellPlace(path[step]));
    mark.scale = Vec2{1, 1} * (cellSize_ / 100);
    // Listed with the level's objects so that the next spawn clears the marks too.
    levelObjects_.push_back(&mark);
    ++hintLit_;
  }
}

void PathTile::OnPointerDown(const PointerEvent&) { swiped_ = false; }

bool PathTile::WantsDrag(const PointerEvent&) const { return game && game->CanPlay(); }

// Set as soon as a drag begins, even if no tile slides, and cleared by the next press.
void PathTile::OnBeginDrag(const PointerEvent&) { swiped_ = true; }

void PathTile::OnDrag(const PointerEvent& event) {
  if (game) game->DragOver(id, event.position);
}

void PathTile::OnEndDrag(const PointerEvent&) {
  if (game) game->EndDrag(id);
}

void PathTile::OnTap(const PointerEvent&) {
  if (game && !swiped_) game->Tapped(id);
}

// ---- What the meta game says

unsigned SlidePath::Answers() const { return Answer::kNext | Answer::kHints; }

void SlidePath::OnNext() { nextLevel(); }

void SlidePath::OnHintsWatched() { addHint(kHintsPerAd); }

}  // namespace tolv::minigames
