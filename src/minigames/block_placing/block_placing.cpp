/*
 * Runs a puzzle in which pieces made of hexagonal tiles are dragged from a tray onto a board until
 * its slots are filled. startCalls reads the stored world and level, and Build lays out the board,
 * tray and pieces from them. A drag goes through BeginDrag, Drag and EndDrag, which hands the
 * piece to ToBoard or ToTray. region_ holds which slots are covered and pieces_ what is shown, and
 * both are indexed by the same piece id. When the region is full, Complete saves the board,
 * OnComplete pays the award, and OnNextClick stores the next level before calling startCalls
 * again.
 */
#include "minigames/block_placing/block_placing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/block_placing/dialogs.h"
#include "minigames/block_placing/scrambled_prefs.h"
#include "minigames/core/bridge.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

constexpr int kGame = 10;
// Each world's list has one entry more, as entry 0 is unused and level numbers index the list
// directly.
constexpr int kLevels = 59;
constexpr float kRadius = 42;
// How far from a free slot, in tiles' radii, a held piece's first tile may be to land there.
constexpr float kLandingReach = 1.5f;
// How far above the finger a held piece's lowest tile stands, in tiles' radii: clear of the fingertip, near enough
// for the finger to aim it.
constexpr float kHeldAbove = 1;
constexpr float kTrayScale = 0.5f;  // Of the board's size, where the tray has room for it.
constexpr float kBannerSeconds = 3;
constexpr float kFadeSeconds = 0.5f;
// Between the starts of two tiles' fades, so twenty tiles begin theirs within 0.57 seconds.
constexpr float kFadeStep = 0.03f;

platform::Preferences& Store() { return platform::Platform::Get().GetPreferences(); }

// For example, num_move_ with world 2 and level 7 gives num_move_2_7.
std::string LevelKey(std::string_view what, int world, int level) { return fmt::format("{}{}_{}", what, world, level); }

}  // namespace

TOLV_COMPONENT(HexaBlocks);

void HexaBlocks::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(world1, world2, world3, world4, seconds, tileColors, levelText, hintText, moveText, timeText, board, tray,
              slot, stone, tile, trayBackground, highlight, boardScale, trayArea, dialogs);
  TOLV_OPERATIONS(ShowHint, Replay, addCoin, addHint, Pause, Resume, PauseReplay, ProcessLevelGift);
}

void HexaBlocks::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  int index = 0;
  for (const auto* list : {&world1, &world2, &world3, &world4}) {
    ++index;
    if (list->size() != kLevels + 1)
      problems.Add(Self().where, fmt::format("world {} of the block puzzle has {} levels, not 59 and an unused one",
                                             index, static_cast<int>(list->size()) - 1));
  }
  if (seconds.size() != 4) problems.Add(Self().where, "the block puzzle has a reference time for each of 4 worlds");
  if (tileColors.empty()) problems.Add(Self().where, "the block puzzle needs the colours of its pieces");
}

void HexaBlocks::OnStart() {
  // Set before startCalls, which reads and writes the move counts through ScrambledPrefs.
  ScrambledPrefs::useRijndael = true;
  After(kBannerSeconds, [this] { Bridge().ShowBannerAds(MiniGameBannerPos::Top); });
  startCalls();
}

void HexaBlocks::OnUpdate() {
  // The clock stands still after a win, while PauseTimer holds it, and while a dialog is showing,
  // so dialogs need not stop it themselves.
  if (paused_ || held_ || (dialogs && dialogs->IsShowing())) return;
  currentTime = std::max(currentTime + Time::Delta(), 0.0f);
  if (timeText) {
    // Whole seconds are cut, not rounded: 125.9 shows as 02:05.
    const int whole = static_cast<int>(currentTime);
    timeText->SetText(fmt::format("{:02}:{:02}", whole / 60, whole % 60));
  }
}

const std::vector<GameLevel>& HexaBlocks::WorldList() const {
  switch (world) {
    case 2: return world2;
    case 3: return world3;
    case 4: return world4;
    default: return world1;
  }
}

int HexaBlocks::HintCount() const { return Store().GetInt("hint_10"); }

// The stored place in the worlds; a first run starts at level 1 with two hints, and a stored place outside the
// worlds starts at the beginning.
void HexaBlocks::startCalls() {
  platform::Preferences& store = Store();
  level = store.GetInt("level");
  world = store.GetInt("world");
  if (level == 0) {
    level = 1;
    store.SetInt("hint_10", 2);
  }
  if (world == 0) world = 1;
  // One number out of range resets both, since a level means nothing without its world.
  if (world < 1 || world > 4 || level < 1 || level > kLevels) world = level = 1;
  paused_ = false;
  // A level's board is saved when it is solved, so it is never laid out again: a second pass would open solved.
  Build();
  canPlay_ = true;
  ShowTexts();
  ScrambledPrefs prefs(store);
  const std::string moves = LevelKey("num_move_", world, level);
  // The stored count rises by one for each opening of the level and, in ToBoard, for each piece
  // settled: one visit with three placings adds 4. It is kept apart from moveCount, which is what
  // the player sees.
  prefs.SetInt(moves, prefs.GetInt(moves) + 1);
}

void HexaBlocks::ShowTexts() {
  if (levelText) levelText->arguments = {std::to_string(OverallLevel(world, level))};
  if (hintText) hintText->SetText(fmt::format("x{}", HintCount()));
  if (moveText) moveText->SetText(std::to_string(moveCount));
}

// HexCentre's y grows downwards and the world's upwards, hence the minus. boardOffset_ is in
// unscaled units, so it is added before boardScale is applied.
Vec2 HexaBlocks::SlotPlace(HexCell cell) const {
  const auto [x, y] = HexCentre(cell);
  return board->WorldPosition() + (Vec2{x, -y} + boardOffset_) * boardScale;
}

// Unlike boardOffset_, trayOffset_ already contains trayScale_, so it is added after that scaling.
Vec2 HexaBlocks::TrayPlace(HexCell cell) const {
  const auto [x, y] = HexCentre(cell);
  return tray->WorldPosition() + (Vec2{x, -y} * trayScale_ + trayOffset_) * boardScale;
}

// Takes down what the last level made before laying out the new one. The order inside matters:
// SlotPlace needs boardOffset_, and TrayPlace needs trayScale_ and then trayOffset_.
void HexaBlocks::Build() {
  for (Ref<Object>& made : destroyable_) {
    if (made) made->Destroy();
  }
  destroyable_.clear();
  highlights_.clear();
  ghosts_.clear();
  pieces_.clear();
  const ParsedLevel parsed = ParseGameLevel(WorldList()[level]);
  // Errors are only logged; the level is still built from what could be parsed.
  for (const std::string& error : parsed.errors) Log::Error("level {} of world {}: {}", level, world, error);
  region_ = TileRegion(parsed);

  // Centred on the board's object, by the extremes of its cells' middles.
  const auto centreOf = [](const std::vector<HexCell>& cells) {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const HexCell& cell : cells) {
      const auto [x, y] = HexCentre(cell);
      low = {std::min(low.x, x), std::min(low.y, -y)};
      high = {std::max(high.x, x), std::max(high.y, -y)};
    }
    // An empty list would leave the extremes at their huge starting values, so it gives the origin
    // instead.
    return cells.empty() ? Vec2{} : (low + high) * 0.5f;
  };
  std::vector<HexCell> all = parsed.slots;
  all.insert(all.end(), parsed.stones.begin(), parsed.stones.end());
  boardOffset_ = Vec2{} - centreOf(all);
  const auto place = [&](const Blueprint& what, Object& parent, Vec2 at, float scale, std::string name) -> Object& {
    Object& made = what.Make(parent);
    made.name = std::move(name);
    made.SetWorldPosition(at);
    made.scale = {scale, scale};
    // Whatever is listed here is destroyed by the next Build.
    destroyable_.push_back(&made);
    return made;
  };
  for (const HexCell& cell : parsed.slots)
    place(slot, *board, SlotPlace(cell), boardScale, fmt::format("slot_{}_{}", cell.col, cell.row));
  for (const HexCell& cell : parsed.stones)
    place(stone, *board, SlotPlace(cell), boardScale, fmt::format("stone_{}_{}", cell.col, cell.row));

  // The tray's backgrounds show where each piece goes back to.
  std::vector<HexCell> trayCells;
  for (int id = 0; id < region_.PieceCount(); ++id) {
    for (const HexCell& cell : region_.GetMatchPositions(id, region_.Piece(id).tray)) trayCells.push_back(cell);
  }
  // A tray too full for its room is shown smaller.
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const HexCell& cell : trayCells) {
    const auto [x, y] = HexCentre(cell);
    low = {std::min(low.x, x), std::min(low.y, y)};
    high = {std::max(high.x, x), std::max(high.y, y)};
  }
  // The extremes are those of tile middles, so half a tile is added on every side: 84 across and
  // about 72.7 down in all for a radius of 42.
  const Vec2 span = (high - low + Vec2{2 * kRadius, 2 * kRadius * 0.866f}) * boardScale;
  trayScale_ = kTrayScale;
  // A side of trayArea that is zero or less turns the fitting off. With an area 400 wide, a span
  // of 1000 gives 0.4, while a span of 600 would give 0.67 and stays at 0.5.
  if (!trayCells.empty() && trayArea.x > 0 && trayArea.y > 0)
    trayScale_ = std::min({kTrayScale, trayArea.x / span.x, trayArea.y / span.y});
  trayOffset_ = Vec2{} - centreOf(trayCells) * trayScale_;
  for (const HexCell& cell : trayCells) place(trayBackground, *tray, TrayPlace(cell), boardScale * trayScale_, "back");
  for (int id = 0; id < region_.PieceCount(); ++id) {
    Object& made = MakePiece(id, trayScale_);
    const HexCell at = region_.Piece(id).tray;
    // Pushed in order of id, so that a piece's id is also its index in pieces_.
    pieces_.push_back({&made, Status::kOnBottom, TrayPlace(at)});
    made.SetWorldPosition(TrayPlace(at));
  }
}

// A piece's tiles stand around its first one as its solution has them; the tray shows it at half size.
Object& HexaBlocks::MakePiece(int id, float scale) {
  Object& made = tray->AddChild(fmt::format("piece{}", id + 1));
  destroyable_.push_back(&made);
  made.scale = {scale * boardScale, scale * boardScale};
  const PieceShape& shape = region_.Piece(id);
  const auto [x0, y0] = HexCentre(shape.cells.front());
  int index = 0;
  for (const HexCell& cell : shape.cells) {
    const auto [x, y] = HexCentre(cell);
    Object& one = tile.Make(made);
    one.name = fmt::format("tile{}", ++index);
    one.position = {x - x0, -(y - y0)};
    // Colours repeat when there are more pieces than colours: with five, piece 5 takes the first
    // again. The list must not be empty.
    if (Image* image = one.Get<Image>()) image->SetColor(tileColors[id % tileColors.size()]);
    HexPiece& handler = one.Add<HexPiece>();
    handler.game = this;
    handler.piece = id;
  }
  return made;
}

// False for an id out of range and for a piece that is held or in flight, which keeps such a piece
// from being grabbed again.
bool HexaBlocks::IsResting(int id) const {
  return id >= 0 && id < std::ssize(pieces_) &&
         (pieces_[id].status == Status::kOnBoard || pieces_[id].status == Status::kOnBottom);
}

Vec2 HexaBlocks::PiecePlace(int id) const { return pieces_[id].object->WorldPosition(); }

// The piece is held centred over the pointer, its lowest tile clear above it.
Vec2 HexaBlocks::Grab(int id) const {
  const PieceShape& shape = region_.Piece(id);
  const auto [x0, y0] = HexCentre(shape.cells.front());
  // The first tile itself lies at 0, so lowest starts there and grows only for tiles further down.
  float sumX = 0, lowest = 0;
  for (const HexCell& cell : shape.cells) {
    const auto [x, y] = HexCentre(cell);
    sumX += x - x0;
    lowest = std::max(lowest, y - y0);
  }
  const float meanX = sumX / static_cast<float>(shape.cells.size());
  return Vec2{-meanX, lowest + kRadius * kHeldAbove} * boardScale;
}

void HexaBlocks::BeginDrag(int id, Vec2 pointer) {
  if (!canPlay_ || !IsResting(id)) return;
  PieceView& view = pieces_[id];
  // Its slots are freed at once, so that CheckMatch can offer the piece the very place it was
  // lifted from.
  region_.Remove(id);
  view.status = Status::kDragging;
  // Scale and position are set after the change of parent, as the tray shows the piece at another
  // size.
  view.object->SetParent(*board);
  view.object->BringToFront();
  view.object->scale = {boardScale, boardScale};
  view.object->SetWorldPosition(pointer + Grab(id));
  Audio::Get().Play("pickup");
}

// Where the piece lands as it is shown: the free slot nearest its first tile where it fits, within a tile and a half
// of it, so that a piece held a little off its place still goes there rather than back to the tray.
std::optional<HexCell> HexaBlocks::CheckMatch(int id) const {
  const Vec2 at = PiecePlace(id);
  std::vector<std::pair<float, HexCell>> near;
  for (const HexCell& cell : region_.Slots()) {
    if (region_.IsCovered(cell)) continue;
    if (const float distance = Distance(SlotPlace(cell), at); distance < kRadius * kLandingReach * boardScale)
      near.emplace_back(distance, cell);
  }
  std::ranges::sort(near, {}, &std::pair<float, HexCell>::first);
  // A nearer slot where the piece does not fit is passed over for the next one, not taken as a
  // refusal.
  for (const auto& [distance, cell] : near) {
    if (region_.Fits(id, cell)) return cell;
  }
  return std::nullopt;
}

// The old highlights are destroyed on every call, so passing no cell simply clears them.
void HexaBlocks::ShowHighlights(std::optional<HexCell> at, int id) {
  for (Ref<Object>& shown : highlights_) {
    if (shown) shown->Destroy();
  }
  highlights_.clear();
  if (!at) return;
  for (const HexCell& cell : region_.GetMatchPositions(id, *at)) {
    Object& made = highlight.Make(*board);
    made.SetWorldPosition(SlotPlace(cell));
    made.scale = {boardScale, boardScale};
    highlights_.push_back(&made);
  }
  // The new highlights were added to the board after the piece and would otherwise cover it.
  pieces_[id].object->BringToFront();
}

void HexaBlocks::Drag(int id, Vec2 pointer) {
  // Moves for a piece no longer held are ignored, for instance after a rebuild has put every piece
  // back in the tray.
  if (id >= std::ssize(pieces_) || pieces_[id].status != Status::kDragging) return;
  pieces_[id].object->SetWorldPosition(pointer + Grab(id));
  ShowHighlights(CheckMatch(id), id);
}

void HexaBlocks::EndDrag(int id, Vec2 pointer) {
  if (id >= std::ssize(pieces_) || pieces_[id].status != Status::kDragging) return;
  pieces_[id].object->SetWorldPosition(pointer + Grab(id));
  // Worked out afresh from the point of release, not taken from the last highlights.
  const std::optional<HexCell> at = CheckMatch(id);
  ShowHighlights(std::nullopt, id);
  // Until the routine ends, this status makes IsResting false, so the piece cannot be picked up in
  // flight.
  pieces_[id].status = Status::kOnTween;
  // A piece let go once the level is over goes back to the tray even if it would fit.
  if (at && canPlay_) {
    ++moveCount;
    ShowTexts();
    Audio::Get().Play("item_drop");
    StartRoutine(ToBoard(id, *at));
  } else {
    StartRoutine(ToTray(id, 0.25f));
  }
}

Routine HexaBlocks::ToBoard(int id, HexCell at) {
  region_.Place(id, at);  // Taken at once, so that no other piece lands there meanwhile.
  Object* piece = pieces_[id].object.Get();
  co_await tween::MoveInWorld(this, piece, SlotPlace(at), 0.12f).SetEase(Ease::kOutQuad);
  // Set before the check for a full board, so that the last piece is at rest when Complete starts.
  pieces_[id].status = Status::kOnBoard;
  ScrambledPrefs prefs(Store());
  const std::string moves = LevelKey("num_move_", world, level);
  prefs.SetInt(moves, prefs.GetInt(moves) + 1);
  // Places are taken at the start of the flight, so with two pieces flying the first to settle may
  // find the board full. Complete clears canPlay_, and the second then does not start it again.
  if (region_.IsComplete() && canPlay_) StartRoutine(Complete());
}

// The caller must already have taken the piece out of region_, as BeginDrag and Replay do; here
// only the picture moves.
Routine HexaBlocks::ToTray(int id, float seconds) {
  Object* piece = pieces_[id].object.Get();
  piece->SetParent(*tray);
  // Not awaited, so the piece shrinks while it moves; both take the same time.
  tween::Scale(this, piece, trayScale_ * boardScale, seconds);
  co_await tween::MoveInWorld(this, piece, pieces_[id].trayPlace, seconds).SetEase(Ease::kOutQuad);
  pieces_[id].status = Status::kOnBottom;
  Audio::Get().Play("thud");
}

// The tiles fade one after another, from the top left, and the level is done.
Routine HexaBlocks::Complete() {
  // Closes the board to drags, hints and replays first, and stops the clock so that the award is
  // reckoned from the time of the win.
  canPlay_ = false;
  paused_ = true;
  std::string saved;
  std::vector<std::pair<int, Object*>> tiles;
  for (int id = 0; id < region_.PieceCount(); ++id) {
    const std::optional<HexCell> at = region_.PlaceOf(id);
    if (!at) continue;
    // Piece 0 at column 3, row 2 is saved as {"id":0,"boardPosition":"3,2"}, with commas between
    // the pieces.
    saved += fmt::format("{}{{\"id\":{},\"boardPosition\":\"{},{}\"}}", saved.empty() ? "" : ",", id, at->col, at->row);
    const std::vector<HexCell> cells = region_.GetMatchPositions(id, *at);
    int index = 0;
    for (Object* child : pieces_[id].object->Children()) {
      // MakePiece added the tiles in the order of the shape's cells, so the two lists are walked
      // together; the minimum keeps the index inside the list.
      const HexCell& cell = cells[std::min<size_t>(index++, cells.size() - 1)];
      // Column plus row is the fading order, so tiles on one diagonal share a number and the
      // stable sort leaves them in order of piece.
      tiles.emplace_back(cell.col + cell.row, child);
    }
  }
  // Hint ghosts would otherwise show through as the tiles above them fade. They are known by the
  // name that ShowHint gives them.
  for (Ref<Object>& ghost : destroyable_) {
    if (ghost && ghost->name == "ghost") ghost->Destroy();
  }
  ScrambledPrefs(Store()).SetString(LevelKey("level_data_", world, level),
                                    fmt::format("{{\"piecesPrefs\":[{}]}}", saved));
  std::ranges::stable_sort(tiles, {}, &std::pair<int, Object*>::first);
  Audio::Get().Play("success");
  float delay = 0;
  for (const auto& [order, one] : tiles) {
    // The reference is tested when the timer fires, as the tile may have been destroyed by then.
    Ref<Object> held(one);
    After(delay, [this, held] {
      if (held) tween::Fade(this, held.Get(), 0, kFadeSeconds);
    });
    delay += kFadeStep;
  }
  OnComplete(static_cast<int>(tiles.size()));
  co_return;
}

void HexaBlocks::OnComplete(int tiles) {
  ScrambledPrefs prefs(Store());
  const std::string unlocked = fmt::format("unlocked_level_world_{}", world);
  // Only solving the furthest unlocked level moves the mark: with 5 unlocked, solving 5 stores 6,
  // while solving 3 again changes nothing.
  if (prefs.GetInt(unlocked, 1) == level) prefs.SetInt(unlocked, level + 1);
  // Must run before OnNextClick sets currentTime back to zero.
  const int award = CoinCalculationBasedOnTime(currentTime, seconds[world - 1]);
  Bridge().ShowCoinCollectEffect(award, 2.0f);
  advancing_ = true;
  // Waits for the fades: with twenty tiles the last one ends after 0.57 + 0.5 = 1.07 seconds, and
  // the next level comes at 1.6.
  After(static_cast<float>(tiles) * kFadeStep + 1, [this] { OnNextClick(); });
}

void HexaBlocks::OnNextClick() {
  const NextLevel next = AfterLevel(world, level);
  Bridge().SaveCurrentEarnedCoinsPuzzleState(next.savedState);
  if (next.completedAll) Bridge().MiniGameLevelCompleted(kLevels, kGame);
  platform::Preferences& store = Store();
  // Stored before startCalls, which takes the level to build from the store and not from an
  // argument.
  store.SetInt("world", next.world);
  store.SetInt("level", next.level);
  currentTime = 0;
  moveCount = 0;
  startCalls();
  advancing_ = false;
  // By now world and level are those of the new level, which is what ProcessLevelGift looks at.
  // The exchange clears the request, so it is served once.
  if (std::exchange(giftAfterNext_, false)) ProcessLevelGift();
}

void HexaBlocks::ShowHint() {
  if (!canPlay_) return;
  const int hints = HintCount();
  if (hints <= 0) return Bridge().OpenStorePanel(kGame);
  // Pieces already shown as ghosts are passed along. If there is nothing to hint at, the method
  // ends before a hint is spent.
  const std::optional<int> id = region_.HintFor(ghosts_);
  if (!id) return;
  ghosts_.push_back(*id);
  Store().SetInt("hint_10", hints - 1);
  ShowTexts();
  Audio::Get().Play("hint");
  // A ghost of the piece at its solution place, shrinking onto it.
  Object& ghost = MakePiece(*id, 1);
  ghost.name = "ghost";
  ghost.SetParent(*board);
  for (Object* child : ghost.Children()) {
    // The ghost must not catch presses meant for the real pieces, as its tiles carry the same
    // handlers.
    if (HexPiece* handler = child->Get<HexPiece>()) handler->catchesPointer = false;
    child->alpha = 0.45f;
  }
  ghost.SetWorldPosition(SlotPlace(region_.Piece(*id).cells.front()));
  // Starts at seven times its final size and shrinks in 0.3 seconds.
  ghost.scale = Vec2{7, 7} * boardScale;
  tween::Scale(this, &ghost, boardScale, 0.3f).SetEase(Ease::kOutQuad);
  // The ghost was just added to the board, so the pieces already lying there are lifted above it
  // again.
  for (const PieceView& view : pieces_) {
    if (view.status == Status::kOnBoard) view.object->BringToFront();
  }
}

// Adds to the stored number of hints, the same one that ShowHint spends.
void HexaBlocks::addCoin(int hints) {
  Store().SetInt("hint_10", HintCount() + hints);
  if (hintText) hintText->SetText(std::to_string(HintCount()));
}

// Every piece on the board goes back to the tray; the clock runs on.
void HexaBlocks::Replay() {
  if (!canPlay_) return;
  for (int id = 0; id < std::ssize(pieces_); ++id) {
    // Pieces in the tray, in the hand or in flight are left as they are.
    if (pieces_[id].status != Status::kOnBoard) continue;
    // The slots are free at once, before the piece has reached the tray.
    region_.Remove(id);
    pieces_[id].status = Status::kOnTween;
    StartRoutine(ToTray(id, 0.2f));
  }
  moveCount = 0;
  paused_ = false;
  ShowTexts();
  Audio::Get().Play("whoosh");
}

// Sets no flag for the clock: OnUpdate stops it for as long as the dialog shows.
void HexaBlocks::Pause() {
  if (canPlay_ && dialogs) dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void HexaBlocks::Resume() {
  if (dialogs && dialogs->IsShowing(DialogType::Pause)) dialogs->CloseCurrent();
}

void HexaBlocks::PauseReplay() {
  Resume();
  Audio::Get().Play("tap");
  Replay();
}

// Kept apart from paused_, which startCalls and Replay clear, so a hold from here lasts until it
// is lifted here.
void HexaBlocks::PauseTimer(bool paused) { held_ = paused; }

// Refused while a solved level is finishing. The arguments hide the members of the same names,
// which startCalls then fills from the store.
void HexaBlocks::PlayLevel(int world, int level) {
  if (!canPlay_ || world < 1 || world > 4 || level < 1 || level > kLevels) return;
  // The flights hold plain pointers to pieces that Build is about to destroy, so they must end
  // first.
  StopRoutines();
  platform::Preferences& store = Store();
  store.SetInt("world", world);
  store.SetInt("level", level);
  currentTime = 0;
  moveCount = 0;
  startCalls();
}

void HexaBlocks::ProcessLevelGift() {
  ScrambledPrefs prefs(Store());
  const std::string key = LevelKey("received_gift_", world, level);
  // Gifts belong to levels 3, 7, 11 and so on up to 59, once for each level of each world.
  if (level % 4 != 3 || prefs.GetBool(key)) return;
  // Marked before the dialog opens, so a second call during the half second's wait does not open
  // another.
  prefs.SetBool(key, true);
  After(0.5f, [this] {
    if (dialogs) dialogs->ShowDialog(DialogType::LevelGift, DialogShow::STACK);
  });
}

// A tile of a piece: pressing and dragging it moves its whole piece.
bool HexaBlocks::CanDragPiece(int piece, const Object&) const { return CanPlay() && IsResting(piece); }

void HexaBlocks::BeginPieceDrag(int piece, Object&, const PointerEvent& event) { BeginDrag(piece, event.position); }

void HexaBlocks::DragPiece(int piece, Object&, const PointerEvent& event) { Drag(piece, event.position); }

void HexaBlocks::EndPieceDrag(int piece, Object&, const PointerEvent& event) { EndDrag(piece, event.position); }

// ---- What the meta game says

unsigned HexaBlocks::Answers() const { return Answer::kContinue | Answer::kHints; }

// The win may be collected before the board has gone on to its next level: the gift is that level's, so it waits.
void HexaBlocks::OnContinue() {
  if (advancing_)
    giftAfterNext_ = true;
  else
    ProcessLevelGift();
}

void HexaBlocks::OnHintsWatched() { addCoin(kHintsPerAd); }

}  // namespace tolv::minigames
