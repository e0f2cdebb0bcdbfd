#include "puzzles/staged_machine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/tween.h"
#include "engine/render/label.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

using Stage = MachineRules::Stage;

bool MachineRules::CompleteStage(Stage done) {
  if (done != stage || stage == Stage::kDone) return false;
  stage = static_cast<Stage>(static_cast<int>(stage) + 1);
  return true;
}

std::optional<Way> SwapGridRules::WayOf(engine::Vec2 swipe, float threshold) {
  if (swipe.Length() < threshold) return std::nullopt;
  return WayOfSwipe(swipe);
}

std::optional<std::array<int, 4>> SwapGridRules::LinksOf(const std::string& text) {
  std::array<int, 4> links{};
  std::istringstream words(text);
  for (int& link : links) {
    if (!(words >> link) || link < kNone) return std::nullopt;
  }
  std::string more;
  if (words >> more) return std::nullopt;
  return links;
}

bool SwapGridRules::IsSound() const {
  const int points = static_cast<int>(links.size());
  for (int point = 0; point < points; ++point) {
    for (const Way way : kWays) {
      const int other = links[point][static_cast<int>(way)];
      if (other != kNone && (other >= points || links[other][static_cast<int>(Opposite(way))] != point)) return false;
    }
  }
  std::vector<int> sorted = at;
  std::ranges::sort(sorted);
  return numbers.size() == links.size() && tokens.size() == at.size() && moving.size() == at.size() &&
         std::ranges::all_of(at, [points](int point) { return point >= 0 && point < points; }) &&
         std::ranges::adjacent_find(sorted) == sorted.end();
}

int SwapGridRules::TokenAt(int point) const {
  const auto found = std::ranges::find(at, point);
  return found == at.end() ? kNone : static_cast<int>(found - at.begin());
}

SwapGridRules::Outcome SwapGridRules::Move(int token, Way way, int* other) {
  if (token < 0 || token >= std::ssize(at) || moving[token]) return Outcome::kNothing;
  const int to = links[at[token]][static_cast<int>(way)];
  if (to == kNone) return Outcome::kNothing;
  const int there = TokenAt(to);
  if (there == kNone) {
    at[token] = to;
    moving[token] = true;
    return Outcome::kMoved;
  }
  // Swapping with a token on its way somewhere would leave two tokens on one point.
  if (moving[there]) return Outcome::kNothing;
  std::swap(at[token], at[there]);
  moving[token] = moving[there] = true;
  if (other) *other = there;
  return Outcome::kSwapped;
}

bool SwapGridRules::IsSolved() const {
  for (size_t token = 0; token < at.size(); ++token) {
    if (moving[token] || numbers[at[token]] != tokens[token]) return false;
  }
  return true;
}

namespace {

// The machine's parts are the board's children, named in these fields. The fuse is dragged to `slot`; the number and
// symbol dials are tapped (Turn); the tokens of the swap grid, which stand on `points` joined by `links`, are swiped;
// the clue door is tapped open; and the button is held and let go, which runs the fan for `fanSeconds`. `stageHints`
// has one picture a stage for the paid hint, of which only the current one is shown. `gearGauge` and `fanGauge`, if
// given, are bars shown while the gears or the fan run, filled (their width) by how much of the run has passed, so
// that a run is seen going on and ending; a press of the button during the fan's run empties its bar.
class StagedMachine : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(fuse, slot, fuseReach, numberClue, numberPanel, numberDials, numberCode, gears, gearSeconds, gearSpeed,
                spark, swapPanel, points, links, pointNumbers, tokens, tokenNumbers, tokenStarts);
    TOLV_FIELDS(swipeThreshold, tokenSeconds, symbolPanel, door, doorClue, symbolDials, symbolCode, button, buttonLamp,
                fans, fanSeconds, fanSpeed, pressedAlpha, fadeSpeed, stageHints, gearGauge, fanGauge);
    TOLV_OPERATIONS(TurnNumber, TurnSymbol, OpenDoor);
  }

  Ref<Object> fuse;
  Ref<Object> slot;
  // The fuse seats when it is let go nearer the slot than this.
  float fuseReach = 100;
  Ref<Object> numberClue;
  Ref<Object> numberPanel;
  // Each shows its digit on a Label below it.
  std::vector<Ref<Object>> numberDials;
  std::vector<int> numberCode;
  std::vector<Ref<Object>> gears;
  float gearSeconds = 60;
  float gearSpeed = 180;
  Ref<Object> spark;
  Ref<Object> swapPanel;
  std::vector<Ref<Object>> points;
  std::vector<std::string> links;
  std::vector<int> pointNumbers;
  std::vector<Ref<Object>> tokens;
  std::vector<int> tokenNumbers;
  std::vector<int> tokenStarts;
  float swipeThreshold = 50;
  float tokenSeconds = 0.125f;
  Ref<Object> symbolPanel;
  Ref<Object> door;
  Ref<Object> doorClue;
  // Each has four children, the symbols, of which one is shown.
  std::vector<Ref<Object>> symbolDials;
  std::vector<int> symbolCode;
  Ref<Object> button;
  Ref<Object> buttonLamp;
  std::vector<Ref<Object>> fans;
  Ref<Object> gearGauge;
  Ref<Object> fanGauge;
  float fanSeconds = 60;
  float fanSpeed = 180;
  float pressedAlpha = 0.8f;
  float fadeSpeed = 12;
  std::vector<Ref<Object>> stageHints;

  void TurnNumber(int dial) {
    if (numbersSet_ || !CanPlay() || dial < 0 || dial >= std::ssize(numbers_)) return;
    numbers_[dial] = MachineRules::Turn(numbers_[dial], 10);
    ShowDials();
    Play("wheel_tick");
    if (numbers_ != numberCode) return;
    numbersSet_ = true;
    rules_.CompleteStage(Stage::kNumbers);
    ShowStageHint();
    // The gears run down by themselves.
    gearLeft_ = gearSeconds;
    Fill(gearGauge, gearLeft_, gearSeconds);
    spark->Show();
    Play("motor");
  }

  void TurnSymbol(int dial) {
    if (rules_.stage != Stage::kSymbols || !CanPlay() || dial < 0 || dial >= std::ssize(symbols_)) return;
    symbols_[dial] = MachineRules::Turn(symbols_[dial], 4);
    ShowDials();
    Play("tick");
    if (symbols_ != symbolCode) return;
    rules_.CompleteStage(Stage::kSymbols);
    Play("power_on");
    buttonLamp->Show();
    ShowStageHint();
  }

  void OpenDoor() {
    if (rules_.stage != Stage::kSymbols || !CanPlay()) return;
    Play(doorOpen_ ? "latch" : "metal_door");
    doorOpen_ = true;
    door->Hide();
    doorClue->Show();
    ShowStageHint();
  }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto present = [](const Ref<Object>& object) { return static_cast<bool>(object); };
    const SwapGridRules grid = Grid();
    const bool sound =
        fuse && fuse->Get<PointerEvents>() && slot && numberClue && numberPanel && spark && swapPanel && symbolPanel &&
        door && doorClue && button && button->Get<PointerEvents>() && buttonLamp &&
        numberDials.size() == numberCode.size() && !numberDials.empty() && std::ranges::all_of(numberDials, present) &&
        symbolDials.size() == symbolCode.size() && !symbolDials.empty() &&
        std::ranges::all_of(symbolDials,
                            [](const Ref<Object>& dial) { return dial && dial->Children().size() >= 4; }) &&
        std::ranges::all_of(gears, present) && std::ranges::all_of(fans, present) && points.size() == links.size() &&
        grid.links.size() == links.size() && grid.IsSound() && tokens.size() == tokenStarts.size() &&
        std::ranges::all_of(tokens, [](const Ref<Object>& token) { return token && token->Get<PointerEvents>(); }) &&
        std::ranges::all_of(points, present) && stageHints.size() == 6 && std::ranges::all_of(stageHints, present);
    if (!sound) {
      return problems.Add(Self().where,
                          "a staged machine needs its fuse, slot, panels, door and button, a code for each dial, four "
                          "symbols a symbol dial, mutual links for its points, a start for each token, and six stage "
                          "hints");
    }
    auto& dragged = *fuse->Get<PointerEvents>();
    dragged.onDrag.Add(this, [this](const PointerEvent& event) { DragFuse(event); });
    dragged.onEndDrag.Add(this, [this](const PointerEvent&) { ReleaseFuse(); });
    for (size_t token = 0; token < tokens.size(); ++token) {
      tokens[token]->Get<PointerEvents>()->onUp.Add(this, [this, token](const PointerEvent& event) {
        if (!event.cancelled) Swipe(static_cast<int>(token), event.position - event.pressPosition);
      });
    }
    auto& pressed = *button->Get<PointerEvents>();
    pressed.onDown.Add(this, [this](const PointerEvent&) { PressButton(); });
    pressed.onUp.Add(this, [this](const PointerEvent&) { ReleaseButton(); });
  }

  void OnCreate() override {
    Puzzle::OnCreate();
    fuseStart_ = fuse->position;
  }

  SwapGridRules Grid() const {
    SwapGridRules grid{.numbers = pointNumbers, .tokens = tokenNumbers, .at = tokenStarts};
    grid.moving.assign(tokenStarts.size(), false);
    for (const std::string& text : links) {
      if (const auto parsed = SwapGridRules::LinksOf(text)) grid.links.push_back(*parsed);
    }
    return grid;
  }

  // Every run and move ends with the reset: nothing of an earlier try turns on afterwards.
  void ResetBoard() override {
    rules_ = {};
    grid_ = Grid();
    numbers_.assign(numberCode.size(), 0);
    symbols_.assign(symbolCode.size(), 0);
    numbersSet_ = doorOpen_ = false;
    gearLeft_ = fanLeft_ = 0;
    Fill(gearGauge, 0, gearSeconds);
    Fill(fanGauge, 0, fanSeconds);
    alphaTarget_ = 1;
    button->alpha = 1;
    fuse->position = fuseStart_;
    slot->alpha = 0;
    for (Object* hidden : {numberClue.Get(), numberPanel.Get(), spark.Get(), swapPanel.Get(), symbolPanel.Get(),
                           doorClue.Get(), buttonLamp.Get()}) {
      hidden->Hide();
    }
    door->Show();
    PlaceTokens();
    ShowDials();
    ShowStageHint();
  }

  bool IsSolved() const override { return rules_.IsDone(); }

  void ShowSolution() override {
    rules_.stage = Stage::kDone;
    Fill(gearGauge, 0, gearSeconds);
    Fill(fanGauge, 0, fanSeconds);
    fuse->position = slot->position;
    slot->alpha = 1;
    numbers_ = numberCode;
    symbols_ = symbolCode;
    grid_.at.clear();
    for (size_t token = 0; token < tokens.size(); ++token) {
      const auto home = std::ranges::find(pointNumbers, tokenNumbers[token]);
      grid_.at.push_back(static_cast<int>(home - pointNumbers.begin()));
    }
    for (Object* shown :
         {numberClue.Get(), numberPanel.Get(), swapPanel.Get(), symbolPanel.Get(), doorClue.Get(), buttonLamp.Get()}) {
      shown->Show();
    }
    door->Hide();
    PlaceTokens();
    ShowDials();
  }

  void OnUpdate() override {
    button->alpha += (alphaTarget_ - button->alpha) * std::clamp(Time::Delta() * fadeSpeed, 0.0f, 1.0f);
    if (!IsRunning()) return;
    const float step = Time::Delta();
    if (gearLeft_ > 0) {
      for (const Ref<Object>& gear : gears) gear->angle -= gearSpeed * step;
      gearLeft_ -= step;
      Fill(gearGauge, gearLeft_, gearSeconds);
      if (gearLeft_ <= 0) GearsRunDown();
    }
    if (fanLeft_ > 0) {
      for (const Ref<Object>& fan : fans) fan->angle -= fanSpeed * step;
      fanLeft_ -= step;
      Fill(fanGauge, fanLeft_, fanSeconds);
      if (fanLeft_ <= 0 && rules_.CompleteStage(Stage::kButton)) {
        Play("power_off");
        WinCheck();
      }
    }
  }

  void DragFuse(const PointerEvent& event) {
    if (rules_.stage != Stage::kFuse || !CanPlay()) return;
    fuse->position = fuse->Parent()->WorldToLocal(event.position);
  }

  // A fuse that has seated stays: letting it go again later changes nothing.
  void ReleaseFuse() {
    if (rules_.stage != Stage::kFuse || !CanPlay()) return;
    Play("latch");
    if ((fuse->position - slot->position).Length() >= fuseReach) {
      fuse->position = fuseStart_;
      return;
    }
    fuse->position = slot->position;
    slot->alpha = 1;
    rules_.CompleteStage(Stage::kFuse);
    ShowStageHint();
    After(0.5f, [this] {
      Play("beep");
      numberClue->Show();
    });
    After(1, [this] { numberPanel->Show(); });
  }

  // Stopped, the gears lose their glow: the tokens' panel comes up beside still, dark gears.
  void GearsRunDown() {
    gearLeft_ = 0;
    if (!rules_.CompleteStage(Stage::kGears)) return;
    spark->Hide();
    Play("power_on");
    swapPanel->Show();
  }

  void Swipe(int token, Vec2 swipe) {
    if (rules_.stage != Stage::kSwap || !IsRunning()) return;
    const auto way = SwapGridRules::WayOf(swipe, swipeThreshold);
    if (!way) return;
    int other = SwapGridRules::kNone;
    const SwapGridRules::Outcome outcome = grid_.Move(token, *way, &other);
    if (outcome == SwapGridRules::Outcome::kNothing) return;
    MoveToken(token);
    if (outcome == SwapGridRules::Outcome::kSwapped) MoveToken(other);
  }

  void MoveToken(int token) {
    tween::Move(this, tokens[token].Get(), points[grid_.at[token]]->position, tokenSeconds)
        .SetEase(Ease::kLinear)
        .Then([this, token] {
          grid_.moving[token] = false;
          if (std::ranges::none_of(grid_.moving, std::identity())) Play("slide");
          if (rules_.stage == Stage::kSwap && grid_.IsSolved() && rules_.CompleteStage(Stage::kSwap)) {
            Play("success");
            symbolPanel->Show();
            ShowStageHint();
          }
        });
  }

  // A gauge is as wide as the part of its run that has passed, and is hidden while its run is not going.
  static void Fill(const Ref<Object>& gauge, float left, float seconds) {
    if (!gauge) return;
    gauge->SetActive(left > 0);
    gauge->scale.x = seconds > 0 ? std::clamp(1 - left / seconds, 0.0f, 1.0f) : 1;
  }

  void PressButton() {
    if (rules_.stage != Stage::kButton || !IsRunning()) return;
    fanLeft_ = 0;
    Fill(fanGauge, 0, fanSeconds);
    alphaTarget_ = pressedAlpha;
  }

  void ReleaseButton() {
    if (rules_.stage != Stage::kButton || !IsRunning()) return;
    alphaTarget_ = 1;
    fanLeft_ = fanSeconds;
    Fill(fanGauge, fanLeft_, fanSeconds);
    Play("motor");
  }

  void PlaceTokens() {
    for (size_t token = 0; token < tokens.size(); ++token) {
      tokens[token]->position = points[grid_.at[token]]->position;
    }
  }

  void ShowDials() {
    for (size_t dial = 0; dial < numberDials.size(); ++dial) {
      if (auto* label = numberDials[dial]->FindBelow<Label>()) label->SetText(std::to_string(numbers_[dial]));
    }
    for (size_t dial = 0; dial < symbolDials.size(); ++dial) {
      const std::vector<Object*> faces = symbolDials[dial]->Children();
      for (size_t face = 0; face < faces.size(); ++face) {
        faces[face]->SetActive(static_cast<int>(face) == symbols_[dial]);
      }
    }
  }

  // The paid hint speaks of the stage at hand: the fuse, the numbers, the gears and tokens, the door, the symbols and
  // the button.
  void ShowStageHint() {
    size_t shown = 5;
    switch (rules_.stage) {
      case Stage::kFuse: shown = 0; break;
      case Stage::kNumbers: shown = 1; break;
      case Stage::kGears:
      case Stage::kSwap: shown = 2; break;
      case Stage::kSymbols: shown = doorOpen_ ? 4 : 3; break;
      default: break;
    }
    for (size_t hint = 0; hint < stageHints.size(); ++hint) stageHints[hint]->SetActive(hint == shown);
  }

  MachineRules rules_;
  SwapGridRules grid_;
  std::vector<int> numbers_;
  std::vector<int> symbols_;
  bool numbersSet_ = false;
  bool doorOpen_ = false;
  float gearLeft_ = 0;
  float fanLeft_ = 0;
  float alphaTarget_ = 1;
  Vec2 fuseStart_;
};

TOLV_COMPONENT(StagedMachine);

}  // namespace
}  // namespace tolv::puzzles
