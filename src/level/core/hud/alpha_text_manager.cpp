#include "level/core/hud/alpha_text_manager.h"

#include <algorithm>

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/cutscenes/dialogue/dialogue_line.h"

namespace tolv::level {
namespace {

// A line comes with what changes the view as often as before it: a tap that opens a close-up and speaks of it.
constexpr double kComesWithTheChange = 0.6;
// The share of its reading time in which a line stands against a tap with no answer of its own, so that a quick
// second tap does not take it away before it could be read.
constexpr double kStandsAgainstTaps = 0.4;
// How near the screen's border the line may come, where both its places cover words that it keeps off.
constexpr float kBorder = 16;

}  // namespace

TOLV_COMPONENT(AlphaTextManager);

void AlphaTextManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AlphaTextObject, AlphaText, ShowHideTime, Duration, padding, maxWidth, clearance, otherEdge, clearOf,
              keepsOff, keepsOffTextIn);
  TOLV_OPERATIONS(ShowAlphaText, ShowAlphaTextOnce, ShowAlphaTextHeld, HideAlphaText, OnLineTapped);
}

void AlphaTextManager::OnLoad(Problems& problems) {
  Component::OnLoad(problems);
  const Object& line = *AlphaTextObject;
  if (line.IsStretched()) problems.Add(Self().where, "the line of remarks must not stretch");
  anchor_ = line.anchorMin;
  pivot_ = line.pivot;
  position_ = line.position;
}

void AlphaTextManager::ShowAlphaText(const TextKey& text) {
  SetText(text);
  held_ = false;
  if (IsShowingText()) return HideAlphaText();
  StartRoutine(Showing(true));
}

void AlphaTextManager::ShowAlphaTextOnce(const TextKey& text) {
  if (!IsShowingText()) ShowAlphaText(text);
}

void AlphaTextManager::ShowAlphaTextHeld(const TextKey& text) {
  SetText(text);
  held_ = true;
  if (IsShowingText()) return StopRoutines();
  StartRoutine(Showing(false));
}

void AlphaTextManager::HideAlphaText() {
  if (!IsShowingText()) return;
  StopRoutines();
  StartRoutine(Hiding());
}

void AlphaTextManager::Withdraw(const TextKey& text) {
  if (shown_ == text) Withdraw();
}

void AlphaTextManager::Withdraw() {
  if (!IsShowingText()) return;
  StopRoutines();
  AlphaTextObject->Hide();
}

void AlphaTextManager::OnLineTapped() {
  if (!held_) Withdraw();
}

float AlphaTextManager::ReadingSeconds() const {
  return std::max(ShowHideTime, level::ReadingSeconds(AlphaText->Text()));
}

void AlphaTextManager::OnLateUpdate() {
  if (!IsShowingText()) return shownIn_.reset();
  // The box takes the taps that land on it, but an item carried over it is dropped on what lies under it.
  if (Button* box = AlphaTextObject->Get<Button>()) box->catchesPointer = !Pointer::Get().Dragged();
  const bool fresh = Time::Now() < shownAt_ + kComesWithTheChange;
  const bool unread = Time::Now() < shownAt_ + std::max(kComesWithTheChange, kStandsAgainstTaps * ReadingSeconds());
  // One line at a time: the next tap has an answer of its own, or none, and the line of the one before would be
  // read as that answer; but not before it could be read.
  if (!unread && !held_ && Pointer::Get().WentUp()) return Withdraw();
  // What came into view after the line, such as a riddle's instruction, is not covered by it.
  if (CoveredArea() > 0) Place();
  if (!view) return shownIn_.reset();
  const int now = view();
  if (!fresh && Pointer::Get().WentUp()) touchedSince_ = true;
  // The player has moved on from where it was said. A view that the game changes by itself, as a close-up that
  // shuts once it is solved, leaves the line to be read.
  if (shownIn_ && *shownIn_ != now && touchedSince_) return Withdraw();
  shownIn_ = now;
}

void AlphaTextManager::SetText(const TextKey& text) {
  shown_ = text;
  shownIn_.reset();
  shownAt_ = Time::Now();
  touchedSince_ = false;
  AlphaText->SetKey(text);
  // A text that wraps is wrapped as narrow as it can be on as many lines, so that no word stands alone on the last.
  const Vec2 widest = AlphaText->PreferredSize(maxWidth);
  float narrow = widest.x / 2;
  float wide = widest.x;
  if (AlphaText->PreferredSize().x > maxWidth) {
    while (wide - narrow > 8) {
      const float middle = (narrow + wide) / 2;
      (AlphaText->PreferredSize(middle).y > widest.y ? narrow : wide) = middle;
    }
  }
  // A little spare width, lest rounding wrap the last word.
  AlphaTextObject->SetSize(AlphaText->PreferredSize(wide) + padding * 2 + Vec2{4, 2});
  Place();
}

void AlphaTextManager::PlaceAt(Edge edge) {
  Object& line = *AlphaTextObject;
  line.anchorMin = line.anchorMax = anchor_;
  line.pivot = pivot_;
  line.position = position_;
  if (edge == Edge::kOwn) return;
  line.anchorMin.y = line.anchorMax.y = 1 - anchor_.y;
  line.pivot.y = 1 - pivot_.y;
  line.position.y = (anchor_.y < 0.5f ? -1 : 1) * (edge == Edge::kOther ? otherEdge : kBorder);
}

void AlphaTextManager::Place() {
  Object& line = *AlphaTextObject;
  PlaceAt(Edge::kOwn);
  const Vec2 touched = line.WorldToLocal(Pointer::Get().Position());
  const bool other = clearance > 0 && line.LocalRect().Grown(clearance).Contains(touched);
  // Away from the finger first; then the other edge, and that edge at the screen's very border: the first place that
  // covers nothing the line keeps off, or else the one that covers least of it.
  const Edge first = other ? Edge::kOther : Edge::kOwn;
  std::optional<std::pair<float, Edge>> best;
  for (const Edge edge : {first, other ? Edge::kOwn : Edge::kOther, Edge::kBorder}) {
    PlaceAt(edge);
    const float covered = CoveredArea();
    if (!best || covered < best->first) best = {covered, edge};
    if (covered <= 0) break;
  }
  PlaceAt(best->second);
  KeepClear();
}

namespace {

bool Named(const Object& object, const std::vector<std::string>& names) {
  return std::ranges::any_of(names, [&](const std::string& name) { return object.name.starts_with(name); });
}

}  // namespace

float AlphaTextManager::CoveredArea() const {
  if (keepsOff.empty() && keepsOffTextIn.empty()) return 0;
  const Object& line = *AlphaTextObject;
  const Rect box = line.WorldBounds();
  const Object& scene = World::Get().Scene();
  const auto isText = [&](const Object& object) {
    if (!object.Get<Label>() || object.IsUnder(line)) return false;
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
      if (Named(*above, keepsOffTextIn)) return true;
    }
    return false;
  };
  float area = 0;
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    const Object& object = *shown.object;
    if (!object.IsUnder(scene) || !(Named(object, keepsOff) || isText(object))) continue;
    const Rect other = shown.toWorld.Bounds(shown.rect);
    const float width = std::min(box.max.x, other.max.x) - std::max(box.min.x, other.min.x);
    const float height = std::min(box.max.y, other.max.y) - std::max(box.min.y, other.min.y);
    if (width > 0 && height > 0) area += width * height;
  }
  return area;
}

void AlphaTextManager::KeepClear() {
  constexpr float kGap = 16;
  if (clearOf.empty()) return;
  Object& line = *AlphaTextObject;
  const Object* parent = line.Parent();
  if (!parent) return;
  const Rect view = parent->WorldBounds();
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    if (!Named(*shown.object, clearOf) || !shown.object->IsUnder(World::Get().Scene())) continue;
    const Rect box = line.WorldBounds();
    const Rect other = shown.object->WorldBounds();
    if (!box.Overlaps(other)) continue;
    // Beside it, on the nearer side that the screen has room for; or else past it, away from the edge.
    const float left = other.min.x - kGap - box.max.x;
    const float right = other.max.x + kGap - box.min.x;
    const bool leftFits = box.min.x + left >= view.min.x;
    const bool rightFits = box.max.x + right <= view.max.x;
    Vec2 shift;
    if (leftFits && (!rightFits || -left <= right)) {
      shift.x = left;
    } else if (rightFits) {
      shift.x = right;
    } else {
      const bool atTop = box.Center().y > view.Center().y;
      shift.y = atTop ? other.min.y - kGap - box.max.y : other.max.y + kGap - box.min.y;
    }
    line.position = line.position + shift;
  }
}

Routine AlphaTextManager::Fading(float from, float to) {
  for (float elapsed = 0; elapsed < Duration; elapsed += Time::Delta()) {
    AlphaTextObject->alpha = Lerp(from, to, elapsed / Duration);
    co_await WaitFrame();
  }
  AlphaTextObject->alpha = to;
}

Routine AlphaTextManager::Showing(bool thenHide) {
  AlphaTextObject->Show();
  co_await Fading(0, 1);
  if (thenHide) co_await Hiding();
}

Routine AlphaTextManager::Hiding() {
  AlphaTextObject->alpha = 1;
  co_await WaitSeconds(ReadingSeconds());
  co_await Fading(1, 0);
  AlphaTextObject->Hide();
}

}  // namespace tolv::level
