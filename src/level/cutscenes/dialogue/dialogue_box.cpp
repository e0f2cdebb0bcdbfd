#include "level/cutscenes/dialogue/dialogue_box.h"

#include <algorithm>
#include <limits>

#include "data/data_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/person.h"

namespace tolv::level {
namespace {

constexpr float kRevealSecondsPerCharacter = 0.012f;
// A tap anywhere turns the page, but not one that lands as a line comes up or while it is still being typed: that
// would take it away unread. Such a tap shows the line whole.
constexpr double kUnreadSeconds = 0.6;
// What a speech panel's border and tail take.
constexpr float kPanelBorder = 70;

// Of a figure's drawn height and width, the part that is the face: the cast's pictures keep it in the top square.
constexpr float kFaceHeight = 0.3f;
constexpr float kFaceWidth = 0.55f;

// What the visible figures' faces cover, in world space; a portrait is a face that speaks, not one to keep clear of.
std::vector<Rect> FacesInView() {
  std::map<const Object*, Rect> figures;
  std::vector<const Person*> people;
  for (const Person* person : FindAllByType<Person>(Search::kVisible)) {
    if (!person->portrait) people.push_back(person);
  }
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    const Image* image = shown.object->Get<Image>();
    if (!image) continue;
    for (const Person* person : people) {
      if (!shown.object->IsUnder(person->Self())) continue;
      const Rect rect = image->area
                            ? Rect{shown.rect.Center() + image->area->min, shown.rect.Center() + image->area->max}
                            : shown.rect;
      const Rect drawn = shown.toWorld.Bounds(rect);
      auto [place, fresh] = figures.try_emplace(&person->Self(), drawn);
      if (!fresh) {
        place->second = {{std::min(place->second.min.x, drawn.min.x), std::min(place->second.min.y, drawn.min.y)},
                         {std::max(place->second.max.x, drawn.max.x), std::max(place->second.max.y, drawn.max.y)}};
      }
    }
  }
  std::vector<Rect> faces;
  for (const auto& [person, figure] : figures) {
    const Vec2 size = figure.Size();
    const float middle = figure.Center().x;
    faces.push_back({{middle - size.x * kFaceWidth / 2, figure.max.y - size.y * kFaceHeight},
                     {middle + size.x * kFaceWidth / 2, figure.max.y}});
  }
  return faces;
}

void ShowIf(Component* part, bool shown) {
  if (part) part->Self().SetActive(shown);
}

}  // namespace

TOLV_COMPONENT(DialogueBox);

void DialogueBox::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CharName, Dialog, namePlate, portraitFrame, portraitHolder, NextButton, PreviousButton, CloseButton,
              SkipButton, FlixeblePanel, small, big);
  TOLV_OPERATIONS(Advance);
}

void DialogueBox::OnLoad(Problems& problems) {
  if (!Dialog) problems.Add(Self().where, "a dialogue box needs the label Dialog");
  if (const Canvas* canvas = Self().Get<Canvas>()) ownOrder_ = canvas->order;
  const auto wire = [this](Button* button, std::function<void()> Handlers::*handler) {
    if (button) button->onClick.Add(this, [this, handler] { Call(handler); });
  };
  wire(PreviousButton, &Handlers::previous);
  // The arrow first shows a line still being typed whole: turning the page then would take the rest of it away
  // unread. (A tap on the box also waits out the moment the line comes up; the arrow is aimed, and pages at once.)
  if (NextButton) {
    NextButton->onClick.Add(this, [this] {
      if (reveal_.IsRunning()) return reveal_.Finish();
      Call(&Handlers::next);
    });
  }
  wire(CloseButton, &Handlers::close);
  wire(SkipButton, &Handlers::close);
}

void DialogueBox::OnDisable() {
  Hush();
  Call(&Handlers::lost);
  user_ = {};
}

void DialogueBox::Call(std::function<void()> Handlers::*handler) {
  // A copy, since the handler may well open the box anew.
  const std::function<void()> call = handlers_.*handler;
  if (user_.IsAlive() && call) call();
}

void DialogueBox::Open(Owner user, Handlers handlers) {
  if (user.Target() != user_.Target()) Call(&Handlers::lost);
  user_ = std::move(user);
  handlers_ = std::move(handlers);
  // A remark would show through the box and tangle with its line.
  if (AlphaTextManager* remarks = FindByType<AlphaTextManager>()) remarks->Withdraw();
  Self().Show();
}

void DialogueBox::Close() {
  user_ = {};
  Self().Hide();
}

void DialogueBox::ShowRemark(Owner user, const DialogueLine& line, std::function<void()> closed) {
  const auto close = [this, closed = std::move(closed)] {
    Close();
    if (closed) closed();
  };
  Open(std::move(user), {.close = close});
  ShowLine(line, {.close = true});
}

void DialogueBox::Advance() {
  if (Time::RealNow() - shownAt_ < kUnreadSeconds || reveal_.IsRunning()) return reveal_.Finish();
  if (buttons_.next || buttons_.close) Call(buttons_.next ? &Handlers::next : &Handlers::close);
}

void DialogueBox::ShowLine(const DialogueLine& line, Buttons buttons) {
  Hush();
  buttons_ = buttons;
  ShowIf(PreviousButton, buttons.previous);
  ShowIf(NextButton, buttons.next);
  ShowIf(CloseButton, buttons.close);
  ShowIf(SkipButton, buttons.skip);

  const std::string name = line.name.empty() && !line.who.empty() ? Person::NameKey(line.who) : std::string(line.name);
  if (CharName) CharName->SetKey(name);
  if (namePlate) namePlate->SetActive(!name.empty());
  Dialog->SetKey(line.text);
  shownAt_ = Time::RealNow();
  if (FlixeblePanel) {
    ResizePanelToFitText(line.big ? big : small);
    KeepOffFaces();
  }
  Reveal();
  ShowPortrait(line);

  const Cutscene* cutscene = FindByType<Cutscene>(Search::kVisible);
  if (Canvas* canvas = Self().Get<Canvas>()) canvas->order = cutscene ? Cutscene::kDialogueOrder : ownOrder_;
  Act(line, cutscene ? cutscene->Self() : World::Get().Root());
}

void DialogueBox::PlayVoice(const SoundName& voice) {
  const data::DataManager* store = data::DataManager::Instance();
  if (!voice.empty() && (!store || store->GetIsVoiceOverOn())) voice_ = Audio::Get().Play(voice);
}

void DialogueBox::Reveal() {
  // Whole characters, so that a letter never shows without its accent.
  const std::vector<int> ends = Dialog->CharacterEnds();
  const auto count = static_cast<float>(ends.size());
  const auto show = [this, ends, count](float part) {
    const int characters = RoundToInt(part * count);
    Dialog->visibleCount = part >= 1 ? -1 : characters == 0 ? 0 : ends[static_cast<size_t>(characters - 1)];
  };
  show(0);
  reveal_ = tween::Run(this, count * kRevealSecondsPerCharacter, show).SetEase(Ease::kLinear).InRealTime();
}

void DialogueBox::ShowPortrait(const DialogueLine& line) {
  if (portraitFrame) portraitFrame->SetActive(!line.who.empty());
  if (!portraitHolder || line.who.empty()) return;
  const std::string name = "portrait_" + line.who;
  Object* shown = portraitHolder->Find(name);
  if (!shown) {
    const Value person = Value::Map({{"who", line.who}, {"portrait", true}});
    shown = &InstantiateFrom(Value::Map({{"anchor", "fill"}, {"Person", person}}), *portraitHolder, name);
  }
  for (Object* portrait : portraitHolder->Children()) portrait->SetActive(portrait == shown);
}

void DialogueBox::Act(const DialogueLine& line, const Object& stage) {
  for (Person* person : FindAllByType<Person>(Search::kVisible)) {
    if (person->who != line.who || !(person->Self().IsUnder(stage) || person->Self().IsUnder(Self()))) continue;
    speaking_.push_back({person, person->expression, person->pose});
    if (line.expression != Expression::kNeutral) person->SetExpression(line.expression);
    if (line.pose) person->SetPose(*line.pose);
    person->Talk(line.Seconds());
  }
}

void DialogueBox::Hush() {
  reveal_.Finish();
  voice_.Stop();
  for (const auto& [person, expression, pose] : std::exchange(speaking_, {})) {
    if (!person) continue;
    person->SetExpression(expression);
    if (person->pose != pose) person->SetPose(pose);
    person->Talk(0);
  }
}

void DialogueBox::KeepOffFaces() {
  constexpr float kGap = 12;
  Object& bubble = *FlixeblePanel;
  Image* picture = bubble.Get<Image>();
  if (!ownSide_) ownSide_ = {bubble.pivot, bubble.position, picture && picture->flipX};
  const auto& [pivot, position, flipped] = *ownSide_;
  const auto put = [&](bool mirrored, float lift) {
    bubble.pivot = {mirrored ? 1 - pivot.x : pivot.x, pivot.y};
    bubble.position = {mirrored ? -position.x : position.x, position.y + lift};
    if (picture) picture->flipX = flipped != mirrored;
  };
  const std::vector<Rect> faces = FacesInView();
  // Judged at its full size, which its showing grows it to.
  const Vec2 scale = std::exchange(bubble.scale, Vec2{1, 1});
  const auto covered = [&] {
    float area = 0;
    for (const Rect& face : faces) {
      const Rect over = face.Intersection(bubble.WorldBounds());
      if (!over.IsEmpty()) area += over.Size().x * over.Size().y;
    }
    return area;
  };
  put(false, 0);
  if (covered() <= 0) return (void)(bubble.scale = scale);
  // Its own side or the other, where it is; else just below or above the faces that it covers, the nearer first. The
  // first that covers none wins, or else the one that covers least; all must stay on the screen.
  std::vector<std::pair<bool, float>> tries = {{false, 0}, {true, 0}};
  for (const bool mirrored : {false, true}) {
    put(mirrored, 0);
    const Rect box = bubble.WorldBounds();
    std::vector<float> lifts;
    for (const Rect& face : faces) {
      if (face.Intersection(box).IsEmpty()) continue;
      lifts.push_back(face.min.y - kGap - box.max.y);
      lifts.push_back(face.max.y + kGap - box.min.y);
    }
    std::ranges::sort(lifts, [](float a, float b) { return std::abs(a) < std::abs(b); });
    for (const float lift : lifts) tries.emplace_back(mirrored, lift);
  }
  const Rect screen = World::Get().Root().WorldBounds();
  std::pair<bool, float> best{false, 0};
  float least = std::numeric_limits<float>::max();
  for (const auto& [mirrored, lift] : tries) {
    put(mirrored, lift);
    const Rect shown = bubble.WorldBounds();
    if (shown.min.x < screen.min.x || shown.max.x > screen.max.x || shown.min.y < screen.min.y ||
        shown.max.y > screen.max.y) {
      continue;
    }
    if (const float area = covered(); area < least) {
      least = area;
      best = {mirrored, lift};
      if (area <= 0) break;
    }
  }
  put(best.first, best.second);
  bubble.scale = scale;
}

void DialogueBox::ResizePanelToFitText(const Limits& limits) {
  const float padding = 2 * limits.padding;
  const float width = std::clamp(padding + std::ceil(Dialog->PreferredSize(limits.maxWidth - padding).x),
                                 limits.minWidth, limits.maxWidth);
  const float height =
      std::clamp(padding + std::ceil(Dialog->PreferredSize(width - padding).y), limits.minHeight, limits.maxHeight);
  FlixeblePanel->SetSize({width + kPanelBorder, height + kPanelBorder});
  Dialog->Self().SetSize({width - padding, height - padding});
}

}  // namespace tolv::level
