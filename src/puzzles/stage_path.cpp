/*
 * Keeps the rules of the small games and steps a figure from station to station as they are
 * solved. A tap passes Accepts, changes the rule state, and ShowPieces then redraws the scene from
 * that state. A solved game goes through StageSolved and WalkOn to Arrived, which sets the next
 * stage or walks straight on. `walking_` shuts out taps from StageSolved until Arrived, and
 * `stage_` decides which game takes them. ResetBoard has to fill the rule state before ShowPieces,
 * which indexes into it without checks.
 */
#include "puzzles/stage_path.h"

#include <algorithm>

#include "engine/anim/tween.h"

namespace tolv::puzzles {

using Pick = StagePathRules::HiddenOrder::Pick;

void StagePathRules::Reels::Deal(engine::Random& random, size_t count) {
  at.clear();
  for (size_t reel = 0; reel < count; ++reel) at.push_back(random.Range(0, faces));
  // One turn of the first reel is enough to break a solved deal: with 4 faces and a win of 3 it
  // goes to 0. With a single face a turn would change nothing.
  if (!at.empty() && faces > 1 && IsSolved()) Turn(0);
}

void StagePathRules::HiddenOrder::Shuffle(engine::Random& random) {
  random.Shuffle(order);
  CoverAll();
}

void StagePathRules::HiddenOrder::CoverAll() {
  open.assign(order.size(), false);
  next = 0;
}

// `order[place]` is the number lying at that place, and `next` the number due. With order {2, 0,
// 1} the right picks are places 1, 2, 0. A refused pick, out of range or already open, leaves the
// progress as it was, while a wrong one sets it back to 0.
Pick StagePathRules::HiddenOrder::Uncover(size_t place) {
  if (place >= order.size() || open[place] || IsSolved()) return Pick::kRefused;
  if (order[place] != next) {
    CoverAll();
    return Pick::kWrong;
  }
  open[place] = true;
  ++next;
  return Pick::kRight;
}

void StagePathRules::Lights::Tap(size_t light) {
  for (const int linked : links.at(light)) {
    // Links outside the board are skipped. A light listed twice is flipped twice and so ends as it
    // was.
    if (linked >= 0 && linked < std::ssize(on)) on[linked] = !on[linked];
  }
}

bool StagePathRules::Lights::IsSolved() const { return std::ranges::all_of(on, std::identity()); }

void StagePathRules::Knight::Start() {
  // The start counts as visited from the outset, so the knight need not come back to it.
  visited.assign(static_cast<size_t>(squares), false);
  at = start;
  visited[at] = true;
}

std::vector<int> StagePathRules::Knight::Moves(int from) const {
  static constexpr int kJumps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  // Rounded up, so that a short last row counts: 14 squares in 4 columns make 4 rows.
  const int rows = (squares + columns - 1) / columns;
  std::vector<int> moves;
  for (const auto& [dc, dr] : kJumps) {
    const int column = from % columns + dc;
    const int row = from / columns + dr;
    // Column and row are checked before they are joined into a number, or a jump past the right
    // edge would land in the next row. The last test drops the gaps of a short last row. On 12
    // squares in 4 columns, square 0 leads to 9 and 6 only.
    if (column >= 0 && column < columns && row >= 0 && row < rows && row * columns + column < squares) {
      moves.push_back(row * columns + column);
    }
  }
  return moves;
}

bool StagePathRules::Knight::CanMoveTo(int square) const { return std::ranges::count(Moves(at), square) > 0; }

void StagePathRules::Knight::MoveTo(int square) {
  at = square;
  // Going 0, 6, 0 leaves the start unvisited again, so a step back costs progress.
  visited.at(square) = !visited[square];
}

bool StagePathRules::Knight::IsSolved() const {
  // all_of is true for an empty list, so a board that has not been started is ruled out first.
  return !visited.empty() && std::ranges::all_of(visited, std::identity());
}

void StagePath::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(figure, points, stops, walkSeconds, stageViews, reels, reelWins, spinSeconds, wrongSeconds, peekSeconds,
              solvedSeconds, covers, places, lights);
  TOLV_FIELDS(lightLinks, lights2, lightLinks2, squares, boardColumns, knightStart, knight, knightSeconds);
  TOLV_OPERATIONS(TurnReel, Uncover, Light, Light2, Square);
}

void StagePath::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto present = [](const auto& list) {
    return std::ranges::all_of(list, [](const Ref<Object>& object) { return static_cast<bool>(object); });
  };
  const auto glows = [](const std::vector<Ref<Object>>& list) {
    return std::ranges::all_of(list, [](const Ref<Object>& light) { return light && light->Find("glow"); });
  };
  // With the end at the last point and nowhere else, a walk over stops of 0 always comes to a halt
  // at a station or the end.
  const bool endsOnce = std::ranges::count(stops, kEnd) == 1 && !stops.empty() && stops.back() == kEnd;
  if (!figure || !knight || points.empty() || points.size() != stops.size() || !endsOnce || !present(points) ||
      stageViews.size() != 5 || !present(stageViews) || reels.size() != reelWins.size() || !present(reels) ||
      covers.size() != places.size() || !present(covers) || !present(places) || lights.size() != lightLinks.size() ||
      !glows(lights) || lights2.size() != lightLinks2.size() || !glows(lights2) || !present(squares) ||
      squares.empty() || boardColumns <= 0 || knightStart < 0 || knightStart >= std::ssize(squares)) {
    problems.Add(Self().where,
                 "a stage path needs a stop for each point and one end, after all of them; five stage views; a win for "
                 "each reel; a place for each cover; links for each light, with a glow; and the knight's squares");
  }
}

void StagePath::ResetBoard() {
  reels_ = {.wins = reelWins};
  // The count of the first reel's children serves for all reels, and must be set before Deal,
  // which draws and turns by it.
  if (!reels.empty()) reels_.faces = static_cast<int>(reels.front()->Children().size());
  reels_.Deal(Random::Get(), reels.size());
  // Emptied first, since the loop appends: numbers from an earlier round would otherwise stay in
  // the list.
  order_ = {};
  for (size_t place = 0; place < places.size(); ++place) order_.order.push_back(static_cast<int>(place));
  // The symbols are dealt to the places anew each time the board is set.
  order_.Shuffle(Random::Get());
  lights_ = {.links = lightLinks, .on = std::vector<bool>(lights.size(), false)};
  lights2_ = {.links = lightLinks2, .on = std::vector<bool>(lights2.size(), false)};
  knight_ = {.columns = boardColumns, .squares = static_cast<int>(squares.size()), .start = knightStart};
  knight_.Start();
  // Cancels a walk still waiting out `solvedSeconds`, which would otherwise move the figure on in
  // the fresh board.
  hold_.Stop();
  walking_ = spinning_ = false;
  point_ = 0;
  figure->position = points[0]->position;
  stage_ = stops[0];
  knight->position = squares[knightStart]->position;
  ShowPieces();
  ShowStage();
}

void StagePath::ShowSolution() {
  hold_.Stop();
  // On the last point WalkOn has nowhere to go and returns at once.
  point_ = points.size() - 1;
  figure->position = points[point_]->position;
  stage_ = kEnd;
  reels_.at = reels_.wins;
  order_.open.assign(order_.order.size(), true);
  lights_.on.assign(lights_.on.size(), true);
  lights2_.on.assign(lights2_.on.size(), true);
  knight_.visited.assign(knight_.visited.size(), true);
  ShowPieces();
  ShowStage();
}

void StagePath::TurnReel(int reel) {
  if (!Accepts(1) || spinning_ || reel < 0 || reel >= std::ssize(reels)) return;
  // Each tap turns the reel at once, so that quick taps all count; only the last turn, which solves the stage, holds
  // the reels still until the order walks on.
  Play("wheel_tick");
  reels_.Turn(static_cast<size_t>(reel));
  ShowPieces();
  tween::Punch(this, reels[reel].Get(), 0.15f, spinSeconds);
  if (stage_ != 1 || !reels_.IsSolved()) return;
  spinning_ = true;
  After(spinSeconds, [this] {
    spinning_ = false;
    StageSolved();
  });
}

void StagePath::Uncover(int place) {
  if (!Accepts(2) || place < 0 || place >= std::ssize(covers)) return;
  const Pick pick = order_.Uncover(static_cast<size_t>(place));
  if (pick == Pick::kRefused) return;
  if (pick == Pick::kWrong) {
    // The wrong symbol shows long enough to be read before every cover closes again.
    Play("wrong");
    // The rules have already covered everything, but the view waits: this cover opens and those
    // found before stay open until ShowPieces runs.
    covers[place]->Hide();
    return Busy(wrongSeconds, [this] { ShowPieces(); });
  }
  Play("tap");
  ShowPieces();
  if (order_.IsSolved()) StageSolved();
}

void StagePath::Switch(int board, int light) {
  StagePathRules::Lights& rules = board == 1 ? lights_ : lights2_;
  // Board 1 belongs to station 3 and the other to station 5, so each takes taps only at its own.
  if (!Accepts(board == 1 ? 3 : 5) || light < 0 || light >= std::ssize(rules.on)) return;
  Play("switch");
  rules.Tap(static_cast<size_t>(light));
  ShowPieces();
  if (rules.IsSolved()) StageSolved();
}

// The stage is judged once, after the knight has landed.
void StagePath::Square(int square) {
  if (!Accepts(4) || square < 0 || square >= std::ssize(squares) || !knight_.CanMoveTo(square)) return;
  Play("tap");
  // The rules move at once; the glows and used marks follow when the knight lands.
  knight_.MoveTo(square);
  MovePiece(*knight, squares[square]->position, knightSeconds, [this] {
    ShowPieces();
    if (stage_ == 4 && knight_.IsSolved()) StageSolved();
  });
}

void StagePath::StageSolved() {
  Play("success");
  if (solvedSeconds <= 0) return WalkOn();
  walking_ = true;
  // The handle is kept so that ResetBoard and ShowSolution can stop the wait.
  hold_ = After(solvedSeconds, [this] { WalkOn(); });
}

void StagePath::WalkOn() {
  if (point_ + 1 >= points.size()) return;
  ++point_;
  walking_ = true;
  Play("whoosh");
  // A linear ease keeps the pace even where one leg follows another past a stop of 0.
  tween::Move(this, figure.Get(), points[point_]->position, walkSeconds).SetEase(Ease::kLinear).Then([this] {
    Arrived();
  });
}

void StagePath::Arrived() {
  walking_ = false;
  // With stops {1, 0, 2, 6}, solving station 1 leads past the second point to station 2. `stage_`
  // stays 1 on the way, so the old view remains until the figure arrives.
  if (stops[point_] == 0) return WalkOn();
  stage_ = stops[point_];
  ShowStage();
  if (stage_ == kEnd) WinCheck();
  // The covered symbols are shown a moment first, so that where each lies can be remembered rather than guessed.
  if (stage_ == 2 && peekSeconds > 0) {
    // Only the objects are hidden; `order_.open` is untouched, so ShowPieces puts the covers back.
    for (const Ref<Object>& cover : covers) cover->SetActive(false);
    Busy(peekSeconds, [this] { ShowPieces(); });
  }
}

// View 0 belongs to stage 1. At the end, stage 6, none of the five views matches and all are
// hidden.
void StagePath::ShowStage() {
  for (size_t view = 0; view < stageViews.size(); ++view)
    stageViews[view]->SetActive(static_cast<int>(view) + 1 == stage_);
}

// Redraws every station's pieces, not just the current one's, and changes no rule state, so it may
// be called at any time once the board is set.
void StagePath::ShowPieces() {
  for (size_t reel = 0; reel < reels.size(); ++reel) {
    const std::vector<Object*> faces = reels[reel]->Children();
    for (size_t face = 0; face < faces.size(); ++face)
      faces[face]->SetActive(static_cast<int>(face) == reels_.at[reel]);
  }
  for (size_t place = 0; place < places.size(); ++place) {
    const std::vector<Object*> symbols = places[place]->Children();
    for (size_t symbol = 0; symbol < symbols.size(); ++symbol) {
      symbols[symbol]->SetActive(static_cast<int>(symbol) == order_.order[place]);
    }
    covers[place]->SetActive(!order_.open[place]);
  }
  for (size_t light = 0; light < lights.size(); ++light) lights[light]->Find("glow")->SetActive(lights_.on[light]);
  for (size_t light = 0; light < lights2.size(); ++light) lights2[light]->Find("glow")->SetActive(lights2_.on[light]);
  const std::vector<int> moves = knight_.Moves(knight_.at);
  for (size_t square = 0; square < squares.size(); ++square) {
    // The glow marks each square in reach, visited or not. Both children are optional here, unlike
    // the glow of a light, which OnLoad demands.
    if (Object* glow = squares[square]->Find("glow")) glow->SetActive(std::ranges::count(moves, square) > 0);
    if (Object* used = squares[square]->Find("used")) used->SetActive(knight_.visited[square]);
  }
}

TOLV_COMPONENT(StagePath);

}  // namespace tolv::puzzles
