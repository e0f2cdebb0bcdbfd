#include "puzzles/arrow_path.h"

#include <algorithm>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

std::vector<int> ArrowPathRules::Run(int place) const {
  std::vector<int> entered;
  std::vector<bool> seen = used;
  for (int at = place; at >= 0 && at < std::ssize(seen);) {
    entered.push_back(at);
    if (seen[at]) break;
    seen[at] = true;
    at = Next(at);
  }
  return entered;
}

bool ArrowPathRules::IsSolved() const {
  return !used.empty() && std::ranges::all_of(used, [](bool place) { return place; });
}

namespace {

// Plays ArrowPathRules. `tokens` (with PointerEvents) are dragged onto `places`; `next` gives each place's arrow, and
// each place's first child is its arrow, shown while the place is free. A token let go within `reach` of a free place
// lands on the first such (in the list's order) and walks on, a place each `stepSeconds`; let go elsewhere, it goes
// back to where it lay at the start. A place's second child, if it has one, shows once the place is used. A token that
// lies within `snap` of a place at the start uses that place. Each run counts as one move of the frame's budget.
class ArrowPath : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(places, next, tokens, reach, snap, stepSeconds, walkSound);
  }

  std::vector<Ref<Object>> places;
  std::vector<int> next;
  std::vector<Ref<Object>> tokens;
  // Places lie farther apart than this, so that a token is within reach of one at most.
  float reach = 144;
  float snap = 48;
  float stepSeconds = 1;
  SoundName walkSound = "slide";

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const bool linked = next.size() == places.size() && std::ranges::all_of(next, [this](int place) {
                          return place >= -1 && place < std::ssize(places);
                        });
    if (places.empty() || !linked || tokens.empty() ||
        std::ranges::any_of(tokens, [](const Ref<Object>& token) { return !token || !token->Get<PointerEvents>(); })) {
      return problems.Add(Self().where,
                          "an arrow path needs places, the next place of each, and tokens that take drags");
    }
    for (const Ref<Object>& token : tokens) homes_.push_back(token->position);
    for (size_t i = 0; i < tokens.size(); ++i) {
      auto* events = tokens[i]->Get<PointerEvents>();
      events->onDown.Add(this, [this, i](const PointerEvent&) {
        if (!CanPlay()) return;
        Play("tap");
        dragged_ = static_cast<int>(i);
        from_ = tokens[i]->position;
        tokens[i]->BringToFront();
      });
      events->onDrag.Add(this, [this, i](const PointerEvent& event) {
        if (dragged_ != static_cast<int>(i) || !CanPlay()) return;
        tokens[i]->position = from_ + event.position - event.pressPosition;
      });
      events->onUp.Add(this, [this, i](const PointerEvent& event) {
        if (dragged_ != static_cast<int>(i)) return;
        dragged_ = -1;
        if (!CanPlay()) return;
        Release(i, event.cancelled ? from_ : from_ + event.position - event.pressPosition);
      });
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = ArrowPathRules(next);
    dragged_ = -1;
    for (size_t i = 0; i < tokens.size(); ++i) {
      tokens[i]->position = homes_[i];
      if (const int place = Nearest(homes_[i], snap); place >= 0) {
        tokens[i]->position = places[place]->position;
        rules_.Take(place);
      }
    }
    ShowArrows();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.used.assign(rules_.used.size(), true);
    ShowArrows();
  }

  // The first free place within `distance`, or -1.
  int Nearest(Vec2 at, float distance) const {
    for (int place = 0; place < std::ssize(places); ++place) {
      if (rules_.IsFree(place) && (places[place]->position - at).Length() < distance) return place;
    }
    return -1;
  }

  void Release(size_t token, Vec2 at) {
    const int place = Nearest(at, reach);
    if (place < 0) {
      Play("wrong");
      tokens[token]->position = homes_[token];
      return;
    }
    Play("latch");
    tokens[token]->position = places[place]->position;
    rules_.Take(place);
    ShowArrows();
    Walk(token, place);
  }

  void Walk(size_t token, int from) {
    const int to = rules_.Next(from);
    if (to < 0) return EndMove();
    Play(walkSound);
    MovePiece(*tokens[token], places[to]->position, stepSeconds, [this, token, to] {
      if (!rules_.Take(to)) return EndMove();
      ShowArrows();
      Walk(token, to);
    });
  }

  void ShowArrows() {
    for (int place = 0; place < std::ssize(places); ++place) {
      const bool free = rules_.IsFree(place);
      if (places[place]->ChildCount() > 0) places[place]->Child(0).SetActive(free);
      if (places[place]->ChildCount() > 1) places[place]->Child(1).SetActive(!free);
    }
  }

  ArrowPathRules rules_;
  std::vector<Vec2> homes_;
  Vec2 from_;
  int dragged_ = -1;
};

TOLV_COMPONENT(ArrowPath);

}  // namespace
}  // namespace tolv::puzzles
