#include "minigames/box_matching/box_matching.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "minigames/core/bridge.h"
#include "minigames/core/walkthroughs.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

constexpr int kGame = 12;  // This game's number, for the bridge.
constexpr int kPanelLevels[BoxMatching::kPanels] = {0, 4, 8, 9, 11, 13, 16, 20, 32};
constexpr float kShrink = 0.94f;  // Of a cell, so that boxes side by side show their edges.
constexpr float kLavaSeconds = 0.5f, kSkullSeconds = 1.5f, kLaserSeconds = 0.3f;
constexpr float kDissolveSeconds = 1, kShakeSeconds = 0.5f, kLaserEvery = 3, kBlink = 0.1f;
constexpr float kNextLevelSeconds = 1;

using Way = BoxBoard::Way;

// The level, the plays of each level and the walkthroughs bought are the device's, not the save's.
constexpr std::string_view kLevelKey = "levelEYE";
platform::Preferences& Store() { return platform::Platform::Get().GetPreferences(); }
std::string WalkKey(int level) { return fmt::format("{}_walk", level); }

bool IsLaser(const BoxKind& kind) {
  return kind.isRightLaser || kind.isLeftLaser || kind.isUpLaser || kind.isDownLaser;
}

}  // namespace

TOLV_COMPONENT(BoxMatching);
TOLV_COMPONENT(BoxPiece);

void BoxMatching::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(boxMatrixDatas, levelObjects, HowToPlayObjects, HintCanvas, levelText, howToText, hintCountText, walkNote,
              WalkThroughLinks, coinPerWalk, piece, BlastEffect, beam, cell, magnetOnSwitchSprite,
              magnetOffSwitchSprite, cellSize, movingSpeed, thresholdDistance, tryOut);
  TOLV_OPERATIONS(canplay, resetGame, LoadLevel, showWalk);
}

void BoxPiece::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(manager, index);
}

void BoxMatching::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (boxMatrixDatas.size() != kLevels) problems.Add(Self().where, "box matching has fifty levels");
  if (levelObjects.size() != 22) problems.Add(Self().where, "box matching has twenty-two kinds of piece");
  if (HowToPlayObjects.size() != kPanels) problems.Add(Self().where, "box matching has nine how-to panels");
  for (size_t i = 0; i < boxMatrixDatas.size(); ++i) {
    if (boxMatrixDatas[i].integers.size() != 144)
      problems.Add(Self().where, fmt::format("level {} of box matching is not 12 x 12", i + 1));
  }
}

void BoxMatching::OnStart() {
  if (tryOut) {
    boxMatrixDatas = {CreateLevelAsset::boxMatrixData.value_or(BoxMatrixData{})};
    levelIndex = 0;
    return draw();
  }
  FillWalkthroughLinks(WalkThroughLinks, kGame, static_cast<int>(boxMatrixDatas.size()));
  platform::Preferences& store = Store();
  store.SetInt(WalkKey(0), 1);
  store.SetInt(WalkKey(1), 1);
  // A player from before the level was kept on the device goes on from the bridge's record.
  levelIndex = store.Has(kLevelKey) ? store.GetInt(kLevelKey) : Bridge().GetCurrentEarnedCoinsPuzzleState();
  LoadLevel();
}

void BoxMatching::setLevel(int level) {
  if (tryOut) return;
  Bridge().SaveCurrentEarnedCoinsPuzzleState(level);
  Store().SetInt(kLevelKey, level);
}

// Written for the record; the game never reads it back.
void BoxMatching::AddPlay() {
  if (tryOut) return;
  const std::string key = std::to_string(levelIndex);
  Store().SetInt(key, Store().GetInt(key) + 1);
}

Vec2 BoxMatching::CellPlace(int row, int column) const {
  return Self().WorldPosition() + Vec2{(column + 0.5f) * cellSize, -(row + 0.5f) * cellSize};
}

// After the last level, or for a stored level beyond them, the game starts over and tells the meta game it is done.
void BoxMatching::LoadLevel() {
  StopRoutines();
  isWin = false;
  resetCount = 0;
  GoOnToTheLevel();
  if (levelText) levelText->arguments = {std::to_string(levelIndex + 1)};
  if (hintCountText) {
    hintCountText->SetText(fmt::format("X{}", levelIndex <= 1 ? 0 : coinPerWalk));
    // A free video shows no price of "X0" beside a coin: the line under it says that it is free.
    if (Object* price = hintCountText->Self().Parent()) price->SetActive(levelIndex > 1);
  }
  ShowWalkNote();
  AddPlay();
  draw();
}

// Under the price (none on the first two levels, "X5" after): whether this level's walkthrough is free, bought already
// and so free to watch again, or costs its gold once.
void BoxMatching::ShowWalkNote() {
  if (!walkNote) return;
  if (levelIndex <= 1) return walkNote->SetKey("Mini_WalkFree");
  walkNote->SetKey(Store().GetInt(WalkKey(levelIndex)) >= 1 ? "Mini_WalkBought" : "Mini_WalkOnce");
}

void BoxMatching::GoOnToTheLevel() {
  if (levelIndex < 0) levelIndex = 0;
  if (levelIndex >= std::ssize(boxMatrixDatas)) {
    levelIndex = 0;
    setLevel(0);
    Bridge().MiniGameLevelCompleted(static_cast<int>(boxMatrixDatas.size()), kGame);
    // Over again from the first, and every walkthrough is to be bought again.
    for (int level = 0; level < std::ssize(boxMatrixDatas); ++level) {
      Store().SetInt(std::to_string(level), 0);
      Store().SetInt(WalkKey(level), 0);
    }
  } else {
    setLevel(levelIndex);
  }
}

void BoxMatching::draw() {
  Build();
  for (const Ref<Object>& panel : HowToPlayObjects) panel->Hide();
  const int* panel = std::find(std::begin(kPanelLevels), std::end(kPanelLevels), levelIndex);
  if (howToText) {
    const auto newest = std::upper_bound(std::begin(kPanelLevels), std::end(kPanelLevels), levelIndex);
    howToText->SetKey(fmt::format("Mini_HowTo_Box{}", std::max<long>(1, newest - std::begin(kPanelLevels))));
  }
  if (!tryOut && panel != std::end(kPanelLevels) && HintCanvas) {
    canPlay = false;
    HintCanvas->Show();
    HowToPlayObjects[panel - std::begin(kPanelLevels)]->Show();
  }
  Start();
}

void BoxMatching::canplay(bool can) {
  canPlay = can;
  if (can && HintCanvas) HintCanvas->Hide();
}

// The level as its record has it, every piece in its first place.
void BoxMatching::Build() {
  StopRoutines();
  movingObjects = 0;
  settling_ = false;
  if (grid_) grid_->Destroy();
  grid_ = &Self().AddChild("grid");
  board_ = BoxBoard(levelObjects, boxMatrixDatas[levelIndex]);
  if (!cell.IsEmpty()) {
    for (int row = 0; row < BoxBoard::kSize; ++row) {
      for (int column = 0; column < BoxBoard::kSize; ++column) {
        Object& well = cell.Make(*grid_);
        well.name = "cell";
        well.SetWorldPosition(CellPlace(row, column));
      }
    }
  }
  pieces_.clear();
  for (int index = 0; index < std::ssize(board_.Pieces()); ++index) Show(index);
  ShowSwitches();
}

Object& BoxMatching::Show(int index) {
  const BoxKind& kind = board_.KindOf(index);
  Object& made = piece.Make(*grid_);
  made.name = fmt::format("piece{}", index + 1);
  made.size = Vec2{1, 1} * (cellSize * (kind.isProps ? 1 : kShrink));
  if (Image* image = made.Get<Image>()) image->SetPicture(kind.picture);
  if (board_.CanDrag(index)) {
    BoxPiece& handler = made.Add<BoxPiece>();
    handler.manager = this;
    handler.index = index;
  }
  if (std::ssize(pieces_) <= index) pieces_.resize(index + 1);
  pieces_[index] = &made;
  Place(index);
  return made;
}

void BoxMatching::Place(int index) {
  const BoxBoard::Piece& at = board_.Pieces()[index];
  if (pieces_[index]) pieces_[index]->SetWorldPosition(CellPlace(at.row, at.column));
}

void BoxMatching::ShowSwitches() {
  for (int index = 0; index < std::ssize(board_.Pieces()); ++index) {
    if (!board_.KindOf(index).isMagnetSwitch || !pieces_[index]) continue;
    const bool on = std::ranges::any_of(board_.Pieces(),
                                        [&](const BoxBoard::Piece& box) { return box.alive && box.onSwitch == index; });
    pieces_[index]->Get<Image>()->SetPicture(on ? magnetOnSwitchSprite : magnetOffSwitchSprite);
  }
}

// The attempt begins: what is in the air falls, and every laser starts its count.
void BoxMatching::Start() {
  StartRoutine(Settle());
  for (int index = 0; index < std::ssize(board_.Pieces()); ++index) {
    if (IsLaser(board_.KindOf(index))) StartRoutine(Laser(index));
  }
}

std::optional<Vec2> BoxMatching::Swipe(int index, Vec2 moved) {
  if (!CanPlay() || !board_.CanDrag(index)) return std::nullopt;
  const float distance = moved.Length();
  if (distance < thresholdDistance * cellSize) return std::nullopt;
  if (std::abs(moved.x) <= std::abs(moved.y) && moved.y >= 0) return moved;  // Upwards: nothing, but the drag goes on.
  const Way way = std::abs(moved.x) > std::abs(moved.y) ? (moved.x > 0 ? Way::kRight : Way::kLeft) : Way::kDown;
  BoxBoard::Step step;
  if (!board_.Drag(index, way, step)) return moved;
  Audio::Get().Play(step.teleported.empty() ? "slide" : "teleport");
  ShowSwitches();
  StartRoutine(AfterDrag(index, !step.teleported.empty()));
  // A teleport ends what the drag meant for this piece.
  if (!step.teleported.empty()) return moved;
  return way == Way::kDown ? Vec2{0, -cellSize} : Vec2{way == Way::kRight ? cellSize : -cellSize, 0};
}

Routine BoxMatching::AfterDrag(int index, bool teleported) {
  if (teleported) Place(index);
  std::vector<int> moved;
  if (!teleported) moved.push_back(index);
  co_await Moving(moved);
  if (!settling_) co_await Settle();
}

// Every piece of the list slides to its cell at the game's speed, all at once.
Routine BoxMatching::Moving(std::vector<int> indexes) {
  ++movingObjects;
  const float speed = movingSpeed * cellSize;
  while (true) {
    bool moving = false;
    for (const int index : indexes) {
      // A piece destroyed on its way no longer holds anything up.
      if (!pieces_[index] || !board_.Pieces()[index].alive) continue;
      Object& made = *pieces_[index];
      const BoxBoard::Piece& at = board_.Pieces()[index];
      const Vec2 target = CellPlace(at.row, at.column);
      const Vec2 way = target - made.WorldPosition();
      const float step = speed * Time::Delta();
      if (way.Length() <= step) {
        made.SetWorldPosition(target);
      } else {
        made.SetWorldPosition(made.WorldPosition() + way * (step / way.Length()));
        moving = true;
      }
    }
    if (!moving) break;
    co_await WaitFrame();
  }
  movingObjects = std::max(0, movingObjects - 1);
}

Routine BoxMatching::Settle() {
  settling_ = true;
  for (int guard = 0; guard < 1000; ++guard) {
    BoxBoard::Step step = board_.Pass();
    for (const int gone : step.destroyed) {
      if (gone >= std::ssize(pieces_) || !pieces_[gone]) continue;
      Object& made = *pieces_[gone];
      if (!BlastEffect.IsEmpty()) {
        Object& effect = BlastEffect.Make(*grid_);
        effect.SetWorldPosition(made.WorldPosition());
        tween::Scale(this, &effect, 1.7f, 0.4f);
        tween::Fade(this, &effect, 0, 0.4f);
        After(0.4f, [effect = Ref<Object>(&effect)] {
          if (effect) effect->Destroy();
        });
      }
      made.Hide();
    }
    for (const int made : step.made) Show(made);
    if (!step.destroyed.empty()) Audio::Get().Play(step.bomb ? "crash" : "magic");
    if (!step.switched.empty()) {
      Audio::Get().Play("switch");
      ShowSwitches();
    }
    for (const int block : step.dissolving) {
      Audio::Get().Play("glitch");
      if (pieces_[block]) tween::Fade(this, pieces_[block].Get(), 0.2f, kDissolveSeconds);
      After(kDissolveSeconds, [this, block] {
        if (block >= std::ssize(pieces_) || !board_.Pieces()[block].dissolving) return;
        board_.Dissolve(block);
        if (pieces_[block]) pieces_[block]->Hide();
        if (!settling_) StartRoutine(Settle());
      });
    }
    if (step.failure != BoxBoard::Failure::kNone) {
      settling_ = false;
      Audio::Get().Play("wrong");
      Fail(step.failure == BoxBoard::Failure::kSkull ? kSkullSeconds : kLavaSeconds);
      co_return;
    }
    if (step.Moved()) {
      Audio::Get().Play("thud");
      co_await Moving(step.fell);
      continue;
    }
    if (!step.destroyed.empty() || !step.made.empty()) {
      co_await WaitSeconds(0.15f);
      continue;
    }
    // A magnet lets go of what is no longer under it, then shakes the box it takes and pulls it up.
    BoxBoard::Step held;
    board_.ReleaseMagnets(held);
    const auto pulls = board_.MagnetCandidates();
    if (pulls.empty()) {
      if (!held.pulled.empty()) continue;
      break;
    }
    Audio::Get().Play("magic");
    for (const auto& [magnet, box] : pulls) {
      if (pieces_[box]) tween::Shake(this, pieces_[box].Get(), Vec2{1, 1} * (cellSize * 0.08f), kShakeSeconds);
    }
    co_await WaitSeconds(kShakeSeconds);
    std::vector<int> pulled;
    for (const auto& [magnet, box] : pulls) {
      board_.Magnify(magnet, box, held);
      pulled.push_back(box);
    }
    ShowSwitches();
    co_await Moving(pulled);
  }
  settling_ = false;
  if (board_.IsWon() && !isWin) StartRoutine(Win());
}

Routine BoxMatching::Laser(int index) {
  while (true) {
    co_await WaitSeconds(kLaserEvery);
    if (!board_.Pieces()[index].alive) co_return;
    int endRow = 0, endColumn = 0;
    const std::vector<int> hits = board_.LaserHits(index, &endRow, &endColumn);
    // What the right-firing laser has in its sights can no longer be dragged out of them.
    if (board_.KindOf(index).isRightLaser) {
      for (const int hit : hits) board_.Hold(hit);
    }
    Ref<Object> shot;
    if (!beam.IsEmpty()) {
      Object& made = beam.Make(*grid_);
      if (Line* line = made.Get<Line>()) {
        const BoxBoard::Piece& at = board_.Pieces()[index];
        line->points = {made.WorldToLocal(CellPlace(at.row, at.column)),
                        made.WorldToLocal(CellPlace(endRow, endColumn))};
      }
      shot = &made;
    }
    Audio::Get().Play("laser");
    if (shot) {
      shot->Hide();
      co_await WaitSeconds(kBlink);
      shot->Show();
      co_await WaitSeconds(kBlink);
    }
    BoxBoard::Step step;
    for (const int hit : hits) {
      board_.Destroy(hit, true, step);
      if (pieces_[hit]) pieces_[hit]->Hide();
    }
    if (shot) shot->Destroy();
    co_await WaitSeconds(kLaserSeconds);
    if (!hits.empty()) {
      Audio::Get().Play("wrong");
      co_return resetGame();
    }
  }
}

void BoxMatching::Fail(float seconds) {
  canPlay = false;
  After(seconds, [this] { resetGame(); });
}

// The attempt again, from the level's first layout; a reset that comes after the win is too late.
void BoxMatching::resetGame() {
  if (isWin) return;
  ++resetCount;
  AddPlay();
  Build();
  canPlay = true;
  Start();
}

Routine BoxMatching::Win() {
  isWin = true;
  Audio::Get().Play("success");
  // What is left drops off the board, from the bottom row up.
  for (int row = BoxBoard::kSize - 1; row >= 0; --row) {
    for (int column = 0; column < BoxBoard::kSize; ++column) {
      for (const int index : {board_.PieceAt(row, column), board_.PropAt(row, column)}) {
        if (index < 0 || !pieces_[index]) continue;
        tween::MoveY(this, pieces_[index].Get(), pieces_[index]->position.y - 1400, 1.2f).SetEase(Ease::kInQuad);
      }
    }
    co_await WaitFrame();
  }
  if (tryOut) {
    After(kNextLevelSeconds, [this] { LoadLevel(); });
    co_return;
  }
  const int stars = resetCount == 0 ? 3 : resetCount == 1 ? 2 : 1;
  Bridge().ShowCoinCollectEffect(stars, 2.0f);
  // The next level is saved at once: a quick collect leads to the result page, which takes this scene away, and its
  // "Next level" starts the saved one. It is drawn only once the win is collected (OnNext), not under the win's
  // panel, where it read as if the game had gone on without the player; without the meta game, after a moment.
  ++levelIndex;
  GoOnToTheLevel();
  const TolvEarnCoinManager* forwarder = Bridge().EarnCoinManager.Get();
  if (!forwarder || !forwarder->BaseEarnCoinManager) After(kNextLevelSeconds, [this] { LoadLevel(); });
}

void BoxMatching::showWalk() {
  platform::Preferences& store = Store();
  const std::string key = WalkKey(levelIndex);
  Log::Info("the walkthrough of box matching's level {} was bought {} times", levelIndex + 1, store.GetInt(key));
  if (store.GetInt(key) < 1) {
    if (!Bridge().reduceCoinCountOfMini(coinPerWalk, kGame)) return Log::Info("open Store panel");
    store.SetInt(key, store.GetInt(key) + 1);
    Log::Info("not paid");
    ShowWalkNote();
  } else {
    Log::Info("Paid");
  }
  if (levelIndex < std::ssize(WalkThroughLinks)) Bridge().LoadLink(WalkThroughLinks[levelIndex]);
}

bool BoxMatching::Busy() const {
  return settling_ || movingObjects > 0 ||
         std::ranges::any_of(board_.Pieces(), [](const BoxBoard::Piece& piece) { return piece.dissolving; });
}

bool BoxPiece::WantsDrag(const PointerEvent&) const {
  return manager && manager->CanPlay() && manager->Board().CanDrag(index);
}

// A box moves a cell at a time, and a drag over several cells is as many moves: each cell the finger has gone past is
// owed to the box, and taken once the box has come to rest from the move before, also after the finger has lifted, so
// the box ends where the drag did (or where it is stopped).
void BoxPiece::OnBeginDrag(const PointerEvent& event) {
  start_ = event.pressPosition;
  finger_ = event.position;
  following_ = true;
  Follow();
}

void BoxPiece::OnDrag(const PointerEvent& event) {
  finger_ = event.position;
  following_ = true;
  Follow();
}

void BoxPiece::OnEndDrag(const PointerEvent& event) {
  finger_ = event.position;
  Follow();
}

void BoxPiece::OnUpdate() {
  if (following_) Follow();
}

void BoxPiece::Follow() {
  if (!manager || !manager->Board().CanDrag(index) || manager->IsWin()) {
    following_ = false;
    return;
  }
  const std::optional<Vec2> used = manager->Swipe(index, finger_ - start_);
  if (used) start_ += *used;
  // Nothing more is owed once what is left of the drag is short of a move.
  if (!used && manager->CanPlay()) following_ = false;
}

// ---- What the meta game says

unsigned BoxMatching::Answers() const { return Answer::kReset | Answer::kNext; }

void BoxMatching::OnReset() { resetGame(); }

// The win is collected: the next level comes in beneath the result page.
void BoxMatching::OnNext() {
  if (isWin) LoadLevel();
}

}  // namespace tolv::minigames
